/*
 * Turns the design search's results into display text: the rule and the space asked for, one line
 * per listed coil, and the one line saying why nothing fits. Lengths stored in mil or tenths of a
 * mil are shown in mm.
 */
#include "entwurf/Entwurfstext.h"

#include <charconv>
#include <cmath>

#include "elektrik/Elektriktext.h"
#include "entwurf/Entwurfssuche.h"
#include "model/Einheiten.h"
#include "model/Zahlentext.h"

namespace fw {

namespace {

// Shortest text that reads back to the same double, so 6.0 gives "6" and 3.5 gives "3.5".
std::string kurz(double wert) {
    char puffer[32];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
    return std::string(puffer, ende);
}

std::string mm(double mil, int stellen) {
    return Festkomma(mil * kMmJeMil, 1, stellen);
}

// A straight length above zero stretches the round shape into an oval and the square into a
// rectangle.
const char* formname(const Spulenparameter& s) {
    if (s.Rund) {
        return s.Steglaenge > 0 ? "oval" : "rund";
    }
    return s.Steglaenge > 0 ? "rechteckig" : "quadratisch";
}

}  // namespace

std::string Regeltext(const Fertigungsregel& regel) {
    return kurz(regel.BreiteMil) + "/" + kurz(regel.AbstandMil) + " mil";
}

std::string Platztext(const Entwurfsanfrage& a) {
    if (a.DurchmesserMil) {
        return "Ø " + mm(*a.DurchmesserMil, 1) + " mm";
    }
    return mm(a.MaxXMil, 1) + " × " + mm(a.MaxYMil, 1) + " mm";
}

std::string Zielabstandstext(double zielabstand) {
    // Rounded first, so that a distance that rounds to nothing is not shown as "-0.00 %".
    const double prozent = std::round(zielabstand * 10000) / 100;
    // For -0.012: round(-120) / 100 gives -1.2, shown as "-1.20 %". The sign is written apart, so
    // Festkomma only ever gets the absolute value.
    return std::string(prozent < 0 ? "-" : "+") + Festkomma(std::abs(prozent), 1, 2) + " %";
}

std::string Entwurfszeile(const Entwurfsvorschlag& e) {
    const Spulenparameter& s = e.Spule;
    const Elektrik& w = e.Werte;
    std::string t = formname(s);
    // Pitch, width and start radius are held in tenths of a mil, hence the factor 0.1 before
    // converting to mm.
    t += ", " + Ganzzahl(s.Windungen) + " Wdg., Schrittweite " +
         mm(0.1 * static_cast<double>(s.Schrittweite), 4) + " mm, Bahnbreite " +
         mm(0.1 * static_cast<double>(s.Bahnbreite), 4) + " mm, Startradius " +
         mm(0.1 * static_cast<double>(s.Startradius), 4) + " mm";
    if (s.Steglaenge > 0) {
        // The straight length is already in whole mil and needs no 0.1.
        t += ", Steglänge " + mm(static_cast<double>(s.Steglaenge), 4) + " mm";
    }
    t += ", außen " + mm(w.AussenBreiteMil, 2) + " × " + mm(w.AussenHoeheMil, 2) + " mm";
    t += ", L = " + Induktivitaetstext(w.Induktivitaet) + " (Ziel " +
         Zielabstandstext(e.Zielabstand) + ")";
    // A resistance below 10 Ω gets three places, a larger one two.
    t += ", R = " + Festkomma(w.Widerstand, 1, w.Widerstand < 10 ? 3 : 2) + " Ω";
    if (e.Guete) {
        t += ", Q = " + Festkomma(*e.Guete, 1, 1);
    }
    t += ", Reserve Breite/Abstand " + mm(e.BreitenreserveMil, 4) + "/" +
         mm(e.AbstandsreserveMil, 4) + " mm";
    return t;
}

std::string KeinEntwurfText(const Entwurfsanfrage& a, double kleinsteXMil, double kleinsteYMil) {
    std::string t = Induktivitaetstext(a.Induktivitaet) + " passt bei " + Regeltext(a.Regel) +
                    " nicht in " + Platztext(a);
    // The smallest area is added only when both sides were found, that is, both are above zero.
    if (kleinsteXMil > 0 && kleinsteYMil > 0) {
        t += "; kleinste Fläche";
        if (a.Aufbau.Lagen > 1) {
            t += " bei " + Ganzzahl(a.Aufbau.Lagen) + " Lagen";
        }
        t += ": " + mm(kleinsteXMil, 1) + " × " + mm(kleinsteYMil, 1) + " mm";
    }
    return t;
}

}  // namespace fw
