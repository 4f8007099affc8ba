#pragma once
// Grover's closed forms for the partial inductances of straight pieces, in henry from lengths in
// metres. The current runs along each piece; a sign for opposite currents is the caller's.

#include "model/Einheiten.h"

namespace fw {

// Self inductance of a straight bar of length `laenge` whose cross-section has the geometric
// mean distance `gma` from itself: the mutual inductance of two parallel filaments `gma` apart,
// (µ0/2π)·[l·asinh(l/g) − √(l² + g²) + g], which is Grover's l·[ln(2l/g) − 1] for long bars and
// vanishes with the length.
double StabSelbstinduktivitaet(double laenge, double gma);

// Mutual inductance of two parallel filaments at the distance `abstand` (> 0), the first running
// from a1 to a2, the second from b1 to b2, both measured on the same axis along them (a1 < a2,
// b1 < b2): offsets and unequal lengths included.
double ParalleleGegeninduktivitaet(double a1, double a2, double b1, double b2, double abstand);

// Mutual inductance of two concentric coplanar circular arcs of radii a and b over the same
// angle π (two half circles on the same side of their common centre), currents turning the same
// way; `gma` stands for |a − b| (the filament distance or the GMD of the tracks). With a = b and
// gma the track's own GMD it is the self inductance of the half circle.
double HalbkreisGegeninduktivitaet(double a, double b, double gma);

}  // namespace fw
