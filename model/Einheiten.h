#pragma once
// The length units outside the exact arithmetic: the estimates, the drawing and the export
// formats work in double and convert here. The displayed values and the script keep their own
// constants with their own roundings (model/Arithmetik.h), which decide their last digit.
//
// The coil holds Startradius, Schrittweite and Bahnbreite in tenth-mil, Steglaenge and every
// path coordinate in mil (1/1000 inch).

#include <numbers>

namespace fw {

// Exact, for arithmetic on whole numbers: 1 mil = 25.4 µm.
inline constexpr long long kNanometerJeZehntelmil = 2540;

inline constexpr double kMmJeMil = 0.0254;
inline constexpr double kMmJeZehntelmil = 0.00254;
inline constexpr double kMeterJeMil = 25.4e-6;
inline constexpr double kMilJeMm = 1.0 / kMmJeMil;

// The magnetic constant µ0 (H/m), and µ0/4π, in which the partial inductances are written.
inline constexpr double kMu0Durch4Pi = 1e-7;
inline constexpr double kMu0 = 4e-7 * std::numbers::pi;

// A tenth-mil value of the coil (Startradius, Schrittweite, Bahnbreite) in mil.
constexpr double ZehntelmilInMil(float zehntelmil) {
    return 0.1 * static_cast<double>(zehntelmil);
}

}  // namespace fw
