#pragma once
// The snapping of a typed length to the nearest value the window's step controls can make for it
// (model/Schrittraster.h). A coil set up here is therefore always one the window can set
// up too: the value comes from WertAusPosition at the step found, never from the typed number.
//
// Nearest means nearest on the exact typed decimal. A length exactly halfway between two steps
// takes the larger one. A length is accepted when its nearest step, among the steps continued
// one beyond each end, lies inside the range; negative lengths are refused outright.

#include <optional>
#include <string>

#include "cli/Laengentext.h"
#include "model/Schrittraster.h"

namespace fw::cli {

// The nearest step to `laenge`, or nothing when that lies outside the raster.
std::optional<Stufenschritt> Einrasten(const Schrittraster& raster, const Laengenangabe& laenge);

// "0.0208 to 416.6666 mil (0.0005 to 10.5833 mm)": the first and last step as the window
// shows them.
std::string Bereichstext(const Schrittraster& raster);

}  // namespace fw::cli
