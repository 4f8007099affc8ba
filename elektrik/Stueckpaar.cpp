#include "elektrik/Stueckpaar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fw {

namespace {

double kreuz(Punkt a, Punkt b) {
    return a.X * b.Y - a.Y * b.X;
}

double skalar(Punkt a, Punkt b) {
    return a.X * b.X + a.Y * b.Y;
}

// Directions closer than this (sine or cosine of the angle between them) count as parallel or
// perpendicular: the path generators draw axis-parallel pieces, rounded to float.
constexpr double kWinkeltoleranz = 1e-9;

}  // namespace

Punkt Richtung(const Leiterstueck& s) {
    return {(s.Ende.X - s.Anfang.X) / s.Laenge, (s.Ende.Y - s.Anfang.Y) / s.Laenge};
}

Paarart PaarartVon(const Leiterstueck& a, const Leiterstueck& b) {
    const bool saeuleA = a.Art == Stueckart::Senkrecht;
    const bool saeuleB = b.Art == Stueckart::Senkrecht;
    if (saeuleA || saeuleB) {
        return saeuleA && saeuleB ? Paarart::Saeulen : Paarart::Senkrecht;
    }
    if (a.Art == Stueckart::Gerade && b.Art == Stueckart::Gerade) {
        const Punkt u = Richtung(a);
        const Punkt v = Richtung(b);
        if (std::abs(kreuz(u, v)) < kWinkeltoleranz) {
            return Paarart::Parallel;
        }
        if (std::abs(skalar(u, v)) < kWinkeltoleranz) {
            return Paarart::Senkrecht;
        }
        return Paarart::Numerisch;
    }
    if (a.Art == Stueckart::Halbkreis && b.Art == Stueckart::Halbkreis) {
        // The float steps of the path put the centres of one side's half circles apart by a
        // few units in the last place, in coils of thousands of turns by a fraction of a mil.
        // An offset δ between two circles a distance d apart changes the mean of ln(distance)
        // only by about (δ/d)²/4, so up to 5 % of the distance they count as concentric.
        const double versatz = std::hypot(a.Mitte.X - b.Mitte.X, a.Mitte.Y - b.Mitte.Y);
        const double spalt = std::max(std::hypot(a.Radius - b.Radius, a.Z - b.Z), 1e-3 * a.Radius);
        const double mitteA = a.Anfangswinkel + a.Drehsinn * 0.5 * std::numbers::pi;
        const double mitteB = b.Anfangswinkel + b.Drehsinn * 0.5 * std::numbers::pi;
        const double seite = std::remainder(mitteA - mitteB, 2 * std::numbers::pi);
        // Between layers the gap may be far larger than the radii; there only centres as
        // equal as the float steps make them count, or a partner coil's lateral offset would.
        const bool gleicheMitte = a.Z == b.Z || versatz < 1e-6 * std::max(a.Radius, b.Radius);
        if (versatz < 0.05 * spalt && gleicheMitte && std::abs(seite) < 1e-6) {
            return Paarart::Konzentrisch;
        }
    }
    return Paarart::Numerisch;
}

Parallellage ParallellageVon(const Leiterstueck& a, const Leiterstueck& b) {
    const Punkt u = Richtung(a);
    const Punkt zuAnfang{b.Anfang.X - a.Anfang.X, b.Anfang.Y - a.Anfang.Y};
    const Punkt zuEnde{b.Ende.X - a.Anfang.X, b.Ende.Y - a.Anfang.Y};
    const double s1 = skalar(zuAnfang, u);
    const double s2 = skalar(zuEnde, u);
    return {std::min(s1, s2), std::max(s1, s2), kreuz(u, zuAnfang),
            skalar(u, Richtung(b)) > 0 ? 1.0 : -1.0};
}

}  // namespace fw
