#pragma once
// The coil as an SVG picture for documents: the conductor at true scale in millimetres, drawn
// with the track width and round ends, on a white ground, as the board looks from the top.

#include <string>

#include "model/Spulenparameter.h"
#include "export/Schreibergebnis.h"
#include "export/Textsenke.h"

namespace fw {

// White space around the copper, mm.
inline constexpr double kSvgRand = 1;

// The picture piece by piece, and as one text.
void SvgErzeugen(const Spulenparameter& spule, Textsenke& senke);
std::string SvgText(const Spulenparameter& spule);

// Writes the picture safely (complete or not at all).
Schreibergebnis SvgSchreiben(const std::string& datei, const Spulenparameter& spule);

}  // namespace fw
