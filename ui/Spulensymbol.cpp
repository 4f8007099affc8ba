#include "ui/Spulensymbol.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace fw::ui {

namespace {

// The 16 colours of the classic palette, in its usual order.
QList<QRgb> sechzehnFarben() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

constexpr int kKante = 32;
const QColor kGrund(255, 255, 255);
const QColor kRahmen(0, 0, 255);
const QColor kLeiterbahn(128, 0, 0);

// Three turns of an Archimedean spiral from the centre outward, as the coil's track runs.
QPolygonF spirale() {
    constexpr double mitte = kKante / 2.0;
    constexpr double windungen = 3.0;
    constexpr double innen = 1.5;
    constexpr double aussen = 12.0;
    constexpr int punkte = 240;
    QPolygonF linie;
    for (int i = 0; i <= punkte; ++i) {
        const double winkel = 2 * std::numbers::pi * windungen * i / punkte;
        const double radius = innen + (aussen - innen) * i / punkte;
        linie << QPointF(mitte + radius * std::cos(winkel), mitte - radius * std::sin(winkel));
    }
    return linie;
}

}  // namespace

QImage Spulensymbol() {
    // Drawn in true colour without smoothing, so every pixel is one of the palette's colours and
    // the step down to 16 colours changes nothing.
    QImage bild(kKante, kKante, QImage::Format_RGB32);
    bild.fill(kGrund);
    {
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing, false);
        maler.setPen(QPen(kLeiterbahn, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        maler.drawPolyline(spirale());
        maler.setPen(Qt::NoPen);
        maler.setBrush(kRahmen);
        maler.drawRect(0, 0, kKante, 2);
        maler.drawRect(0, kKante - 2, kKante, 2);
        maler.drawRect(0, 0, 2, kKante);
        maler.drawRect(kKante - 2, 0, 2, kKante);
    }
    return bild.convertToFormat(QImage::Format_Indexed8, sechzehnFarben(),
                                Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace fw::ui
