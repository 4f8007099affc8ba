/*
 * Builds the coil's display text in two passes: first each row of kFelder in order, as its name, a
 * colon and the value Anzeigetext gives in the unit spule.Millimeter selects; then every line
 * Rechnen writes into a fresh Berechnung. Each line ends in LF.
 */
#include "cli/Spulenanzeige.h"

#include <array>
#include <string_view>

#include "model/Spulenrechnung.h"

namespace fw::cli {

namespace {

struct Feld {
    std::string_view name;
    Wert wert;
};

// The window's rows from top to bottom, named as their labels.
constexpr std::array<Feld, 5> kFelder{{
    {"Startradius", Wert::Startradius},
    {"Schrittweite", Wert::Schrittweite},
    {"Bahnbreite", Wert::Bahnbreite},
    {"Steglänge", Wert::Steglaenge},
    {"Windungen", Wert::Windungen},
}};

}  // namespace

std::string Spulenanzeige(const Spulenparameter& spule) {
    std::string text;
    for (const Feld& feld : kFelder) {
        text += feld.name;
        text += ':';
        text += Anzeigetext(spule, feld.wert, spule.Millimeter);
        text += '\n';
    }
    Berechnung berechnung;
    Rechnen(spule, berechnung);
    for (const std::string& zeile : berechnung.Zeilen) {
        text += zeile;
        text += '\n';
    }
    return text;
}

}  // namespace fw::cli
