// The design file: the coil's step positions and options, its stack and its board.
#include <cerrno>

#include "export/Ausgabeformat.h"
#include "export/Entwurfsdatei.h"

namespace fw {

namespace {

std::optional<Entwurf> entwurfVon(const Ausgabedaten& d) {
    std::optional<Entwurf> entwurf = EntwurfAusSpule(d.Spule);
    if (entwurf) {
        entwurf->Aufbau = d.Aufbau;
        entwurf->Platte = d.Platte;
    }
    return entwurf;
}

}  // namespace

extern constexpr Ausgabeformat kEntwurfsAusgabe{
    .Name = "design",
    .Option = "--save-design",
    .Hilfe = "write the coil as a design file to FILE, or to \"-\"",
    .Endung = kEntwurfsendung,
    .Filter = "Flachwickel-Entwurf (*.flachwickel)",
    .Menueplatz = Menueplatz::Entwurf,
    .Menuetext = "Entwurf s&peichern…",
    .Dialogtitel = "Entwurf speichern",
    .Bezeichnung = "Der Entwurf",
    // Every length of the window and of the command line comes from a step, so this refusal
    // only guards a coil set up some other way.
    .Pruefen =
        [](const Ausgabedaten& d, const std::string& datei) {
            return EntwurfAusSpule(d.Spule) ? Schreibergebnis{}
                                            : Schreibergebnis::Fehlschlag(
                                                  datei, EINVAL, "Kein Wert eines Schrittreglers.");
        },
    .Erzeugen =
        [](const Ausgabedaten& d, Textsenke& senke) {
            if (const std::optional<Entwurf> entwurf = entwurfVon(d)) {
                senke.Schreiben(EntwurfText(*entwurf));
            }
        },
};

}  // namespace fw
