#pragma once
// The coil's path as the export tests expect to find it: every segment of the path generator
// with a length, its points in millimetres about the coil centre and y turned downwards.

#include <cmath>
#include <vector>

#include "model/Spulenparameter.h"
#include "pfad/Pfadsegment.h"
#include "pfad/Spiralpfad.h"

namespace fw::test {

struct MmPunkt {
    double x = 0;
    double y = 0;
};

struct Referenzstueck {
    Segmentart art = Segmentart::Gerade;
    MmPunkt a;
    MmPunkt b;
};

struct Referenzpfad {
    std::vector<Referenzstueck> stuecke;  // only those with a length
    std::size_t nullstuecke = 0;          // segments left out for having none
    MmPunkt anfang;                       // first point of the path
    MmPunkt ende;                         // last point of the path
    // The point every path sets out from; the frame of the footprint holds it even where the
    // path does not pass it (a square coil without turns).
    MmPunkt startpunkt;
};

inline Referenzpfad ReferenzpfadVon(const Spulenparameter& spule) {
    const std::vector<Pfadsegment> alle = SpulenpfadSegmente(spule);
    const Pfadeingabe ein = PfadeingabeVon(spule);
    const double m = ein.Rahmen.Mitte;
    const auto mm = [m](float x, float y) { return MmPunkt{(x - m) * 0.0254, -(y - m) * 0.0254}; };

    Referenzpfad pfad;
    pfad.anfang = mm(ein.Rahmen.Mitte, ein.Rahmen.Mitte + ein.Rahmen.Radius0);
    pfad.ende = pfad.anfang;
    pfad.startpunkt = pfad.anfang;
    if (!alle.empty()) {
        pfad.anfang = mm(alle.front().X1, alle.front().Y1);
        pfad.ende = mm(alle.back().X2, alle.back().Y2);
    }
    for (const Pfadsegment& s : alle) {
        if (s.X1 == s.X2 && s.Y1 == s.Y2) {
            ++pfad.nullstuecke;
        } else {
            pfad.stuecke.push_back({s.Art, mm(s.X1, s.Y1), mm(s.X2, s.Y2)});
        }
    }
    return pfad;
}

// Six decimals in the file: half a unit of the last one, and a little for the conversion.
inline constexpr double kMmToleranz = 6e-7;

inline bool nahe(const MmPunkt& p, const MmPunkt& q, double toleranz = kMmToleranz) {
    return std::fabs(p.x - q.x) <= toleranz && std::fabs(p.y - q.y) <= toleranz;
}

// Which side of the chord from a to b the point p lies on, with y pointing up as on the board:
// positive on the left. A clockwise half circle bulges to the left of its chord.
inline double linksVonSehne(const MmPunkt& a, const MmPunkt& b, const MmPunkt& p) {
    return (b.x - a.x) * (-(p.y - a.y)) - (-(b.y - a.y)) * (p.x - a.x);
}

}  // namespace fw::test
