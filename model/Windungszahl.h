#pragma once
// The one rule for turn counts outside the step controls' range of 1 to 2000. The turns field
// takes any typed number; the size calculation, the script writer and every other consumer of
// the path count the turns through this function, so they always agree on the count used:
//   - a negative number counts as 0 turns (as an unsigned count it would be about four thousand
//     million turns and never finish);
//   - counts from 0 to kWindungenHoechstzahl run unchanged;
//   - larger counts run as kWindungenHoechstzahl turns.

#include <cstdint>

namespace fw {

// 100000 turns make a script of 400001 path lines (about 20 MB) and take well under a second.
inline constexpr std::uint32_t kWindungenHoechstzahl = 100000;

inline std::uint32_t WirksameWindungen(std::int32_t windungen) {
    if (windungen < 0) {
        return 0;
    }
    const auto anzahl = static_cast<std::uint32_t>(windungen);
    return anzahl > kWindungenHoechstzahl ? kWindungenHoechstzahl : anzahl;
}

}  // namespace fw
