/*
 * Draws a coil's frequency response as a chart and exports it as image bytes. The constructor
 * builds four logarithmic axes and six line series once and attaches each series to the frequency
 * axis and one value axis. Zeigen replaces every series from an analysis and fits each value axis
 * to whole decades around the points it kept. Points that are not above zero are left out.
 * SvgDaten and PngDaten render the widget at its current size into a byte array.
 */
#include "ui/vorschau/Frequenzdiagramm.h"

#include <QBuffer>
#include <QChart>
#include <QImage>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "ui/vorschau/Frequenzanalyse.h"

namespace fw::ui {

namespace {

// Divisors that turn hertz into the MHz axis and henry into the µH axis.
constexpr double kMHz = 1e6;
constexpr double kMikrohenry = 1e-6;

QLineSeries* kurve(QChart& chart, const QString& name, const QColor& farbe,
                   Qt::PenStyle stil = Qt::SolidLine) {
    auto* serie = new QLineSeries(&chart);
    serie->setName(name);
    // Curves are drawn 2 wide and the dashed marks 1.5 wide.
    QPen stift(farbe, stil == Qt::SolidLine ? 2 : 1.5, stil);
    serie->setPen(stift);
    chart.addSeries(serie);
    return serie;
}

QLogValueAxis* achse(QChart& chart, const QString& titel, Qt::Alignment seite,
                     const QFont& schrift) {
    auto* a = new QLogValueAxis(&chart);
    a->setBase(10);
    a->setTitleText(titel);
    a->setTitleFont(schrift);
    a->setLabelsFont(schrift);
    // printf-style, which Qt Charts formats without the locale (QChart::localizeNumbers off).
    a->setLabelFormat(QStringLiteral("%g"));
    // With base 10, eight minor ticks give one tick at each whole multiple from 2 to 9 inside a
    // decade.
    a->setMinorTickCount(8);
    chart.addAxis(a, seite);
    return a;
}

void anhaengen(QLineSeries* serie, QLogValueAxis* x, QLogValueAxis* y) {
    serie->attachAxis(x);
    serie->attachAxis(y);
}

// Whole decades around the positive values; one decade at least.
void dekadenSetzen(QLogValueAxis* a, double kleinster, double groesster) {
    // The negated comparison also sends a NaN minimum to the fallback range of 1 to 10.
    if (!(kleinster > 0) || !std::isfinite(groesster)) {
        a->setRange(1, 10);
        return;
    }
    // Example: values from 0.37 to 42 give the range 0.1 to 100.
    const double von = std::pow(10.0, std::floor(std::log10(kleinster)));
    double bis = std::pow(10.0, std::ceil(std::log10(groesster)));
    // Equal powers, such as 10 to 10, would give an empty range, so the top is raised one decade
    // to 100.
    if (bis <= von) {
        bis = von * 10;
    }
    a->setRange(von, bis);
}

}  // namespace

// Built around its own chart from the start: QChartView's default chart would be released, not
// deleted, by a later setChart.
Frequenzdiagramm::Frequenzdiagramm(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* chart = this->chart();
    chart->setLocalizeNumbers(false);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    // Four axes share the page's width: a size smaller than the window's text.
    QFont schrift = font();
    // The axis labels and the legend are drawn at 85 % of the widget's font size.
    schrift.setPointSizeF(schrift.pointSizeF() * 0.85);
    chart->legend()->setFont(schrift);
    setRenderHint(QPainter::Antialiasing);

    FrequenzAchse = achse(*chart, QStringLiteral("f / MHz"), Qt::AlignBottom, schrift);
    OhmAchse = achse(*chart, QStringLiteral("R, |Z| / Ω"), Qt::AlignLeft, schrift);
    HenryAchse = achse(*chart, QStringLiteral("L / µH"), Qt::AlignRight, schrift);
    GueteAchse = achse(*chart, QStringLiteral("Q"), Qt::AlignRight, schrift);

    Widerstand = kurve(*chart, QStringLiteral("R"), QColor(0xc0, 0x30, 0x20));
    Impedanz = kurve(*chart, QStringLiteral("|Z|"), QColor(0x60, 0x30, 0x90));
    Induktivitaet = kurve(*chart, QStringLiteral("L"), QColor(0x20, 0x50, 0xb0));
    Guete = kurve(*chart, QStringLiteral("Q"), QColor(0x20, 0x80, 0x30));
    Eigenresonanz =
        kurve(*chart, QStringLiteral("Eigenresonanz"), QColor(0xd0, 0x20, 0x20), Qt::DashLine);
    Arbeitsfrequenz =
        kurve(*chart, QStringLiteral("Arbeitsfrequenz"), QColor(0x40, 0x40, 0x40), Qt::DashDotLine);
    // The two marks hang on the Ω axis so that their ends can take its min and max.
    for (QLineSeries* s : {Widerstand, Impedanz, Eigenresonanz, Arbeitsfrequenz}) {
        anhaengen(s, FrequenzAchse, OhmAchse);
    }
    anhaengen(Induktivitaet, FrequenzAchse, HenryAchse);
    anhaengen(Guete, FrequenzAchse, GueteAchse);
    Leeren();
}

void Frequenzdiagramm::Leeren() {
    for (QLineSeries* s :
         {Widerstand, Impedanz, Induktivitaet, Guete, Eigenresonanz, Arbeitsfrequenz}) {
        s->clear();
    }
}

void Frequenzdiagramm::Zeigen(const Frequenzanalyse& analyse) {
    QList<QPointF> r, z, l, q;
    // Each minimum starts at infinity and each maximum at 0, so the first point kept sets both.
    double ohmMin = std::numeric_limits<double>::infinity(), ohmMax = 0;
    double henryMin = ohmMin, henryMax = 0;
    double gueteMin = ohmMin, gueteMax = 0;
    for (const Frequenzpunkt& p : analyse.Verlauf) {
        // Example: 13.56e6 Hz is plotted at x = 13.56.
        const double x = p.Frequenz / kMHz;
        const double betrag = std::abs(p.Impedanz);
        const double henry = p.Induktivitaet / kMikrohenry;
        // A logarithmic axis takes positive values only.
        if (p.Widerstand > 0) {
            r.append({x, p.Widerstand});
            ohmMin = std::min(ohmMin, p.Widerstand);
            ohmMax = std::max(ohmMax, p.Widerstand);
        }
        if (betrag > 0) {
            z.append({x, betrag});
            ohmMin = std::min(ohmMin, betrag);
            ohmMax = std::max(ohmMax, betrag);
        }
        if (henry > 0) {
            l.append({x, henry});
            henryMin = std::min(henryMin, henry);
            henryMax = std::max(henryMax, henry);
        }
        if (p.Guete > 0) {
            q.append({x, p.Guete});
            gueteMin = std::min(gueteMin, p.Guete);
            gueteMax = std::max(gueteMax, p.Guete);
        }
    }
    // The frequency axis spans the analysed range as given and is not rounded to decades.
    FrequenzAchse->setRange(analyse.Von / kMHz, analyse.Bis / kMHz);
    // The Ω axis must be set before the marks are drawn, because senkrecht reads its min and max.
    dekadenSetzen(OhmAchse, ohmMin, ohmMax);
    dekadenSetzen(HenryAchse, henryMin, henryMax);
    dekadenSetzen(GueteAchse, gueteMin, gueteMax);
    Widerstand->replace(r);
    Impedanz->replace(z);
    Induktivitaet->replace(l);
    Guete->replace(q);

    // The marks run across the whole Ω axis.
    const auto senkrecht = [this](QLineSeries* s, double hertz) {
        if (hertz > 0) {
            s->replace(
                QList<QPointF>{{hertz / kMHz, OhmAchse->min()}, {hertz / kMHz, OhmAchse->max()}});
        } else {
            s->clear();
        }
    };
    // Without a Gang the frequency is 0, which clears the self-resonance mark.
    senkrecht(Eigenresonanz, analyse.Gang ? analyse.Gang->Eigenresonanz() : 0);
    senkrecht(Arbeitsfrequenz, analyse.Arbeitspunkt.Frequenz);
}

QByteArray Frequenzdiagramm::SvgDaten() {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&puffer);
    // A view box equal to the size makes one SVG unit one widget pixel.
    svg.setSize(size());
    svg.setViewBox(QRect(QPoint(0, 0), size()));
    svg.setTitle(QStringLiteral("Frequenzgang"));
    QPainter maler(&svg);
    render(&maler);
    // Ending the painter finishes the SVG document in the buffer before the bytes are returned.
    maler.end();
    return daten;
}

QByteArray Frequenzdiagramm::PngDaten() {
    QImage bild(size(), QImage::Format_ARGB32);
    // The fill gives the PNG a white background instead of the image's unset pixels.
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    render(&maler);
    maler.end();
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return daten;
}

}  // namespace fw::ui
