#pragma once
// The coil as an SVG picture for documents: the conductor at true scale in millimetres, drawn
// with the track width and round ends, on a white ground, as the board looks from the top.

#include <string>

#include "export/Schreibergebnis.h"
#include "export/Textsenke.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"

namespace fw {

// White space around the copper, mm.
inline constexpr double kSvgRand = 1;

// The picture piece by piece, and as one text.
void SvgErzeugen(const Spulenparameter& spule, Textsenke& senke);
std::string SvgText(const Spulenparameter& spule);

// Writes the picture safely (complete or not at all).
Schreibergebnis SvgSchreiben(const std::string& datei, const Spulenparameter& spule);

// The picture of the coil on the layers of `aufbau`; one layer gives the picture above. On more
// layers each layer is a group "lage-k" in its own colour, layer 1 drawn last (on top), and the
// vias follow in the group "vias" as pad rings with their holes.
void SvgErzeugen(const Spulenparameter& spule, const Lagenaufbau& aufbau, Textsenke& senke);
std::string SvgText(const Spulenparameter& spule, const Lagenaufbau& aufbau);

}  // namespace fw
