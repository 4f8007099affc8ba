#pragma once
// The key the mutual inductance of two pieces in different layers is looked up by (Lagenneumann).
// That inductance depends only on the pair's shape: moving, turning or mirroring both pieces in
// the plane, reversing both currents or naming the pieces in the other order leaves it as it is,
// and so does trading the two cross-sections between the pieces.
// A stack meets each shape many times over (layer 3 repeats layer 1, an even layer is the odd
// one mirrored and run the other way), so the key holds no absolute coordinate: the second piece
// is read in a frame the first one fixes.

#include <array>

#include "elektrik/Leiterstueck.h"

namespace fw {

// The first piece's kind, length, radius and turning sense in the frame, and the smaller of the
// two cross-sections (width, thickness); the same of the second piece with the larger
// cross-section, then its start, end and centre in the frame; the height difference
// in picometres. Lengths in nanometres, about the step of the path's float coordinates on a coil
// of a few centimetres: copies whose coordinates were rounded differently on their way meet.
using Paarschluessel = std::array<double, 19>;

// The smallest key over both pieces' frames, each with the currents as they are and reversed,
// and mirrored or not: the same for every pair of one shape. Half circles and straight pieces.
Paarschluessel PaarschluesselVon(const Leiterstueck& a, const Leiterstueck& b);

}  // namespace fw
