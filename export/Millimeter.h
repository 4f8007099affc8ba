#pragma once
// The coordinates of the export formats: millimetres relative to the coil centre (Mitte, Mitte),
// with y pointing down as KiCad and SVG count, so that the picture shows the board from the top.

#include <string>

#include "model/Einheiten.h"

namespace fw {

struct Bildpunkt {
    double X = 0;  // mm, to the right
    double Y = 0;  // mm, downwards
};

// A path point in mil (y up) as a picture point relative to the centre (mitte, mitte).
Bildpunkt ImBild(double xMil, double yMil, double mitte);

// Six decimals, so that every float coordinate of the path keeps its place to the nanometre;
// trailing zeros and a bare point are dropped as KiCad writes its own numbers ("5.08", "0"), and a
// negative number that rounds to zero is written "0". Always a point, whatever the locale.
std::string MmText(double mm);
void MmTextAnhaengen(std::string& ziel, double mm);

}  // namespace fw
