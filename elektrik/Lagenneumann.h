#pragma once
// Neumann's integral between pieces of two different layers. Seen from above, the tracks of
// neighbouring layers cross and run on top of one another anywhere along their length, not only
// near their ends, and at a height difference comparable to the track width. So the pieces are
// split adaptively until every part is farther from its partner than it is long, and the distance
// 1/r is taken between the copper cross-sections, not the centre lines: at an in-plane offset ρ it
// is 1/GMD(ρ, Δz) of the two rectangles, which tends to 1/r far apart and keeps the logarithm of
// two tracks running on top of one another right.

#include <map>
#include <tuple>
#include <vector>

#include "elektrik/Leiterstueck.h"

namespace fw {

class Lagenneumann {
  public:
    // Mutual inductance in henry of two pieces in layers at different heights.
    double Gegeninduktivitaet(const Leiterstueck& a, const Leiterstueck& b);

  private:
    // GMD of the two cross-sections over the in-plane offset, tabulated once per pairing of
    // heights and cross-sections.
    struct Abstandstafel {
        double Schritt = 0;
        double Reichweite = 0;
        std::vector<double> Kehrwert;  // 1/GMD at ρ = i·Schritt
        double Hoehe2 = 0;
        double Sx = 0;
        double Sz = 0;
        double Qxz = 0;
        double Kehr(double rho2) const;
    };
    const Abstandstafel& tafel(const Leiterstueck& a, const Leiterstueck& b);

    std::map<std::tuple<double, double, double, double, double>, Abstandstafel> tafeln_;
};

}  // namespace fw
