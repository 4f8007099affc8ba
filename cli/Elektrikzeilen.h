#pragma once
// The electrical estimates as the tool prints them below the result lines: the inductance, the
// method it comes from, the resistance, the gap between the tracks, the outer size and the
// warnings, each one line as the estimate library words it. UTF-8, LF ends.

#include <string>

#include "elektrik/Elektriktext.h"

namespace fw::cli {

// The method's text gets a label, "Methode: …"; on a line of its own it would read as a value
// without a name. Every other line is the library's text unchanged.
std::string Elektrikzeilen(const Elektriktexte& texte);

}  // namespace fw::cli
