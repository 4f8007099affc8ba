/*
 * Lists every output format in one fixed order and finds one by its Name. Writing a format runs
 * its check first, then refuses if it needs a SPICE model that failed, then uses the format's own
 * file writer or, lacking one, the atomic replacement of the file with its generated text.
 */
#include <array>

#include "export/AtomicFile.h"
#include "export/Ausgabeformat.h"

namespace fw {

// Each format is defined in a file of its own.
extern const Ausgabeformat kScriptAusgabe;
extern const Ausgabeformat kFootprintAusgabe;
extern const Ausgabeformat kSvgAusgabe;
extern const Ausgabeformat kEntwurfsAusgabe;
extern const Ausgabeformat kDxfAusgabe;
extern const Ausgabeformat kSpiceAusgabe;

std::span<const Ausgabeformat* const> Ausgabeformate() {
    // The command line writes them in this order, and the window's Extras menu lists its
    // exports in it.
    static const std::array<const Ausgabeformat*, 6> formate = {
        &kScriptAusgabe,   &kFootprintAusgabe, &kSvgAusgabe,
        &kEntwurfsAusgabe, &kDxfAusgabe,       &kSpiceAusgabe,
    };
    return formate;
}

const Ausgabeformat* AusgabeformatNamens(std::string_view name) {
    for (const Ausgabeformat* format : Ausgabeformate()) {
        if (format->Name == name) {
            return format;
        }
    }
    return nullptr;
}

Schreibergebnis AusgabePruefen(const Ausgabeformat& format, const Ausgabedaten& daten,
                               const std::string& datei) {
    if (format.Pruefen != nullptr) {
        return format.Pruefen(daten, datei);
    }
    return {};
}

Schreibergebnis AusgabeSchreiben(const Ausgabeformat& format, const Ausgabedaten& daten,
                                 const std::string& datei) {
    if (Schreibergebnis geprueft = AusgabePruefen(format, daten, datei); !geprueft) {
        return geprueft;
    }
    // Refused before any file is opened, so a failed analysis leaves the target untouched.
    if ((format.Bedarf & kBrauchtSpicemodell) != 0 && !daten.Spicemodell) {
        return Schreibergebnis::Abgelehnt(datei, Fehlerart::RechnungFehlgeschlagen);
    }
    if (format.Dateischreiber != nullptr) {
        return format.Dateischreiber(daten, datei);
    }
    // Erzeugen is called without a null check, so a format without Dateischreiber must supply it.
    return DateiSicherErsetzen(datei, [&](Textsenke& senke) { format.Erzeugen(daten, senke); });
}

}  // namespace fw
