// The DXF drawing for mechanical CAD.
#include "export/Ausgabeformat.h"
#include "export/DxfZeichnung.h"

namespace fw {

// Has neither check nor file writer, so every coil is accepted and the whole DXF text, built as
// one string first, goes through the safe replacement of one file.
extern constexpr Ausgabeformat kDxfAusgabe{
    .Name = "dxf",
    .Option = "--dxf",
    .Hilfe = "write a DXF drawing of the coil (mm) to FILE, or to \"-\"",
    .Endung = "dxf",
    .Filter = "DXF-Zeichnung (*.dxf)",
    .Menueplatz = Menueplatz::Export,
    .Menuetext = "&DXF speichern…",
    .Dialogtitel = "DXF speichern",
    .Bezeichnung = "Die DXF-Zeichnung",
    .Erzeugen = [](const Ausgabedaten& d,
                   Textsenke& senke) { senke.Schreiben(DxfText(d.Spule, d.Aufbau)); },
};

}  // namespace fw
