#include "frequenz/Frequenzgang.h"

#include <cmath>
#include <numbers>

#include "elektrik/Leiterstueck.h"
#include "model/Windungszahl.h"
#include "pfad/Spiralpfad.h"

namespace fw {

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
    gang.kapazitaet_ = EigenkapazitaetBerechnen(stuecke, querschnitte, einstellung.Isolierung);
    // L falls a little with frequency; two steps settle f to far below the model's accuracy.
    double l = gang.rechner_.Gleichstrom().Induktivitaet;
    double f = 0;
    if (gang.kapazitaet_ > 0 && l > 0) {
        for (int i = 0; i < 3; ++i) {
            f = 1 / (2 * std::numbers::pi * std::sqrt(l * gang.kapazitaet_));
            l = gang.rechner_.Bei(f).Induktivitaet;
        }
        f = 1 / (2 * std::numbers::pi * std::sqrt(l * gang.kapazitaet_));
    }
    gang.resonanz_ = f;
    return gang;
}

Frequenzpunkt Frequenzgang::Bei(double frequenz) const {
    const Wechselwerte w = rechner_.Bei(frequenz);
    Frequenzpunkt p;
    p.Frequenz = frequenz;
    p.Widerstand = w.Widerstand;
    p.Induktivitaet = w.Induktivitaet;
    const double omega = 2 * std::numbers::pi * frequenz;
    p.Guete = w.Widerstand > 0 ? omega * w.Induktivitaet / w.Widerstand : 0;
    // The copper's Z in parallel with the winding capacitance.
    const std::complex<double> jwc(0, omega * kapazitaet_);
    p.Impedanz = w.Impedanz / (1.0 + jwc * w.Impedanz);
    return p;
}

std::vector<Frequenzpunkt> Frequenzgang::Verlauf(double f1, double f2, int anzahl) const {
    std::vector<Frequenzpunkt> punkte;
    for (int i = 0; i < anzahl; ++i) {
        const double t = anzahl > 1 ? static_cast<double>(i) / (anzahl - 1) : 0;
        punkte.push_back(Bei(f1 * std::pow(f2 / f1, t)));
    }
    return punkte;
}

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
    const double breite = 0.1 * static_cast<double>(spule.Bahnbreite) * kMeterJeMil;
    return Frequenzgang::Berechnen(
        sammler.Stuecke, GleicheQuerschnitte(sammler.Stuecke.size(), breite, kupferUm * 1e-6),
        einstellung, stopp);
}

}  // namespace fw
