#pragma once
// The values the window's step controls can make for each length, and the snapping of a typed
// length to the nearest of them. A coil set up here is therefore always one the window can set
// up too: the value comes from WertAusPosition at the step found, never from the typed number.
//
// Nearest means nearest on the exact typed decimal. A length exactly halfway between two steps
// takes the larger one. A length is accepted when its nearest step, among the steps continued
// one beyond each end, lies inside the range; negative lengths are refused outright.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/Laengentext.h"
#include "model/Spulenparameter.h"

namespace fw::cli {

// One position of one step control.
struct Schritt {
    fw::Stufe Stufe;
    std::int16_t Position;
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
Schritt SchrittAn(const Schrittraster& raster, int index);

// The value the window stores for the step at `index`, in the unit the coil holds it in.
float WertAn(const Schrittraster& raster, int index);

// The nearest step to `laenge`, or nothing when that lies outside the raster.
std::optional<Schritt> Einrasten(const Schrittraster& raster, const Laengenangabe& laenge);

// "0.0208 to 416.6666 mil (0.0005 to 10.5833 mm)": the first and last step as the window
// shows them.
std::string Bereichstext(const Schrittraster& raster);

}  // namespace fw::cli
