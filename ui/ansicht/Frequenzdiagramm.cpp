/*
 * Draws a Frequenzanalyse on a chart with four axes. The six series and the four axes are made and
 * attached once, in the constructor. Zeigen gathers one point list per curve, keeps only positive
 * values, sets each axis from the extremes it gathered, then replaces the series data. If R, L or
 * Q has no points, it clears the whole plot instead. Leeren empties every series and hides the
 * axis labels. Both exports go through bildMalen, which lays the chart out at kBildgroesse for the
 * render and then restores it.
 */
#include "ui/ansicht/Frequenzdiagramm.h"

#include <QBuffer>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "ui/rechner/Frequenzanalyse.h"

namespace fw::ui {

namespace {

// Divisors for the axes: Hz to MHz and H to µH.
constexpr double kMHz = 1e6;
constexpr double kMikrohenry = 1e-6;

QLineSeries* kurve(QChart& chart, const QString& name, const QColor& farbe,
                   Qt::PenStyle stil = Qt::SolidLine) {
    auto* serie = new QLineSeries(&chart);
    serie->setName(name);
    QPen stift(farbe, stil == Qt::SolidLine ? 2 : 1.5, stil);
    serie->setPen(stift);
    chart.addSeries(serie);
    return serie;
}

// The title and the numbers use the same reduced font.
template <class Achse>
Achse* achse(QChart& chart, const QString& titel, Qt::Alignment seite, const QFont& schrift) {
    auto* a = new Achse(&chart);
    a->setTitleText(titel);
    a->setTitleFont(schrift);
    a->setLabelsFont(schrift);
    chart.addAxis(a, seite);
    return a;
}

// A series must be added to the chart before it is attached, and it is attached to both of its
// axes.
void anhaengen(QLineSeries* serie, QAbstractAxis* x, QAbstractAxis* y) {
    serie->attachAxis(x);
    serie->attachAxis(y);
}

// Whole decades around the positive values, two at least, so that three decades are labelled.
// The labels are printf-style, which Qt Charts formats without the locale
// (QChart::localizeNumbers off): plain decimals where every label is short, else every label
// as a power of ten ("1e+06" beside "100000" read as two kinds of number).
void dekadenSetzen(QLogValueAxis* a, double kleinster, double groesster) {
    // Both bounds must be positive. For example, 0.3 to 20 gives 0.1 to 100. A span of 2 to 5
    // gives 1 to 10, which is then widened to 100.
    const double von = std::pow(10.0, std::floor(std::log10(kleinster)));
    double bis = std::pow(10.0, std::ceil(std::log10(groesster)));
    if (bis < von * 100) {
        bis = von * 100;
    }
    a->setRange(von, bis);
    // Eight minor ticks mark 2 to 9 within each decade.
    a->setMinorTickCount(8);
    // For 0.1 to 100 the format is %g; for 1 to 1e6 it is %.0e.
    a->setLabelFormat(von >= 1e-3 && bis <= 1e5 ? QStringLiteral("%g") : QStringLiteral("%.0e"));
}

// A linear axis from round numbers around the values, 4 to 6 labels, every label with the same
// decimals.
void linearSetzen(QValueAxis* a, double kleinster, double groesster) {
    // A range under a thousandth of the largest value counts as flat. For example, 5.000 to 5.002
    // becomes 4.95 to 5.0502.
    if (groesster - kleinster < 1e-3 * groesster) {
        // A flat curve: a per cent either way.
        kleinster *= 0.99;
        groesster *= 1.01;
    }
    // Aims at four steps and rounds each step up to 1, 2, 2.5 or 5 times a power of ten. For
    // example, 3 to 11: roh is 2, zehner is 1, so the step is 2. The axis then runs from 2 to 12
    // with 6 labels in %.0f.
    const double roh = (groesster - kleinster) / 4;
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    double schritt = zehner * 10;
    for (const double faktor : {1.0, 2.0, 2.5, 5.0}) {
        if (faktor * zehner >= roh) {
            schritt = faktor * zehner;
            break;
        }
    }
    const double von = std::floor(kleinster / schritt) * schritt;
    const double bis = std::ceil(groesster / schritt) * schritt;
    a->setRange(von, bis);
    a->setTickType(QValueAxis::TicksFixed);
    // lround keeps the count whole when the division lands just off an integer.
    a->setTickCount(static_cast<int>(std::lround((bis - von) / schritt)) + 1);
    a->setMinorTickCount(1);
    // The 1e-9 keeps a log10 that lands just below an integer from adding a decimal. A step of 0.2
    // gives one decimal; 0.05 gives two.
    const int stellen = std::max(0, -static_cast<int>(std::floor(std::log10(schritt) + 1e-9)));
    a->setLabelFormat(QStringLiteral("%.") + QString::number(stellen) + QStringLiteral("f"));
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
    // 15 per cent smaller than the widget's font.
    schrift.setPointSizeF(schrift.pointSizeF() * 0.85);
    chart->legend()->setFont(schrift);
    setRenderHint(QPainter::Antialiasing);

    FrequenzAchse =
        achse<QLogValueAxis>(*chart, QStringLiteral("f / MHz"), Qt::AlignBottom, schrift);
    OhmAchse = achse<QLogValueAxis>(*chart, QStringLiteral("R, |Z| / Ω"), Qt::AlignLeft, schrift);
    HenryAchse = achse<QValueAxis>(*chart, QStringLiteral("L / µH"), Qt::AlignRight, schrift);
    GueteAchse = achse<QLogValueAxis>(*chart, QStringLiteral("Q"), Qt::AlignRight, schrift);

    Widerstand = kurve(*chart, QStringLiteral("R"), QColor(0xc0, 0x30, 0x20));
    Impedanz = kurve(*chart, QStringLiteral("|Z|"), QColor(0x60, 0x30, 0x90));
    Induktivitaet = kurve(*chart, QStringLiteral("L"), QColor(0x20, 0x50, 0xb0));
    Guete = kurve(*chart, QStringLiteral("Q"), QColor(0x20, 0x80, 0x30));
    Eigenresonanz =
        kurve(*chart, QStringLiteral("Eigenresonanz"), QColor(0xd0, 0x20, 0x20), Qt::DashLine);
    Arbeitsfrequenz =
        kurve(*chart, QStringLiteral("Arbeitsfrequenz"), QColor(0x40, 0x40, 0x40), Qt::DashDotLine);
    // The marker lines use the Ω axis, because their two points span its range.
    for (QLineSeries* s : {Widerstand, Impedanz, Eigenresonanz, Arbeitsfrequenz}) {
        anhaengen(s, FrequenzAchse, OhmAchse);
    }
    anhaengen(Induktivitaet, FrequenzAchse, HenryAchse);
    anhaengen(Guete, FrequenzAchse, GueteAchse);
    // Starts empty, with no numbers on the axes.
    Leeren();
}

void Frequenzdiagramm::Leeren() {
    for (QLineSeries* s :
         {Widerstand, Impedanz, Induktivitaet, Guete, Eigenresonanz, Arbeitsfrequenz}) {
        s->clear();
    }
    // No numbers on axes that measure nothing.
    for (QAbstractAxis* a : chart()->axes()) {
        a->setLabelsVisible(false);
    }
}

void Frequenzdiagramm::Zeigen(const Frequenzanalyse& analyse) {
    QList<QPointF> r, z, l, q;
    // Above the self-resonance the coil is capacitive and ωL/R no quality of it.
    const double resonanz = analyse.Gang ? analyse.Gang->Eigenresonanz() : 0;
    double ohmMin = std::numeric_limits<double>::infinity(), ohmMax = 0;
    double henryMin = ohmMin, henryMax = 0;
    double gueteMin = ohmMin, gueteMax = 0;
    for (const Frequenzpunkt& p : analyse.Verlauf) {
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
        // With the resonance at 40 MHz, a Q point at 50 MHz is dropped.
        if (p.Guete > 0 && (!(resonanz > 0) || p.Frequenz <= resonanz)) {
            q.append({x, p.Guete});
            gueteMin = std::min(gueteMin, p.Guete);
            gueteMax = std::max(gueteMax, p.Guete);
        }
    }
    // |Z| may be empty. R, L and Q need points, which keeps every extreme passed below finite and
    // positive.
    if (r.isEmpty() || l.isEmpty() || q.isEmpty()) {
        Leeren();
        return;
    }
    for (QAbstractAxis* a : chart()->axes()) {
        a->setLabelsVisible(true);
    }
    // The frequency axis follows the analysis bounds, not the points.
    dekadenSetzen(FrequenzAchse, analyse.Von / kMHz, analyse.Bis / kMHz);
    dekadenSetzen(OhmAchse, ohmMin, ohmMax);
    linearSetzen(HenryAchse, henryMin, henryMax);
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
    senkrecht(Eigenresonanz, resonanz);
    // A working frequency of 0 clears its line.
    senkrecht(Arbeitsfrequenz, analyse.Arbeitspunkt.Frequenz);
}

void Frequenzdiagramm::bildMalen(QPainter& maler) {
    QChart* c = chart();
    const QSizeF vorher = c->size();
    c->resize(QSizeF(kBildgroesse));
    // Lays the axes and legend out at the new size before rendering; without this the old layout
    // would be drawn.
    c->layout()->activate();
    // The source rectangle starts at the chart's position in the scene.
    scene()->render(&maler, QRectF(QPointF(0, 0), QSizeF(kBildgroesse)),
                    QRectF(c->pos(), QSizeF(kBildgroesse)));
    c->resize(vorher);
    // The view's own layout comes back the same way.
    c->layout()->activate();
}

QByteArray Frequenzdiagramm::SvgDaten() {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&puffer);
    svg.setSize(kBildgroesse);
    svg.setViewBox(QRect(QPoint(0, 0), kBildgroesse));
    svg.setTitle(QStringLiteral("Frequenzgang"));
    QPainter maler(&svg);
    bildMalen(maler);
    // Ending the painter finishes the SVG into the buffer before daten is returned.
    maler.end();
    return daten;
}

QByteArray Frequenzdiagramm::PngDaten() {
    // 2400 by 1500 pixels; with a pixel ratio of 2 the painter still draws on 1200 by 750 points.
    QImage bild(kBildgroesse * kPngFaktor, QImage::Format_ARGB32);
    bild.setDevicePixelRatio(kPngFaktor);
    // The image starts uninitialised, so it is filled with white to give the picture a white
    // background.
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    bildMalen(maler);
    maler.end();
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return daten;
}

}  // namespace fw::ui
