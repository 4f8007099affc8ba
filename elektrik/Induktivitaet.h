#pragma once
// Inductance of the drawn conductor by partial inductances (Greenhouse's method): the self
// inductance of every piece plus the mutual inductance of every pair, each pair counted twice.
//   - straight piece: a bar of the track's cross-section (Grover, with its GMD);
//   - two parallel straight pieces: parallel filaments at the GMD of the two tracks, with
//     their offsets and unequal lengths; the sign follows the current directions;
//   - perpendicular straight pieces: zero;
//   - half circles on the same side of a common centre (the half circles of one side of a
//     round or oval coil): the concentric-arc kernel at the GMD of the two tracks;
//   - every other pair (half circles of opposite sides, a half circle and a straight piece):
//     Neumann's integral over the centre lines.
// The terminals are the path's own two ends; no return conductor, no ground plane, DC.

#include <optional>
#include <stop_token>
#include <vector>

#include "elektrik/Leiterstueck.h"

namespace fw {

// Inductance in henry of the pieces, for a track `breite` wide and `dicke` thick (metres).
// Returns nothing when `stopp` asks to stop; it is polled once per piece.
std::optional<double> InduktivitaetBerechnen(const std::vector<Leiterstueck>& stuecke,
                                             double breite, double dicke,
                                             std::stop_token stopp = {});

}  // namespace fw
