#pragma once
// The plot of the coil over frequency: R and |Z| in Ω and Q on logarithmic axes, L in µH on a
// linear one (it changes by a few per cent below the self-resonance), over a logarithmic
// frequency axis in MHz, the self-resonance as a dashed line and the working frequency as a
// cursor line. Q ends at the self-resonance: above it the coil is capacitive. Each axis writes
// all its numbers in one form, never through the locale, and has three labels at least; an
// empty plot has none. It saves as SVG or PNG at a fixed size of its own (kBildgroesse; the
// PNG at twice the pixels), whatever its size on screen.

#include <QByteArray>
#include <QChartView>
#include <QSize>

class QLineSeries;
class QPainter;
class QLogValueAxis;
class QValueAxis;

namespace fw::ui {

struct Frequenzanalyse;

class Frequenzdiagramm : public QChartView {
    Q_OBJECT
  public:
    explicit Frequenzdiagramm(QWidget* parent = nullptr);

    // The picture's size in points; the PNG has kPngFaktor pixels per point.
    static constexpr QSize kBildgroesse{1200, 750};
    static constexpr int kPngFaktor = 2;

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
    QValueAxis* HenryAchse;  // µH
    QLogValueAxis* GueteAchse;

  private:
    // Renders the chart laid out at kBildgroesse, then puts it back to the view's size.
    void bildMalen(QPainter& maler);
};

}  // namespace fw::ui
