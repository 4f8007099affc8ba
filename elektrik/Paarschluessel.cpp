#include "elektrik/Paarschluessel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace fw {

namespace {

// The frame a piece fixes: its middle, and the current's direction there.
struct Rahmen {
    Punkt Ursprung;
    Punkt Achse;
};

Rahmen rahmenVon(const Leiterstueck& s) {
    if (s.Art != Stueckart::Halbkreis) {
        // From both ends alike, so that the reversed piece gives the same middle.
        const double dx = s.Ende.X - s.Anfang.X;
        const double dy = s.Ende.Y - s.Anfang.Y;
        const double laenge = std::hypot(dx, dy);
        return {{0.5 * (s.Anfang.X + s.Ende.X), 0.5 * (s.Anfang.Y + s.Ende.Y)},
                {dx / laenge, dy / laenge}};
    }
    const double mitte = s.Anfangswinkel + s.Drehsinn * 0.5 * s.Laenge / s.Radius;
    const double c = std::cos(mitte);
    const double n = std::sin(mitte);
    return {{s.Mitte.X + s.Radius * c, s.Mitte.Y + s.Radius * n},
            {-s.Drehsinn * n, s.Drehsinn * c}};
}

double nm(double x) {
    return std::round(x * 1e9);
}

// The pair seen from `erstes`, whose frame is `r`: x along its current (reversed with
// `umkehren`, both currents then), y to the left of x (to the right with `spiegeln`).
Paarschluessel ansicht(const Leiterstueck& erstes, const Rahmen& r, const Leiterstueck& zweites,
                       bool umkehren, bool spiegeln, double hoehe) {
    const double richtung = umkehren ? -1.0 : 1.0;
    const double seite = spiegeln ? -1.0 : 1.0;
    const Punkt x{richtung * r.Achse.X, richtung * r.Achse.Y};
    const Punkt y{-seite * x.Y, seite * x.X};
    auto ort = [&](Punkt p) {
        const double dx = p.X - r.Ursprung.X;
        const double dy = p.Y - r.Ursprung.Y;
        return Punkt{nm(dx * x.X + dy * x.Y), nm(dx * y.X + dy * y.Y)};
    };
    const bool bogen1 = erstes.Art == Stueckart::Halbkreis;
    const bool bogen2 = zweites.Art == Stueckart::Halbkreis;
    // A half circle's sense in the frame: reversing its current turns it, so does a mirror.
    const double sinn = richtung * seite;
    const Punkt anfang = ort(umkehren ? zweites.Ende : zweites.Anfang);
    const Punkt ende = ort(umkehren ? zweites.Anfang : zweites.Ende);
    const Punkt mitte = bogen2 ? ort(zweites.Mitte) : Punkt{};
    // The integral sees the cross-sections only through their GMD and moments, which are the
    // same whichever piece carries which: a track of 35 µm over one of 18 µm couples as one of
    // 18 µm over one of 35 µm. So the pair of cross-sections enters in a fixed order, and the
    // pairs of two layers of different copper mirror each other like those of equal copper.
    const std::pair<double, double> querschnittA{erstes.Breite, erstes.Dicke};
    const std::pair<double, double> querschnittB{zweites.Breite, zweites.Dicke};
    const bool getauscht = querschnittB < querschnittA;
    const std::pair<double, double>& querschnitt1 = getauscht ? querschnittB : querschnittA;
    const std::pair<double, double>& querschnitt2 = getauscht ? querschnittA : querschnittB;
    return {static_cast<double>(erstes.Art),
            nm(erstes.Laenge),
            bogen1 ? nm(erstes.Radius) : 0.0,
            bogen1 ? sinn * erstes.Drehsinn : 0.0,
            querschnitt1.first,
            querschnitt1.second,
            static_cast<double>(zweites.Art),
            nm(zweites.Laenge),
            bogen2 ? nm(zweites.Radius) : 0.0,
            bogen2 ? sinn * zweites.Drehsinn : 0.0,
            querschnitt2.first,
            querschnitt2.second,
            anfang.X,
            anfang.Y,
            ende.X,
            ende.Y,
            mitte.X,
            mitte.Y,
            hoehe};
}

}  // namespace

Paarschluessel PaarschluesselVon(const Leiterstueck& a, const Leiterstueck& b) {
    // Heights come as multiples of a layer spacing, whose differences round differently in the
    // last place; to the picometre they are the same height.
    const double hoehe = std::round(std::abs(a.Z - b.Z) * 1e12);
    const Rahmen ra = rahmenVon(a);
    const Rahmen rb = rahmenVon(b);
    Paarschluessel kleinster;
    kleinster.fill(std::numeric_limits<double>::infinity());
    for (const bool umkehren : {false, true}) {
        for (const bool spiegeln : {false, true}) {
            kleinster = std::min({kleinster, ansicht(a, ra, b, umkehren, spiegeln, hoehe),
                                  ansicht(b, rb, a, umkehren, spiegeln, hoehe)});
        }
    }
    return kleinster;
}

}  // namespace fw
