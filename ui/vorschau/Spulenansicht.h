#pragma once
// The drawing of the coil: exactly the segments that the script writer writes, with the track
// width and round ends as the CAD program draws wires, in the colour of its copper layer (red for
// the component side, blue for the solder side, as the CAD program shows them), the inner and
// outer ends marked, and a grid in the display unit. The view fits the coil; the wheel zooms about
// the pointer, dragging pans and a double click fits again.
//
// Turns closer together than a few pixels cannot be told apart; drawn one by one they only make
// moiré or a grey mess. Such a coil is drawn as what it is on the board at that scale: a band of
// copper between its innermost and outermost turn, those two drawn exactly, with a note.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <vector>

#include "model/Spulenparameter.h"
#include "pfad/Pfadsegment.h"

namespace fw::ui {

class Spulenansicht : public QWidget {
    Q_OBJECT

  public:
    explicit Spulenansicht(QWidget* parent = nullptr);

    // Takes the path of this coil; the view fits it unless the user has zoomed or panned.
    void setSpule(const Spulenparameter& spule);

    const std::vector<Pfadsegment>& segmente() const { return segmente_; }
    double bahnbreiteMil() const { return bahnbreiteMil_; }

    // The centre line of one segment in widget pixels, as it is painted.
    QPainterPath segmentPfad(const Pfadsegment& segment) const;

    // A point of the board (mil, y up) in widget pixels (y down).
    QPointF aufBild(double xMil, double yMil) const;
    double pixelProMil() const { return pixelProMil_; }
    // True while the view follows the coil; false once the user has zoomed or panned.
    bool eingepasst() const { return eingepasst_; }

    // The grid step shown, in the display unit ("1 mm", "50 Mil").
    QString rastertext() const;
    // True while the turns are too close to draw one by one and the band is shown.
    bool alsBand() const;

    // The copper layer the coil lies on, and its colour.
    QString lagetext() const;
    QColor kupferfarbe() const;

  public slots:
    void einpassen();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void rasterZeichnen(QPainter& painter) const;
    void kupferZeichnen(QPainter& painter) const;
    void bandZeichnen(QPainter& painter) const;
    // A run of consecutive segments as one painter path.
    QPainterPath zugPfad(std::size_t von, std::size_t bis) const;
    void markeZeichnen(QPainter& painter, QPointF punkt, const QColor& farbe,
                       const QString& text) const;

    std::vector<Pfadsegment> segmente_;
    std::vector<QRectF> rahmen_;  // each segment's centre line extent, mil
    QRectF kupferMil_;            // the copper's extent on the board, track width included
    double bahnbreiteMil_ = 0;
    double schrittweiteMil_ = 0;
    std::size_t windungen_ = 0;
    std::size_t vorlauf_ = 0;  // segments before the first turn (the round lead-in)
    bool millimeter_ = false;
    bool loetseite_ = false;
    QPointF spulenmitteMil_;  // the grid runs through the coil centre
    double pixelProMil_ = 1;
    QPointF mitteMil_;        // the point of the board shown at the centre of the widget
    bool eingepasst_ = true;  // follows the coil until the user zooms or pans
    QPointF letzteMaus_;
};

}  // namespace fw::ui
