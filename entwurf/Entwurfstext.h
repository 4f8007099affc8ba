#pragma once
// The texts of the design search: one line per coil of the ranked list, and the one line that
// says why nothing fits. Numbers never go through the locale.

#include <string>

#include "entwurf/Entwurfsanfrage.h"

namespace fw {

struct Entwurfsvorschlag;

// "6/6 mil", "3.5/3.5 mil".
std::string Regeltext(const Fertigungsregel& regel);

// The space asked for: "25.0 × 25.0 mm" or "Ø 20.0 mm".
std::string Platztext(const Entwurfsanfrage& anfrage);

// The distance of a coil's inductance to the target, in per cent to two places: "+0.15 %",
// "-1.20 %", "+0.00 %".
std::string Zielabstandstext(double zielabstand);

// One coil: shape, turns, pitch, width, start radius, straight length, outer size, L with its
// distance to the target ("L = 1.998 µH (Ziel -0.10 %)"), R, Q when ranked by it, and the margins
// to the rules, lengths in mm.
std::string Entwurfszeile(const Entwurfsvorschlag& entwurf);

// Why nothing fits: "10.00 µH passt bei 6/6 mil nicht in 10.0 × 10.0 mm; kleinste Fläche:
// 14.2 × 14.2 mm" ("kleinste Fläche bei 2 Lagen: …" on several layers), or without the smallest
// area when none was found either.
std::string KeinEntwurfText(const Entwurfsanfrage& anfrage, double kleinsteXMil = 0,
                            double kleinsteYMil = 0);

}  // namespace fw
