/*
 * Builds a coil's frequency response in three steps: Berechnen sets up the AC copper solver for
 * one series path or for a network of parallel branches joined by via barrels, optionally adds the
 * winding capacitance, then resonanzSuchen finds the self-resonance. kupfer gives the copper's
 * impedance at one frequency and, for a network, how the current splits among the branches. Bei
 * puts that impedance in parallel with the capacitance, and Verlauf sweeps log-spaced frequencies
 * across the cores. FrequenzhindernisVon reports the first reason a coil can't be computed, and
 * SpulenFrequenzgang refuses such a coil before building anything.
 */
#include "frequenz/Frequenzgang.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "elektrik/Freiraum.h"
#include "elektrik/Induktivitaet.h"
#include "elektrik/Leiterstueck.h"
#include "model/Arbeitsteilung.h"
#include "model/Windungszahl.h"
#include "pfad/Spiralpfad.h"

namespace fw {

// Single-path case: all pieces in series, with the voltage falling evenly along the whole path. A
// solver that can't be built, or a stop request, gives nullopt.
std::optional<Frequenzgang> Frequenzgang::Berechnen(const std::vector<Leiterstueck>& stuecke,
                                                    const std::vector<Querschnitt>& querschnitte,
                                                    const Frequenzeinstellung& einstellung,
                                                    std::stop_token stopp) {
    auto rechner = Wechselstromrechner::Aufbauen(stuecke, querschnitte, einstellung.Leiter,
                                                 einstellung.Rechnung, stopp);
    if (!rechner || stopp.stop_requested()) {
        return std::nullopt;
    }
    Frequenzgang gang(std::move(*rechner));
    gang.leiter_ = einstellung.Leiter;
    if (einstellung.MitEigenkapazitaet) {
        gang.kapazitaet_ = EigenkapazitaetBerechnen(stuecke, querschnitte, einstellung.Isolierung);
    }
    // Must come after kapazitaet_ is set, since the resonance needs C and calls kupfer.
    gang.resonanzSuchen();
    return gang;
}

std::optional<Frequenzgang> Frequenzgang::Berechnen(const Leiternetz& netz,
                                                    const Frequenzeinstellung& einstellung,
                                                    std::stop_token stopp) {
    // Each piece's cross-section is taken from its own width, thickness and Z.
    std::vector<Querschnitt> querschnitte;
    for (const Leiterstueck& s : netz.Stuecke) {
        querschnitte.push_back({s.Breite, s.Dicke, s.Z});
    }
    auto rechner = Wechselstromrechner::Aufbauen(netz.Stuecke, querschnitte, einstellung.Leiter,
                                                 einstellung.Rechnung, stopp);
    if (!rechner || stopp.stop_requested()) {
        return std::nullopt;
    }
    Frequenzgang gang(std::move(*rechner));
    gang.leiter_ = einstellung.Leiter;
    gang.zweig_ = netz.Zweig;
    gang.zweige_ = netz.Zweige;
    gang.viaZweige_ = netz.ViaZweige;
    std::vector<std::vector<Leiterstueck>> einzeln;
    for (const Leiterstueck& v : netz.Vias) {
        // The barrel is a tube with outer radius Breite/2 and wall Dicke; a wall thicker than the
        // radius clamps the inner radius to 0, making a solid rod. Example: Breite 0.3 mm and
        // Dicke 25 µm give 0.15 and 0.125 mm, so area π·0.006875 mm² ≈ 0.0216 mm².
        const double aussen = 0.5 * v.Breite;
        const double innen = std::max(0.0, aussen - v.Dicke);
        const double flaeche = std::numbers::pi * (aussen * aussen - innen * innen);
        gang.viaWiderstand_.push_back(einstellung.Leiter.Rho() * v.Laenge / flaeche);
        gang.viaWand_.push_back(aussen - innen);
        // Each via is its own one-piece conductor, so the matrix holds every barrel's self
        // inductance and each pair's mutual inductance.
        einzeln.push_back({v});
    }
    if (!einzeln.empty()) {
        const auto matrix = InduktivitaetsmatrixBerechnen(einzeln, stopp);
        if (!matrix) {
            return std::nullopt;
        }
        // Flattened row by row, so kupfer reads barrel a with barrel b at a·v+b.
        for (const auto& zeile : *matrix) {
            gang.viaInduktivitaet_.insert(gang.viaInduktivitaet_.end(), zeile.begin(), zeile.end());
        }
    }
    if (einstellung.MitEigenkapazitaet) {
        gang.kapazitaet_ = EigenkapazitaetBerechnen(netz.Stuecke, querschnitte, netz.Potentiale,
                                                    netz.Platte, einstellung.Isolierung);
    }
    gang.resonanzSuchen();
    return gang;
}

// f = 1/(2π√(L·C)), with L first taken at DC and then refined three times at the latest f. If C or
// L is not positive, resonanz_ is 0.
void Frequenzgang::resonanzSuchen() {
    // L falls a little with frequency; two steps settle f to far below the model's accuracy.
    double l = kupfer(0).Induktivitaet;
    double f = 0;
    if (kapazitaet_ > 0 && l > 0) {
        for (int i = 0; i < 3; ++i) {
            f = 1 / (2 * std::numbers::pi * std::sqrt(l * kapazitaet_));
            l = kupfer(f).Induktivitaet;
        }
        f = 1 / (2 * std::numbers::pi * std::sqrt(l * kapazitaet_));
    }
    resonanz_ = f;
}

Frequenzgang::Kupferwerte Frequenzgang::kupfer(double frequenz) const {
    using Komplex = std::complex<double>;
    Kupferwerte k;
    // No branches: the solver's impedance is used directly and the whole current flows in one
    // path.
    if (zweig_.empty()) {
        const Wechselwerte w = rechner_.Bei(frequenz);
        k.Impedanz = w.Impedanz;
        k.Induktivitaet = w.Induktivitaet;
        k.Teilung = {1.0};
        return k;
    }
    // Branch impedances and inductances come as n×n matrices, indexed i·n+j.
    const Zweigwerte z = rechner_.Zweige(frequenz, zweig_, zweige_);
    const auto n = static_cast<std::size_t>(zweige_);
    const double omega = 2 * std::numbers::pi * frequenz;
    // Each path from pin to pin through one branch: the branch and the barrels on its way,
    // which carry the sum of their branches' currents: Zp = Zb + Tᵀ·Zv·T.
    std::vector<Komplex> zp(z.Impedanz);
    std::vector<double> lp(z.Induktivitaet);
    const std::size_t v = viaWiderstand_.size();
    // Every barrel pair adds jωM, and each barrel also adds its own resistance. This is added to
    // every branch pair (i, j) whose paths run through barrels a and b.
    for (std::size_t a = 0; a < v; ++a) {
        for (std::size_t b = 0; b < v; ++b) {
            const double m = viaInduktivitaet_[a * v + b];
            Komplex zab(0, omega * m);
            if (a == b) {
                // The plating as a slab carrying its current along both faces.
                const double verhaeltnis =
                    frequenz > 0 ? Flaechenimpedanz(leiter_, viaWand_[a], frequenz).real() *
                                       viaWand_[a] / leiter_.Rho()
                                 : 1.0;
                zab += viaWiderstand_[a] * verhaeltnis;
            }
            for (const int i : viaZweige_[a]) {
                for (const int j : viaZweige_[b]) {
                    zp[static_cast<std::size_t>(i) * n + static_cast<std::size_t>(j)] += zab;
                    lp[static_cast<std::size_t>(i) * n + static_cast<std::size_t>(j)] += m;
                }
            }
        }
    }
    // Every path sees the pin voltage: Zp·I = V·1 with ΣI = 1.
    std::vector<Komplex> a(zp);
    std::vector<Komplex> strom(n, 1.0);
    // At DC only the real parts are kept in the matrix being solved.
    if (frequenz == 0) {
        for (std::size_t i = 0; i < n * n; ++i) {
            a[i] = zp[i].real();
        }
    }
    // Gaussian elimination with partial pivoting: the row with the largest entry in column s is
    // swapped up, together with its right-hand side.
    for (std::size_t s = 0; s < n; ++s) {
        std::size_t p = s;
        for (std::size_t i = s + 1; i < n; ++i) {
            if (std::abs(a[i * n + s]) > std::abs(a[p * n + s])) {
                p = i;
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            std::swap(a[s * n + j], a[p * n + j]);
        }
        std::swap(strom[s], strom[p]);
        for (std::size_t i = s + 1; i < n; ++i) {
            const Komplex f = a[i * n + s] / a[s * n + s];
            for (std::size_t j = s; j < n; ++j) {
                a[i * n + j] -= f * a[s * n + j];
            }
            strom[i] -= f * strom[s];
        }
    }
    // Back substitution from the last row up.
    for (std::size_t s = n; s-- > 0;) {
        for (std::size_t j = s + 1; j < n; ++j) {
            strom[s] -= a[s * n + j] * strom[j];
        }
        strom[s] /= a[s * n + s];
    }
    // With 1 V on every path, the currents sum to the total current. Dividing by it gives each
    // branch's share, and the total impedance is 1/summe. Example: two equal branches Z give 1/Z
    // each, so shares 0.5 and impedance Z/2.
    Komplex summe;
    for (const Komplex& i : strom) {
        summe += i;
    }
    for (Komplex& i : strom) {
        i /= summe;
    }
    k.Teilung = strom;
    k.Impedanz = 1.0 / summe;
    if (frequenz > 0) {
        k.Induktivitaet = k.Impedanz.imag() / omega;
    } else {
        double l = 0;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                l += strom[i].real() * lp[i * n + j] * strom[j].real();
            }
        }
        k.Induktivitaet = l;
    }
    return k;
}

Frequenzpunkt Frequenzgang::Bei(double frequenz) const {
    const Kupferwerte w = kupfer(frequenz);
    Frequenzpunkt p;
    p.Frequenz = frequenz;
    p.Widerstand = w.Impedanz.real();
    p.Induktivitaet = w.Induktivitaet;
    const double omega = 2 * std::numbers::pi * frequenz;
    // Q = ωL/R, or 0 when R is not positive.
    p.Guete = p.Widerstand > 0 ? omega * p.Induktivitaet / p.Widerstand : 0;
    // The copper's Z in parallel with the winding capacitance.
    const std::complex<double> jwc(0, omega * kapazitaet_);
    // Z/(1+jωCZ) is 1/(1/Z + jωC), the copper in parallel with C.
    p.Impedanz = w.Impedanz / (1.0 + jwc * w.Impedanz);
    return p;
}

std::vector<std::complex<double>> Frequenzgang::Stromteilung(double frequenz) const {
    return kupfer(frequenz).Teilung;
}

std::vector<Frequenzpunkt> Frequenzgang::Verlauf(double f1, double f2, int anzahl) const {
    // Each frequency is solved on its own from the same matrices: shared out over the cores.
    std::vector<Frequenzpunkt> punkte(static_cast<std::size_t>(std::max(anzahl, 0)));
    // Points are spaced logarithmically: f1·(f2/f1)^t for t from 0 to 1. Example: 1 kHz to 1 MHz
    // with 4 points gives 1k, 10k, 100k and 1M. One point gives only f1, and a negative count
    // gives none. Each task writes its own slot.
    Verteilen(punkte.size(), [&](std::size_t i) {
        const double t = anzahl > 1 ? static_cast<double>(i) / (anzahl - 1) : 0;
        punkte[i] = Bei(f1 * std::pow(f2 / f1, t));
    });
    return punkte;
}

// Checks run in order, and the first failure is returned.
Frequenzhindernis FrequenzhindernisVon(const Spulenparameter& spule) {
    if (!(spule.Bahnbreite > 0)) {
        return Frequenzhindernis::OhneBahnbreite;
    }
    const auto windungen = WirksameWindungen(spule.Windungen);
    if (windungen > kWindungenFrequenzHoechstzahl) {
        return Frequenzhindernis::ZuVieleWindungen;
    }
    Stuecksammler sammler;
    SpulenpfadErzeugen(spule, sammler);
    if (sammler.Stuecke.empty()) {
        return Frequenzhindernis::OhneLeiter;
    }
    // The same bounds as the warnings, so a coil refused here always shows one.
    if (Bahnabstand(spule) <= 0) {
        return Frequenzhindernis::Ueberlappend;
    }
    if (Innenabstand(spule) <= 0) {
        return Frequenzhindernis::StartradiusZuKlein;
    }
    return Frequenzhindernis::Keines;
}

std::optional<Frequenzgang> SpulenFrequenzgang(const Spulenparameter& spule, int kupferUm,
                                               const Frequenzeinstellung& einstellung,
                                               std::stop_token stopp) {
    if (FrequenzhindernisVon(spule) != Frequenzhindernis::Keines) {
        return std::nullopt;
    }
    Stuecksammler sammler;
    SpulenpfadErzeugen(spule, sammler);
    // Bahnbreite counts tenths of a mil (100 is 10 mil), converted to metres; kupferUm in µm
    // becomes metres.
    const double breite = 0.1 * static_cast<double>(spule.Bahnbreite) * kMeterJeMil;
    return Frequenzgang::Berechnen(
        sammler.Stuecke, GleicheQuerschnitte(sammler.Stuecke.size(), breite, kupferUm * 1e-6),
        einstellung, stopp);
}

Frequenzhindernis FrequenzhindernisVon(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    const Frequenzhindernis eine = FrequenzhindernisVon(spule);
    if (eine != Frequenzhindernis::Keines) {
        return eine;
    }
    // Multi-layer: the single-layer checks first, then the turn limit applies to turns times
    // layers.
    if (WirksameWindungen(spule.Windungen) * static_cast<std::uint64_t>(aufbau.Lagen) >
        kWindungenFrequenzHoechstzahl) {
        return Frequenzhindernis::ZuVieleWindungen;
    }
    // Thinner, the layers' mid-planes meet in the arithmetic and their tracks cross.
    for (const float dicke : aufbau.DielektrikumMm) {
        // Written as !(≥), so a NaN thickness is refused too.
        if (!(dicke >= kDielektrikumMindestMm)) {
            return Frequenzhindernis::LagenZuNah;
        }
    }
    return Frequenzhindernis::Keines;
}

std::optional<Frequenzgang> SpulenFrequenzgang(const Spulenparameter& spule,
                                               const Lagenaufbau& aufbau,
                                               const Frequenzeinstellung& einstellung,
                                               std::stop_token stopp) {
    // Refused coils never reach LeiternetzVon.
    if (FrequenzhindernisVon(spule, aufbau) != Frequenzhindernis::Keines) {
        return std::nullopt;
    }
    return Frequenzgang::Berechnen(LeiternetzVon(spule, aufbau), einstellung, stopp);
}

}  // namespace fw
