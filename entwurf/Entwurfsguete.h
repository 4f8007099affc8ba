#pragma once
// Q of a coil at its working frequency, the measure the design search ranks by when a working
// frequency is asked for: ωL/R of the copper alone, skin and proximity effect included, on one
// layer or on a stack with its vias (frequenz/Frequenzgang.h). The winding capacitance is left
// out: it does not change which of a few coils of the same inductance has the least loss, and
// costs as much again.

#include <optional>
#include <stop_token>

#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"

namespace fw {

// Nothing for a coil the frequency analysis does not take (too many turns, no copper), or when
// `stopp` asks to stop.
std::optional<double> GueteBei(const Spulenparameter& spule, int kupferUm, double frequenz,
                               std::stop_token stopp = {});
// On a stack of several layers, in series or parallel (one layer: its outer copper).
std::optional<double> GueteBei(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                               double frequenz, std::stop_token stopp = {});

}  // namespace fw
