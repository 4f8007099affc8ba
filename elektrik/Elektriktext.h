#pragma once
// The estimates as German display lines in UTF-8, numbers with a decimal point whatever the
// locale, lengths in the display unit (mm or mil).

#include <string>
#include <vector>

#include "elektrik/Elektrik.h"
#include "elektrik/Kopplung.h"
#include "model/Lagenaufbau.h"

namespace fw {

struct Elektriktexte {
    std::string Induktivitaet;  // "Induktivität ≈ 611.1 nH", or what stands in its place
    std::string Methode;        // "Teilinduktivitäten (Greenhouse/Grover)"
    std::string Widerstand;     // "Widerstand (20 °C, 35 µm Cu) = 0.556 Ω"
    std::string Bahnabstand;    // "Bahnabstand = 31.2500 Mil"
    std::string Aussenmass;     // "Außenmaß = 847.9 × 847.9 Mil"
    std::string Aufbau;         // "Lagen: 4 in Reihe, Aufbau 1.591 mm"; empty for one layer
    std::vector<std::string> Warnungen;
};

Elektriktexte ElektriktexteVon(const Elektrik& elektrik, bool millimeter);

// "Lagen der Partnerspule: 2 in Reihe, Aufbau 1.600 mm" for a partner on a stack of its own;
// empty for one layer, as for this coil.
std::string Partneraufbautext(const Lagenaufbau& aufbau);

// "Induktivität der Partnerspule ≈ …", "Gegeninduktivität M ≈ …", "Kopplungsfaktor k = 0.1234";
// one line in their place while they are not computed.
std::vector<std::string> Kopplungstexte(const Kopplung& kopplung);

// "611.1 nH", "1.234 µH", "12.34 mH": four significant digits in nH, µH or mH; a negative
// value (a mutual inductance) with a leading "-".
std::string Induktivitaetstext(double henry);

}  // namespace fw
