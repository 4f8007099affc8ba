#pragma once
// The sheets beside the coil as typed on the command line (--below, --above, --target):
//   ferrite:GAP,THICKNESS,mu=RE[-IMj]   plate:GAP,THICKNESS,METAL   ground:GAP,THICKNESS
// with lengths in mm, um or mil (the unit is required: a sheet is measured in µm as often as in
// mm) and METAL copper, aluminium or steel. Only the form is read here; the values are judged by
// UmgebungPruefen, whose reasons name the sheet in its place.

#include <optional>
#include <string>
#include <string_view>

#include "umgebung/Schicht.h"

namespace fw::cli {

struct Schichtlesung {
    std::optional<Schicht> Gelesen;
    std::string Problem;  // with no sheet: why, one line
};

Schichtlesung SchichtLesen(std::string_view text);

// "aluminium,0.5mm": a metal plate whose gap is set later (the target of --target-sweep).
Schichtlesung ZielplatteLesen(std::string_view text);

// A sheet's length in metres: digits with at most one decimal point and the unit mm, um or mil.
std::optional<double> SchichtlaengeLesen(std::string_view text);

}  // namespace fw::cli
