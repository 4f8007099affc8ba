#pragma once
// The coil over frequency: R, L and Q of the copper (Wechselstrom.h), the winding capacitance
// (Eigenkapazitaet.h) across the terminals, the self-resonance and the impedance with it.

#include <complex>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "frequenz/Eigenkapazitaet.h"
#include "frequenz/Kupfer.h"
#include "frequenz/Leiternetz.h"
#include "frequenz/Wechselstrom.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"

namespace fw {

// The filament system grows with the square of the pieces; above this many turns the frequency
// analysis is not started.
inline constexpr std::uint32_t kWindungenFrequenzHoechstzahl = 200;

struct Frequenzeinstellung {
    Kupfer Leiter;
    Dielektrikum Isolierung;
    Wechselstromeinstellung Rechnung;
    // Without it the copper alone (R, L, Q) is worth having for half the work: no winding
    // capacitance, no self-resonance (both 0), the impedance that of the copper.
    bool MitEigenkapazitaet = true;
};

struct Frequenzpunkt {
    double Frequenz = 0;            // Hz
    double Widerstand = 0;          // Ω, the copper alone
    double Induktivitaet = 0;       // H, the copper alone
    double Guete = 0;               // Q = ωL/R
    std::complex<double> Impedanz;  // Ω at the terminals, winding capacitance included
};

class Frequenzgang {
  public:
    // Nothing when `stopp` asks to stop.
    static std::optional<Frequenzgang> Berechnen(const std::vector<Leiterstueck>& stuecke,
                                                 const std::vector<Querschnitt>& querschnitte,
                                                 const Frequenzeinstellung& einstellung,
                                                 std::stop_token stopp = {});

    // A conductor of several branches and vias (Leiternetz.h): the branches' impedance matrix
    // from the filaments, the barrels' (their DC resistance with the slab's skin effect through
    // the plating, their partial inductances), and the current dividing between branches in
    // parallel as their impedances make it.
    static std::optional<Frequenzgang> Berechnen(const Leiternetz& netz,
                                                 const Frequenzeinstellung& einstellung,
                                                 std::stop_token stopp = {});

    Frequenzpunkt Bei(double frequenz) const;
    // In parallel, each branch's share of the current at the frequency (one entry in series).
    std::vector<std::complex<double>> Stromteilung(double frequenz) const;
    double Eigenkapazitaet() const { return kapazitaet_; }
    // f = 1/(2π√(L(f)·C)), with L at that frequency.
    double Eigenresonanz() const { return resonanz_; }
    // N frequencies from f1 to f2, evenly spaced on a log scale.
    std::vector<Frequenzpunkt> Verlauf(double f1, double f2, int anzahl) const;

  private:
    explicit Frequenzgang(Wechselstromrechner rechner) : rechner_(std::move(rechner)) {}
    struct Kupferwerte {
        std::complex<double> Impedanz;  // Ω at the pins without the winding capacitance
        double Induktivitaet = 0;       // H (at 0 Hz the DC inductance)
        std::vector<std::complex<double>> Teilung;
    };
    Kupferwerte kupfer(double frequenz) const;
    void resonanzSuchen();

    Wechselstromrechner rechner_;
    Kupfer leiter_;
    std::vector<int> zweig_;  // empty: one branch, no via
    int zweige_ = 1;
    std::vector<double> viaWiderstand_;     // Ω at DC
    std::vector<double> viaWand_;           // m, the plating
    std::vector<double> viaInduktivitaet_;  // the barrels' inductance matrix, row-major
    std::vector<std::vector<int>> viaZweige_;
    double kapazitaet_ = 0;
    double resonanz_ = 0;
};

// Why a coil has no frequency analysis, or nothing when it has one. The analysis takes the
// copper as separate tracks; copper that overlaps itself is no such coil, and its filaments
// would cross or turn inside out.
enum class Frequenzhindernis {
    Keines,
    OhneBahnbreite,
    OhneLeiter,
    ZuVieleWindungen,
    Ueberlappend,        // neighbouring tracks overlap or touch (Warnung::Kurzschluss)
    StartradiusZuKlein,  // the innermost turn overlaps itself (Warnung::StartradiusZuKlein)
    LagenZuNah,          // a dielectric thinner than kDielektrikumMindestMm
};
Frequenzhindernis FrequenzhindernisVon(const Spulenparameter& spule);
// On a stack the limit counts the turns of every layer.
Frequenzhindernis FrequenzhindernisVon(const Spulenparameter& spule, const Lagenaufbau& aufbau);

// The drawn coil, all pieces with its track width and `kupferUm` of copper. Nothing when the
// coil has an obstacle or `stopp` asks to stop.
std::optional<Frequenzgang> SpulenFrequenzgang(const Spulenparameter& spule, int kupferUm,
                                               const Frequenzeinstellung& einstellung = {},
                                               std::stop_token stopp = {});

// The drawn coil on its stack: every layer, connecting piece and via, in series or parallel.
std::optional<Frequenzgang> SpulenFrequenzgang(const Spulenparameter& spule,
                                               const Lagenaufbau& aufbau,
                                               const Frequenzeinstellung& einstellung = {},
                                               std::stop_token stopp = {});

}  // namespace fw
