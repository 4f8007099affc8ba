#pragma once
// The frame of a coil: its centre (Mitte, Mitte) and the start radius in mil. The script places
// the coil there, and the size calculation walks the square coil from the same point.

#include <cstdint>

namespace fw {

struct Spulenrahmen {
    float Mitte = 0;    // mil, x and y of the centre
    float Radius0 = 0;  // mil, the start radius
};

// Mitte is the outer extent of the spiral rounded down to 10 mil, plus 100 mil; the count of
// 10-mil steps keeps only its low 16 bits, so very large coils wrap back towards the origin.
Spulenrahmen RahmenBerechnen(float startradius, float schrittweite, std::uint32_t windungen);

}  // namespace fw
