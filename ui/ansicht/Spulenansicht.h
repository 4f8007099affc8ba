#pragma once
// The drawing of the coil: exactly the segments that the script writer writes, with the track
// width and round ends as the CAD program draws wires, in the colour of its copper layer (red for
// the component side, blue for the solder side, as the CAD program shows them), the inner and
// outer ends marked, and a grid in the display unit. A coil on several layers shows every layer in
// its own colour (the colours of the SVG picture), the chosen layer on top and the others paler
// beneath it, the vias as pad rings with their holes, and pads 1 and 2 marked. The view fits the
// coil; the wheel zooms about the pointer, dragging pans and a double click fits again.
//
// Turns closer together than a few pixels cannot be told apart; drawn one by one they only make
// moiré or a grey mess. Such a coil is drawn as what it is on the board at that scale: a band of
// copper between its innermost and outermost turn, those two drawn exactly, with a note.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <vector>

#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "pfad/Pfadsegment.h"
#include "ui/ansicht/Beschriftung.h"

namespace fw::ui {

// "Lage 2 – Innenlage 1": the coil's layer and where it lies on the board (Top, Bottom, or the
// inner layer counted from the top as KiCad counts them).
QString Lagenname(int lage, int lagen, bool loetseite);
// The colour layer k is drawn in: one layer in the colour the CAD program gives its side (red
// Top, blue Bottom), several layers in the colours of the SVG picture.
QColor Lagenfarbe(int lage, int lagen, bool loetseite);

class Spulenansicht : public QWidget {
    Q_OBJECT

  public:
    explicit Spulenansicht(QWidget* parent = nullptr);

    // Takes the path of this coil; the view fits it unless the user has zoomed or panned.
    void setSpule(const Spulenparameter& spule);
    // The same for the coil on the layers of `aufbau`.
    void setSpule(const Spulenparameter& spule, const Lagenaufbau& aufbau);
    // The layer drawn on top, 1 … the number of layers.
    void setObenlage(int lage);
    int obenlage() const { return oben_; }

    // Layer 1's segments (for one layer, the coil's).
    const std::vector<Pfadsegment>& segmente() const { return lagen_.front().segmente; }
    int lagenzahl() const { return static_cast<int>(lagen_.size()); }
    // Layer k's segments, connecting pieces included, and the colour it is drawn in on top.
    const std::vector<Pfadsegment>& lagensegmente(int lage) const;
    QColor lagenfarbe(int lage) const;
    // The via centres (mil) and their pad and hole diameters.
    const std::vector<QPointF>& vias() const { return vias_; }
    double viaPadMil() const { return viaPadMil_; }
    double bohrungMil() const { return bohrungMil_; }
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

    // The copper layer the coil (on several layers: the layer on top) lies on, and its colour.
    QString lagetext() const;
    QColor kupferfarbe() const;

    // Where the names of the marked points (the ends, or pads 1 and 2) and the note of the band
    // stand, in widget pixels, as they are painted.
    Beschriftung beschriftung() const;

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
    // One layer as it is drawn.
    struct Zeichenlage {
        std::vector<Pfadsegment> segmente;
        std::vector<QRectF> rahmen;  // each segment's centre line extent, mil
        // The first segments of the innermost and the outermost turn, for the band; `band`
        // false where the layer has no such turns.
        std::size_t innen = 0;
        std::size_t aussen = 0;
        bool band = false;
    };

    void rasterZeichnen(QPainter& painter) const;
    void kupferZeichnen(QPainter& painter, const Zeichenlage& lage, const QColor& farbe) const;
    void bandZeichnen(QPainter& painter, const Zeichenlage& lage, const QColor& farbe) const;
    void viasZeichnen(QPainter& painter) const;
    // A run of consecutive segments as one painter path.
    QPainterPath zugPfad(const std::vector<Pfadsegment>& segmente, std::size_t von,
                         std::size_t bis) const;
    // A marked point of the board, its colour and its name.
    struct Marke {
        QPointF mil;
        QColor farbe;
        QString text;
    };
    std::vector<Marke> marken() const;
    void markeZeichnen(QPainter& painter, QPointF punkt, const QRectF& textplatz,
                       const QColor& farbe, const QString& text) const;
    static QString bandhinweis();
    // The lines the foot takes at the bottom: the grid step and the layer shown.
    int fusszeilen() const;

    std::vector<Zeichenlage> lagen_;  // layer 1 first; always at least one
    std::vector<QPointF> vias_;
    double viaPadMil_ = 0;
    double bohrungMil_ = 0;
    QPointF pad1_;
    QPointF pad2_;
    int oben_ = 1;
    QRectF kupferMil_;  // the copper's extent on the board, track width included
    double bahnbreiteMil_ = 0;
    double schrittweiteMil_ = 0;
    std::size_t windungen_ = 0;
    bool millimeter_ = false;
    bool loetseite_ = false;
    QPointF spulenmitteMil_;  // the grid runs through the coil centre
    double pixelProMil_ = 1;
    QPointF mitteMil_;        // the point of the board shown at the centre of the widget
    bool eingepasst_ = true;  // follows the coil until the user zooms or pans
    QPointF letzteMaus_;
};

}  // namespace fw::ui
