#pragma once
// Resistance and inductance of the drawn conductor at a frequency, with skin and proximity
// effect, by partial elements (PEEC): every piece is split across its width into filaments, each
// the piece's full thickness, and the complex impedance system of all filaments is solved with
// the same current in every piece (they are in series) and one voltage across each piece's
// filaments (they join at the piece's ends).
//   - a filament's own impedance is its DC resistance and the change the skin effect through the
//     thickness brings (Kupfer.h): the slab's resistance, and of the internal inductance its
//     uniform current has over the same current on its two faces (from the GMDs) the share the
//     slab keeps, fading out towards the side walls, where the current stays spread over the
//     thickness; across the width the split resolves the skin and proximity effect;
//   - filaments of one piece, of neighbouring parallel straight pieces and of neighbouring
//     concentric half circles interact one by one (Grover's formulas, GMD of the filaments);
//   - farther pairs act on one another through the first terms of a Taylor series of their
//     mutual inductance in the filaments' offsets (the field and its gradient across the track),
//     from the same formulas or from Neumann's integral over shifted centre lines;
//   - the system is solved by conjugate orthogonal gradients with one block per piece.
// The partial inductances are made once; each frequency costs one iterative solve.

#include <complex>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <vector>

#include "elektrik/Leiterstueck.h"
#include "frequenz/Kupfer.h"

namespace fw {

// A piece's copper cross-section: track width, copper thickness and the height of its
// mid-plane, in metres.
struct Querschnitt {
    double Breite = 0;
    double Dicke = 0;
    double Z = 0;
};

struct Wechselstromeinstellung {
    int Faeden = 12;  // filaments across each track (graded, finest at the edges)
    double Nahbereich =
        6;  // pairs nearer than this many track widths interact filament by filament
    double Genauigkeit = 1e-7;  // relative residual the iteration stops at
};

struct Wechselwerte {
    double Frequenz = 0;            // Hz
    std::complex<double> Impedanz;  // Ω, without the winding capacitance
    double Widerstand = 0;          // Ω, Re Z
    double Induktivitaet = 0;       // H, Im Z / ω (at 0 Hz the DC inductance)
    int Schritte = 0;               // iterations the solve took
};

// Pieces grouped into branches (layers in parallel): per pair of branches the voltage along
// branch j when branch k carries 1 A and the other branches none.
struct Zweigwerte {
    int Zweige = 1;
    std::vector<std::complex<double>> Impedanz;  // Ω, [j · Zweige + k]
    std::vector<double> Induktivitaet;           // H, Im Z / ω (at 0 Hz the DC inductances)
    int Schritte = 0;                            // iterations of the longest solve
};

class Wechselstromrechner {
  public:
    // The pieces with one cross-section each (same length of both lists). Returns nothing when
    // `stopp` asks to stop while the partial inductances are made.
    static std::optional<Wechselstromrechner> Aufbauen(const std::vector<Leiterstueck>& stuecke,
                                                       const std::vector<Querschnitt>& querschnitte,
                                                       const Kupfer& kupfer,
                                                       Wechselstromeinstellung einstellung = {},
                                                       std::stop_token stopp = {});

    Wechselwerte Bei(double frequenz) const;

    // `zweig` gives each piece's branch, 0 … zweige − 1 (empty: all pieces one branch). Each
    // piece's filaments share its current freely, so eddy currents flow in pieces of branches
    // that carry none.
    Zweigwerte Zweige(double frequenz, const std::vector<int>& zweig, int zweige) const;

    // R and L at DC from the same filaments: the uniform current's values.
    Wechselwerte Gleichstrom() const { return Bei(0); }

    std::size_t Stueckzahl() const { return stuecke_; }

    struct Fernkopplung {
        // M(ua, ub) ≈ M0 + Ga·ua + Gb·ub + Hab·ua·ub + ½·Gaa·ua² + ½·Gbb·ub².
        double M0 = 0, Ga = 0, Gb = 0, Hab = 0, Gaa = 0, Gbb = 0;
        // Pieces of different layers: a's loop through its thickness (upper half against lower
        // half) against b's current, and b's loop against a's current.
        double Oa = 0, Ob = 0;
    };

    // A block of partial inductances between the filaments of a piece and a partner: rows
    // and columns the filaments' whole currents or their loops through the thickness.
    struct Nahblock {
        std::size_t Partner = 0;
        std::size_t Ort = 0;
        bool ZeileSchleife = false;
        bool SpalteSchleife = false;
    };

  private:
    Wechselstromrechner() = default;

    std::size_t stuecke_ = 0;
    int faeden_ = 0;
    // On several layers every filament also carries a loop through the copper's thickness
    // (+ in its upper half, − in its lower), which the field along the faces of close layers
    // drives: as many loops per piece as filaments, or none on one layer.
    int schleifen_ = 0;
    double genauigkeit_ = 0;
    Kupfer kupfer_;
    std::vector<double> versatz_;  // [piece][filament] offset across the track
    std::vector<double> laenge_;   // [piece][filament]
    std::vector<double> breite_;   // [piece][filament]
    std::vector<double> innen_;    // [piece][filament] internal inductance through the copper
    std::vector<double> flaechenanteil_;  // [piece][filament] share of the slab's skin effect
    std::vector<double> dicke_;           // [piece]
    std::vector<double> gleich_;          // [piece][filament] share of the piece's current at DC
    // Near blocks: for each piece its partners' faeden² blocks.
    std::vector<std::vector<Nahblock>> nah_;
    std::vector<double> bloecke_;
    std::vector<Fernkopplung> fern_;  // [a][b], zero for near and perpendicular pairs
};

// The same cross-section for every piece.
std::vector<Querschnitt> GleicheQuerschnitte(std::size_t anzahl, double breite, double dicke);

}  // namespace fw
