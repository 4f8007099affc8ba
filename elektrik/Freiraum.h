#pragma once
// Clearances of a coil's copper, in mil: between neighbouring turns, and inside the innermost
// turn, where a start radius too small for the track width lets the track touch itself.

#include "model/Spulenparameter.h"

namespace fw {

// Pitch − width: the gap between the edges of neighbouring turns (≤ 0: they overlap).
double Bahnabstand(const Spulenparameter& spule);

// The gap left between the edges of copper that faces itself across the free centre, from the
// inner end through the first turn (the ends of the track are round, as the CAD program draws
// wires). With R0 the start radius, h half the pitch, St the straight length, w the width:
//   square, clockwise:           min(2·R0, R0 + h) − w   top and bottom line of the first turn;
//                                                         inner end against the left line
//   square, counter-clockwise:   min(2·R0, R0 + St) − w  inner end against the right line
//   round, clockwise:            2·R0 − w                 across the first half circle
//   round, counter-clockwise:    min(2·R0, e) − w         e: inner end against the second half
//                                                         circle, whose centre lies h to the
//                                                         left of and h above the first's
// ≤ 0 means the innermost turn touches itself. Without turns there is nothing to touch: +∞.
double Innenabstand(const Spulenparameter& spule);

}  // namespace fw
