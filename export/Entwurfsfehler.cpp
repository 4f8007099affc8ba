/*
 * Turns a refused design's Entwurfsfehler into the English sentence the command line shows, and
 * makes text taken from the file fit to quote in it. Kurzzitat walks the raw text with utf8Laenge,
 * escapes the bytes that are not valid UTF-8 and the characters steuerzeichen picks, and cuts the
 * result at a count of shown characters. EntwurfsfehlerText words the faults of the file as a
 * whole itself. It passes each field fault to feldgrund, which adds what was found (gefunden), the
 * allowed range (bereich) or the allowed names (liste).
 */
#include "export/Entwurfsfehler.h"

#include <cstdio>

#include "export/Entwurfsdatei.h"
#include "model/Zahlentext.h"

namespace fw {

namespace {

// The length of the UTF-8 sequence starting at `text[i]`, or 0 when it is none (overlong forms,
// surrogates and code points above U+10FFFF are none either).
std::size_t utf8Laenge(std::string_view text, std::size_t i, char32_t& zeichen) {
    // byte(0) relies on i lying inside text; bytes after it are read only once the length check
    // below shows the sequence fits.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char b = byte(0);
    std::size_t laenge = 0;
    char32_t untergrenze = 0;
    if (b < 0x80) {
        zeichen = b;
        return 1;
    }
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and above only
    // code points beyond U+10FFFF, so they fall to the last branch; untergrenze is the smallest
    // value each length may encode.
    if (b >= 0xC2 && b <= 0xDF) {
        laenge = 2;
        zeichen = b & 0x1Fu;
        untergrenze = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        laenge = 3;
        zeichen = b & 0x0Fu;
        untergrenze = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        laenge = 4;
        zeichen = b & 0x07u;
        untergrenze = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, so its lead byte is escaped on
    // its own.
    if (text.size() - i < laenge) {
        return 0;
    }
    // Each continuation byte must have the form 10xxxxxx and adds six bits to the code point.
    for (std::size_t k = 1; k < laenge; ++k) {
        if ((byte(k) & 0xC0u) != 0x80u) {
            return 0;
        }
        zeichen = (zeichen << 6) | (byte(k) & 0x3Fu);
    }
    const bool ersatzhaelfte = zeichen >= 0xD800 && zeichen <= 0xDFFF;
    // Example: E0 80 80 decodes to 0, which is below 0x800, so this overlong form is refused.
    return zeichen < untergrenze || zeichen > 0x10FFFF || ersatzhaelfte ? 0 : laenge;
}

// Characters a terminal or a text view acts on instead of showing: C0, DEL, C1, the line and
// paragraph separators and the bidirectional overrides and isolates.
bool steuerzeichen(char32_t z) {
    return z < 0x20 || (z >= 0x7F && z <= 0x9F) || z == 0x2028 || z == 0x2029 ||
           (z >= 0x202A && z <= 0x202E) || (z >= 0x2066 && z <= 0x2069);
}

std::string hex(const char* muster, unsigned wert) {
    char text[16];
    std::snprintf(text, sizeof text, muster, wert);
    return text;
}

// Objekt is returned after the switch, so any other value also reads as an object.
std::string gefunden(Jsonart art) {
    switch (art) {
        case Jsonart::Null:
            return "found null";
        case Jsonart::Wahrheitswert:
            return "found boolean";
        case Jsonart::GanzeZahl:
            return "found number";
        case Jsonart::Dezimalzahl:
            return "found a decimal number";
        case Jsonart::Text:
            return "found string";
        case Jsonart::Liste:
            return "found array";
        case Jsonart::Objekt:
            break;
    }
    return "found object";
}

std::string liste(const std::vector<std::string>& namen) {
    std::string text;
    for (const std::string& name : namen) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

std::string bereich(const Wertebereich& b) {
    switch (b.Art) {
        case Bereichsart::Ganzzahlig:
            return "allowed " + Ganzzahl(b.Von) + " to " + Ganzzahl(b.Bis);
        case Bereichsart::Millimeter:
            // Millimeter ranges show only the upper bound; the lower one is open, above 0.
            return "allowed above 0 up to " + Festkomma(b.BisMm, 1, 1);
        case Bereichsart::Dezimal:
            return "allowed " + Festkomma(b.VonZahl, 1, b.Stellen) + " to " +
                   Festkomma(b.BisZahl, 1, b.Stellen);
        case Bereichsart::Keiner:
            break;
    }
    return {};
}

// What is wrong with the field, after "field '…': ".
std::string feldgrund(const Entwurfsfehler& f) {
    // The range part is empty when no range applies, so the cases below can append it without
    // checking.
    const std::string mitBereich =
        f.Bereich.Art == Bereichsart::Keiner ? "" : "; " + bereich(f.Bereich);
    switch (f.Art) {
        case Entwurfsfehlerart::FremdesFormat:
            return std::string("not a Flachwickel design (expected \"") + kEntwurfsformat + "\")";
        case Entwurfsfehlerart::UnbekannteVersion:
            return "version " + f.Wert + " is not known; this program reads versions " +
                   Ganzzahl(kEntwurfsversion) + " and " + Ganzzahl(kLagenEntwurfsversion);
        case Entwurfsfehlerart::Fehlt:
            return "missing";
        case Entwurfsfehlerart::Unbekannt:
            return "unknown field";
        case Entwurfsfehlerart::Doppelt:
            return "appears twice";
        case Entwurfsfehlerart::ZahlZuGross:
            return "the number " + f.Wert + " is too large";
        case Entwurfsfehlerart::AusserhalbBereich:
            return f.Wert + " is out of range" + mitBereich;
        case Entwurfsfehlerart::ZuKlein:
            return f.Wert + " is too small: it would be kept as 0" + mitBereich;
        case Entwurfsfehlerart::KeinName:
            // Erwartet decides what the name failed to be: a step control, an end of layer 1, or
            // otherwise a connection.
            return "'" + f.Wert +
                   (f.Erwartet == Erwartung::Stufenname ? "' is not a step control of this value"
                    : f.Erwartet == Erwartung::Pad1Ende ? "' is no end of layer 1"
                                                        : "' is no connection") +
                   "; allowed " + liste(f.Erlaubt);
        case Entwurfsfehlerart::FalscheAnzahl:
            // Example: 4 layers with 2 thicknesses give "2 thicknesses; 4 layers need 3".
            return Ganzzahl(f.Anzahl) + " thicknesses; " + Ganzzahl(f.Lagen) + " layers need " +
                   Ganzzahl(f.Lagen - 1);
        case Entwurfsfehlerart::PadNichtGroesser:
            return f.Wert + " is not larger than the drill " + f.Bohrung +
                   "; allowed above the drill up to " + Festkomma(f.Bereich.BisMm, 1, 1);
        // Only FalscheArt goes past this switch to be worded by what was expected; kinds not
        // listed give an empty text.
        case Entwurfsfehlerart::FalscheArt:
            break;
        default:
            return {};
    }
    const std::string was = gefunden(f.Gefunden);
    switch (f.Erwartet) {
        case Erwartung::Objekt:
            return "expected an object, " + was;
        case Erwartung::GanzeZahl:
            return "expected a whole number, " + was + mitBereich;
        case Erwartung::Wahrheitswert:
            return "expected true or false, " + was;
        case Erwartung::Stufenname:
            return "expected a step control name, " + was + "; allowed " + liste(f.Erlaubt);
        case Erwartung::Millimeter:
            return "expected a number of mm, " + was + mitBereich;
        case Erwartung::Dickenliste:
            return "expected a list of " + Ganzzahl(f.Anzahl) + " thicknesses in mm, " + was;
        case Erwartung::Zahl:
            return "expected a number, " + was + mitBereich;
        case Erwartung::Verschaltungsname:
        case Erwartung::Pad1Ende:
            break;
    }
    // Verschaltungsname and Pad1Ende share this generic wording with the allowed names.
    return "expected a name, " + was + "; allowed " + liste(f.Erlaubt);
}

}  // namespace

std::string Kurzzitat(std::string_view roh, std::size_t hoechstens) {
    std::string text;
    std::size_t zeichenzahl = 0;
    for (std::size_t i = 0; i < roh.size();) {
        char32_t zeichen = 0;
        const std::size_t laenge = utf8Laenge(roh, i, zeichen);
        std::string ersatz;  // empty: the character as it is
        // A byte that starts no valid sequence is escaped alone, and the walk moves on by one
        // byte, so the next byte is tried as a new start.
        if (laenge == 0) {
            ersatz = hex("\\x%02x", static_cast<unsigned char>(roh[i]));
        } else if (zeichen == '\n') {
            ersatz = "\\n";
        } else if (zeichen == '\t') {
            ersatz = "\\t";
        } else if (zeichen == '\r') {
            ersatz = "\\r";
        } else if (zeichen == '\\') {
            ersatz = "\\\\";
        } else if (steuerzeichen(zeichen)) {
            ersatz = hex(zeichen < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(zeichen));
        }
        // The limit counts shown characters. A kept character counts 1 whatever its byte length,
        // and an escape counts its own length. With hoechstens 5, "ab", newline, "c", "d" gives
        // ab\nc… because "d" would make 6.
        const std::size_t breite = ersatz.empty() ? 1 : ersatz.size();
        if (zeichenzahl + breite > hoechstens) {
            // The ellipsis itself is not counted against hoechstens.
            return text + "…";
        }
        text += ersatz.empty() ? std::string(roh.substr(i, laenge)) : ersatz;
        zeichenzahl += breite;
        i += laenge == 0 ? 1 : laenge;
    }
    return text;
}

std::string EntwurfsfehlerText(const Entwurfsfehler& f) {
    switch (f.Art) {
        // Grund already holds the system's own message for System faults.
        case Entwurfsfehlerart::System:
            return f.Grund;
        case Entwurfsfehlerart::KeineDatei:
            return "not a regular file (a pipe, a device or a socket); not a Flachwickel design";
        case Entwurfsfehlerart::ZuGross:
            return "larger than " + Ganzzahl(kEntwurfHoechstgroesse / 1024) +
                   " KiB; not a Flachwickel design";
        case Entwurfsfehlerart::Nullzeichen:
            return "not JSON: a NUL byte at line " + Ganzzahl(static_cast<std::int64_t>(f.Zeile)) +
                   ", column " + Ganzzahl(static_cast<std::int64_t>(f.Spalte));
        case Entwurfsfehlerart::KeinJson:
            return "not JSON (or cut short): " + f.Grund;
        case Entwurfsfehlerart::KeinObjekt:
            return "not a Flachwickel design: expected a JSON object, " + gefunden(f.Gefunden);
        case Entwurfsfehlerart::ZahlZuGross:
            // A number too large that sits in no field, at the top of the text, is reported as a
            // JSON fault rather than as a field.
            if (f.Feld.empty()) {
                return "not JSON: " + feldgrund(f);
            }
            break;
        default:
            break;
    }
    // Every other kind leads with the field's path, as in the header's example.
    return "field '" + f.Feld + "': " + feldgrund(f);
}

}  // namespace fw
