#pragma once
// The design search's trade-off as a small plot: for every coil that passed the full estimate
// its DC resistance (or its Q, when the list is ranked by Q) over its outer size, the larger of
// x and y in mm; the coils no other beats in both drawn as a line, the listed ones highlighted,
// the one chosen in the list marked.

#include <QChartView>
#include <vector>

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace fw {
struct Entwurfsergebnis;
struct Entwurfsvorschlag;
}  // namespace fw

namespace fw::ui {

class Entwurfsdiagramm : public QChartView {
    Q_OBJECT
  public:
    explicit Entwurfsdiagramm(QWidget* parent = nullptr);

    void Zeigen(const Entwurfsergebnis& ergebnis);
    // The listed coil in that row; -1: none.
    void Markieren(int zeile);

    // The point of a coil: outer size in mm, and resistance in Ω or Q.
    static QPointF Punkt(const Entwurfsvorschlag& v, bool nachGuete);

    QScatterSeries* Geprueft;
    QLineSeries* Front;  // by growing size
    QScatterSeries* Gelistet;
    QScatterSeries* Gewaehlt;
    QValueAxis* GroessenAchse;  // mm
    QValueAxis* WertAchse;      // Ω or Q

  private:
    std::vector<QPointF> gelistet_;
};

}  // namespace fw::ui
