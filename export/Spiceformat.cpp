// The SPICE model: fitted to the frequency analysis, which a front end runs only when this is
// asked for; a coil without that analysis is refused before it starts.
#include "export/Ausgabeformat.h"
#include "frequenz/Frequenzgang.h"
#include "frequenz/Frequenztext.h"

namespace fw {

extern constexpr Ausgabeformat kSpiceAusgabe{
    .Name = "spice",
    .Option = "--spice",
    .Hilfe = "write a SPICE subcircuit of the coil to FILE, or to \"-\"",
    .Endung = "cir",
    .Filter = "SPICE-Modell (*.cir *.lib *.sub)",
    .Menueplatz = Menueplatz::Export,
    .Menuetext = "SPICE-&Modell speichern…",
    .Dialogtitel = "SPICE-Modell speichern",
    .Bezeichnung = "Das SPICE-Modell",
    .Bedarf = kBrauchtSpicemodell,
    .Pruefen =
        [](const Ausgabedaten& d, const std::string& datei) {
            const Frequenzhindernis hindernis = FrequenzhindernisVon(d.Spule, d.Aufbau);
            return hindernis == Frequenzhindernis::Keines
                       ? Schreibergebnis{}
                       : Schreibergebnis::Abgelehnt(datei, Fehlerart::OhneFrequenzgang,
                                                    Hindernistext(hindernis));
        },
    .Erzeugen =
        [](const Ausgabedaten& d, Textsenke& senke) {
            if (d.Spicemodell) {
                senke.Schreiben(*d.Spicemodell);
            }
        },
};

}  // namespace fw
