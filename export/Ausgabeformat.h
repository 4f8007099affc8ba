#pragma once
// Every file format the coil can be written in, each one descriptor: its names for the command
// line and the window, what it needs beyond the coil, a check before anything is written, and one
// writer into a Textsenke. The command line's options, its collision check and write order, and
// the window's Extras menu with its save dialogs are built from the list (Ausgabeformate), so that
// a new format is one file and one line there.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "export/KicadFootprint.h"
#include "export/Schreibergebnis.h"
#include "export/Textsenke.h"
#include "model/Lagenaufbau.h"
#include "model/Leiterplatte.h"
#include "model/Spulenparameter.h"

namespace fw {

// What a format needs besides the coil and its stack; a front end computes only that, and only
// for the formats asked for, since the estimates and the frequency analysis may take seconds.
enum Ausgabebedarf : unsigned {
    kNurSpule = 0,
    kBrauchtBauteilwert = 1,  // the estimates' value text (Bauteilwert)
    kBrauchtSpicemodell = 2,  // the SPICE model fitted to the frequency analysis
};

// The one input of every writer.
struct Ausgabedaten {
    Spulenparameter Spule;
    Lagenaufbau Aufbau;
    // The board under the coil, as the design file keeps it.
    Leiterplatte Platte = {};
    // With kBrauchtBauteilwert: e.g. "5 Wdg., 611 nH".
    std::string Bauteilwert = {};
    KicadOptionen Kicad = {};
    // With kBrauchtSpicemodell: the model's text; none when its computation failed.
    std::optional<std::string> Spicemodell = {};
    // The name a format gives its content where it has one (the footprint): taken from the file
    // name when written to a file.
    std::string Name = kFootprintStandardname;
};

// Where the window offers a format.
enum class Menueplatz {
    Keiner,   // only on the command line (the script: the window's own Datei menu writes it)
    Export,   // the Extras menu's block of exports, in the list's order
    Entwurf,  // beside "Entwurf öffnen…", whose dialog the save shares
};

struct Ausgabeformat {
    std::string_view Name = {};        // "footprint": its kind in the JSON list of written files
    std::string_view Option = {};      // "--kicad"
    std::string_view Kurzoption = {};  // "-o", or empty
    std::string_view Hilfe = {};       // the usage text's line
    std::string_view Endung = {};      // "kicad_mod": what a save dialog appends
    std::string_view Filter = {};      // "KiCad-Footprint (*.kicad_mod)"
    fw::Menueplatz Menueplatz = fw::Menueplatz::Keiner;
    std::string_view Menuetext = {};    // "&KiCad-Footprint speichern…"
    std::string_view Dialogtitel = {};  // "KiCad-Footprint speichern"
    std::string_view Bezeichnung = {};  // "Der KiCad-Footprint", as the window's messages begin
    unsigned Bedarf = kNurSpule;
    // What keeps the coil from this format, known before anything is computed or written: a
    // refusal for `datei`, or success. Null when every coil can be written.
    Schreibergebnis (*Pruefen)(const Ausgabedaten& daten, const std::string& datei) = nullptr;
    // The content, piece by piece.
    void (*Erzeugen)(const Ausgabedaten& daten, Textsenke& senke) = nullptr;
    // A format that makes more than its one file (the footprint's library folder) writes it
    // itself; null for the safe replacement of the one file with Erzeugen's text.
    Schreibergebnis (*Dateischreiber)(const Ausgabedaten& daten,
                                      const std::string& datei) = nullptr;
};

// Every format, in the order the command line writes them.
std::span<const Ausgabeformat* const> Ausgabeformate();

// The format of that name, or null.
const Ausgabeformat* AusgabeformatNamens(std::string_view name);

// The check of the format for `daten`, then the file, complete or not at all.
Schreibergebnis AusgabeSchreiben(const Ausgabeformat& format, const Ausgabedaten& daten,
                                 const std::string& datei);

// The check alone; success when the format has none.
Schreibergebnis AusgabePruefen(const Ausgabeformat& format, const Ausgabedaten& daten,
                               const std::string& datei);

}  // namespace fw
