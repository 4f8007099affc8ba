#include "ui/vorschau/Spulenansicht.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/Einheiten.h"
#include "model/Windungszahl.h"
#include "model/Zahlentext.h"
#include "pfad/Spiralpfad.h"
#include "pfad/Umriss.h"
#include "ui/vorschau/Raster.h"

namespace fw::ui {

namespace {

constexpr double kRand = 16;           // pixels around the fitted coil
constexpr double kRasterAbstand = 40;  // least pixels between grid lines
constexpr int kRasterlinienHoechstens = 2000;
const QColor kOben(200, 40, 40);
const QColor kUnten(40, 70, 210);
// Below this pitch in pixels the turns are drawn as a band.
constexpr double kBandUnterPixel = 3;

// A text with a white halo around its letters: readable on copper of either colour and on the
// grid, while it hides no more of the drawing than the letters themselves.
void textMitHalo(QPainter& painter, const QRectF& rahmen, int ausrichtung, const QColor& farbe,
                 const QString& text) {
    const QRectF platz = painter.boundingRect(rahmen, ausrichtung, text);
    const QFontMetricsF mass(painter.font());
    QPainterPath schrift;
    schrift.addText(QPointF(platz.left(), platz.top() + mass.ascent()), painter.font(), text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(
        QPen(QColor(255, 255, 255, 235), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(schrift);
    painter.setPen(Qt::NoPen);
    painter.setBrush(farbe);
    painter.drawPath(schrift);
    painter.restore();
}

QRectF alsRechteck(const Umriss& u) {
    return QRectF(QPointF(u.MinX, u.MinY), QPointF(u.MaxX, u.MaxY));
}

}  // namespace

Spulenansicht::Spulenansicht(QWidget* parent) : QWidget(parent) {
    setMinimumSize(240, 240);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(QStringLiteral("Mausrad: Zoom, Ziehen: Verschieben, Doppelklick: Einpassen"));
}

void Spulenansicht::setSpule(const Spulenparameter& spule) {
    segmente_ = SpulenpfadSegmente(spule);
    bahnbreiteMil_ = ZehntelmilInMil(spule.Bahnbreite);
    schrittweiteMil_ = ZehntelmilInMil(spule.Schrittweite);
    windungen_ = WirksameWindungen(spule.Windungen);
    millimeter_ = spule.Millimeter;
    loetseite_ = spule.Loetseite;
    const Spulenrahmen rahmen = PfadeingabeVon(spule).Rahmen;
    spulenmitteMil_ = QPointF(rahmen.Mitte, rahmen.Mitte);
    // Four segments a turn; a counter-clockwise round coil has a lead-in before them, a square
    // one a closing piece after them.
    vorlauf_ =
        spule.Rund && segmente_.size() > 4 * windungen_ ? segmente_.size() - 4 * windungen_ : 0;
    rahmen_.clear();
    rahmen_.reserve(segmente_.size());
    Umriss mittellinien;
    for (const Pfadsegment& s : segmente_) {
        const Umriss u = SegmentUmriss(s);
        rahmen_.push_back(alsRechteck(u));
        mittellinien.Einschliessen(u);
    }
    if (mittellinien.Leer()) {
        mittellinien.Einschliessen(spulenmitteMil_.x(), spulenmitteMil_.y());
    }
    kupferMil_ = alsRechteck(mittellinien.Erweitert(bahnbreiteMil_ / 2));
    if (eingepasst_) {
        einpassen();
    } else {
        update();
    }
}

void Spulenansicht::einpassen() {
    eingepasst_ = true;
    const double breite = std::max(kupferMil_.width(), 1e-3);
    const double hoehe = std::max(kupferMil_.height(), 1e-3);
    const double verfuegbarX = std::max(width() - 2 * kRand, 10.0);
    const double verfuegbarY = std::max(height() - 2 * kRand, 10.0);
    pixelProMil_ = std::min(verfuegbarX / breite, verfuegbarY / hoehe);
    mitteMil_ = segmente_.empty() ? spulenmitteMil_ : kupferMil_.center();
    update();
}

QPointF Spulenansicht::aufBild(double xMil, double yMil) const {
    // The board seen from the top: y grows upwards on the board, downwards on the screen.
    return QPointF(width() / 2.0 + (xMil - mitteMil_.x()) * pixelProMil_,
                   height() / 2.0 - (yMil - mitteMil_.y()) * pixelProMil_);
}

QPainterPath Spulenansicht::segmentPfad(const Pfadsegment& s) const {
    const QPointF a = aufBild(s.X1, s.Y1);
    const QPointF b = aufBild(s.X2, s.Y2);
    QPainterPath pfad(a);
    if (s.Art == Segmentart::Gerade) {
        pfad.lineTo(b);
        return pfad;
    }
    const QPointF mitte = (a + b) / 2;
    const double radius = std::hypot(b.x() - a.x(), b.y() - a.y()) / 2;
    const QRectF kreis(mitte.x() - radius, mitte.y() - radius, 2 * radius, 2 * radius);
    // Qt counts angles counter-clockwise as seen on the screen, which shows the board from the
    // top, so the board's sense of turning is kept.
    const double start =
        std::atan2(-(a.y() - mitte.y()), a.x() - mitte.x()) * 180 / std::numbers::pi;
    pfad.arcTo(kreis, start, s.Art == Segmentart::HalbkreisCW ? -180 : 180);
    return pfad;
}

QString Spulenansicht::rastertext() const {
    const Rasterschritt r = RasterWaehlen(pixelProMil_, millimeter_, kRasterAbstand);
    const int stellen = r.Anzeige >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(r.Anzeige)));
    return QString::fromStdString(Festkomma(r.Anzeige, 1, stellen)) +
           (millimeter_ ? QStringLiteral(" mm") : QStringLiteral(" Mil"));
}

QString Spulenansicht::lagetext() const {
    return loetseite_ ? QStringLiteral("Lötseite (Bottom)")
                      : QStringLiteral("Bestückungsseite (Top)");
}

QColor Spulenansicht::kupferfarbe() const {
    return loetseite_ ? kUnten : kOben;
}

void Spulenansicht::rasterZeichnen(QPainter& painter) const {
    const double schritt = RasterWaehlen(pixelProMil_, millimeter_, kRasterAbstand).Mil;
    const double links = mitteMil_.x() - width() / 2.0 / pixelProMil_;
    const double unten = mitteMil_.y() - height() / 2.0 / pixelProMil_;
    // Lines counted from the coil centre: far from it, adding the step to a large coordinate
    // would lose it to rounding.
    const double ersteSpalte = std::floor((links - spulenmitteMil_.x()) / schritt);
    const double ersteZeile = std::floor((unten - spulenmitteMil_.y()) / schritt);
    painter.setPen(QPen(QColor(225, 225, 232), 0));
    for (int i = 0; i < kRasterlinienHoechstens; ++i) {
        const double px = aufBild(spulenmitteMil_.x() + (ersteSpalte + i) * schritt, 0).x();
        if (px > width()) {
            break;
        }
        painter.drawLine(QPointF(px, 0), QPointF(px, height()));
    }
    for (int i = 0; i < kRasterlinienHoechstens; ++i) {
        const double py = aufBild(0, spulenmitteMil_.y() + (ersteZeile + i) * schritt).y();
        if (py < 0) {
            break;
        }
        painter.drawLine(QPointF(0, py), QPointF(width(), py));
    }
}

bool Spulenansicht::alsBand() const {
    return windungen_ >= 2 && schrittweiteMil_ * pixelProMil_ < kBandUnterPixel;
}

QPainterPath Spulenansicht::zugPfad(std::size_t von, std::size_t bis) const {
    QPainterPath zug;
    for (std::size_t i = von; i < bis && i < segmente_.size(); ++i) {
        const QPainterPath stueck = segmentPfad(segmente_[i]);
        if (i == von) {
            zug.moveTo(stueck.elementAt(0));
        }
        zug.connectPath(stueck);
    }
    return zug;
}

void Spulenansicht::kupferZeichnen(QPainter& painter) const {
    if (alsBand()) {
        bandZeichnen(painter);
        return;
    }
    // Tracks thinner than a pixel are drawn one pixel wide so that they stay visible.
    const double breitePixel = bahnbreiteMil_ * pixelProMil_;
    painter.setPen(QPen(kupferfarbe(), breitePixel >= 1 ? breitePixel : 0, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Only the pieces that reach into the widget are drawn; zoomed in on a large coil that is
    // a small part of them.
    const double randMil = bahnbreiteMil_ / 2 + 1 / pixelProMil_;
    const QRectF sichtbarMil(QPointF(mitteMil_.x() - width() / 2.0 / pixelProMil_ - randMil,
                                     mitteMil_.y() - height() / 2.0 / pixelProMil_ - randMil),
                             QPointF(mitteMil_.x() + width() / 2.0 / pixelProMil_ + randMil,
                                     mitteMil_.y() + height() / 2.0 / pixelProMil_ + randMil));
    for (std::size_t i = 0; i < segmente_.size(); ++i) {
        const QRectF& r = rahmen_[i];
        if (r.right() < sichtbarMil.left() || r.left() > sichtbarMil.right() ||
            r.bottom() < sichtbarMil.top() || r.top() > sichtbarMil.bottom()) {
            continue;
        }
        painter.drawPath(segmentPfad(segmente_[i]));
    }
}

void Spulenansicht::bandZeichnen(QPainter& painter) const {
    // The area between the innermost and the outermost turn's centre lines, evenly tinted: at
    // this scale the copper covers it to the fraction width/pitch, which sets the tint.
    const std::size_t innen = vorlauf_;
    const std::size_t aussen = vorlauf_ + 4 * (windungen_ - 1);
    QPainterPath band = zugPfad(aussen, aussen + 4);
    band.closeSubpath();
    QPainterPath loch = zugPfad(innen, innen + 4);
    loch.closeSubpath();
    band.addPath(loch);
    band.setFillRule(Qt::OddEvenFill);
    const double anteil =
        schrittweiteMil_ > 0 ? std::clamp(bahnbreiteMil_ / schrittweiteMil_, 0.15, 1.0) : 1.0;
    // Opaque, so that the grid does not stripe it.
    const QColor kupfer = kupferfarbe();
    const double deckung = 0.25 + 0.6 * anteil;
    const auto mischen = [deckung](int k) {
        return static_cast<int>(std::lround(255 + (k - 255) * deckung));
    };
    const QColor toenung(mischen(kupfer.red()), mischen(kupfer.green()), mischen(kupfer.blue()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(toenung);
    painter.drawPath(band);

    // The two turns that bound it, exactly, with the pieces before and after them.
    const double breitePixel = bahnbreiteMil_ * pixelProMil_;
    painter.setPen(QPen(kupferfarbe(), breitePixel >= 1 ? breitePixel : 0, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(zugPfad(0, innen + 4));
    painter.drawPath(zugPfad(aussen, segmente_.size()));
}

void Spulenansicht::markeZeichnen(QPainter& painter, QPointF punkt, const QColor& farbe,
                                  const QString& text) const {
    // A white ring under the coloured one keeps it visible on copper.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(punkt, 6, 6);
    painter.setPen(QPen(farbe, 2));
    painter.drawEllipse(punkt, 6, 6);
    // Beside the ring, above it unless that would leave the widget.
    const QPointF links = punkt + QPointF(10, punkt.y() < 20 ? 4 : -22);
    textMitHalo(painter, QRectF(links, QSizeF(200, 18)), Qt::AlignLeft | Qt::AlignVCenter, farbe,
                text);
}

void Spulenansicht::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    rasterZeichnen(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!segmente_.empty()) {
        kupferZeichnen(painter);
        const Pfadsegment& erstes = segmente_.front();
        const Pfadsegment& letztes = segmente_.back();
        markeZeichnen(painter, aufBild(erstes.X1, erstes.Y1), QColor(0, 140, 60),
                      QStringLiteral("innen"));
        markeZeichnen(painter, aufBild(letztes.X2, letztes.Y2), QColor(140, 0, 160),
                      QStringLiteral("außen"));
    }
    if (alsBand()) {
        textMitHalo(painter, QRectF(6, 4, width() - 12, 18), Qt::AlignLeft | Qt::AlignVCenter,
                    QColor(60, 60, 70),
                    QStringLiteral("Zu dicht für einzelne Windungen – Zoom zeigt sie"));
    }
    const QRectF fuss(6, height() - 22, width() - 12, 18);
    textMitHalo(painter, fuss, Qt::AlignLeft | Qt::AlignVCenter, QColor(90, 90, 100),
                QStringLiteral("Raster ") + rastertext());
    textMitHalo(painter, fuss, Qt::AlignRight | Qt::AlignVCenter, kupferfarbe(), lagetext());
}

void Spulenansicht::resizeEvent(QResizeEvent*) {
    if (eingepasst_) {
        einpassen();
    }
}

void Spulenansicht::wheelEvent(QWheelEvent* event) {
    const double stufen = event->angleDelta().y() / 120.0;
    if (stufen == 0) {
        return;
    }
    // Zoom about the pointer: the point of the board under it stays where it is.
    const QPointF maus = event->position();
    const double xMil = mitteMil_.x() + (maus.x() - width() / 2.0) / pixelProMil_;
    const double yMil = mitteMil_.y() - (maus.y() - height() / 2.0) / pixelProMil_;
    pixelProMil_ = std::clamp(pixelProMil_ * std::pow(1.25, stufen), 1e-6, 1e6);
    mitteMil_ = QPointF(xMil - (maus.x() - width() / 2.0) / pixelProMil_,
                        yMil + (maus.y() - height() / 2.0) / pixelProMil_);
    eingepasst_ = false;
    update();
    event->accept();
}

void Spulenansicht::mousePressEvent(QMouseEvent* event) {
    letzteMaus_ = event->position();
}

void Spulenansicht::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPointF weg = event->position() - letzteMaus_;
    letzteMaus_ = event->position();
    mitteMil_ -= QPointF(weg.x() / pixelProMil_, -weg.y() / pixelProMil_);
    eingepasst_ = false;
    update();
}

void Spulenansicht::mouseDoubleClickEvent(QMouseEvent*) {
    einpassen();
}

}  // namespace fw::ui
