#pragma once
// Why a design file was refused: the kind and its details, not a finished sentence, so that each
// front end words it in its own language in one place (the command line in English through
// EntwurfsfehlerText, the window in German in ui/Fehlermeldung). Whatever the file itself put
// into a detail (an unknown field's name, a text value, a token the JSON parser stopped at) is
// already made safe to show by Kurzzitat.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

enum class Entwurfsfehlerart {
    System,             // the system refused to open or read the file: Fehlernummer, Grund
    KeineDatei,         // not a regular file (a pipe, a device, a socket): refused unread
    ZuGross,            // larger than kEntwurfHoechstgroesse: refused unparsed
    Nullzeichen,        // a NUL byte at Zeile, Spalte: no JSON text holds one
    KeinJson,           // not JSON, or cut short (Abgebrochen), at Zeile, Spalte; Grund: the JSON
                        // reader's own words (English), Wert: the text it stopped at
    ZahlZuGross,        // a number (Wert) beyond the range of a double, in Feld (empty at the top)
    KeinObjekt,         // the whole text is no JSON object but Gefunden
    FremdesFormat,      // "format" is not "flachwickel-entwurf": a file of another kind
    UnbekannteVersion,  // "version" is the whole number Wert, which this program does not read
    Fehlt,              // Feld is missing
    Unbekannt,          // Feld is no part of the format
    Doppelt,            // Feld appears twice in its object
    FalscheArt,         // Feld holds Gefunden where Erwartet belongs
    AusserhalbBereich,  // Feld's number Wert is outside Bereich
    ZuKlein,            // Feld's number Wert is above 0 but is kept as 0 (a float)
    KeinName,           // Feld's text Wert names none of Erlaubt (Erwartet says of what)
    FalscheAnzahl,      // Feld holds Anzahl thicknesses where Lagen layers need Lagen - 1
    PadNichtGroesser,   // Feld (the via pad, Wert) is not larger than the drill (Bohrung)
};

// What a field holds.
enum class Jsonart { Null, Wahrheitswert, GanzeZahl, Dezimalzahl, Text, Liste, Objekt };

// What a field is meant to hold.
enum class Erwartung {
    Objekt,
    GanzeZahl,
    Wahrheitswert,
    Stufenname,         // one of Erlaubt
    Millimeter,         // a number in Bereich
    Dickenliste,        // a list of Anzahl thicknesses in mm
    Verschaltungsname,  // one of Erlaubt
    Pad1Ende,           // one of Erlaubt
    Zahl,               // a number in Bereich
};

enum class Bereichsart { Keiner, Ganzzahlig, Millimeter, Dezimal };

// The numbers a field takes: whole numbers Von to Bis, mm above 0 up to BisMm, or decimal
// numbers VonZahl to BisZahl (shown with Stellen decimals).
struct Wertebereich {
    fw::Bereichsart Art = fw::Bereichsart::Keiner;
    std::int64_t Von = 0;
    std::int64_t Bis = 0;
    double BisMm = 0;
    double VonZahl = 0;
    double BisZahl = 0;
    int Stellen = 0;
};

struct Entwurfsfehler {
    Entwurfsfehlerart Art = Entwurfsfehlerart::System;
    std::string Feld;  // the field's path, "spule.windungen", "lagen.dielektrikum_mm[1]"
    std::string Wert;  // the value as the file writes it (numbers as JSON writes them)
    int Fehlernummer = 0;
    std::string Grund;
    std::size_t Zeile = 0;
    std::size_t Spalte = 0;
    bool Abgebrochen = false;
    Jsonart Gefunden = Jsonart::Null;
    Erwartung Erwartet = Erwartung::Objekt;
    Wertebereich Bereich;
    std::vector<std::string> Erlaubt;
    std::int64_t Anzahl = 0;
    std::int64_t Lagen = 0;
    std::string Bohrung;
};

// Text from a file as it may be shown in a message: control characters (C0, DEL, C1) and bytes
// that are no UTF-8 escaped as \n, \t, \x1b, \u009b…, a backslash doubled, and at most
// `hoechstens` characters, then "…". A value is quoted by whoever shows it.
std::string Kurzzitat(std::string_view roh, std::size_t hoechstens = 40);

// The reason in English, without the file name: "field 'spule.windungen': expected a whole
// number, found string; allowed 0 to 100000".
std::string EntwurfsfehlerText(const Entwurfsfehler& fehler);

}  // namespace fw
