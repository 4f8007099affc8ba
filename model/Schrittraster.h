#pragma once
// The values the window's step controls can make for each length, in increasing order, each with
// the step control and position that makes it. A coil built from these is one the window sets up
// exactly: its values come from WertAusPosition at a step, never from a computed number.

#include <array>
#include <cstdint>

#include "model/Spulenparameter.h"

namespace fw {

// One position of one step control.
struct Stufenschritt {
    fw::Stufe Stufe = fw::Stufe::Klein;
    std::int16_t Position = 0;
};

// Consecutive positions of one step control.
struct Schrittfolge {
    fw::Stufe Stufe;
    std::int16_t Erste;
    int Anzahl;
};

// All the steps of one length in increasing order of value. The start radius runs through its
// small step control up to 3200 mil and on through its very large one, in whole mil, to 32000 mil.
struct Schrittraster {
    fw::Wert Wert;
    std::array<Schrittfolge, 2> Folgen;
    int AnzahlFolgen;
};

// The raster of Startradius, Schrittweite, Bahnbreite or Steglaenge.
const Schrittraster& RasterVon(Wert wert);

int Schrittzahl(const Schrittraster& raster);
Stufenschritt SchrittAn(const Schrittraster& raster, int index);

// The value the window stores for the step at `index`, in the unit the coil holds it in:
// tenth-mil, mil for Steglaenge.
float WertAn(const Schrittraster& raster, int index);

// Sets `wert` of `spule` as the step control of `schritt` at its position does.
void SchrittSetzen(Spulenparameter& spule, Wert wert, Stufenschritt schritt);

}  // namespace fw
