#pragma once
// The safe writer's inner choices, open to its tests and to nothing else: the path a file system
// without unnamed files takes can be chosen on one that has them, and the syncs can be watched.

#include <functional>
#include <string>

#include "export/Schreibergebnis.h"
#include "export/Textsenke.h"

namespace fw::detail {

struct Schreibweg {
    // false: the short hidden name in the target's folder, as where O_TMPFILE is missing.
    bool UnbenannteDatei = true;
    // Takes the place of fsync(2), for the new file's descriptor and for the folder's; empty:
    // fsync.
    std::function<int(int deskriptor)> Synchronisieren;
};

Schreibergebnis DateiSicherErsetzen(const std::string& path, const Texterzeuger& erzeuger,
                                    const Schreibweg& weg);

}  // namespace fw::detail
