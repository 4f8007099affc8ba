/*
 * Builds sheets from material constants and checks a whole environment value by value. Every
 * constructor fills a Schicht in the order kind, gap, thickness, µ′, µ″, conductivity. The check
 * walks the lower side first, then the upper one, and within each sheet tests the values in that
 * same order. Only the first fault found is returned, and UmgebungsfehlerText turns it into a
 * sentence that numbers the sheet from 1.
 */
#include "umgebung/Schicht.h"

#include <cmath>

#include "frequenz/Kupfer.h"

namespace fw {

namespace {

// Pure aluminium at 20 °C; alloys conduct up to a third less.
constexpr double kAluminiumRho = 2.65e-8;
// Mild steel: σ about 7 MS/m, and a µ′ of a hundred at the small fields of a sensing coil.
constexpr double kStahlRho = 1.43e-7;
// Metallplatte uses this as µ′ with µ″ left at 0.
constexpr double kStahlMu = 100;

// Upper bounds past which a value is reported as ZuGross; this bound limits thickness as well as
// gaps.
constexpr double kGroessterAbstand = 1;  // m
constexpr double kGroessteMu = 1e6;
constexpr double kGroessterLeitwert = 1e9;  // S/m

// Returns the first rule that a single value breaks, or nothing. A NaN or an infinity fails before
// any range test. With ersterAbstand the gap must be strictly positive, since it is the distance
// from the coil; later gaps may be 0.
std::optional<Schichtmangel> wertPruefen(Schichtwert wert, double x, bool ersterAbstand) {
    if (!std::isfinite(x)) {
        return Schichtmangel::KeineZahl;
    }
    switch (wert) {
        case Schichtwert::Abstand:
            if (x < 0 || (ersterAbstand && x <= 0)) {
                return Schichtmangel::Negativ;
            }
            return x > kGroessterAbstand ? std::optional(Schichtmangel::ZuGross) : std::nullopt;
        case Schichtwert::Dicke:
            if (x <= 0) {
                return Schichtmangel::Negativ;
            }
            return x > kGroessterAbstand ? std::optional(Schichtmangel::ZuGross) : std::nullopt;
        case Schichtwert::MuReal:
            if (x < 1) {
                return Schichtmangel::MuUnterEins;
            }
            return x > kGroessteMu ? std::optional(Schichtmangel::ZuGross) : std::nullopt;
        case Schichtwert::MuImag:
            if (x < 0) {
                return Schichtmangel::Negativ;
            }
            return x > kGroessteMu ? std::optional(Schichtmangel::ZuGross) : std::nullopt;
        case Schichtwert::Leitwert:
            if (x < 0) {
                return Schichtmangel::Negativ;
            }
            return x > kGroessterLeitwert ? std::optional(Schichtmangel::ZuGross) : std::nullopt;
    }
    // Reached only for a Schichtwert outside the listed cases.
    return std::nullopt;
}

std::optional<Umgebungsfehler> seitePruefen(const std::vector<Schicht>& seite, bool oben) {
    for (std::size_t i = 0; i < seite.size(); ++i) {
        const Schicht& s = seite[i];
        // The values are listed in the order they are checked, so for a sheet with a bad gap and a
        // bad thickness the gap is reported.
        const std::pair<Schichtwert, double> werte[] = {{Schichtwert::Abstand, s.AbstandM},
                                                        {Schichtwert::Dicke, s.DickeM},
                                                        {Schichtwert::MuReal, s.MuReal},
                                                        {Schichtwert::MuImag, s.MuImag},
                                                        {Schichtwert::Leitwert, s.LeitwertSm}};
        for (const auto& [wert, x] : werte) {
            if (const auto mangel = wertPruefen(wert, x, i == 0)) {
                return Umgebungsfehler{oben, static_cast<int>(i), wert, *mangel};
            }
        }
        // Runs after the range checks. A plate or ground plane with conductivity 0 passes those
        // checks, because 0 is allowed there, but it is still refused here; a ferrite may keep 0.
        if (s.Art != Schichtart::Ferrit && s.LeitwertSm <= 0) {
            return Umgebungsfehler{oben, static_cast<int>(i), Schichtwert::Leitwert,
                                   Schichtmangel::OhneLeitwert};
        }
    }
    return std::nullopt;
}

}  // namespace

double MetallLeitwert(Metall metall) {
    switch (metall) {
        case Metall::Kupfer:
            return 1 / Kupfer{}.Rho();
        case Metall::Aluminium:
            return 1 / kAluminiumRho;
        case Metall::Stahl:
            return 1 / kStahlRho;
    }
    // Reached only for a Metall outside the cases; a plate built with this 0 fails the
    // OhneLeitwert check.
    return 0;
}

double MetallMu(Metall metall) {
    return metall == Metall::Stahl ? kStahlMu : 1;
}

Schicht Ferritschicht(double abstandM, double dickeM, double muReal, double muImag) {
    return {Schichtart::Ferrit, abstandM, dickeM, muReal, muImag, 0};
}

Schicht FerritschichtMitVerlustwinkel(double abstandM, double dickeM, double muReal,
                                      double tanDelta) {
    // µ″ is µ′·tanδ: for µ′ 1000 and tanδ 0.01 this gives µ″ 10.
    return Ferritschicht(abstandM, dickeM, muReal, muReal * tanDelta);
}

Schicht Metallplatte(Metall metall, double abstandM, double dickeM) {
    return {Schichtart::Platte, abstandM, dickeM, MetallMu(metall), 0, MetallLeitwert(metall)};
}

// Has copper's values, with only the kind changed to Masseflaeche.
Schicht Masseflaeche(double abstandM, double dickeM) {
    Schicht s = Metallplatte(Metall::Kupfer, abstandM, dickeM);
    s.Art = Schichtart::Masseflaeche;
    return s;
}

// With faults on both sides only the lower one is reported; an empty side always passes.
std::optional<Umgebungsfehler> UmgebungPruefen(const Umgebung& umgebung) {
    if (auto f = seitePruefen(umgebung.Unten, false)) {
        return f;
    }
    return seitePruefen(umgebung.Oben, true);
}

std::string UmgebungsfehlerText(const Umgebungsfehler& fehler) {
    // Nummer counts from 0 and the text from 1, so Nummer 2 on the upper side reads "sheet 3 above
    // the coil: ".
    std::string text = "sheet " + std::to_string(fehler.Nummer + 1) +
                       (fehler.Oben ? " above" : " below") + " the coil: ";
    const char* name = "";
    switch (fehler.Wert) {
        case Schichtwert::Abstand:
            name = fehler.Nummer == 0 ? "gap to the coil" : "gap to the sheet before it";
            break;
        case Schichtwert::Dicke:
            name = "thickness";
            break;
        case Schichtwert::MuReal:
            name = "mu'";
            break;
        case Schichtwert::MuImag:
            name = "mu''";
            break;
        case Schichtwert::Leitwert:
            name = "conductivity";
            break;
    }
    text += name;
    switch (fehler.Mangel) {
        case Schichtmangel::KeineZahl:
            return text + " is not a number";
        case Schichtmangel::Negativ:
            // Negativ covers two rules: thickness and the first gap must be above 0, while the
            // other values must only not be below 0. The wording follows whichever rule
            // wertPruefen applied.
            return text + ((fehler.Wert == Schichtwert::Dicke ||
                            (fehler.Wert == Schichtwert::Abstand && fehler.Nummer == 0))
                               ? " must be above 0"
                               : " must not be negative");
        case Schichtmangel::MuUnterEins:
            return text + " must be at least 1";
        case Schichtmangel::ZuGross:
            return text + " is beyond any material";
        case Schichtmangel::OhneLeitwert:
            return text + " must be above 0 for a metal plate or ground plane";
    }
    // Reached only for a Mangel outside the cases; the text then ends with the value's name.
    return text;
}

}  // namespace fw
