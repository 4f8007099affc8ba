#pragma once
// What the window shows of a coil, as text: the five values with the names of their fields, as
// their display fields read, then the three result lines. UTF-8, one line each, LF ends.

#include <string>

#include "model/Spulenparameter.h"

namespace fw::cli {

// "Startradius:    200.0 Mil" … "Windungen: 5", "Leitungslänge = 11.7708 Inch" …
std::string Spulenanzeige(const Spulenparameter& spule);

}  // namespace fw::cli
