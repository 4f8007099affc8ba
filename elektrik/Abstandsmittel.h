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

// GMD of two rectangles breite × dicke (widths across, thicknesses along z), their centres
// `quer` apart across the width and `hoch` apart in height: tracks of two layers, or of one
// layer with unequal cross-sections.
double GmaRechtecke(double quer, double hoch, double breiteA, double dickeA, double breiteB,
                    double dickeB);

// GMD of a tube cross-section (outer diameter `durchmesser`, wall `wand`; a wall of half the
// diameter or more is a solid rod) from itself.
double GmaRohr(double durchmesser, double wand);

// GMD of two tube cross-sections whose centres are `abstand` apart. Apart they act as their
// centres (exact for rings); overlapping (one barrel cut into pieces along z) by quadrature.
double GmaRohre(double abstand, double durchmesserA, double wandA, double durchmesserB,
                double wandB);

}  // namespace fw
