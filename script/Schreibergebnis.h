#pragma once
// The outcome of writing a file: success, or which file failed and the system's reason.

#include <string>

namespace fw {

struct Schreibergebnis {
    bool Erfolg = true;
    std::string Datei;     // the file that was to be written
    int Fehlernummer = 0;  // errno of the failing step
    std::string Grund;     // the system's reason, e.g. "No such file or directory"

    explicit operator bool() const { return Erfolg; }
};

}  // namespace fw
