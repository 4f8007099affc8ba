// The EAGLE script. The window writes it from its own Datei menu, so it has no place in Extras.
#include "export/Ausgabeformat.h"
#include "export/EagleScript.h"

namespace fw {

extern constexpr Ausgabeformat kScriptAusgabe{
    .Name = "script",
    .Option = "--output",
    .Kurzoption = "-o",
    .Hilfe = "write the script to FILE; \"-\" writes it to standard output",
    .Endung = "scr",
    .Filter = "EAGLE-Script (*.scr)",
    .Erzeugen = [](const Ausgabedaten& d,
                   Textsenke& senke) { ScriptErzeugen(d.Spule, d.Aufbau, senke); },
};

}  // namespace fw
