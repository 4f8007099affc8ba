#pragma once
// The coil as a DXF drawing for mechanical CAD (AutoCAD R12 ASCII, the format every DXF reader
// takes): at true scale in millimetres as the board looks from the top (y up), on one DXF layer
// named after the coil's copper layer ("Top" or "Bottom"). On it the centre line of the path,
// straight pieces as LINEs and half circles as true ARCs in the CENTER line type, and the
// copper's outline in continuous lines: for every piece its two edges half a track width to
// either side and the round ends the track is drawn with. Where two pieces meet, their outlines
// overlap, as the round-ended tracks of the board do.

#include <string>

#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"

namespace fw {

std::string DxfText(const Spulenparameter& spule);

// The coil on the layers of `aufbau`; one layer gives the drawing above. On more layers each
// copper layer is a DXF layer of its own under EAGLE's name (Top, Route2 … Route15, Bottom, as
// the script numbers them) with that layer's pieces and connecting pieces drawn as above, and
// the vias lie on the layer "Vias" as two CIRCLEs each, pad and hole.
std::string DxfText(const Spulenparameter& spule, const Lagenaufbau& aufbau);

}  // namespace fw
