/*
 * Turns drawn path segments into conductor pieces in metres and gives each piece's point and
 * current direction at an arc length s from Anfang: a straight piece interpolates linearly between
 * its ends, a half circle turns from Anfangswinkel by s/Radius in its Drehsinn, and a via barrel
 * stays at Anfang. Stuecksammler feeds every segment through StueckAusSegment and sums the
 * lengths.
 */
#include "elektrik/Leiterstueck.h"

#include <cmath>
#include <numbers>

namespace fw {

Punkt Leiterstueck::PunktBei(double s) const {
    if (Art == Stueckart::Senkrecht) {
        return Anfang;
    }
    if (Art == Stueckart::Gerade) {
        // A zero-length piece gives f = 0, so the point is Anfang rather than a division by zero.
        const double f = Laenge > 0 ? s / Laenge : 0;
        return {Anfang.X + f * (Ende.X - Anfang.X), Anfang.Y + f * (Ende.Y - Anfang.Y)};
    }
    const double winkel = Anfangswinkel + Drehsinn * s / Radius;
    return {Mitte.X + Radius * std::cos(winkel), Mitte.Y + Radius * std::sin(winkel)};
}

Punkt Leiterstueck::RichtungBei(double s) const {
    if (Art == Stueckart::Senkrecht) {
        return {0, 0};
    }
    if (Art == Stueckart::Gerade) {
        return {(Ende.X - Anfang.X) / Laenge, (Ende.Y - Anfang.Y) / Laenge};
    }
    const double winkel = Anfangswinkel + Drehsinn * s / Radius;
    // The tangent of the circle, the derivative of PunktBei by s: for Drehsinn +1 at angle 0 it is
    // (0, 1).
    return {-Drehsinn * std::sin(winkel), Drehsinn * std::cos(winkel)};
}

void Leiterstueck::PunktUndRichtung(double s, Punkt& punkt, Punkt& richtung) const {
    if (Art != Stueckart::Halbkreis) {
        punkt = PunktBei(s);
        richtung = RichtungBei(s);
        return;
    }
    // Shares one cosine and sine between point and direction.
    const double winkel = Anfangswinkel + Drehsinn * s / Radius;
    const double c = std::cos(winkel);
    const double n = std::sin(winkel);
    punkt = {Mitte.X + Radius * c, Mitte.Y + Radius * n};
    richtung = {-Drehsinn * n, Drehsinn * c};
}

Leiterstueck StueckAusSegment(const Pfadsegment& segment) {
    Leiterstueck stueck;
    stueck.Anfang = {segment.X1 * kMeterJeMil, segment.Y1 * kMeterJeMil};
    stueck.Ende = {segment.X2 * kMeterJeMil, segment.Y2 * kMeterJeMil};
    // For a half circle the chord is the diameter: a 2 mm chord gives radius 1 mm and length π mm.
    const double sehne =
        std::hypot(stueck.Ende.X - stueck.Anfang.X, stueck.Ende.Y - stueck.Anfang.Y);
    if (segment.Art == Segmentart::Gerade) {
        stueck.Laenge = sehne;
        return stueck;
    }
    stueck.Art = Stueckart::Halbkreis;
    stueck.Mitte = {0.5 * (stueck.Anfang.X + stueck.Ende.X),
                    0.5 * (stueck.Anfang.Y + stueck.Ende.Y)};
    stueck.Radius = 0.5 * sehne;
    stueck.Laenge = std::numbers::pi * stueck.Radius;
    stueck.Anfangswinkel =
        std::atan2(stueck.Anfang.Y - stueck.Mitte.Y, stueck.Anfang.X - stueck.Mitte.X);
    // Every arc that is not HalbkreisCCW is taken as clockwise.
    stueck.Drehsinn = segment.Art == Segmentart::HalbkreisCCW ? 1.0 : -1.0;
    return stueck;
}

void Stuecksammler::Segment(const Pfadsegment& segment) {
    const Leiterstueck stueck = StueckAusSegment(segment);
    Pfadlaenge += stueck.Laenge;
    if (behalten_ && stueck.Laenge > 0) {
        Stuecke.push_back(stueck);
    }
}

}  // namespace fw
