/*
 * Reads a board house's rule from its text, narrows the user's tolerance to the band the search
 * lists coils in, and gives the inductance for a resonance. The rule parser first tries the named
 * table, then reads two or four '/'-separated figures ending in a unit, converting each to mil.
 */
#include "entwurf/Entwurfsanfrage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/Einheiten.h"

namespace fw {

std::optional<Fertigungsregel> FertigungsregelVon(const std::string& name) {
    struct Eintrag {
        const char* name;
        double breiteMil;
        double abstandMil;
    };
    static constexpr Eintrag kRegeln[] = {
        {"6/6mil", 6, 6}, {"5/5mil", 5, 5}, {"4/4mil", 4, 4}, {"3.5/3.5mil", 3.5, 3.5}};
    // Spaces are dropped first, so that "6/6 mil" matches the table entry and the figures below
    // are read without blanks.
    std::string ohneLeerzeichen;
    for (char c : name) {
        if (c != ' ') {
            ohneLeerzeichen += c;
        }
    }
    for (const Eintrag& e : kRegeln) {
        if (ohneLeerzeichen == e.name) {
            Fertigungsregel regel;
            regel.BreiteMil = e.breiteMil;
            regel.AbstandMil = e.abstandMil;
            return regel;
        }
    }
    // Figures separated by '/', then the unit.
    std::string_view text = ohneLeerzeichen;
    double jeEinheit = 0;
    // The unit is cut off before the figures are read; jeEinheit turns each figure into mil.
    if (text.ends_with("mil")) {
        jeEinheit = 1;
        text.remove_suffix(3);
    } else if (text.ends_with("mm")) {
        jeEinheit = kMilJeMm;
        text.remove_suffix(2);
    } else {
        return std::nullopt;
    }
    std::vector<double> zahlen;
    while (true) {
        double zahl = 0;
        // A figure that does not parse, is not finite, is zero or negative, or exceeds
        // kRegelHoechstMil once in mil ends the parse with nothing.
        const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
        if (fehler != std::errc() || !std::isfinite(zahl) || zahl <= 0 ||
            zahl * jeEinheit > kRegelHoechstMil) {
            return std::nullopt;
        }
        zahlen.push_back(zahl * jeEinheit);
        text.remove_prefix(static_cast<std::size_t>(ende - text.data()));
        if (text.empty()) {
            break;
        }
        // Only a '/' may follow a figure, and never after the fourth, so "6/6/5/12/1mil" gives
        // nothing.
        if (text.front() != '/' || zahlen.size() == 4) {
            return std::nullopt;
        }
        text.remove_prefix(1);
    }
    // Three figures, as in "6/6/5mil", make no rule.
    if (zahlen.size() != 2 && zahlen.size() != 4) {
        return std::nullopt;
    }
    Fertigungsregel regel;
    regel.BreiteMil = zahlen[0];
    regel.AbstandMil = zahlen[1];
    if (zahlen.size() == 4) {
        regel.RestringMil = zahlen[2];
        regel.BohrungMil = zahlen[3];
    }
    return regel;
}

double Listenband(const Entwurfsanfrage& a) {
    // Example: a tolerance of 0.02 lists within 0.02 − 0.005 = 0.015; one of 0.006 lists within
    // 0.006 − 0.003 = 0.003.
    return a.Toleranz - std::min(kSchaetzunsicherheit, a.Toleranz / 2);
}

// Example: 1 MHz with 1 nF gives ω² ≈ 3.948e13, so L ≈ 25.3 µH.
double InduktivitaetFuerResonanz(double hertz, double farad) {
    const double omega = 2 * std::numbers::pi * hertz;
    return 1 / (omega * omega * farad);
}

}  // namespace fw
