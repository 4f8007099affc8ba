#pragma once
// The coil as a SPICE subcircuit for circuit simulation: the copper as R0 + L0 in series with up
// to three sections R_k ∥ L_k, and the winding capacitance across the two pins. A section is an
// inductance at low frequency and a resistance at high frequency, so the chain's R rises and its
// L falls as the skin and proximity effect let them; every element is positive, so the model is
// passive at every frequency.
//
// The fit: the copper's R(f) and L(f) on a log-spaced sweep from 10 kHz (lower for a coil that
// resonates below 10 MHz) up to the self-resonance. Each section's corner frequency R_k/(2π·L_k)
// is taken from a log-spaced set of candidates; for fixed corners the chain is linear in R0, L0
// and the R_k, solved by least squares on the relative errors of R and of ωL. The candidate set
// with the smallest largest error, all elements positive, is kept.

#include <complex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "frequenz/Frequenzgang.h"
#include "model/Spulenparameter.h"

namespace fw {

struct Spiceabschnitt {
    double Widerstand = 0;     // Ω
    double Induktivitaet = 0;  // H
};

struct Spicemodell {
    double Widerstand = 0;     // R0, Ω
    double Induktivitaet = 0;  // L0, H
    std::vector<Spiceabschnitt> Abschnitte;
    double Kapazitaet = 0;     // F across the pins
    double Eigenresonanz = 0;  // Hz, of the computed coil
    double Bandanfang = 0;     // Hz, the fitted band
    double Bandende = 0;
    // The largest deviation of the model's terminal impedance from the computed one over the
    // band up to 0.8 × the self-resonance: of |Z| relative, of the phase in degrees and
    // relative to the phase.
    double BetragAbweichung = 0;
    double PhasenAbweichungGrad = 0;
    double PhasenAbweichung = 0;

    // The model's impedance at the pins.
    std::complex<double> Impedanz(double frequenz) const;
};

// Nothing when `stopp` asks to stop.
std::optional<Spicemodell> SpicemodellAnpassen(const Frequenzgang& gang,
                                               std::stop_token stopp = {});

// The subcircuit SPULE with pins A and B, a comment header naming the coil, the method and the
// fit's deviation; numbers with SPICE's unit suffixes and a decimal point whatever the locale,
// ASCII only, lines ending in LF.
std::string SpiceText(const Spicemodell& modell, const Spulenparameter& spule, int kupferUm);

// The same with a line naming the stack when it has several layers.
std::string SpiceText(const Spicemodell& modell, const Spulenparameter& spule,
                      const Lagenaufbau& aufbau);

// "612.345n", "1.5Meg", "0.5643" (six significant digits).
std::string SpiceZahl(double wert);

// The drawn coil's model text; nothing when the coil has no frequency analysis
// (FrequenzhindernisVon) or `stopp` asks to stop.
std::optional<std::string> SpulenSpiceText(const Spulenparameter& spule, int kupferUm,
                                           std::stop_token stopp = {});

// The drawn coil on its stack.
std::optional<std::string> SpulenSpiceText(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                                           std::stop_token stopp = {});

}  // namespace fw
