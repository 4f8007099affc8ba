#pragma once
// The board under the coil and the solder mask over it, as a user sets them: the winding
// capacitance sees them (frequenz/Eigenkapazitaet.h), nothing else does. Stored as the coil's
// other values, in float; the defaults are a 1.6 mm FR-4 board with a liquid photoimageable
// mask.

namespace fw {

struct Leiterplatte {
    float DickeMm = 1.6f;  // under a one-layer coil; a stack's board is its dielectric
    float EpsR = 4.5f;
    bool Lack = true;  // solder mask over the copper and in the gaps
    float LackEpsR = 3.5f;
    float LackDickeUm = 20;  // over the copper

    bool operator==(const Leiterplatte&) const = default;
};

// The ranges the front ends and the design file take: a board from a thin core to a thick
// laminate, a permittivity from air to far beyond any laminate, a mask from 1 µm to 1 mm.
inline constexpr float kPlatteMindestMm = 0.001f;
inline constexpr double kPlatteHoechstMm = 10;
inline constexpr double kEpsRMindest = 1;
inline constexpr double kEpsRHoechst = 20;
inline constexpr float kLackMindestUm = 1;
inline constexpr double kLackHoechstUm = 1000;

}  // namespace fw
