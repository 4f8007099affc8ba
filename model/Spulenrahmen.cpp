/*
 * Places the coil's frame from its outer extent: for the default coil 5 × 416.667 + 2000 = 4083.3
 * tenth-mil, 408.3 mil, gives 40 steps, so Mitte is 500 mil and Radius0 200 mil.
 */
#include "model/Spulenrahmen.h"

#include "model/Arithmetik.h"

namespace fw {

Spulenrahmen RahmenBerechnen(float startradius, float schrittweite, std::uint32_t windungen) {
    const float aussen = Speicherwert(static_cast<ext>(windungen) * schrittweite + startradius);
    const auto schritte =
        static_cast<std::uint16_t>(static_cast<std::int64_t>(kHundertstel * aussen));
    Spulenrahmen rahmen;
    rahmen.Mitte = Speicherwert(ext{10} * schritte + 100);
    rahmen.Radius0 = Speicherwert(kZehntel * startradius);
    return rahmen;
}

}  // namespace fw
