#pragma once
// Neumann's integral between pieces of two different layers. Seen from above, the tracks of
// neighbouring layers cross and run on top of one another anywhere along their length, not only
// near their ends, and at a height difference comparable to the track width. So the pieces are
// split adaptively until every part is farther from its partner than it is long, and the distance
// is taken between the copper cross-sections, not the centre lines: with s along the two tracks'
// mean direction and x across it, 1/r becomes 1/√(s² + GMD(x, Δz)²), the GMD of the two rectangles
// offset x across and Δz in height. Far apart that is 1/r; for tracks running on top of one
// another it gives the logarithm of their GMD, as for parallel bars.

#include <array>
#include <cstddef>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "elektrik/Leiterstueck.h"
#include "elektrik/Paarschluessel.h"

namespace fw {

class Lagenneumann {
  public:
    // Mutual inductance in henry of two pieces in layers at different heights.
    double Gegeninduktivitaet(const Leiterstueck& a, const Leiterstueck& b);

    // The same, and each piece's half through its copper nearer to the other piece and the
    // farther half against the other piece whole (the loops through the thickness the frequency
    // analysis gives close layers): {M, M(a nearer, b), M(a farther, b), M(a, b nearer),
    // M(a, b farther)}. One pass along the pieces serves all five.
    std::array<double, 5> MitHaelften(const Leiterstueck& a, const Leiterstueck& b);

    // The turns (cosine, sine) from the middle of a half circle's part, some halvings deep, to
    // its 3, 4 or 5 Gauss nodes and to its halves' middles.
    struct Drehstufe {
        std::array<std::array<Punkt, 5>, 3> Knoten;
        Punkt Halbenmitte;
    };

  private:
    struct Abstandstafel;
    double integral(const Leiterstueck& a, const Leiterstueck& b);
    // Σ over the nodes for each table at once; `hoehe2` the smallest height², which sets how
    // finely the pieces are split.
    template <std::size_t N>
    std::array<double, N> integral(const Leiterstueck& a, const Leiterstueck& b,
                                   const std::array<const Abstandstafel*, N>& tafeln,
                                   double hoehe2);

    // A stack of layers repeats the same tracks at the same spacing (layer 3 over layer 2 as
    // layer 1 over layer 2, ...), and mirrored: pairs already integrated are looked up by their
    // shape (Paarschluessel.h).
    struct Streuung {
        std::size_t operator()(const Paarschluessel& k) const;
    };
    std::unordered_map<Paarschluessel, double, Streuung> bekannt_;
    // The same for MitHaelften, the piece with the smaller cross-section first.
    std::unordered_map<Paarschluessel, std::array<double, 5>, Streuung> haelften_;

    // GMD of the two cross-sections over the in-plane offset, tabulated once per pairing of
    // heights and cross-sections.
    struct Abstandstafel {
        double Schritt = 0;
        double Reichweite = 0;
        std::vector<double> GmaQuadrat;  // GMD² at the offset i·Schritt across
        double Hoehe2 = 0;
        double Sx = 0;
        double Sz = 0;
        double Qxz = 0;
        // GMD² at the squared offset across.
        double Quadrat(double quer2) const;
    };
    const Abstandstafel& tafel(const Leiterstueck& a, const Leiterstueck& b);

    std::map<std::tuple<double, double, double, double, double>, Abstandstafel> tafeln_;

    // The turns are the same for every half circle of one length, radius and sense, and a piece
    // meets many partners: kept by depth for the whole run.
    std::map<std::array<double, 3>, std::vector<Drehstufe>> drehstufen_;
};

}  // namespace fw
