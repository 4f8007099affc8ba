// The KiCad footprint: its value names the estimated inductance, its name is its file's, and a
// file in a missing ".pretty" folder gets that folder made.
#include "export/Ausgabeformat.h"
#include "export/KicadFootprint.h"

namespace fw {

extern constexpr Ausgabeformat kFootprintAusgabe{
    .Name = "footprint",
    .Option = "--kicad",
    .Hilfe = "write a KiCad footprint (.kicad_mod) to FILE, or to \"-\"",
    .Endung = "kicad_mod",
    .Filter = "KiCad-Footprint (*.kicad_mod)",
    .Menueplatz = Menueplatz::Export,
    .Menuetext = "&KiCad-Footprint speichern…",
    .Dialogtitel = "KiCad-Footprint speichern",
    .Bezeichnung = "Der KiCad-Footprint",
    .Bedarf = kBrauchtBauteilwert,
    .Pruefen =
        [](const Ausgabedaten& d, const std::string& datei) {
            return PasstInKicad(d.Spule, d.Aufbau) ? Schreibergebnis{}
                                                   : Schreibergebnis::ZuGrossFuerKicad(datei);
        },
    .Erzeugen =
        [](const Ausgabedaten& d, Textsenke& senke) {
            // One layer streams; the stack's footprint is formed whole, its pads numbered first.
            if (d.Aufbau.Lagen == 1) {
                KicadFootprintErzeugen(d.Spule, d.Bauteilwert, d.Name, senke, d.Kicad);
            } else {
                senke.Schreiben(
                    KicadFootprintText(d.Spule, d.Aufbau, d.Bauteilwert, d.Name, d.Kicad));
            }
        },
    .Dateischreiber =
        [](const Ausgabedaten& d, const std::string& datei) {
            return KicadFootprintSchreiben(datei, d.Spule, d.Aufbau, d.Bauteilwert, d.Kicad);
        },
};

}  // namespace fw
