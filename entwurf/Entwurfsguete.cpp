#include "entwurf/Entwurfsguete.h"

#include <cmath>
#include <numbers>

#include "elektrik/Leiterstueck.h"
#include "frequenz/Frequenzgang.h"
#include "frequenz/Wechselstrom.h"
#include "pfad/Spiralpfad.h"

namespace fw {

std::optional<double> GueteBei(const Spulenparameter& spule, int kupferUm, double frequenz,
                               std::stop_token stopp) {
    if (FrequenzhindernisVon(spule) != Frequenzhindernis::Keines) {
        return std::nullopt;
    }
    Stuecksammler sammler;
    SpulenpfadErzeugen(spule, sammler);
    const double breite = 0.1 * static_cast<double>(spule.Bahnbreite) * kMeterJeMil;
    const auto rechner = Wechselstromrechner::Aufbauen(
        sammler.Stuecke, GleicheQuerschnitte(sammler.Stuecke.size(), breite, kupferUm * 1e-6),
        Kupfer{}, {}, stopp);
    if (!rechner || stopp.stop_requested()) {
        return std::nullopt;
    }
    const Wechselwerte w = rechner->Bei(frequenz);
    if (!(w.Widerstand > 0)) {
        return std::nullopt;
    }
    return 2 * std::numbers::pi * frequenz * w.Induktivitaet / w.Widerstand;
}

}  // namespace fw
