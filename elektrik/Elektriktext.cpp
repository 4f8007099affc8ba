#include "elektrik/Elektriktext.h"

#include <charconv>
#include <cmath>

#include "model/Einheiten.h"
#include "model/Zahlentext.h"

namespace fw {

namespace {

// Four significant digits from 1 to 999.9 (three decimals below 10), one decimal above.
std::string vierStellen(double wert) {
    const int stellen = wert < 10 ? 3 : wert < 100 ? 2 : 1;
    return Festkomma(wert, 1, stellen);
}

std::string laenge(double mil, bool millimeter) {
    return millimeter ? Festkomma(mil * kMmJeMil, 1, 4) + " mm" : Festkomma(mil, 1, 4) + " Mil";
}

std::string mass(double mil, bool millimeter) {
    return millimeter ? Festkomma(mil * kMmJeMil, 1, 4) : Festkomma(mil, 1, 1);
}

// The value as printed, read back without the locale.
double gedruckt(const std::string& text) {
    double wert = 0;
    std::from_chars(text.data(), text.data() + text.size(), wert);
    return wert;
}

}  // namespace

std::string Induktivitaetstext(double henry) {
    // The unit is chosen on the printed value, so 999.96 nH reads 1.000 µH and not 1000.0 nH.
    const std::string nano = vierStellen(henry * 1e9);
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
    return vierStellen(henry) + " H";
}

Elektriktexte ElektriktexteVon(const Elektrik& e, bool millimeter) {
    Elektriktexte t;
    switch (e.Stand) {
        case Induktivitaetsstand::Berechnet:
            t.Induktivitaet = "Induktivität ≈ " + Induktivitaetstext(e.Induktivitaet);
            break;
        case Induktivitaetsstand::Ausstehend:
        case Induktivitaetsstand::Abgebrochen:
            t.Induktivitaet = "Induktivität wird berechnet…";
            break;
        case Induktivitaetsstand::ZuGross:
            t.Induktivitaet = "Induktivität: über " + ganzzahl(kWindungenInduktivitaetHoechstzahl) +
                              " Windungen nicht berechnet";
            break;
        case Induktivitaetsstand::Ungueltig:
            t.Induktivitaet = "Induktivität: ohne Bahnbreite nicht bestimmt";
            break;
        case Induktivitaetsstand::Ueberlappend:
            t.Induktivitaet = "Induktivität: bei überlappenden Bahnen nicht berechnet";
            break;
    }
    t.Methode = "Teilinduktivitäten (Greenhouse/Grover)";
    const std::string kopf = "Widerstand (20 °C, " + ganzzahl(e.KupferUm) + " µm Cu) = ";
    if (std::isfinite(e.Widerstand)) {
        t.Widerstand = kopf + vierStellen(e.Widerstand) + " Ω";
    } else {
        t.Widerstand = kopf + "∞ Ω";
    }
    t.Bahnabstand = "Bahnabstand = " + laenge(e.Bahnabstand, millimeter);
    const std::string einheit = millimeter ? " mm" : " Mil";
    t.Aussenmass = "Außenmaß = " + mass(e.AussenBreite, millimeter) + " × " +
                   mass(e.AussenHoehe, millimeter) + einheit;
    if (e.Hinweise.Enthaelt(Warnung::Kurzschluss)) {
        t.Warnungen.push_back(
            "Warnung: Die Bahnen überlappen sich (Bahnabstand ≤ 0) – die Spule ist "
            "kurzgeschlossen.");
    }
    if (e.Hinweise.Enthaelt(Warnung::UnterMindestabstand)) {
        t.Warnungen.push_back(std::string("Warnung: Bahnabstand unter ") +
                              (millimeter ? "0.127 mm" : "5 Mil") +
                              ", dem üblichen Fertigungsminimum.");
    }
    if (e.Hinweise.Enthaelt(Warnung::StartradiusZuKlein)) {
        t.Warnungen.push_back(
            "Warnung: Der Startradius ist zu klein für die Bahnbreite – die innerste Windung "
            "berührt sich selbst.");
    }
    return t;
}

}  // namespace fw
