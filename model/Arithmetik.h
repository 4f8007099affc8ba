#pragma once
// The coil's numbers are reproduced to the last printed digit. Every stored quantity is a float;
// every right-hand side is evaluated in the 80-bit x87 extended format and rounded once when it is
// stored. The decimal constants are either the nearest extended values (suffix L) or the nearest
// double values widened to extended; which one is used decides the last digit, so each constant
// below says which it is.

#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "Flachwickel needs long double to be the 80-bit extended format");

namespace fw {

using ext = long double;

// Nearest extended values.
inline constexpr ext kHundertstel = 0.01L;
inline constexpr ext kZehntel = 0.1L;
inline constexpr ext kZwanzigstel = 0.05L;
inline constexpr ext kTausendstel = 0.001L;
inline constexpr ext kZehntausendstel = 0.0001L;

// Nearest double values, widened exactly.
inline constexpr ext kPositionsfaktor = static_cast<double>(0.2083333);  // tenth-mil per step
inline constexpr ext kPi = static_cast<double>(3.1416);
inline constexpr ext kMilInMeter = static_cast<double>(2.54e-05);
inline constexpr ext kZehntelmilInZentimeter = static_cast<double>(0.000254);
inline constexpr ext kZehntelmilInMillimeter = static_cast<double>(0.00254);
inline constexpr ext kMilInMillimeter = static_cast<double>(0.0254);

// Stores an extended result as a float: one rounding, to nearest, ties to even.
inline float Speicherwert(ext wert) {
    return static_cast<float>(wert);
}

// A float or integer value turned into a step position: truncated toward zero, low 16 bits kept.
inline std::int16_t Niedrige16Bit(std::int64_t wert) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(wert & 0xFFFF));
}

}  // namespace fw
