#pragma once
// Neumann's double integral M = (µ0/4π)·∬ dl·dl′ / r over two pieces' centre lines, by
// Gauss–Legendre. The pieces of a spiral come close to one another only near their ends (where
// a half circle meets the straight piece or half circle of the next turn). A piece far from its
// partner compared with its own length is integrated whole with a few nodes; a piece with one end
// near the partner gets its nodes crowded towards that end as much as the distance from there
// asks for (a sinh substitution); a piece with both ends near is split at its middle and each
// half crowded towards its outer end. The node sets depend only
// on the piece, the half and the crowding, so each is made once and reused for every partner.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "elektrik/Leiterstueck.h"

namespace fw {

class Neumannrechner {
  public:
    explicit Neumannrechner(const std::vector<Leiterstueck>& stuecke);

    // Mutual inductance in henry of the pieces a and b (a ≠ b), each with its own current
    // direction; both lie in layers (straight or half circle), each at its own height Z.
    double Gegeninduktivitaet(std::size_t a, std::size_t b);

    // The same for two pieces without a shared cache.
    static double Einzeln(const Leiterstueck& a, const Leiterstueck& b);

    // One rule's nodes: positions and the current's unit direction times the weight, in four
    // arrays of an even length (a padding node far away with weight 0 completes a pair).
    struct Knotensicht {
        const double* X;
        const double* Y;
        const double* Wx;
        const double* Wy;
        std::size_t Anzahl;
    };

    // What part of a piece a rule covers (the whole piece, a half, or the whole piece crowded at
    // one end) and how strongly it crowds its nodes.
    struct Teilplan {
        int Teil = -1;
        int Stufe = 0;
    };

    // The node sets one after another (n, X…, Y…, Wx…, Wy…), in blocks that neither move nor
    // are filled with zeros first: on a large round coil a growing vector spent half the
    // estimate's time copying and clearing them.
    class Knotenvorrat {
      public:
        // Room for `anzahl` doubles (at most a block), found again by `marke`.
        double* Platz(std::size_t anzahl, std::uint32_t& marke);
        const double* An(std::uint32_t marke) const {
            return bloecke_[marke >> kBlockBits].get() + (marke & ((1u << kBlockBits) - 1));
        }

      private:
        static constexpr unsigned kBlockBits = 15;
        std::vector<std::unique_ptr<double[]>> bloecke_;
        std::size_t belegt_ = std::size_t{1} << kBlockBits;  // in the last block
    };

  private:
    struct Stueckdaten {
        Punkt Enden[2];
        Punkt Mitte;
        double Halb = 0;
    };

    struct Teile {
        Teilplan Plan[2];
        int Anzahl = 0;
    };

    std::uint32_t knoten(std::size_t stueck, Teilplan teil);
    static Teile teile(double halb, const double (&ende)[2], double mitte, bool& gleichmaessig);

    std::uint32_t& eintrag(std::uint64_t schluessel);

    const std::vector<Leiterstueck>& stuecke_;
    std::vector<Stueckdaten> daten_;
    // The node sets made so far, by piece, part and crowding: pool offset + 1 (0: a free place).
    // A piece uses a few of its 200 possible sets, so they are kept by key in an open table
    // that grows with what is used; a table with a place for every set would have to be filled
    // with zeros first, which cost a third of a large coil's whole estimate.
    std::vector<std::uint64_t> schluessel_;
    std::vector<std::uint32_t> eintrag_;
    std::size_t belegt_ = 0;
    Knotenvorrat vorrat_;
};

}  // namespace fw
