#pragma once
// The outcome of writing a file: success, or which file failed and the system's reason.

#include <string>
#include <utility>

namespace fw {

struct Schreibergebnis {
    bool Erfolg = true;
    std::string Datei;     // the file that was to be written
    int Fehlernummer = 0;  // errno of the failing step
    std::string Grund;     // the system's reason, e.g. "No such file or directory"

    explicit operator bool() const { return Erfolg; }

    static Schreibergebnis Fehlschlag(std::string datei, int fehlernummer, std::string grund) {
        Schreibergebnis ergebnis;
        ergebnis.Erfolg = false;
        ergebnis.Datei = std::move(datei);
        ergebnis.Fehlernummer = fehlernummer;
        ergebnis.Grund = std::move(grund);
        return ergebnis;
    }
};

}  // namespace fw
