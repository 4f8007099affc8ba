#pragma once
// Inductance of the drawn conductor by partial inductances (Greenhouse's method): the self
// inductance of every piece plus the mutual inductance of every pair, each pair counted twice.
// Pieces lie in layers at their own heights, joined by vias along z:
//   - straight piece: a bar of its cross-section (Grover, with its GMD); a via: a bar whose
//     cross-section is the plated tube;
//   - two parallel straight pieces: parallel filaments at the GMD of the two track
//     cross-sections (offset across the width and in height), with their offsets and unequal
//     lengths; the sign follows the current directions. Two vias likewise, at the GMD of their
//     tubes;
//   - perpendicular pieces (straight in a layer, or a via against anything in a layer): zero,
//     the current elements being perpendicular everywhere;
//   - half circles on the same side of a common centre (the half circles of one side of a
//     round or oval coil, in any layer): the concentric-arc kernel at the GMD of the two tracks;
//   - every other pair (half circles of opposite sides, a half circle and a straight piece):
//     Neumann's integral over the centre lines, with the height difference.
// The terminals are the conductor's own two ends; no return conductor, no ground plane, DC.

#include <optional>
#include <stop_token>
#include <vector>

#include "elektrik/Leiterstueck.h"

namespace fw {

// Inductance in henry of the pieces, each with its own cross-section (Breite, Dicke) and height.
// Returns nothing when `stopp` asks to stop; it is polled once per piece. Throws
// std::invalid_argument for a piece without width, or a track without thickness.
std::optional<double> InduktivitaetBerechnen(const std::vector<Leiterstueck>& stuecke,
                                             std::stop_token stopp = {});

// The same with every pair summed one by one, also within long repeating runs (which
// InduktivitaetBerechnen sums along the turns, within 1e-4): the reference for that shortcut.
std::optional<double> InduktivitaetPaarweise(const std::vector<Leiterstueck>& stuecke,
                                             std::stop_token stopp = {});

// The same for pieces of one layer (Z = 0) and one track `breite` wide and `dicke` thick.
std::optional<double> InduktivitaetBerechnen(const std::vector<Leiterstueck>& stuecke,
                                             double breite, double dicke,
                                             std::stop_token stopp = {});

// Mutual inductance in henry of two conductors, each a chain of pieces with the current in the
// pieces' direction. Positive when the currents run the same way around a shared axis.
std::optional<double> GegeninduktivitaetBerechnen(const std::vector<Leiterstueck>& a,
                                                  const std::vector<Leiterstueck>& b,
                                                  std::stop_token stopp = {});

// The inductance matrix of several branches (for layers connected in parallel):
// result[i][j] = M_ij, result[i][i] = L_i; symmetric.
std::optional<std::vector<std::vector<double>>> InduktivitaetsmatrixBerechnen(
    const std::vector<std::vector<Leiterstueck>>& zweige, std::stop_token stopp = {});

}  // namespace fw
