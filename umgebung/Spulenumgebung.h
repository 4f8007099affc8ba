#pragma once
// The coil in its surroundings at a frequency: its R, L and Q in air (frequenz/Frequenzgang.h)
// and the change the sheets around it make, ΔZ = jω·ΔM (Spiegelkopplung.h): eddy currents in
// plates and the loss of a ferrite add to R, a plate takes from L and a ferrite adds to it. A coil
// without surroundings gives exactly the figures of the frequency analysis.
//
// For sensing, the nearest sheet of one side is the target: its gap swept gives L, R and Q over
// the distance, and dL/dd.

#include <complex>
#include <optional>
#include <stop_token>
#include <vector>

#include "frequenz/Frequenzgang.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "umgebung/Schicht.h"
#include "umgebung/Spiegelkopplung.h"

namespace fw {

struct Umgebungspunkt {
    double Frequenz = 0;             // Hz
    double AbstandM = 0;             // gap of the target (its side's first sheet) to the copper
    double Widerstand = 0;           // Ω
    double Induktivitaet = 0;        // H
    double Guete = 0;                // ωL/R
    std::complex<double> Aenderung;  // ΔZ the sheets make, Ω
};

class Spulenumgebung {
  public:
    // Nothing when the coil has an obstacle to the frequency analysis or `stopp` asks to stop.
    static std::optional<Spulenumgebung> Berechnen(const Spulenparameter& spule,
                                                   const Lagenaufbau& aufbau,
                                                   const Frequenzeinstellung& einstellung = {},
                                                   std::stop_token stopp = {});

    // The same from a frequency analysis the caller has made already for this coil and stack.
    static Spulenumgebung Aus(Frequenzgang gang, const Spulenparameter& spule,
                              const Lagenaufbau& aufbau);

    // `umgebung` must have passed UmgebungPruefen.
    Umgebungspunkt Bei(double frequenz, const Umgebung& umgebung) const;

    // The first gap of one side (`oben`: the sheets above) at n evenly spaced values from d1 to
    // d2, the sheets behind it moving along.
    std::vector<Umgebungspunkt> Zielverlauf(double frequenz, const Umgebung& umgebung, bool oben,
                                            double d1, double d2, int n) const;

    // dL/dd of that gap, H/m.
    double InduktivitaetsSteigung(double frequenz, const Umgebung& umgebung, bool oben) const;

  private:
    Spulenumgebung(Frequenzgang gang, Spiegelkopplung spiegel)
        : gang_(std::move(gang)), spiegel_(std::move(spiegel)) {}
    Frequenzgang gang_;
    Spiegelkopplung spiegel_;
};

// The same side's first gap set to `abstandM`.
Umgebung MitAbstand(Umgebung umgebung, bool oben, double abstandM);

}  // namespace fw
