#pragma once
// What the sheets around a coil add to the mutual inductance of two sets of current-carrying
// pieces, or of one set with itself (its inductance): the same pieces the inductance sums over
// (elektrik/Leiterstueck.h), each layer at its own height.
//
// For closed horizontal current loops the sheets' field is that of the layered half-space's
// quasi-static Green's function, and the reflected mutual inductance of two pieces is
//     ΔM = µ0/4π ∬ dl·dl′ ∫0^∞ K(k; h, h′) J0(kρ) dk,   K = R(k)·e^{−k(h+h′)} for one stack,
// with R the stack's TE reflection (Reflexion.h). Exchanging the sums,
//     ΔM = µ0/4π Σ over pairs of layers ∫0^∞ K(k; h, h′) F(k) dk,   F(k) = ∬ dl·dl′ J0(kρ),
// where F holds all of the geometry in the board's plane and none of the sheets: it is made once
// per coil, and a frequency or a distance of the sheets costs one integral over k. To make F the
// pair integrals are summed into a table of their distances ρ (on a grid even in asinh(ρ/H),
// H the least h + h′ any sheet will have, with cubic interpolation weights): the reflected kernel
// is a potential of sources at least H below the copper, so it varies no faster in ρ than on
// the scale √(ρ² + H²), which that grid resolves. Two parallel straight pieces take one integral
// along their offset (the pairs of points at one offset share a distance), two half circles about
// one centre one along the difference of their angles; other pairs are split
// until their parts are shorter than that scale at their distance, then integrated by Gauss.
//
// Near the sheet a track's width and thickness count: pairs of parts closer than a few track
// widths are integrated across both widths too, and the thickness enters exactly, as the mean of
// e^{−kz} over it, sinh(kt/2)/(kt/2).
//
// First order: the coil's own current distribution is the one it has in air; the sheet's field
// crowding the current across the track (a proximity effect towards the plate) is left out,
// which holds while the gap is wide against the track width (docs/surroundings.md measures
// where it stops). Via barrels (vertical pieces) are left out: their reflected field is of the
// other polarisation and their length small.

#include <complex>
#include <map>
#include <utility>
#include <vector>

#include "elektrik/Lagenelektrik.h"
#include "umgebung/Schicht.h"

namespace fw {

// Where the sheets' gaps are measured from: the copper face nearest the sheets above (least z,
// z growing downwards as in Stromzweige) and nearest those below.
struct Kupferflaechen {
    double Oben = 0;
    double Unten = 0;
};
// The outer copper faces of all these pieces.
Kupferflaechen KupferflaechenVon(const std::vector<Stromzweig>& zweige);

class Spiegelkopplung {
  public:
    // The pieces of one coil with themselves, the sheets placed from their own copper faces or
    // from the faces given.
    explicit Spiegelkopplung(const std::vector<Stromzweig>& zweige);
    Spiegelkopplung(const std::vector<Stromzweig>& zweige, Kupferflaechen flaechen);
    // Two coils (the partner already placed in this coil's frame), both between the faces.
    Spiegelkopplung(const std::vector<Stromzweig>& a, const std::vector<Stromzweig>& b,
                    Kupferflaechen flaechen);

    // The change in henry, complex: its imaginary part negative where the sheets take power
    // (ΔZ = jω·ΔM). The sheets must have passed UmgebungPruefen. Not thread-safe: the tables are
    // made on the first call and remade when a call brings the sheets nearer than before.
    std::complex<double> Gegeninduktivitaet(const Umgebung& umgebung, double frequenz) const;

  private:
    struct Teil {
        const Leiterstueck* Stueck;
        double Anfang;
        double Ende;
        double Anteil;
        int Klasse;
    };
    struct Klasse {
        double Za = 0;
        double Zb = 0;
        double Ta = 0;  // copper thicknesses
        double Tb = 0;
        std::vector<double> Gewichte;  // per ρ grid point
        std::vector<double> Spektrum;  // F at each k node
    };

    void aufbauen(double kleinsteHoehe) const;
    void paar(const Teil& a, const Teil& b, double faktor) const;
    // Two parallel straight pieces: the double integral along both is one along their offset.
    bool parallel(const Leiterstueck& a, const Leiterstueck& b, double faktor, int klasse) const;
    // Two half circles about one centre: one integral along the difference of their angles.
    bool konzentrisch(const Leiterstueck& a, const Leiterstueck& b, double faktor,
                      int klasse) const;
    void bogenstueck(std::vector<double>& w, double x0, double x1, double w0, double w1,
                     double winkel, double vorzeichen, double ra, double rb, double faktor) const;
    void segment(std::vector<double>& w, double x0, double x1, double w0, double w1, double quer2,
                 double faktor) const;
    void eintragen(std::vector<double>& w, double rho2, double gewicht) const;

    std::vector<Leiterstueck> a_;
    std::vector<double> anteilA_;
    std::vector<Leiterstueck> b_;
    std::vector<double> anteilB_;
    bool selbst_ = false;
    double zOben_ = 0;       // copper face nearest the sheets above
    double zUnten_ = 0;      // copper face nearest the sheets below
    double reichweite_ = 0;  // largest ρ between the two sets

    // The tables, for sheets no nearer than hoehe_ (least h + h′).
    mutable double hoehe_ = 0;
    mutable double schritt_ = 0;  // of the grid in asinh(ρ/H)
    mutable std::vector<double> rho_;
    mutable std::vector<Klasse> klassen_;
    mutable std::vector<double> k_;
    mutable std::vector<double> kGewicht_;
};

}  // namespace fw
