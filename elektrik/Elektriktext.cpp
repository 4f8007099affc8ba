/*
 * Turns electrical estimates into German display lines. Induktivitaetstext picks nH, µH, mH or H
 * by printing the value and reading the printed text back, so rounding decides the unit.
 * ElektriktexteVon fills one Elektriktexte from an Elektrik: an inductance line chosen by Stand,
 * the resistance, spacing and outer size in mm or mil as asked, the stack for more than one layer,
 * and one line per warning flag set. Partneraufbautext and Kopplungstexte do the same for a
 * partner coil's stack and for the coupling.
 */
#include "elektrik/Elektriktext.h"

#include <charconv>
#include <cmath>

#include "model/Einheiten.h"
#include "model/Zahlentext.h"

namespace fw {

namespace {

// Four significant digits from 1 to 999.9 (three decimals below 10), one decimal above.
std::string vierStellen(double wert) {
    // For 42.3 this chooses two decimals, giving "42.30".
    const int stellen = wert < 10 ? 3 : wert < 100 ? 2 : 1;
    return Festkomma(wert, 1, stellen);
}

std::string laenge(double mil, bool millimeter) {
    // Unlike mass, the unit is part of the text, and mil keeps four decimals just as mm does.
    return millimeter ? Festkomma(mil * kMmJeMil, 1, 4) + " mm" : Festkomma(mil, 1, 4) + " Mil";
}

std::string mass(double mil, bool millimeter) {
    // No unit here: Aussenmass puts a single unit after both sides of the product. Mil gets one
    // decimal, mm four.
    return millimeter ? Festkomma(mil * kMmJeMil, 1, 4) : Festkomma(mil, 1, 1);
}

// The value as printed, read back without the locale.
double gedruckt(const std::string& text) {
    double wert = 0;
    // std::from_chars leaves wert untouched when it can read no number, so such text counts as 0
    // and passes the caller's test for the smaller unit.
    std::from_chars(text.data(), text.data() + text.size(), wert);
    return wert;
}

// "4 in Reihe, Aufbau 1.591 mm"
std::string lagen(int anzahl, bool parallel, double dickeMm) {
    return Ganzzahl(anzahl) + (parallel ? " parallel" : " in Reihe") + ", Aufbau " +
           Festkomma(dickeMm, 1, 3) + " mm";
}

}  // namespace

std::string Induktivitaetstext(double henry) {
    // A negative value prints as its magnitude with a leading minus, in the unit the magnitude
    // would get.
    if (henry < 0) {
        // Appended rather than "-" + text: g++ 12 at -O3 takes that insertion at the front for
        // an overlapping copy and warns (-Wrestrict, GCC bug 105329).
        std::string text = "-";
        text += Induktivitaetstext(-henry);
        return text;
    }
    // The unit is chosen on the printed value, so 999.96 nH reads 1.000 µH and not 1000.0 nH.
    const std::string nano = vierStellen(henry * 1e9);
    // Example: 2.5e-3 H prints as 2500000.0 nH and 2500.0 µH, both fail their test, so "2.500 mH"
    // is returned.
    if (gedruckt(nano) < 1000) {
        return nano + " nH";
    }
    const std::string mikro = vierStellen(henry * 1e6);
    if (gedruckt(mikro) < 1000) {
        return mikro + " µH";
    }
    const std::string milli = vierStellen(henry * 1e3);
    if (gedruckt(milli) < 1000) {
        return milli + " mH";
    }
    // Anything printing as 1000 or more in mH ends here; H has no larger unit after it, so big
    // values simply gain digits.
    return vierStellen(henry) + " H";
}

Elektriktexte ElektriktexteVon(const Elektrik& e, bool millimeter) {
    Elektriktexte t;
    // Ausstehend and Abgebrochen share the still-computing line, and Ueberlappend and Ueberdeckt
    // share the overlapping-tracks line.
    switch (e.Stand) {
        case Induktivitaetsstand::Berechnet:
            t.Induktivitaet = "Induktivität ≈ " + Induktivitaetstext(e.Induktivitaet);
            break;
        case Induktivitaetsstand::Ausstehend:
        case Induktivitaetsstand::Abgebrochen:
            t.Induktivitaet = "Induktivität wird berechnet…";
            break;
        case Induktivitaetsstand::ZuGross:
            t.Induktivitaet = "Induktivität: über " + Ganzzahl(kWindungenInduktivitaetHoechstzahl) +
                              " Windungen nicht berechnet";
            break;
        case Induktivitaetsstand::Ungueltig:
            t.Induktivitaet = "Induktivität: ohne Bahnbreite nicht bestimmt";
            break;
        case Induktivitaetsstand::Ueberlappend:
        case Induktivitaetsstand::Ueberdeckt:
            t.Induktivitaet = "Induktivität: bei überlappenden Bahnen nicht berechnet";
            break;
    }
    t.Methode = "Teilinduktivitäten (Greenhouse/Grover)";
    std::string kupfer = Ganzzahl(e.KupferUm);
    // The inner thickness follows a slash only above two layers and only when it differs from the
    // outer one, e.g. "35/18".
    if (e.Lagen > 2 && e.InnenKupferUm != e.KupferUm) {
        kupfer += "/" + Ganzzahl(e.InnenKupferUm);
    }
    const std::string kopf = "Widerstand (20 °C, " + kupfer + " µm Cu" +
                             (e.Lagen > 1 ? std::string(", mit Vias") : std::string()) + ") = ";
    // A resistance that is not finite gets the ∞ sign instead of vierStellen's digits.
    if (std::isfinite(e.Widerstand)) {
        t.Widerstand = kopf + vierStellen(e.Widerstand) + " Ω";
    } else {
        t.Widerstand = kopf + "∞ Ω";
    }
    t.Bahnabstand = "Bahnabstand = " + laenge(e.BahnabstandMil, millimeter);
    const std::string einheit = millimeter ? " mm" : " Mil";
    t.Aussenmass = "Außenmaß = " + mass(e.AussenBreiteMil, millimeter) + " × " +
                   mass(e.AussenHoeheMil, millimeter) + einheit;
    // On a single layer Aufbau is left empty.
    if (e.Lagen > 1) {
        t.Aufbau = "Lagen: " + lagen(e.Lagen, e.Parallel, e.DickeMm);
    }
    // Each flag adds its own line independently, in this fixed order.
    if (e.Hinweise.Enthaelt(Warnung::Kurzschluss)) {
        t.Warnungen.push_back(
            "Warnung: Die Bahnen überlappen sich (Bahnabstand ≤ 0) – die Spule ist "
            "kurzgeschlossen.");
    }
    if (e.Hinweise.Enthaelt(Warnung::UnterMindestabstand)) {
        // Fixed text in either unit, matching kMindestabstandMil; changing that constant does not
        // change these strings.
        t.Warnungen.push_back(std::string("Warnung: Bahnabstand unter ") +
                              (millimeter ? "0.127 mm" : "5 Mil") +
                              ", dem üblichen Fertigungsminimum.");
    }
    if (e.Hinweise.Enthaelt(Warnung::StartradiusZuKlein)) {
        t.Warnungen.push_back(
            "Warnung: Der Startradius ist zu klein für die Bahnbreite – die innerste Windung "
            "berührt sich selbst.");
    }
    if (e.Hinweise.Enthaelt(Warnung::ViaZuNah)) {
        t.Warnungen.push_back(
            std::string("Warnung: Ein Via-Pad kommt einer Bahn oder einem anderen "
                        "Via näher als ") +
            (millimeter ? "0.127 mm" : "5 Mil") + ".");
    }
    return t;
}

std::string Partneraufbautext(const Lagenaufbau& aufbau) {
    // One layer yields an empty string rather than a line.
    if (aufbau.Lagen == 1) {
        return {};
    }
    return "Lagen der Partnerspule: " +
           lagen(aufbau.Lagen, aufbau.Schaltung == Verschaltung::Parallel, aufbau.DickeMm());
}

std::vector<std::string> Kopplungstexte(const Kopplung& k) {
    // A computed coupling yields three lines; every other state yields one.
    switch (k.Stand) {
        case Induktivitaetsstand::Berechnet:
            return {"Induktivität der Partnerspule ≈ " + Induktivitaetstext(k.L2),
                    "Gegeninduktivität M ≈ " + Induktivitaetstext(k.M),
                    "Kopplungsfaktor k = " + Festkomma(k.K, 1, 4)};
        case Induktivitaetsstand::Ausstehend:
        case Induktivitaetsstand::Abgebrochen:
            return {"Gegeninduktivität wird berechnet…"};
        case Induktivitaetsstand::ZuGross:
            return {"Gegeninduktivität: über " + Ganzzahl(kWindungenInduktivitaetHoechstzahl) +
                    " Windungen nicht berechnet"};
        case Induktivitaetsstand::Ueberlappend:
            return {"Gegeninduktivität: bei überlappenden Bahnen nicht berechnet"};
        case Induktivitaetsstand::Ueberdeckt:
            return {
                "Gegeninduktivität: nicht berechnet, das Kupfer der Partnerspule liegt in "
                "derselben Ebene auf dem dieser Spule (Abstand oder Versatz vergrößern)"};
        // Ungueltig leaves the switch here and gets its line from the final return.
        case Induktivitaetsstand::Ungueltig:
            break;
    }
    return {"Gegeninduktivität: ohne Bahnbreite nicht bestimmt"};
}

}  // namespace fw
