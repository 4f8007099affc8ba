/*
 * Turns typed frequencies into hertz, and the frequency analysis's numbers into display lines and
 * CSV. Every printed number goes through vierStellen or CsvZahl, and both write a decimal point.
 * mitVorsatz reads its own output back to pick a unit prefix. Frequenztext picks Hz, kHz or MHz by
 * thresholds set where four-digit rounding would carry over. The line builders join these pieces
 * with the values of a Frequenzpunkt or a Frequenzgang.
 */
#include "frequenz/Frequenztext.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "elektrik/Elektriktext.h"
#include "model/Zahlentext.h"

namespace fw {

namespace {

// Four significant digits of a value from 1 to 9999, fixed point.
std::string vierStellen(double wert) {
    // The decimals shrink as the integer part grows, so four digits stay: 6.8 gives "6.800", 123.4
    // gives "123.4" and 1234 gives "1234".
    const int stellen = wert < 10 ? 3 : wert < 100 ? 2 : wert < 1000 ? 1 : 0;
    return Festkomma(wert, 1, stellen);
}

struct Vorsatz {
    double Faktor;
    const char* Zeichen;
};

// The largest prefix that keeps the printed value at 1 or more (the smallest at its end).
std::string mitVorsatz(double wert, const Vorsatz* vorsaetze, int anzahl, const char* einheit) {
    // Prefixes run from largest to smallest, and the test is made on the printed text, so rounding
    // is already in it. For 999.96 Ω, M gives "0.001", below 1; k gives 0.99996, printed "1.000",
    // read back as 1, so the result is "1.000 kΩ". The last prefix is taken whatever its value.
    for (int i = 0; i < anzahl; ++i) {
        const std::string text = vierStellen(wert / vorsaetze[i].Faktor);
        double gelesen = 0;
        std::from_chars(text.data(), text.data() + text.size(), gelesen);
        if (gelesen >= 1 || i + 1 == anzahl) {
            return text + " " + vorsaetze[i].Zeichen + einheit;
        }
    }
    // Reached only when `anzahl` is 0 or less.
    return {};
}

}  // namespace

std::string CsvZahl(double wert, int stellen) {
    char puffer[32];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::general, stellen);
    // A conversion error yields "nan" instead of a partial buffer.
    return fehler == std::errc{} ? std::string(puffer, ende) : std::string("nan");
}

std::optional<double> FrequenzLesen(std::string_view text) {
    std::size_t i = 0;
    bool punkt = false;
    bool ziffer = false;
    // Scans digits and at most one point; a sign, a second point or any other character ends the
    // number.
    while (i < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == '.' && !punkt))) {
        punkt = punkt || text[i] == '.';
        ziffer = ziffer || text[i] != '.';
        ++i;
    }
    // At least one digit is needed, so "." or "MHz" alone fail; a number span longer than 24
    // characters is refused.
    if (!ziffer || i > 24) {
        return std::nullopt;
    }
    double zahl = 0;
    const auto [ende, fehler] =
        std::from_chars(text.data(), text.data() + i, zahl, std::chars_format::fixed);
    // The parse must consume exactly the scanned span, otherwise nothing is returned.
    if (fehler != std::errc{} || ende != text.data() + i) {
        return std::nullopt;
    }
    std::string_view einheit = text.substr(i);
    // At most one space may stand between number and unit. Units are case-sensitive, so "mhz" is
    // refused.
    if (einheit.starts_with(' ')) {
        einheit.remove_prefix(1);
    }
    double faktor;
    if (einheit == "Hz") {
        faktor = 1;
    } else if (einheit == "kHz") {
        faktor = 1e3;
    } else if (einheit == "MHz") {
        faktor = 1e6;
    } else {
        return std::nullopt;
    }
    const double hertz = zahl * faktor;
    // The negated test also refuses NaN. "6.78 MHz" gives 6.78 × 1e6 = 6.78e6 Hz and is accepted;
    // "0 Hz" is not.
    if (!(hertz > 0) || hertz > kFrequenzHoechstwert) {
        return std::nullopt;
    }
    return hertz;
}

std::string Frequenztext(double hertz) {
    const char* einheit = "Hz";
    double wert = hertz;
    // The thresholds sit just below 1000 of the smaller unit, so a value that four digits would
    // round to 1000 moves up: 999.96 kHz prints "1 MHz", while 999.94 Hz prints "999.9 Hz".
    if (hertz >= 999.95e3) {
        einheit = "MHz";
        wert = hertz / 1e6;
    } else if (hertz >= 999.95) {
        einheit = "kHz";
        wert = hertz / 1e3;
    }
    std::string text = vierStellen(wert);
    // Zeros are trimmed only after a point, so "1234" keeps its digits. 100 kHz is printed "100.0"
    // and trimmed to "100"; 0 Hz becomes "0.000", trimmed to "0 Hz".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text + " " + einheit;
}

std::string Widerstandstext(double ohm) {
    static constexpr Vorsatz kVorsaetze[] = {{1e6, "M"}, {1e3, "k"}, {1, ""}, {1e-3, "m"}};
    return mitVorsatz(ohm, kVorsaetze, 4, "Ω");
}

std::string Kapazitaetstext(double farad) {
    static constexpr Vorsatz kVorsaetze[] = {{1e-9, "n"}, {1e-12, "p"}, {1e-15, "f"}};
    return mitVorsatz(farad, kVorsaetze, 3, "F");
}

std::string Guetetext(double guete) {
    // Values below 1 always get three decimals; from 1 up the digit count follows vierStellen.
    return guete < 1 ? Festkomma(guete, 1, 3) : vierStellen(guete);
}

std::string Frequenzzeile(const Frequenzpunkt& p) {
    return "Bei " + Frequenztext(p.Frequenz) + ": R ≈ " + Widerstandstext(p.Widerstand) + ", L ≈ " +
           Induktivitaetstext(p.Induktivitaet) + ", Q ≈ " + Guetetext(p.Guete);
}

std::string Eigenkapazitaetszeile(const Frequenzgang& gang) {
    return "Eigenkapazität ≈ " + Kapazitaetstext(gang.Eigenkapazitaet());
}

std::string Eigenresonanzzeile(const Frequenzgang& gang) {
    return "Eigenresonanz ≈ " + Frequenztext(gang.Eigenresonanz());
}

// Keines, and any value outside the listed cases, give an empty string.
std::string Hindernistext(Frequenzhindernis hindernis) {
    switch (hindernis) {
        case Frequenzhindernis::OhneBahnbreite:
            return "Frequenzgang: ohne Bahnbreite nicht bestimmt";
        case Frequenzhindernis::OhneLeiter:
            return "Frequenzgang: ohne Leiter nicht bestimmt";
        case Frequenzhindernis::ZuVieleWindungen:
            return "Frequenzgang: über " + Ganzzahl(kWindungenFrequenzHoechstzahl) +
                   " Windungen nicht berechnet";
        case Frequenzhindernis::Ueberlappend:
            return "Frequenzgang: bei überlappenden Bahnen nicht berechnet";
        case Frequenzhindernis::StartradiusZuKlein:
            return "Frequenzgang: nicht berechnet, die innerste Windung überlappt sich selbst "
                   "(Startradius zu klein für die Bahnbreite)";
        case Frequenzhindernis::LagenZuNah:
            return "Frequenzgang: nicht berechnet, ein Dielektrikum ist dünner als " +
                   Festkomma(kDielektrikumMindestMm, 1, 3) + " mm";
        case Frequenzhindernis::Keines:
            break;
    }
    return {};
}

std::string FrequenzCsv(const std::vector<Frequenzpunkt>& punkte) {
    // The frequency keeps 10 significant digits and the other columns CsvZahl's default of 6. The
    // phase is arg(Z) in degrees, between −180 and 180.
    std::string text = "f_Hz,R_Ohm,L_H,Q,Z_Betrag_Ohm,Z_Phase_Grad\n";
    for (const Frequenzpunkt& p : punkte) {
        text += CsvZahl(p.Frequenz, 10) + ',' + CsvZahl(p.Widerstand) + ',' +
                CsvZahl(p.Induktivitaet) + ',' + CsvZahl(p.Guete) + ',' +
                CsvZahl(std::abs(p.Impedanz)) + ',' +
                CsvZahl(std::arg(p.Impedanz) * 180 / std::numbers::pi) + '\n';
    }
    return text;
}

}  // namespace fw
