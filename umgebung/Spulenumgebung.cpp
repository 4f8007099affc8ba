/*
 * Puts sheets around a coil whose response in air is already known. Berechnen runs the air sweep
 * (no result when it stops or fails), and Aus builds the coil's current branches into one
 * Spiegelkopplung that every later query shares. Bei adds jω·ΔM to the air values at one
 * frequency. Zielverlauf sweeps the first gap of one side, and InduktivitaetsSteigung gives
 * dL/d(gap) by central difference.
 */
#include "umgebung/Spulenumgebung.h"

#include <algorithm>
#include <numbers>

#include "elektrik/Lagenelektrik.h"
#include "pfad/Lagenpfad.h"

namespace fw {

// Works on a copy. Only the first gap of the chosen side changes, and an empty side comes back
// unchanged.
Umgebung MitAbstand(Umgebung umgebung, bool oben, double abstandM) {
    std::vector<Schicht>& seite = oben ? umgebung.Oben : umgebung.Unten;
    if (!seite.empty()) {
        seite.front().AbstandM = abstandM;
    }
    return umgebung;
}

std::optional<Spulenumgebung> Spulenumgebung::Berechnen(const Spulenparameter& spule,
                                                        const Lagenaufbau& aufbau,
                                                        const Frequenzeinstellung& einstellung,
                                                        std::stop_token stopp) {
    auto gang = SpulenFrequenzgang(spule, aufbau, einstellung, stopp);
    if (!gang) {
        return std::nullopt;
    }
    return Aus(std::move(*gang), spule, aufbau);
}

Spulenumgebung Spulenumgebung::Aus(Frequenzgang gang, const Spulenparameter& spule,
                                   const Lagenaufbau& aufbau) {
    const Lagenpfad pfad = LagenpfadErzeugen(spule, aufbau);
    return Spulenumgebung(std::move(gang), Spiegelkopplung(Stromzweige(pfad, spule, aufbau)));
}

Umgebungspunkt Spulenumgebung::Bei(double frequenz, const Umgebung& umgebung) const {
    const Frequenzpunkt luft = gang_.Bei(frequenz);
    Umgebungspunkt p;
    p.Frequenz = frequenz;
    p.Widerstand = luft.Widerstand;
    p.Induktivitaet = luft.Induktivitaet;
    p.Guete = luft.Guete;
    // Reports the lower side's first gap when there is one.
    if (!umgebung.Unten.empty()) {
        p.AbstandM = umgebung.Unten.front().AbstandM;
    } else if (!umgebung.Oben.empty()) {
        p.AbstandM = umgebung.Oben.front().AbstandM;
    }
    if (umgebung.Leer()) {
        return p;
    }
    // ΔZ = jω·ΔM, so Re ΔZ = −ω·Im ΔM adds to the resistance and Re ΔM to the inductance. Example:
    // at 100 kHz, ΔM = −0.1 µH − j2 nH adds 1.26 mΩ and lowers L by 0.1 µH.
    const double omega = 2 * std::numbers::pi * frequenz;
    p.Aenderung = std::complex<double>(0, omega) * spiegel_.Gegeninduktivitaet(umgebung, frequenz);
    p.Widerstand += p.Aenderung.real();
    p.Induktivitaet += p.Aenderung.imag() / omega;
    p.Guete = omega * p.Induktivitaet / p.Widerstand;
    return p;
}

std::vector<Umgebungspunkt> Spulenumgebung::Zielverlauf(double frequenz, const Umgebung& umgebung,
                                                        bool oben, double d1, double d2,
                                                        int n) const {
    std::vector<Umgebungspunkt> verlauf;
    // The nearest first: the tables made for it serve every farther one.
    const double naechster = std::min(d1, d2);
    // Later gaps are farther, so hoehe ≥ hoehe_ and no rebuild happens.
    spiegel_.Gegeninduktivitaet(MitAbstand(umgebung, oben, naechster), frequenz);
    for (int i = 0; i < n; ++i) {
        // n = 1 gives d1 alone; n ≤ 0 gives an empty list.
        const double d = n > 1 ? d1 + (d2 - d1) * i / (n - 1) : d1;
        Umgebungspunkt p = Bei(frequenz, MitAbstand(umgebung, oben, d));
        // Bei reports the lower side's gap, which need not be the swept one.
        p.AbstandM = d;
        verlauf.push_back(p);
    }
    return verlauf;
}

double Spulenumgebung::InduktivitaetsSteigung(double frequenz, const Umgebung& umgebung,
                                              bool oben) const {
    const std::vector<Schicht>& seite = oben ? umgebung.Oben : umgebung.Unten;
    if (seite.empty()) {
        return 0;
    }
    // Central difference: both points use the same quadrature, so the step can be small.
    const double d = seite.front().AbstandM;
    // Example: d = 1 mm steps 1 µm each way; the result is in H/m.
    const double schritt = 1e-3 * d;
    const double l1 = Bei(frequenz, MitAbstand(umgebung, oben, d - schritt)).Induktivitaet;
    const double l2 = Bei(frequenz, MitAbstand(umgebung, oben, d + schritt)).Induktivitaet;
    return (l2 - l1) / (2 * schritt);
}

}  // namespace fw
