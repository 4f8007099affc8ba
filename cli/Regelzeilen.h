#pragma once
// The warnings of a coil that breaks the board's rules (--rules), in English, one line each.

#include <string>
#include <vector>

#include "entwurf/Regelpruefung.h"

namespace fw::cli {

std::vector<std::string> Regelzeilen(const std::vector<Regelverstoss>& verstoesse);

}  // namespace fw::cli
