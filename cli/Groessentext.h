#pragma once
// Reading a physical quantity as typed on the command line: a decimal number and a unit with an
// SI prefix ("10uH", "10µH", "4.7 nF" without the blank, "13.56MHz"). The locale plays no part.

#include <optional>
#include <string_view>

namespace fw::cli {

// The value in the base unit `einheit` ("H", "Hz", "F"), or nothing when the text is no positive
// finite number followed by that unit with an optional prefix p, n, u, µ, m, k, M, G.
std::optional<double> GroesseLesen(std::string_view text, std::string_view einheit);

}  // namespace fw::cli
