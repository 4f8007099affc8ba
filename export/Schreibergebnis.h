#pragma once
// The outcome of writing a file: success, or which file failed and why. The front ends word a
// failure themselves, each in one place: the system's reason as it gave it, our own refusals by
// their kind.

#include <string>
#include <utility>

namespace fw {

enum class Fehlerart {
    System,            // the system refused a step; Fehlernummer and Grund say what
    ZuGrossFuerKicad,  // the coil reaches beyond KiCad's coordinate range; nothing was written
    OhneFrequenzgang,  // the coil has no frequency analysis, Grund says why (our words, UTF-8);
                       // nothing was written
    RechnungFehlgeschlagen,  // the computation of the content failed; nothing was written
};

struct Schreibergebnis {
    bool Erfolg = true;
    std::string Datei;  // the file that was to be written
    Fehlerart Art = Fehlerart::System;
    int Fehlernummer = 0;  // System: errno of the failing step
    std::string Grund;     // System: the system's reason, e.g. "No such file or directory"
                           // OhneFrequenzgang: why the coil has none

    explicit operator bool() const { return Erfolg; }

    static Schreibergebnis Fehlschlag(std::string datei, int fehlernummer, std::string grund) {
        Schreibergebnis ergebnis;
        ergebnis.Erfolg = false;
        ergebnis.Datei = std::move(datei);
        ergebnis.Fehlernummer = fehlernummer;
        ergebnis.Grund = std::move(grund);
        return ergebnis;
    }

    // One of our own refusals.
    static Schreibergebnis Abgelehnt(std::string datei, Fehlerart art, std::string grund = {}) {
        Schreibergebnis ergebnis;
        ergebnis.Erfolg = false;
        ergebnis.Datei = std::move(datei);
        ergebnis.Art = art;
        ergebnis.Grund = std::move(grund);
        return ergebnis;
    }

    static Schreibergebnis ZuGrossFuerKicad(std::string datei) {
        return Abgelehnt(std::move(datei), Fehlerart::ZuGrossFuerKicad);
    }
};

}  // namespace fw
