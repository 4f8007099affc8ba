/*
 * Draws a search result as four series on one chart that share a size axis and a value axis: the
 * coils checked in grey, the front as a blue line, the listed coils in orange, and a hollow red
 * square for the chosen one. Zeigen rebuilds every series from an Entwurfsergebnis and keeps the
 * listed points in gelistet_, in list order. Markieren, called later with an index, can then place
 * the marker without touching the result again. The value axis switches between resistance and Q,
 * following whether the first listed coil carries a Q.
 */
#include "ui/Entwurfsdiagramm.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <limits>

#include "entwurf/Entwurfssuche.h"
#include "model/Einheiten.h"

namespace fw::ui {

namespace {

// The series belongs to the chart. Its outline is the fill colour darkened by darker(130).
QScatterSeries* punkte(QChart& chart, const QString& name, const QColor& farbe, double groesse,
                       QScatterSeries::MarkerShape form) {
    auto* serie = new QScatterSeries(&chart);
    serie->setName(name);
    serie->setColor(farbe);
    serie->setBorderColor(farbe.darker(130));
    serie->setMarkerSize(groesse);
    serie->setMarkerShape(form);
    chart.addSeries(serie);
    return serie;
}

// Title and labels share the given font. The caller attaches the series and sets the title.
QValueAxis* achse(QChart& chart, Qt::Alignment seite, const QFont& schrift) {
    auto* a = new QValueAxis(&chart);
    a->setTitleFont(schrift);
    a->setLabelsFont(schrift);
    // printf-style, which Qt Charts formats without the locale (QChart::localizeNumbers off).
    a->setLabelFormat(QStringLiteral("%g"));
    chart.addAxis(a, seite);
    return a;
}

// A little room around the values, so that no point sits on the frame.
void bereichSetzen(QValueAxis* a, double kleinster, double groesster) {
    // No coil checked: no numbers on an axis that measures nothing.
    a->setLabelsVisible(kleinster <= groesster);
    // Zeigen starts the minimum at +inf and the maximum at -inf, so an empty set of points arrives
    // here with kleinster above groesster.
    if (!(kleinster <= groesster)) {
        a->setRange(0, 1);
        return;
    }
    // With 10 to 20 Ω, the margin is 0.8, giving 9.2 to 20.8 before rounding. A single value of 4
    // gets max(0.2, 0.5) = 0.5, giving 3.5 to 4.5; a single value of 100 gets 5, giving 95 to 105.
    const double rand = groesster > kleinster ? 0.08 * (groesster - kleinster)
                                              : std::max(0.05 * std::abs(groesster), 0.5);
    a->setRange(kleinster - rand, groesster + rand);
    // This may widen the range further, so that the ticks fall on round values.
    a->applyNiceNumbers();
}

}  // namespace

// Built around its own chart from the start: QChartView's default chart would be released, not
// deleted, by a later setChart.
Entwurfsdiagramm::Entwurfsdiagramm(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* chart = this->chart();
    // This goes with the "%g" label format set in achse, so tick labels and the legend use the
    // same number style.
    chart->setLocalizeNumbers(false);
    chart->setMargins(QMargins(2, 2, 2, 2));
    QFont schrift = font();
    schrift.setPointSizeF(schrift.pointSizeF() * 0.85);
    chart->legend()->setFont(schrift);
    chart->legend()->setAlignment(Qt::AlignBottom);
    setRenderHint(QPainter::Antialiasing);

    Geprueft = punkte(*chart, QStringLiteral("geprüft"), QColor(150, 150, 150), 6,
                      QScatterSeries::MarkerShapeCircle);
    Front = new QLineSeries(chart);
    Front->setName(QStringLiteral("Pareto-Front"));
    Front->setPen(QPen(QColor(30, 100, 200), 1.5));
    Front->setPointsVisible(true);
    chart->addSeries(Front);
    Gelistet = punkte(*chart, QStringLiteral("gelistet"), QColor(230, 120, 20), 9,
                      QScatterSeries::MarkerShapeCircle);
    Gewaehlt = punkte(*chart, QStringLiteral("gewählt"), QColor(200, 20, 20), 14,
                      QScatterSeries::MarkerShapeRectangle);
    // Only the outline is drawn, so the orange point of the chosen coil stays visible inside the
    // square.
    Gewaehlt->setColor(Qt::transparent);
    Gewaehlt->setBorderColor(QColor(200, 20, 20));
    GroessenAchse = achse(*chart, Qt::AlignBottom, schrift);
    GroessenAchse->setTitleText(QStringLiteral("Außenmaß (mm)"));
    WertAchse = achse(*chart, Qt::AlignLeft, schrift);
    WertAchse->setTitleText(QStringLiteral("Widerstand (Ω)"));
    // Every series is scaled by both axes. A series attached to only one axis would not line up
    // with the others.
    for (QXYSeries* s : std::initializer_list<QXYSeries*>{Geprueft, Front, Gelistet, Gewaehlt}) {
        s->attachAxis(GroessenAchse);
        s->attachAxis(WertAchse);
    }
    setMinimumSize(260, 220);
}

// The size is the larger outer dimension, converted from mil to mm. In Q mode, a coil without Q is
// placed at 0.
QPointF Entwurfsdiagramm::Punkt(const Entwurfsvorschlag& v, bool nachGuete) {
    const double groesse = std::max(v.Werte.AussenBreiteMil, v.Werte.AussenHoeheMil) * kMmJeMil;
    return {groesse, nachGuete ? v.Guete.value_or(0) : v.Werte.Widerstand};
}

void Entwurfsdiagramm::Zeigen(const Entwurfsergebnis& ergebnis) {
    // Ranked by Q when the listed coils carry one; higher is better then.
    const bool nachGuete = !ergebnis.Liste.empty() && ergebnis.Liste.front().Guete.has_value();
    WertAchse->setTitleText(nachGuete ? QStringLiteral("Güte Q")
                                      : QStringLiteral("Widerstand (Ω)"));
    QList<QPointF> alle;
    for (const Entwurfsvorschlag& v : ergebnis.Geprueft) {
        // In Q mode, checked coils without a Q are left off the plot; listed ones are not
        // filtered.
        if (!nachGuete || v.Guete) {
            alle.append(Punkt(v, nachGuete));
        }
    }
    // By growing size, at one size the best first: a point belongs to the front when it is
    // better than every point before it, and equal points stay together on it.
    QList<QPointF> sortiert = alle;
    const auto besser = [nachGuete](double a, double b) { return nachGuete ? a > b : a < b; };
    std::stable_sort(sortiert.begin(), sortiert.end(), [&](const QPointF& p, const QPointF& q) {
        return p.x() != q.x() ? p.x() < q.x() : besser(p.y(), q.y());
    });
    // In resistance mode, take (5, 2.0), (6, 1.8), (5, 1.5) and (7, 1.2). Sorting gives (5, 1.5),
    // (5, 2.0), (6, 1.8), (7, 1.2). The front keeps (5, 1.5), skips (5, 2.0) and (6, 1.8) because
    // neither is lower, and keeps (7, 1.2).
    QList<QPointF> front;
    for (const QPointF& p : sortiert) {
        if (front.isEmpty() || besser(p.y(), front.back().y()) ||
            (p.x() == front.back().x() && p.y() == front.back().y())) {
            front.append(p);
        }
    }
    // gelistet_ follows the order of Liste, so Markieren's index picks the same coil as the list.
    gelistet_.clear();
    QList<QPointF> gelistet;
    for (const Entwurfsvorschlag& v : ergebnis.Liste) {
        gelistet_.push_back(Punkt(v, nachGuete));
        gelistet.append(gelistet_.back());
    }
    Geprueft->replace(alle);
    Front->replace(front);
    Gelistet->replace(gelistet);
    // The old marker belongs to the previous list.
    Gewaehlt->clear();
    // The axes span only the checked points.
    double xMin = std::numeric_limits<double>::infinity();
    double xMax = -xMin;
    double yMin = xMin;
    double yMax = -xMin;
    for (const QPointF& p : alle) {
        xMin = std::min(xMin, p.x());
        xMax = std::max(xMax, p.x());
        yMin = std::min(yMin, p.y());
        yMax = std::max(yMax, p.y());
    }
    bereichSetzen(GroessenAchse, xMin, xMax);
    bereichSetzen(WertAchse, yMin, yMax);
}

void Entwurfsdiagramm::Markieren(int zeile) {
    Gewaehlt->clear();
    // Any index outside the list, -1 included, leaves no marker.
    if (zeile >= 0 && static_cast<std::size_t>(zeile) < gelistet_.size()) {
        Gewaehlt->append(gelistet_[static_cast<std::size_t>(zeile)]);
    }
}

}  // namespace fw::ui
