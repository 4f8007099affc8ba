#pragma once
// The coil as a KiCad footprint (.kicad_mod, the S-expression format of KiCad 9): the path's
// straight pieces and half circles as copper lines and arcs with the track width, pads 1 and 2 on
// the inner and outer end, a net tie of exactly these two pads, reference, value and courtyard.
// Millimetres, y down, origin at the coil centre; front or back side as Loetseite says. A rule
// area over the coil keeps copper pours out of it.

#include <string>

#include "export/Schreibergebnis.h"
#include "export/Textsenke.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"

namespace fw {

inline constexpr const char* kFootprintStandardname = "Spule";

// KiCad holds coordinates as 32-bit nanometres and, so that every rotation stays in range, cuts
// each coordinate it reads to ±1518.485687 mm (2^31 nm divided by √2). Nothing of the footprint
// may lie further from the origin than this, or KiCad would move it.
inline constexpr double kKicadGrenzeMm = 1518.4;

struct KicadOptionen {
    // A rule area over the copper of the coil on each of its copper layers, in which KiCad fills
    // no copper pour: a ground pour on the coil's layer would otherwise fill between the turns
    // and the free centre. Tracks, vias and pads stay allowed (another net's track across the
    // turns is a short the design rule check reports anyway).
    bool Sperrflaeche = true;
};

// The footprint text piece by piece; `wert` is the value text, e.g. "5 Wdg., 611 nH".
void KicadFootprintErzeugen(const Spulenparameter& spule, const std::string& wert,
                            const std::string& name, Textsenke& senke,
                            const KicadOptionen& optionen = {});
// The same as one text.
std::string KicadFootprintText(const Spulenparameter& spule, const std::string& wert,
                               const std::string& name = kFootprintStandardname,
                               const KicadOptionen& optionen = {});

// The footprint of the coil on the layers of `aufbau`; one layer gives the footprint above. On
// more layers every layer's pieces lie on its copper layer (F.Cu, In1.Cu …, B.Cu), pad 1 on
// layer 1 and pad 2 on the outer layer where the conductor ends, and every via is a plated
// through-hole pad: in series numbered from 3 on, joined to the net tie's group and carrying the
// connecting pieces of the two layers it joins (so that a board may leave it without a net), in
// parallel numbered as the pad it stands on. With its plated holes the footprint is a
// through-hole one; on one layer it is an SMD footprint.
std::string KicadFootprintText(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                               const std::string& wert,
                               const std::string& name = kFootprintStandardname,
                               const KicadOptionen& optionen = {});
bool PasstInKicad(const Spulenparameter& spule, const Lagenaufbau& aufbau);
Schreibergebnis KicadFootprintSchreiben(const std::string& datei, const Spulenparameter& spule,
                                        const Lagenaufbau& aufbau, const std::string& wert,
                                        const KicadOptionen& optionen = {});

// The name KiCad lists the footprint under: the file name without folder and ".kicad_mod", as
// KiCad names the footprints of a .pretty folder; "Spule" if nothing is left.
std::string FootprintnameAusDatei(const std::string& datei);

// The folder of `datei` when its name ends in ".pretty" (a KiCad footprint library), else "".
std::string BibliotheksordnerAusDatei(const std::string& datei);

// Whether everything of the coil's footprint lies within KiCad's coordinate range.
bool PasstInKicad(const Spulenparameter& spule);

// Writes the footprint safely (complete or not at all). A missing library folder ("….pretty")
// is made first, one level only, and removed again if the footprint cannot be written. A coil
// too large for KiCad's coordinate range is not written; the result is then a
// Fehlerart::ZuGrossFuerKicad.
Schreibergebnis KicadFootprintSchreiben(const std::string& datei, const Spulenparameter& spule,
                                        const std::string& wert,
                                        const KicadOptionen& optionen = {});

}  // namespace fw
