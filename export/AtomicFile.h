#pragma once
// Writes a file without surprises, whatever the path names:
// - a regular file, or a link to one, is replaced only with complete content: the text goes to an
//   unnamed file in the target's folder (a short hidden name where the file system cannot make
//   unnamed files), which takes the target's place once it is all on disk; the replaced file's
//   mode, owner and group carry over, and the folder is synced after. A failure at any step leaves
//   the target as it was and nothing behind. A dangling link gets its target created, as open(2)
//   would; a loop of links is an error (ELOOP).
// - anything else (a device, a FIFO, a socket, /dev/stdout, /dev/fd/N) is opened and written in
//   place: never renamed over, deleted or truncated.
// The text comes piece by piece from its producer, so that no whole text is held in memory.

#include <string>
#include <string_view>

#include "export/Schreibergebnis.h"
#include "export/Textsenke.h"

namespace fw {

Schreibergebnis DateiSicherErsetzen(const std::string& path, const Texterzeuger& erzeuger);
Schreibergebnis DateiSicherErsetzen(const std::string& path, std::string_view data);

}  // namespace fw
