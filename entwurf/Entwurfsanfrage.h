#pragma once
// What a designer asks for: an inductance (or a resonance with a capacitance), the space the coil
// must fit into, the board house's smallest track width and gap, the shape and the copper.

#include <optional>
#include <string>

#include "model/Lagenaufbau.h"

namespace fw {

enum class Entwurfsform { Rund, Quadratisch, Oval, Rechteckig, Beliebig };

// The board house's rule: smallest track width and smallest gap, in mil; and where named, the
// smallest annular ring of a via ((pad − drill) / 2) and the smallest drill, in mil. The design
// search takes width and gap; the ring and drill are checked on the coil's vias.
struct Fertigungsregel {
    double BreiteMil = 6;
    double AbstandMil = 6;
    std::optional<double> RestringMil = std::nullopt;
    std::optional<double> BohrungMil = std::nullopt;
};

// The usual rules by name: "6/6mil", "5/5mil", "4/4mil", "3.5/3.5mil" (also "6/6 mil"); or any
// width/gap, or width/gap/annular ring/drill, in mil or mm: "6/6/5/12mil", "0.15/0.15/0.13/0.3mm".
// Each figure above 0 up to kRegelHoechstMil; the text never goes through the locale.
std::optional<Fertigungsregel> FertigungsregelVon(const std::string& name);
inline constexpr double kRegelHoechstMil = 1000;

// How far the full estimate may lie from a field solver's inductance, relative: the coils listed
// keep this much inside the band asked for, so that the coil built still lies within it.
inline constexpr double kSchaetzunsicherheit = 0.005;

struct Entwurfsanfrage {
    double Induktivitaet = 0;  // H, the target
    double Toleranz = 0.02;    // relative, either way; the user's band, ±2 % unless set
    // The space: the copper's outer extent across x and y, mil. With Durchmesser set, the copper
    // must lie within a circle of that diameter instead.
    double MaxXMil = 0;
    double MaxYMil = 0;
    std::optional<double> DurchmesserMil;
    double FreieMitteMil = 0;  // the least diameter left free of copper in the centre
    Fertigungsregel Regel;
    Entwurfsform Form = Entwurfsform::Beliebig;
    int KupferUm = 35;  // one layer; on several, the stack's copper counts
    // The layers the coil is searched on: one by default. On several, every coil is checked with
    // the estimate of all layers, vias included.
    Lagenaufbau Aufbau;
    // When set, the list is ranked by Q at this frequency (Hz) instead of by DC resistance (on
    // several layers the Q of the whole stack, vias included).
    std::optional<double> Arbeitsfrequenz;
};

// The half-width of the band, relative, the search lists coils in: the tolerance less the
// estimate's uncertainty, but at most half of it, so that a narrow band keeps its middle.
double Listenband(const Entwurfsanfrage& anfrage);

// L = 1 / ((2πf)² C): the inductance that resonates at `hertz` with `farad`.
double InduktivitaetFuerResonanz(double hertz, double farad);

}  // namespace fw
