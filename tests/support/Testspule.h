#pragma once
// The coils of the tests: the default coil (the window's after start: square, clockwise, solder
// side, mil) with only the named values changed, e.g. Testspule({.Windungen = 20, .Rund = true}).
// The fields stand in the order of Spulenparameter, as designated initializers need.

#include <cstdint>
#include <optional>

#include "model/Spulenparameter.h"

namespace fw::test {

struct Spulenwahl {
    std::optional<float> Startradius = std::nullopt;   // tenth-mil
    std::optional<float> Schrittweite = std::nullopt;  // tenth-mil
    std::optional<float> Bahnbreite = std::nullopt;    // tenth-mil
    std::optional<float> Steglaenge = std::nullopt;    // mil
    std::optional<std::int32_t> Windungen = std::nullopt;
    std::optional<bool> Rund = std::nullopt;
    std::optional<bool> Linksdrehend = std::nullopt;
    std::optional<bool> Loetseite = std::nullopt;
    std::optional<bool> Millimeter = std::nullopt;
};

inline Spulenparameter Testspule(const Spulenwahl& wahl = {}) {
    Spulenparameter s = Standardspule();
    s.Startradius = wahl.Startradius.value_or(s.Startradius);
    s.Schrittweite = wahl.Schrittweite.value_or(s.Schrittweite);
    s.Bahnbreite = wahl.Bahnbreite.value_or(s.Bahnbreite);
    s.Steglaenge = wahl.Steglaenge.value_or(s.Steglaenge);
    s.Windungen = wahl.Windungen.value_or(s.Windungen);
    s.Rund = wahl.Rund.value_or(s.Rund);
    s.Linksdrehend = wahl.Linksdrehend.value_or(s.Linksdrehend);
    s.Loetseite = wahl.Loetseite.value_or(s.Loetseite);
    s.Millimeter = wahl.Millimeter.value_or(s.Millimeter);
    return s;
}

}  // namespace fw::test
