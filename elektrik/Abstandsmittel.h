#pragma once
// Geometric mean distances (GMD) of rectangular track cross-sections. A bundle of current
// spread evenly over a cross-section acts, for the logarithmic part of its inductance, like a
// filament at the GMD: of the cross-section from itself for the self inductance, of two
// cross-sections from each other for the mutual inductance of neighbouring tracks.
// All lengths in one unit (metres in this library).

namespace fw {

// GMD of a rectangle breite × dicke from itself: 0.2231·breite for a thin strip, 0.4470·a for a
// square of side a.
double GmaSelbst(double breite, double dicke);

// GMD of two equal rectangles breite × dicke lying side by side in the board plane, their
// centres `abstand` apart across the width. At abstand 0 it is GmaSelbst; far apart it tends to
// the centre distance.
double GmaNebeneinander(double abstand, double breite, double dicke);

}  // namespace fw
