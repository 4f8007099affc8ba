#pragma once
// The coil as a design file (".flachwickel"): a JSON object in one versioned schema,
//
//   {"format": "flachwickel-entwurf", "version": 1,
//    "spule": {"startradius": {"stufe": "klein", "position": 2000}, "schrittweite": {...},
//              "bahnbreite": {...}, "steglaenge": {...}, "windungen": 5,
//              "rund": false, "linksdrehend": false, "loetseite": true, "millimeter": false}}
//
// and, for a coil on several layers, version 2 with the stack beside it:
//
//   "lagen": {"anzahl": 4, "dielektrikum_mm": [0.21, 1.065, 0.21], "kupfer_aussen_um": 35,
//             "kupfer_innen_um": 18, "verschaltung": "reihe", "via_bohrung_mm": 0.3,
//             "via_pad_mm": 0.6, "via_huelse_um": 25}
//
// A one-layer coil is written as version 1, as before there were layers; version 1 files read
// as one layer. A board other than the default (model/Leiterplatte.h) is written beside the coil
// in either version,
//
//   "platte": {"dicke_mm": 0.8, "eps_r": 4.2, "lack": true, "lack_eps_r": 3.5, "lack_dicke_um": 20}
//
// and a file without it reads as the default board, so that a design that never changed the
// board is written as it was before the board could be set. Each length is kept as the step control
// that set it and that control's position, so that opening a design runs the same steps as the
// clicks that made it. A design is data: nothing in it names a file or is run. Reading refuses,
// with the field and the reason (export/Entwurfsfehler.h), anything that is not exactly this schema
// (a field twice included): unknown fields are refused rather than dropped, so that a file from a
// later version with more sections (frequency, …) is never read as a different coil.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "export/Entwurfsfehler.h"
#include "export/Schreibergebnis.h"
#include "model/Lagenaufbau.h"
#include "model/Leiterplatte.h"
#include "model/Spulenparameter.h"

namespace fw {

inline constexpr const char* kEntwurfsformat = "flachwickel-entwurf";
// Version 1: one layer; version 2: with the stack.
inline constexpr int kEntwurfsversion = 1;
inline constexpr int kLagenEntwurfsversion = 2;
inline constexpr const char* kEntwurfsendung = "flachwickel";
// A design is a few hundred bytes; anything larger is refused before it is parsed.
inline constexpr std::size_t kEntwurfHoechstgroesse = 1024 * 1024;

// One length as the window sets it: which of its step controls, at which position.
struct Entwurfsschritt {
    fw::Stufe Stufe = fw::Stufe::Klein;
    std::int16_t Position = 0;
    bool operator==(const Entwurfsschritt&) const = default;
};

struct Entwurf {
    Entwurfsschritt Startradius;
    Entwurfsschritt Schrittweite;
    Entwurfsschritt Bahnbreite;
    Entwurfsschritt Steglaenge;
    std::int32_t Windungen = 0;  // 0 to kWindungenHoechstzahl
    bool Rund = false;
    bool Linksdrehend = false;
    bool Loetseite = false;
    bool Millimeter = false;
    // The stack; one layer (the default) is a version 1 file.
    Lagenaufbau Aufbau;
    // What the winding capacitance sees; the default is not written.
    Leiterplatte Platte;
    bool operator==(const Entwurf&) const = default;
};

// The coil a design describes: each length through WertAusPosition at its step.
Spulenparameter SpuleAusEntwurf(const Entwurf& entwurf);

// The stack a design's coil lies on beside a coil on `aufbau`, as a partner coil: the design's
// own when it has several layers. A one-layer design holds no copper, connection or vias (opening
// one keeps those that were set), so it is one layer with `aufbau`'s.
Lagenaufbau EntwurfsaufbauNeben(const Lagenaufbau& entwurfsaufbau, const Lagenaufbau& aufbau);

// The design of a coil whose lengths come from step controls, as every coil of the window and
// of flachwickel-cli does: the small step control, or for a start radius above 3200 mil the very
// large one. Turns count as WirksameWindungen. Nothing for a length no step control makes. The
// stack is one layer; the caller sets another.
std::optional<Entwurf> EntwurfAusSpule(const Spulenparameter& spule);

// The file's text: pretty-printed JSON with a final newline.
std::string EntwurfText(const Entwurf& entwurf);

struct Entwurfslesung {
    std::optional<fw::Entwurf> Entwurf;
    // Without the file name, in the command line's words (EntwurfsfehlerText of Grund):
    // "field 'spule.windungen': expected a whole number, found string; allowed 0 to 100000".
    std::string Fehler;
    // Why the file was refused, for a front end that words it itself.
    Entwurfsfehler Grund;
};

// Reads the text of a design file.
Entwurfslesung EntwurfLesen(std::string_view text);

// Reads a design file. What is not a regular file (a pipe, a device) is refused without waiting
// for it, and files over kEntwurfHoechstgroesse unread.
Entwurfslesung EntwurfsdateiLesen(const std::string& datei);

// Writes the design safely (complete or not at all).
Schreibergebnis EntwurfSchreiben(const std::string& datei, const Entwurf& entwurf);

}  // namespace fw
