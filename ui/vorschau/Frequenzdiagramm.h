#pragma once
// The plot of the coil over frequency: R and |Z| in Ω, L in µH and Q, each on a logarithmic
// axis over a logarithmic frequency axis in MHz, the self-resonance as a dashed line and the
// working frequency as a cursor line. Axis numbers never go through the locale. It saves as
// SVG or PNG at the size it is shown.

#include <QByteArray>
#include <QChartView>

class QLineSeries;
class QLogValueAxis;

namespace fw::ui {

struct Frequenzanalyse;

class Frequenzdiagramm : public QChartView {
    Q_OBJECT
  public:
    explicit Frequenzdiagramm(QWidget* parent = nullptr);

    void Zeigen(const Frequenzanalyse& analyse);
    // No curves, for a coil without an analysis.
    void Leeren();

    QByteArray SvgDaten();
    QByteArray PngDaten();

    QLineSeries* Widerstand;
    QLineSeries* Induktivitaet;
    QLineSeries* Guete;
    QLineSeries* Impedanz;
    QLineSeries* Eigenresonanz;    // two points at the self-resonance, across the Ω axis
    QLineSeries* Arbeitsfrequenz;  // two points at the working frequency
    QLogValueAxis* FrequenzAchse;  // MHz
    QLogValueAxis* OhmAchse;
    QLogValueAxis* HenryAchse;  // µH
    QLogValueAxis* GueteAchse;
};

}  // namespace fw::ui
