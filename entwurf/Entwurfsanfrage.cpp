#include "entwurf/Entwurfsanfrage.h"

#include <algorithm>
#include <numbers>

namespace fw {

std::optional<Fertigungsregel> FertigungsregelVon(const std::string& name) {
    struct Eintrag {
        const char* name;
        Fertigungsregel regel;
    };
    static constexpr Eintrag kRegeln[] = {
        {"6/6mil", {6, 6}}, {"5/5mil", {5, 5}}, {"4/4mil", {4, 4}}, {"3.5/3.5mil", {3.5, 3.5}}};
    std::string ohneLeerzeichen;
    for (char c : name) {
        if (c != ' ') {
            ohneLeerzeichen += c;
        }
    }
    for (const Eintrag& e : kRegeln) {
        if (ohneLeerzeichen == e.name) {
            return e.regel;
        }
    }
    return std::nullopt;
}

double Listenband(const Entwurfsanfrage& a) {
    return a.Toleranz - std::min(kSchaetzunsicherheit, a.Toleranz / 2);
}

double InduktivitaetFuerResonanz(double hertz, double farad) {
    const double omega = 2 * std::numbers::pi * hertz;
    return 1 / (omega * omega * farad);
}

}  // namespace fw
