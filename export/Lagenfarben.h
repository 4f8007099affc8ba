#pragma once
// The colours the layers of a coil are drawn in, wherever they are drawn (the SVG picture, the
// preview): far apart from each other, layer 1 in the copper of a single-layer picture.

#include "model/Lagenaufbau.h"

namespace fw {

inline constexpr const char* kLagenfarben[kLagenHoechstzahl] = {
    "#b87333", "#1f5fbf", "#2e8b57", "#8e44ad", "#d35400", "#008b8b", "#c0392b", "#7f8c00",
    "#e91e63", "#34495e", "#ff8c00", "#4682b4", "#6b8e23", "#9932cc", "#a0522d", "#2f4f4f"};
inline constexpr const char* kViafarbe = "#606060";

}  // namespace fw
