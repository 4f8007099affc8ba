#pragma once
// Replaces a file only with complete content: the data goes to a temporary file beside the
// target, which is renamed over the target after every write and the close succeeded. A failure
// at any step leaves the target as it was and no temporary file behind.

#include <string>
#include <string_view>

#include "export/Schreibergebnis.h"

namespace fw {

Schreibergebnis DateiSicherErsetzen(const std::string& path, std::string_view data);

}  // namespace fw
