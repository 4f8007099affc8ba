#pragma once
// The range and increment of every step control: the window sets its controls from this table
// and the command line snaps its lengths to the steps it allows, so every coil the command line
// writes is one the window can set up.

#include <cstdint>
#include <optional>

#include "model/Spulenparameter.h"

namespace fw {

struct Schrittbereich {
    std::int16_t Min = 0;
    std::int16_t Max = 0;
    std::int16_t Increment = 0;
};

// Rows in the order of Wert, columns in the order of Stufe; only the start radius and the
// straight length have a very large step.
inline constexpr std::optional<Schrittbereich> kSchrittbereiche[5][3] = {
    /* Startradius  */ {Schrittbereich{1, 32000, 1}, Schrittbereich{1, 32000, 50},
                        Schrittbereich{1, 32000, 100}},
    /* Schrittweite */ {Schrittbereich{1, 20000, 1}, Schrittbereich{1, 20000, 100}, std::nullopt},
    /* Bahnbreite   */ {Schrittbereich{1, 10000, 1}, Schrittbereich{1, 10000, 100}, std::nullopt},
    /* Steglaenge   */
    {Schrittbereich{0, 32000, 1}, Schrittbereich{0, 32000, 50}, Schrittbereich{0, 32000, 1000}},
    /* Windungen    */ {Schrittbereich{1, 2000, 1}, Schrittbereich{1, 2000, 50}, std::nullopt},
};

// The step control `stufe` of `wert`, or nothing where the value has no such control.
constexpr std::optional<Schrittbereich> SchrittbereichVon(Wert wert, Stufe stufe) {
    return kSchrittbereiche[static_cast<int>(wert)][static_cast<int>(stufe)];
}

}  // namespace fw
