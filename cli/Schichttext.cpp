/*
 * Reads the sheets and the target plate typed on the command line into Schicht values.
 * SchichtLesen splits the text at its first colon into a kind and comma-separated fields, checks
 * the field count for that kind, reads gap and thickness through SchichtlaengeLesen, then reads
 * the third field as a permeability or a metal. SchichtlaengeLesen strips a unit suffix and hands
 * the rest to dezimalzahl, which admits only digits and one decimal point. ZielplatteLesen reads
 * METAL,THICKNESS the same way. Each refusal is a Schichtlesung without a sheet and with a
 * one-line reason.
 */
#include "cli/Schichttext.h"

#include <charconv>
#include <vector>

#include "model/Einheiten.h"

namespace fw::cli {

namespace {

// Digits with at most one decimal point: from_chars alone would take "inf", "nan" and "1e3",
// and a sign here would only meet a refusal later with a less clear reason.
std::optional<double> dezimalzahl(std::string_view text) {
    // The scan rejects any sign, letter or second point before from_chars runs, so "1.2.3" fails
    // at its second point and "-1" at its sign.
    bool punkt = false;
    bool ziffer = false;
    for (const char c : text) {
        if (c == '.' && !punkt) {
            punkt = true;
        } else if (c >= '0' && c <= '9') {
            ziffer = true;
        } else {
            return std::nullopt;
        }
    }
    double x = 0;
    const auto [ende, fehler] =
        std::from_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed);
    // The ziffer test refuses texts that pass the scan but hold no digit, such as the empty string
    // or a lone ".".
    if (!ziffer || fehler != std::errc{} || ende != text.data() + text.size()) {
        return std::nullopt;
    }
    return x;
}

// Always returns at least one piece and keeps empty ones: "1mm,,2mm" gives three pieces and a
// trailing comma gives an empty last one, so the field-count check counts them.
std::vector<std::string_view> teile(std::string_view text, char trenner) {
    std::vector<std::string_view> liste;
    while (true) {
        const auto stelle = text.find(trenner);
        liste.push_back(text.substr(0, stelle));
        if (stelle == std::string_view::npos) {
            return liste;
        }
        text.remove_prefix(stelle + 1);
    }
}

// "mu=100" or "mu=100-5j": µ′ and µ″ of µ = µ′ − jµ″.
bool muLesen(std::string_view text, double& muReal, double& muImag) {
    if (!text.starts_with("mu=")) {
        return false;
    }
    text.remove_prefix(3);
    // Only the first minus splits: "100-5j" gives "100" and "5j". A leading minus leaves an empty
    // real part, which dezimalzahl refuses, and a second minus lands in the imaginary part and is
    // refused there.
    const auto minus = text.find('-');
    const auto re = dezimalzahl(text.substr(0, minus));
    if (!re) {
        return false;
    }
    muReal = *re;
    // Without an imaginary part the loss term is zero.
    muImag = 0;
    if (minus == std::string_view::npos) {
        return true;
    }
    std::string_view im = text.substr(minus + 1);
    if (!im.ends_with('j')) {
        return false;
    }
    im.remove_suffix(1);
    const auto wert = dezimalzahl(im);
    if (!wert) {
        return false;
    }
    muImag = *wert;
    return true;
}

std::optional<Metall> metallLesen(std::string_view name) {
    if (name == "copper") {
        return Metall::Kupfer;
    }
    if (name == "aluminium") {
        return Metall::Aluminium;
    }
    if (name == "steel") {
        return Metall::Stahl;
    }
    return std::nullopt;
}

constexpr std::string_view kLaengenform = "a length with unit mm, um or mil, e.g. 0.1mm or 35um";
constexpr std::string_view kMetalle = "copper, aluminium or steel";

Schichtlesung problem(std::string text) {
    return {std::nullopt, std::move(text)};
}

}  // namespace

std::optional<double> SchichtlaengeLesen(std::string_view text) {
    struct Einheit {
        std::string_view name;
        double meter;
    };
    // The first suffix that matches decides and no other is tried: "35um" is 35 × 1e-6 = 3.5e-5 m,
    // while a text with no unit, such as "35", matches none and is refused.
    static constexpr Einheit kEinheiten[] = {{"mm", 1e-3}, {"um", 1e-6}, {"mil", kMeterJeMil}};
    for (const Einheit& e : kEinheiten) {
        if (text.ends_with(e.name)) {
            const auto zahl = dezimalzahl(text.substr(0, text.size() - e.name.size()));
            return zahl ? std::optional(*zahl * e.meter) : std::nullopt;
        }
    }
    return std::nullopt;
}

Schichtlesung SchichtLesen(std::string_view text) {
    const auto doppelpunkt = text.find(':');
    if (doppelpunkt == std::string_view::npos) {
        return problem(
            "not a sheet; give ferrite:GAP,THICKNESS,mu=RE[-IMj], plate:GAP,THICKNESS,METAL or "
            "ground:GAP,THICKNESS");
    }
    const std::string_view art = text.substr(0, doppelpunkt);
    const std::vector<std::string_view> werte = teile(text.substr(doppelpunkt + 1), ',');
    // ground needs gap and thickness only; ferrite and plate need a third field, so
    // "plate:1mm,2mm" is refused for its count before any length is read.
    const std::size_t noetig = art == "ground" ? 2 : 3;
    if (art != "ferrite" && art != "plate" && art != "ground") {
        return problem("unknown sheet '" + std::string(art) + "'; allowed ferrite, plate, ground");
    }
    if (werte.size() != noetig) {
        return problem(std::string(art) + " takes " +
                       (art == "ferrite" ? "GAP,THICKNESS,mu=RE[-IMj]"
                        : art == "plate" ? "GAP,THICKNESS,METAL"
                                         : "GAP,THICKNESS"));
    }
    const auto abstand = SchichtlaengeLesen(werte[0]);
    const auto dicke = SchichtlaengeLesen(werte[1]);
    if (!abstand || !dicke) {
        // When both lengths are bad, the reason names the gap.
        return problem("'" + std::string(!abstand ? werte[0] : werte[1]) + "' is not " +
                       std::string(kLaengenform));
    }
    if (art == "ferrite") {
        double muReal = 1;
        double muImag = 0;
        if (!muLesen(werte[2], muReal, muImag)) {
            return problem("'" + std::string(werte[2]) +
                           "' is not a permeability; give mu=RE or mu=RE-IMj, e.g. mu=100-5j");
        }
        return {Ferritschicht(*abstand, *dicke, muReal, muImag), {}};
    }
    if (art == "plate") {
        const auto metall = metallLesen(werte[2]);
        if (!metall) {
            return problem("unknown metal '" + std::string(werte[2]) + "'; allowed " +
                           std::string(kMetalle));
        }
        return {Metallplatte(*metall, *abstand, *dicke), {}};
    }
    return {Masseflaeche(*abstand, *dicke), {}};
}

Schichtlesung ZielplatteLesen(std::string_view text) {
    const std::vector<std::string_view> werte = teile(text, ',');
    if (werte.size() != 2) {
        return problem("not a target; give METAL,THICKNESS, e.g. aluminium,0.5mm");
    }
    const auto metall = metallLesen(werte[0]);
    if (!metall) {
        return problem("unknown metal '" + std::string(werte[0]) + "'; allowed " +
                       std::string(kMetalle));
    }
    const auto dicke = SchichtlaengeLesen(werte[1]);
    if (!dicke) {
        return problem("'" + std::string(werte[1]) + "' is not " + std::string(kLaengenform));
    }
    // The plate's gap stays 0 here; the target sweep gives it its gaps.
    return {Metallplatte(*metall, 0, *dicke), {}};
}

}  // namespace fw::cli
