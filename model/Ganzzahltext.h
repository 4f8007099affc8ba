#pragma once
// Reads a typed number the way C's atol reads it: leading white space is skipped, an optional
// sign follows, then the decimal digits up to the first other character; the rest is ignored and
// a text without such digits reads as 0. Unlike atol, a number beyond the 32-bit range does not
// overflow but stops at the nearest end of that range.

#include <cstdint>
#include <string_view>

namespace fw {

std::int32_t GanzzahlLesen(std::string_view text);

}  // namespace fw
