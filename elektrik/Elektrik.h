#pragma once
// Electrical estimates of the drawn coil: inductance, DC resistance, clearances, outer size and
// the warnings a designer must see. Computed from exactly the path the script writer draws.

#include <cstdint>
#include <limits>
#include <optional>
#include <stop_token>

#include "model/Spulenparameter.h"

namespace fw {

// Copper thicknesses offered, in µm; 35 µm (1 oz) is the usual one.
inline constexpr int kKupferdicken[] = {18, 35, 70, 105};
inline constexpr int kKupferdickeVorgabe = 35;

// Resistivity of copper at 20 °C, Ω·m.
inline constexpr double kKupferRho20 = 1.7241e-8;

// The usual fabrication minimum for the gap between tracks: 0.127 mm = 5 mil.
inline constexpr double kMindestabstandMil = 5.0;

// Beyond this many turns the inductance is not started (the step controls go no higher). The sum
// along the turns takes 2000 turns in under 0.1 s and would allow 10000 in about 0.2 s on one
// core; the window, the footprint value and the command line all follow this one bound.
inline constexpr std::uint32_t kWindungenInduktivitaetHoechstzahl = 2000;

enum class Warnung : unsigned {
    Kurzschluss = 1u << 0,          // gap ≤ 0: neighbouring turns overlap
    UnterMindestabstand = 1u << 1,  // 0 < gap < 5 mil (as printed to four decimals)
    StartradiusZuKlein = 1u << 2,   // the innermost turn touches itself
    ViaZuNah = 1u << 3,             // a via's pad closer than 5 mil to copper it must not touch
};

class Warnungen {
  public:
    void Setzen(Warnung w) { bits_ |= static_cast<unsigned>(w); }
    bool Enthaelt(Warnung w) const { return (bits_ & static_cast<unsigned>(w)) != 0; }
    bool Leer() const { return bits_ == 0; }
    bool operator==(const Warnungen&) const = default;

  private:
    unsigned bits_ = 0;
};

enum class Induktivitaetsstand {
    Berechnet,     // Induktivitaet holds the value
    Ausstehend,    // not computed (the quick values alone were asked for)
    Abgebrochen,   // the stop token asked to stop
    ZuGross,       // more turns than kWindungenInduktivitaetHoechstzahl (on a stack: on all layers)
    Ungueltig,     // no track width: neither inductance nor resistance exists
    Ueberlappend,  // neighbouring tracks overlap or touch (Warnung::Kurzschluss): the sum over
                   // the centre lines describes no coil that can be made, and goes negative
    Ueberdeckt,    // coupling only: the partner's copper lies in a plane of ours, over our copper
};

struct Elektrik {
    Induktivitaetsstand Stand = Induktivitaetsstand::Ausstehend;
    double Induktivitaet = 0;  // H, when Stand is Berechnet
    double Widerstand = 0;     // Ω at 20 °C (+∞ without track width)
    double Pfadlaenge = 0;     // m, the drawn centre line (half circles as π·r)
    int KupferUm = kKupferdickeVorgabe;
    double BahnabstandMil = 0;   // pitch − width
    double InnenabstandMil = 0;  // see Freiraum.h
    double AussenBreiteMil = 0;  // copper extent across x (centre lines + track width)
    double AussenHoeheMil = 0;   // copper extent across y
    Warnungen Hinweise;
    // A coil on several layers (Lagenelektrik.h); one layer leaves these as they are.
    int Lagen = 1;
    bool Parallel = false;
    int InnenKupferUm = kKupferdickeVorgabe;
    double DickeMm = 0;                                               // board thickness
    double ViaFreiraumMil = std::numeric_limits<double>::infinity();  // see ViaFreiraumMil()
};

// Everything but the inductance: instant for any coil. kupferUm must be positive.
Elektrik SchnelleWerte(const Spulenparameter& spule, int kupferUm);

// All estimates; the inductance sum polls `stopp` once per piece, so a window can run it in the
// background and drop a stale result. Single layer, free space, DC, the path's own two ends as
// terminals, no return conductor.
Elektrik ElektrikAbschaetzen(const Spulenparameter& spule, int kupferUm,
                             std::stop_token stopp = {});

}  // namespace fw
