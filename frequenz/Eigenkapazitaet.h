#pragma once
// The winding's own capacitance from the electric energy of the coil's charges. The voltage
// across the coil is taken to fall evenly along the conductor (as it does well below the
// self-resonance): a point a path length s from the inner end is at V·s/ℓ (layers in parallel:
// along each layer's path), plus the one constant that leaves the floating coil without net
// charge; C = 2W/V² (the usual energy method).
//   - The charges: every track is cut into panels a few widths long (half circles into equal
//     chords), each carrying a line charge spread across the track as on a lone strip; the
//     potential coefficients are the double integrals of 1/r over the panels (exact for parallel
//     panels, at the GMD of their cross-sections; centre to centre for the rest), solved by
//     conjugate gradients. Tracks of every layer couple so, the layers' facing tracks at the
//     GMD of their sections through the board, which gives the parallel plate ε·w/d for wide
//     tracks close together and the fringe field beside it.
//   - The board is a slab of FR-4 between the first and the last layer (with one layer
//     Dielektrikum::PlattenDicke thick below it), air or the mask outside: the potential of a
//     charge is that of the charge and its images in the two faces (Bildreihe in the source).
//     On one face of a thick board this is ε_eff = (ε_board + ε_above)/2 for the coplanar
//     field; a coil wide against the board sees less, its field closing through the air below.
//   - The field between the copper's side walls across a gap s, ε0·ε_gap·t/s per length, is
//     added for every pair of neighbouring tracks in one layer, with the mask (or air) in the
//     gap; the mask above raises ε_above by its layer's share of the coplanar field
//     (EpsWirksam).

#include <cmath>
#include <vector>

#include "elektrik/Leiterstueck.h"
#include "frequenz/Wechselstrom.h"
#include "model/Leiterplatte.h"

namespace fw {

struct Dielektrikum {
    double EpsPlatte = 4.5;        // FR-4 below the copper
    bool Loetstopplack = true;     // solder mask over the copper and in the gaps
    double EpsLack = 3.5;          // its relative permittivity (liquid photoimageable mask)
    double LackDicke = 20e-6;      // m over the copper
    double PlattenDicke = 1.6e-3;  // m, the board under a one-layer coil (∞: a half-space)
};

// The board and mask a user set, each float read as the decimal it was typed as (so the
// defaults give exactly Dielektrikum{}).
Dielektrikum DielektrikumVon(const Leiterplatte& platte);

// Panels are at most this many track widths long, or the whole length over kPanelHoechstzahl.
inline constexpr double kPanelBreiten = 10;
inline constexpr double kPanelHoechstzahl = 800;

// The effective permittivity the coplanar fringe field of tracks `breite` wide and `dicke`
// thick, `spalt` apart (0: a lone track) sees: the board below, and above air with the mask,
// a layer filling the gaps and LackDicke over the copper, holding its share of the field.
double EpsWirksam(const Dielektrikum& d, double spalt, double breite, double dicke);

// C′ in F/m between the side walls of two tracks side by side in one layer.
double SeitenwandKapazitaetsbelag(double spalt, double dicke, const Dielektrikum& d);

// The share of the pin voltage at a piece's start and end; between them it changes evenly.
struct Potentialverlauf {
    double Anfang = 0;
    double Ende = 1;
};

// The board: the Z (m) of its two faces, where the first and the last layer's copper meet it.
// With one layer Ende stays open and the board is Dielektrikum::PlattenDicke thick.
struct Plattenlage {
    double Anfang = 0;
    double Ende = INFINITY;
};

// The winding capacitance in farad of the pieces in path order (the current's direction), each
// with its cross-section, on a one-layer board from Z = 0 on, the voltage falling evenly along
// the whole path.
double EigenkapazitaetBerechnen(const std::vector<Leiterstueck>& stuecke,
                                const std::vector<Querschnitt>& querschnitte,
                                const Dielektrikum& dielektrikum);

// The same with each piece's potential given (layers in parallel share one potential along
// their path) and the board between two faces.
double EigenkapazitaetBerechnen(const std::vector<Leiterstueck>& stuecke,
                                const std::vector<Querschnitt>& querschnitte,
                                const std::vector<Potentialverlauf>& potentiale,
                                const Plattenlage& platte, const Dielektrikum& dielektrikum);

}  // namespace fw
