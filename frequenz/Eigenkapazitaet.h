#pragma once
// The winding's own capacitance from the electric energy of the coil's charges. The voltage
// across the coil is taken to fall evenly along the conductor (as it does well below the
// self-resonance): a point a path length s from the inner end is at V·s/ℓ, plus the one constant
// that leaves the floating coil without net charge; C = 2W/V².
//   - The charges: every track is cut into panels a few widths long (half circles into equal
//     chords), each carrying a line charge spread across the track as on a lone strip; the
//     potential coefficients are the double integrals of 1/r over the panels (exact for parallel
//     panels, at the GMD of their cross-sections; centre to centre for the rest), solved by
//     conjugate gradients. The tracks lie on the board's surface: with the board below and air
//     (or thin solder mask) above, a flat conductor sees ε_eff = (ε_board + ε_above)/2, exact
//     for half-spaces and good while the board is thick compared with the gaps.
//   - The field between the copper's side walls across a gap s, ε0·ε_gap·t/s per length, is
//     added for every pair of neighbouring tracks, with the mask (or air) in the gap.
//   - Tracks of two layers lying above one another add the parallel plate
//     ε0·ε_board·(common width)/(distance) of the board material between them; the panels of
//     different layers are not coupled otherwise (their fringe field is left out).

#include <vector>

#include "elektrik/Leiterstueck.h"
#include "frequenz/Wechselstrom.h"

namespace fw {

struct Dielektrikum {
    double EpsPlatte = 4.5;     // FR-4 below the copper
    bool Loetstopplack = true;  // solder mask over the copper and in the gaps
    double EpsLack = 3.5;       // its relative permittivity (liquid photoimageable mask)
    double LackDicke = 20e-6;   // m over the copper
};

// Panels are at most this many track widths long.
inline constexpr double kPanelBreiten = 10;

// The effective permittivity the coplanar fringe field sees: the board below, and above air
// with a thin mask layer, which fills as much of the field as its thickness is of the gap.
double EpsWirksam(const Dielektrikum& d, double spalt);

// C′ in F/m between the side walls of two tracks side by side in one layer.
double SeitenwandKapazitaetsbelag(double spalt, double dicke, const Dielektrikum& d);

// C′ in F/m of two tracks in two layers, facing over `gemeinsam` of their widths, `abstand`
// apart (copper face to copper face) in board material.
double PlattenKapazitaetsbelag(double gemeinsam, double abstand, const Dielektrikum& d);

// The winding capacitance in farad of the pieces in path order (the current's direction), each
// with its cross-section.
double EigenkapazitaetBerechnen(const std::vector<Leiterstueck>& stuecke,
                                const std::vector<Querschnitt>& querschnitte,
                                const Dielektrikum& dielektrikum);

}  // namespace fw
