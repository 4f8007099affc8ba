#include "ui/ansicht/Spulenansicht.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "export/Lagenfarben.h"
#include "model/Einheiten.h"
#include "model/Windungszahl.h"
#include "model/Zahlentext.h"
#include "pfad/Lagenpfad.h"
#include "pfad/Spiralpfad.h"
#include "pfad/Umriss.h"
#include "ui/ansicht/Beschriftung.h"
#include "ui/ansicht/Raster.h"

namespace fw::ui {

namespace {

constexpr double kRand = 16;           // pixels around the fitted coil
constexpr double kZeilenhoehe = 18;    // a line of text drawn over the coil
constexpr double kFusshoehe = 22;      // the foot line's place above the bottom edge
constexpr double kRasterAbstand = 40;  // least pixels between grid lines
constexpr int kRasterlinienHoechstens = 2000;
const QColor kOben(200, 40, 40);
const QColor kUnten(40, 70, 210);
// Below this pitch in pixels the turns are drawn as a band.
constexpr double kBandUnterPixel = 3;
// How much of a layer's colour is left when it lies beneath the one on top.
constexpr double kUntenDeckung = 0.4;

QColor gemischt(const QColor& farbe, double deckung) {
    const auto mischen = [deckung](int k) {
        return static_cast<int>(std::lround(255 + (k - 255) * deckung));
    };
    return QColor(mischen(farbe.red()), mischen(farbe.green()), mischen(farbe.blue()));
}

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

QString Lagenname(int lage, int lagen, bool loetseite) {
    const int brett = Brettlage(lage, lagen, loetseite);
    const QString name = brett == 1 ? QStringLiteral("Top")
                         : brett == std::max(lagen, 2)
                             ? QStringLiteral("Bottom")
                             : QStringLiteral("Innenlage %1").arg(brett - 1);
    return QStringLiteral("Lage %1 – %2").arg(lage).arg(name);
}

QColor Lagenfarbe(int lage, int lagen, bool loetseite) {
    if (lagen <= 1) {
        return loetseite ? kUnten : kOben;
    }
    return QColor(QString::fromLatin1(kLagenfarben[lage - 1]));
}

Spulenansicht::Spulenansicht(QWidget* parent) : QWidget(parent) {
    // Nothing to draw until the first coil arrives.
    lagen_.emplace_back();
    // Small enough that the preview, with its widest section, fits beside the main window on a
    // 1280-pixel screen; the drawing takes whatever more the window has.
    setMinimumSize(160, 160);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(QStringLiteral("Mausrad: Zoom, Ziehen: Verschieben, Doppelklick: Einpassen"));
}

void Spulenansicht::setSpule(const Spulenparameter& spule) {
    setSpule(spule, Lagenaufbau{});
}

void Spulenansicht::setSpule(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    bahnbreiteMil_ = ZehntelmilInMil(spule.Bahnbreite);
    schrittweiteMil_ = ZehntelmilInMil(spule.Schrittweite);
    windungen_ = WirksameWindungen(spule.Windungen);
    millimeter_ = spule.Millimeter;
    loetseite_ = spule.Loetseite;
    const Spulenrahmen rahmen = PfadeingabeVon(spule).Rahmen;
    spulenmitteMil_ = QPointF(rahmen.Mitte, rahmen.Mitte);
    lagen_.clear();
    vias_.clear();
    viaPadMil_ = aufbau.ViaPadMm * kMilJeMm;
    bohrungMil_ = aufbau.BohrungMm * kMilJeMm;
    // A turn is four segments. From the spiral's start: a counter-clockwise round coil has a
    // lead-in before them, a square one a closing piece after them; a layer that runs from its
    // outer end inwards (Pfadlage::Einwaerts) has them in the opposite order.
    const auto zeichenlage = [&](std::vector<Pfadsegment> segmente, std::size_t anfang,
                                 std::size_t ende, bool einwaerts) {
        Zeichenlage lage;
        lage.segmente = std::move(segmente);
        const std::size_t laenge = ende - anfang;
        const std::size_t windungsstuecke = 4 * windungen_;
        if (windungen_ >= 1 && laenge >= windungsstuecke) {
            const std::size_t vorlauf = spule.Rund ? laenge - windungsstuecke : 0;
            const std::size_t innen = vorlauf;
            const std::size_t aussen = vorlauf + windungsstuecke - 4;
            lage.innen = anfang + (einwaerts ? laenge - 4 - innen : innen);
            lage.aussen = anfang + (einwaerts ? laenge - 4 - aussen : aussen);
            lage.band = true;
        }
        lage.rahmen.reserve(lage.segmente.size());
        for (const Pfadsegment& s : lage.segmente) {
            lage.rahmen.push_back(alsRechteck(SegmentUmriss(s)));
        }
        return lage;
    };
    if (aufbau.Lagen <= 1) {
        std::vector<Pfadsegment> segmente = SpulenpfadSegmente(spule);
        const std::size_t anzahl = segmente.size();
        lagen_.push_back(zeichenlage(std::move(segmente), 0, anzahl, false));
        pad1_ = lagen_.front().segmente.empty() ? spulenmitteMil_
                                                : QPointF(lagen_.front().segmente.front().X1,
                                                          lagen_.front().segmente.front().Y1);
        pad2_ = lagen_.front().segmente.empty()
                    ? spulenmitteMil_
                    : QPointF(lagen_.front().segmente.back().X2, lagen_.front().segmente.back().Y2);
    } else {
        Lagenpfad pfad = LagenpfadErzeugen(spule, aufbau);
        for (Pfadlage& lage : pfad.Lagen) {
            lagen_.push_back(zeichenlage(std::move(lage.Segmente), lage.SpiraleAnfang,
                                         lage.SpiraleEnde, lage.Einwaerts));
        }
        for (const Durchkontaktierung& via : pfad.Vias) {
            vias_.emplace_back(via.Ort.X, via.Ort.Y);
        }
        pad1_ = QPointF(pfad.Pad1.X, pfad.Pad1.Y);
        pad2_ = QPointF(pfad.Pad2.X, pfad.Pad2.Y);
    }
    oben_ = std::clamp(oben_, 1, lagenzahl());

    Umriss kupfer;
    for (const Zeichenlage& lage : lagen_) {
        for (const Pfadsegment& s : lage.segmente) {
            kupfer.Einschliessen(SegmentUmriss(s));
        }
    }
    if (kupfer.Leer()) {
        kupfer.Einschliessen(spulenmitteMil_.x(), spulenmitteMil_.y());
    }
    kupfer = kupfer.Erweitert(bahnbreiteMil_ / 2);
    const double padHalb = viaPadMil_ / 2;
    for (const QPointF& via : vias_) {
        kupfer.Einschliessen(via.x() - padHalb, via.y() - padHalb);
        kupfer.Einschliessen(via.x() + padHalb, via.y() + padHalb);
    }
    kupferMil_ = alsRechteck(kupfer);
    if (eingepasst_) {
        einpassen();
    } else {
        update();
    }
}

void Spulenansicht::setObenlage(int lage) {
    oben_ = std::clamp(lage, 1, lagenzahl());
    update();
}

const std::vector<Pfadsegment>& Spulenansicht::lagensegmente(int lage) const {
    return lagen_.at(static_cast<std::size_t>(lage - 1)).segmente;
}

QColor Spulenansicht::lagenfarbe(int lage) const {
    return Lagenfarbe(lage, lagenzahl(), loetseite_);
}

void Spulenansicht::einpassen() {
    eingepasst_ = true;
    const double breite = std::max(kupferMil_.width(), 1e-3);
    const double hoehe = std::max(kupferMil_.height(), 1e-3);
    const double verfuegbarX = std::max(width() - 2 * kRand, 10.0);
    const double verfuegbarY = std::max(height() - 2 * kRand, 10.0);
    pixelProMil_ = std::min(verfuegbarX / breite, verfuegbarY / hoehe);
    mitteMil_ = segmente().empty() && vias_.empty() ? spulenmitteMil_ : kupferMil_.center();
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
    if (lagenzahl() == 1) {
        return loetseite_ ? QStringLiteral("Lötseite (Bottom)")
                          : QStringLiteral("Bestückungsseite (Top)");
    }
    return Lagenname(oben_, lagenzahl(), loetseite_);
}

QColor Spulenansicht::kupferfarbe() const {
    return lagenfarbe(oben_);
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

QPainterPath Spulenansicht::zugPfad(const std::vector<Pfadsegment>& segmente, std::size_t von,
                                    std::size_t bis) const {
    QPainterPath zug;
    for (std::size_t i = von; i < bis && i < segmente.size(); ++i) {
        const QPainterPath stueck = segmentPfad(segmente[i]);
        if (i == von) {
            zug.moveTo(stueck.elementAt(0));
        }
        zug.connectPath(stueck);
    }
    return zug;
}

void Spulenansicht::kupferZeichnen(QPainter& painter, const Zeichenlage& lage,
                                   const QColor& farbe) const {
    if (alsBand() && lage.band) {
        bandZeichnen(painter, lage, farbe);
        return;
    }
    // Tracks thinner than a pixel are drawn one pixel wide so that they stay visible.
    const double breitePixel = bahnbreiteMil_ * pixelProMil_;
    painter.setPen(QPen(farbe, breitePixel >= 1 ? breitePixel : 0, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Only the pieces that reach into the widget are drawn; zoomed in on a large coil that is
    // a small part of them.
    const double randMil = bahnbreiteMil_ / 2 + 1 / pixelProMil_;
    const QRectF sichtbarMil(QPointF(mitteMil_.x() - width() / 2.0 / pixelProMil_ - randMil,
                                     mitteMil_.y() - height() / 2.0 / pixelProMil_ - randMil),
                             QPointF(mitteMil_.x() + width() / 2.0 / pixelProMil_ + randMil,
                                     mitteMil_.y() + height() / 2.0 / pixelProMil_ + randMil));
    for (std::size_t i = 0; i < lage.segmente.size(); ++i) {
        const QRectF& r = lage.rahmen[i];
        if (r.right() < sichtbarMil.left() || r.left() > sichtbarMil.right() ||
            r.bottom() < sichtbarMil.top() || r.top() > sichtbarMil.bottom()) {
            continue;
        }
        painter.drawPath(segmentPfad(lage.segmente[i]));
    }
}

void Spulenansicht::bandZeichnen(QPainter& painter, const Zeichenlage& lage,
                                 const QColor& kupfer) const {
    // The area between the innermost and the outermost turn's centre lines, evenly tinted: at
    // this scale the copper covers it to the fraction width/pitch, which sets the tint.
    const std::vector<Pfadsegment>& segmente = lage.segmente;
    const std::size_t innen = lage.innen;
    const std::size_t aussen = lage.aussen;
    QPainterPath band = zugPfad(segmente, aussen, aussen + 4);
    band.closeSubpath();
    QPainterPath loch = zugPfad(segmente, innen, innen + 4);
    loch.closeSubpath();
    band.addPath(loch);
    band.setFillRule(Qt::OddEvenFill);
    const double anteil =
        schrittweiteMil_ > 0 ? std::clamp(bahnbreiteMil_ / schrittweiteMil_, 0.15, 1.0) : 1.0;
    // Opaque, so that the grid does not stripe it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(gemischt(kupfer, 0.25 + 0.6 * anteil));
    painter.drawPath(band);

    // The two turns that bound it, exactly, with the pieces before and after them (in the
    // layer's order, which runs inwards on some layers).
    const double breitePixel = bahnbreiteMil_ * pixelProMil_;
    painter.setPen(QPen(kupfer, breitePixel >= 1 ? breitePixel : 0, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(zugPfad(segmente, 0, std::min(innen, aussen) + 4));
    painter.drawPath(zugPfad(segmente, std::max(innen, aussen), segmente.size()));
}

void Spulenansicht::viasZeichnen(QPainter& painter) const {
    // The pad ring with its hole, at least a few pixels across so that a via is never lost.
    const double pad = std::max(viaPadMil_ * pixelProMil_ / 2, 3.0);
    const double loch = std::min(std::max(bohrungMil_ * pixelProMil_ / 2, 1.0), pad - 1);
    painter.setPen(Qt::NoPen);
    for (const QPointF& via : vias_) {
        const QPointF mitte = aufBild(via.x(), via.y());
        painter.setBrush(QColor(QString::fromLatin1(kViafarbe)));
        painter.drawEllipse(mitte, pad, pad);
        painter.setBrush(Qt::white);
        painter.drawEllipse(mitte, loch, loch);
    }
}

void Spulenansicht::markeZeichnen(QPainter& painter, QPointF punkt, const QRectF& textplatz,
                                  const QColor& farbe, const QString& text) const {
    // A white ring under the coloured one keeps it visible on copper.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(punkt, 6, 6);
    painter.setPen(QPen(farbe, 2));
    painter.drawEllipse(punkt, 6, 6);
    textMitHalo(painter, textplatz, Qt::AlignLeft | Qt::AlignVCenter, farbe, text);
}

std::vector<Spulenansicht::Marke> Spulenansicht::marken() const {
    if (lagenzahl() > 1) {
        return {{pad1_, QColor(0, 140, 60), QStringLiteral("Pad 1")},
                {pad2_, QColor(140, 0, 160), QStringLiteral("Pad 2")}};
    }
    if (segmente().empty()) {
        return {};
    }
    return {{pad1_, QColor(0, 140, 60), QStringLiteral("innen")},
            {pad2_, QColor(140, 0, 160), QStringLiteral("außen")}};
}

Beschriftung Spulenansicht::beschriftung() const {
    const QFontMetricsF mass(font());
    const auto groesse = [&](const QString& text) {
        return QSizeF(std::ceil(mass.horizontalAdvance(text)) + 4, kZeilenhoehe);
    };
    std::vector<Markierung> punkte;
    for (const Marke& m : marken()) {
        punkte.push_back({aufBild(m.mil.x(), m.mil.y()), groesse(m.text)});
    }
    // Above the foot line, which names the grid and the layer.
    const QRectF flaeche(6, 4, width() - 12, height() - 4 - fusszeilen() * kFusshoehe);
    return BeschriftungPlatzieren(punkte, flaeche, {},
                                  alsBand() ? std::optional(groesse(bandhinweis())) : std::nullopt);
}

int Spulenansicht::fusszeilen() const {
    // The grid and the layer side by side where both fit, else the layer a line higher.
    const QFontMetricsF mass(font());
    const double beide = mass.horizontalAdvance(QStringLiteral("Raster ") + rastertext()) +
                         mass.horizontalAdvance(lagetext()) + 12;
    return beide <= width() - 12 ? 1 : 2;
}

QString Spulenansicht::bandhinweis() {
    return QStringLiteral("Zu dicht für einzelne Windungen – Zoom zeigt sie");
}

void Spulenansicht::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    rasterZeichnen(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The layers beneath the one on top, the furthest first, paler; then the one on top.
    for (int k = lagenzahl(); k >= 1; --k) {
        if (k != oben_) {
            kupferZeichnen(painter, lagen_[static_cast<std::size_t>(k - 1)],
                           gemischt(lagenfarbe(k), kUntenDeckung));
        }
    }
    kupferZeichnen(painter, lagen_[static_cast<std::size_t>(oben_ - 1)], lagenfarbe(oben_));
    viasZeichnen(painter);
    const Beschriftung platz = beschriftung();
    const std::vector<Marke> m = marken();
    for (std::size_t i = 0; i < m.size(); ++i) {
        markeZeichnen(painter, aufBild(m[i].mil.x(), m[i].mil.y()), platz.Texte[i], m[i].farbe,
                      m[i].text);
    }
    if (platz.Hinweis) {
        textMitHalo(painter, *platz.Hinweis, Qt::AlignLeft | Qt::AlignVCenter, QColor(60, 60, 70),
                    bandhinweis());
    }
    const QRectF fuss(6, height() - kFusshoehe, width() - 12, kZeilenhoehe);
    textMitHalo(painter, fuss, Qt::AlignLeft | Qt::AlignVCenter, QColor(90, 90, 100),
                QStringLiteral("Raster ") + rastertext());
    textMitHalo(painter, fuss.translated(0, -(fusszeilen() - 1) * kFusshoehe),
                Qt::AlignRight | Qt::AlignVCenter, kupferfarbe(), lagetext());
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
