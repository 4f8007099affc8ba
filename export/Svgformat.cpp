// The SVG picture of the copper.
#include "export/Ausgabeformat.h"
#include "export/SvgBild.h"

namespace fw {

// Describes the SVG picture as an output format: option, file dialog and Export menu texts, and a
// generator passing coil and layer structure to SvgErzeugen.
extern constexpr Ausgabeformat kSvgAusgabe{
    .Name = "picture",
    .Option = "--svg",
    .Hilfe = "write an SVG picture of the coil to FILE, or to \"-\"",
    .Endung = "svg",
    .Filter = "SVG-Bild (*.svg)",
    .Menueplatz = Menueplatz::Export,
    .Menuetext = "&SVG speichern…",
    .Dialogtitel = "SVG speichern",
    .Bezeichnung = "Das SVG-Bild",
    .Erzeugen = [](const Ausgabedaten& d,
                   Textsenke& senke) { SvgErzeugen(d.Spule, d.Aufbau, senke); },
};

}  // namespace fw
