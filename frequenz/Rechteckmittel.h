#pragma once
// Geometric mean distance of two rectangles of any size and place in one cross-section plane:
// the filaments of a track split across its width are narrower than the track, and tracks of
// other layers lie above one another.

namespace fw {

struct Rechteck {
    double X0, X1;  // across the track, X0 < X1
    double Z0, Z1;  // through the copper, Z0 < Z1
};

// GMD of the two rectangles (the same rectangle twice gives its own GMD). Far apart, compared
// with their size, the centre distance stands for it.
double GmaRechtecke(const Rechteck& a, const Rechteck& b);

}  // namespace fw
