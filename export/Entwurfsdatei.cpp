/*
 * Reads and writes a coil design as JSON. EntwurfsdateiLesen takes a bounded regular file and
 * hands it to EntwurfLesen. EntwurfLesen refuses oversized text and NUL bytes, builds the tree
 * with Baumleser (which refuses duplicate fields and records where parsing stopped), then has
 * entwurfAus check format, version, field sets, names and ranges. Each check throws a Lesefehler,
 * which EntwurfLesen turns into an Entwurfslesung carrying both a message and the structured
 * reason. EntwurfText writes from the same name tables (kLaengen, kOptionen, kStufen, kPad1Enden)
 * that the reader uses, so field names match in both directions. EntwurfAusSpule maps coil
 * parameters back to step positions only where the match is exact.
 */
#include "export/Entwurfsdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "export/AtomicFile.h"
#include "model/Schrittbereich.h"
#include "model/Windungszahl.h"
#include "model/Zahlentext.h"

namespace fw {

namespace {

using Json = nlohmann::json;
// Written in the order of the window's rows, not sorted by name.
using GeordnetesJson = nlohmann::ordered_json;

// Pairs a field name with the Wert that selects its step ranges and a member pointer into Entwurf.
// Reading, writing and SpuleAusEntwurf all loop over this one table.
struct Laengenfeld {
    const char* name;
    Wert wert;
    Entwurfsschritt Entwurf::*schritt;
};
// In the order the defaults command loads the values, which opening a design follows.
constexpr Laengenfeld kLaengen[] = {
    {"startradius", Wert::Startradius, &Entwurf::Startradius},
    {"schrittweite", Wert::Schrittweite, &Entwurf::Schrittweite},
    {"bahnbreite", Wert::Bahnbreite, &Entwurf::Bahnbreite},
    {"steglaenge", Wert::Steglaenge, &Entwurf::Steglaenge},
};

struct Optionsfeld {
    const char* name;
    bool Entwurf::*option;
};
// The boolean fields of "spule"; entwurfAus and EntwurfText both loop over this table.
constexpr Optionsfeld kOptionen[] = {
    {"rund", &Entwurf::Rund},
    {"linksdrehend", &Entwurf::Linksdrehend},
    {"loetseite", &Entwurf::Loetseite},
    {"millimeter", &Entwurf::Millimeter},
};

constexpr const char* kWindungen = "windungen";

struct Stufenname {
    const char* name;
    Stufe stufe;
};
// The order here is the order in which allowed stage names appear in a refusal.
constexpr Stufenname kStufen[] = {
    {"klein", Stufe::Klein},
    {"gross", Stufe::Gross},
    {"sehr_gross", Stufe::SehrGross},
};

// A Stufe missing from kStufen is written as "klein".
const char* nameVon(Stufe stufe) {
    for (const Stufenname& s : kStufen) {
        if (s.stufe == stufe) {
            return s.name;
        }
    }
    return "klein";
}

// A reading error, thrown from anywhere in the checks to EntwurfLesen.
struct Lesefehler {
    Entwurfsfehler fehler;
};

// Adds kind and field to details the caller may already have filled (range, allowed names, value)
// and throws. The Lesefehler unwinds to the try in EntwurfLesen.
[[noreturn]] void ablehnen(Entwurfsfehlerart art, const std::string& feld,
                           Entwurfsfehler einzelheiten = {}) {
    einzelheiten.Art = art;
    einzelheiten.Feld = feld;
    throw Lesefehler{std::move(einzelheiten)};
}

// Any JSON type not listed, such as binary or discarded, is reported as Null, just like a real
// null.
Jsonart artVon(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean:
            return Jsonart::Wahrheitswert;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return Jsonart::GanzeZahl;
        case Json::value_t::number_float:
            return Jsonart::Dezimalzahl;
        case Json::value_t::string:
            return Jsonart::Text;
        case Json::value_t::array:
            return Jsonart::Liste;
        case Json::value_t::object:
            return Jsonart::Objekt;
        default:
            return Jsonart::Null;
    }
}

[[noreturn]] void falscheArt(const std::string& feld, const Json& j, Erwartung erwartet,
                             Entwurfsfehler einzelheiten = {}) {
    einzelheiten.Gefunden = artVon(j);
    einzelheiten.Erwartet = erwartet;
    ablehnen(Entwurfsfehlerart::FalscheArt, feld, std::move(einzelheiten));
}

// Returns `j` itself, so a caller can check and bind in one expression, as entwurfAus does with
// "spule".
const Json& objekt(const Json& j, const std::string& feld) {
    if (!j.is_object()) {
        falscheArt(feld, j, Erwartung::Objekt);
    }
    return j;
}

// Every field of `j` must be one of `bekannt`, and each of them must be there.
// Every field of `bekannt` must be there; those of `freiwillig` may be.
void felderPruefen(const Json& j, const std::string& pfad,
                   std::initializer_list<const char*> bekannt,
                   std::initializer_list<const char*> freiwillig = {}) {
    // Unknown fields are checked before missing ones. A misspelt "bahnbriete" is therefore refused
    // as Unbekannt before the absent "bahnbreite" is ever checked.
    for (const auto& [schluessel, wert] : j.items()) {
        bool gefunden = false;
        for (const char* name : bekannt) {
            gefunden = gefunden || schluessel == name;
        }
        for (const char* name : freiwillig) {
            gefunden = gefunden || schluessel == name;
        }
        if (!gefunden) {
            // The key comes from the file, so it goes through Kurzzitat; the known names in the
            // missing branch are appended as they stand.
            ablehnen(Entwurfsfehlerart::Unbekannt, pfad + Kurzzitat(schluessel));
        }
    }
    for (const char* name : bekannt) {
        if (!j.contains(name)) {
            ablehnen(Entwurfsfehlerart::Fehlt, pfad + name);
        }
    }
}

Wertebereich ganzzahlig(std::int64_t von, std::int64_t bis) {
    return {Bereichsart::Ganzzahlig, von, bis, 0};
}

// Only JSON integers pass, so 3.0 is refused as the wrong kind. The range goes into the details
// before any check, so both refusals carry it.
std::int64_t ganzeZahl(const Json& j, const std::string& feld, std::int64_t von, std::int64_t bis) {
    Entwurfsfehler einzelheiten;
    einzelheiten.Bereich = ganzzahlig(von, bis);
    if (!j.is_number_integer()) {
        falscheArt(feld, j, Erwartung::GanzeZahl, std::move(einzelheiten));
    }
    // An unsigned value above `bis` is caught before get<int64_t>, which cannot hold values from
    // 2^63 up. For example, with `bis` 100, 18446744073709551615 is reported by its dumped text.
    const bool zuGross = j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(bis);
    const std::int64_t zahl = zuGross ? bis : j.get<std::int64_t>();
    if (zuGross || zahl < von || zahl > bis) {
        einzelheiten.Wert = zuGross ? j.dump() : Ganzzahl(zahl);
        ablehnen(Entwurfsfehlerart::AusserhalbBereich, feld, std::move(einzelheiten));
    }
    return zahl;
}

bool wahrheitswert(const Json& j, const std::string& feld) {
    if (!j.is_boolean()) {
        falscheArt(feld, j, Erwartung::Wahrheitswert);
    }
    return j.get<bool>();
}

// The only names allowed are stages for which SchrittbereichVon has a range for this Wert. A stage
// name that exists but has no range here is refused as KeinName, and the refusal lists only the
// allowed names.
Entwurfsschritt schritt(const Json& j, const std::string& feld, Wert wert) {
    objekt(j, feld);
    felderPruefen(j, feld + ".", {"stufe", "position"});
    const Json& stufe = j.at("stufe");
    Entwurfsfehler einzelheiten;
    einzelheiten.Erwartet = Erwartung::Stufenname;
    std::optional<Stufe> gewaehlt;
    for (const Stufenname& s : kStufen) {
        if (!SchrittbereichVon(wert, s.stufe)) {
            continue;
        }
        einzelheiten.Erlaubt.emplace_back(s.name);
        if (stufe.is_string() && stufe.get<std::string>() == s.name) {
            gewaehlt = s.stufe;
        }
    }
    // The type is checked after the loop, so a non-string refusal still carries the list of
    // allowed names.
    if (!stufe.is_string()) {
        falscheArt(feld + ".stufe", stufe, Erwartung::Stufenname, std::move(einzelheiten));
    }
    if (!gewaehlt) {
        einzelheiten.Wert = Kurzzitat(stufe.get<std::string>());
        ablehnen(Entwurfsfehlerart::KeinName, feld + ".stufe", std::move(einzelheiten));
    }
    // gewaehlt is set only for stages whose range exists, so this dereference has a value.
    const Schrittbereich bereich = *SchrittbereichVon(wert, *gewaehlt);
    // The position is checked against the chosen stage's own Min and Max.
    return {*gewaehlt, static_cast<std::int16_t>(ganzeZahl(j.at("position"), feld + ".position",
                                                           bereich.Min, bereich.Max))};
}

// A length in mm above 0 up to `bis`, as the float the model keeps: checked as the file writes it
// and again as it is kept, where a tiny length becomes 0.
float millimeter(const Json& j, const std::string& feld, double bis) {
    Entwurfsfehler einzelheiten;
    einzelheiten.Bereich = {Bereichsart::Millimeter, 0, 0, bis};
    if (!j.is_number()) {
        falscheArt(feld, j, Erwartung::Millimeter, std::move(einzelheiten));
    }
    const double mm = j.get<double>();
    einzelheiten.Wert = j.dump();
    // Written as !(mm > 0) so that 0 and negative values both fail.
    if (!(mm > 0) || mm > bis) {
        ablehnen(Entwurfsfehlerart::AusserhalbBereich, feld, std::move(einzelheiten));
    }
    // A double above 0 can become 0 as a float. For example, 1e-50 passes the range check but is
    // refused here as ZuKlein.
    const float gespeichert = static_cast<float>(mm);
    if (!(gespeichert > 0)) {
        ablehnen(Entwurfsfehlerart::ZuKlein, feld, std::move(einzelheiten));
    }
    return gespeichert;
}

// Dielectric up to a board's worth (10 mm), vias up to EAGLE's largest (13.1 mm), copper and
// via plating in whole µm: the ranges the command line takes.
constexpr double kDielektrikumHoechstMm = 10;
// The via limit applies to both the drill and the pad diameter.
constexpr double kViaHoechstMm = 13.1;
constexpr int kKupferHoechstUm = 1000;
constexpr int kHuelseHoechstUm = 100;

struct Schaltungsname {
    const char* name;
    Verschaltung schaltung;
};
// The reading order of this table is the order of allowed names in a verschaltung refusal.
constexpr Schaltungsname kSchaltungen[] = {
    {"reihe", Verschaltung::Reihe},
    {"parallel", Verschaltung::Parallel},
};

// A name from `namen` (name, value pairs) in the field, or the refusal naming them all.
template <typename Wert, std::size_t N>
Wert benannt(const Json& j, const char* feld, Erwartung erwartung,
             const std::pair<const char*, Wert> (&namen)[N]) {
    // All names are collected first, so both a wrong type and an unknown name list every choice.
    Entwurfsfehler fehler;
    fehler.Erwartet = erwartung;
    for (const auto& [name, wert] : namen) {
        fehler.Erlaubt.emplace_back(name);
    }
    if (!j.is_string()) {
        falscheArt(feld, j, erwartung, std::move(fehler));
    }
    for (const auto& [name, wert] : namen) {
        if (j.get<std::string>() == name) {
            return wert;
        }
    }
    fehler.Wert = Kurzzitat(j.get<std::string>());
    // ablehnen does not return, so the function needs no final return.
    ablehnen(Entwurfsfehlerart::KeinName, feld, std::move(fehler));
}

// Which end of layer 1 is pad 1; a file without the field was written when pad 1 was always
// the inner end.
constexpr std::pair<const char*, Pad1Ende> kPad1Enden[] = {
    {"automatisch", Pad1Ende::Automatisch},
    {"innen", Pad1Ende::Innen},
    {"aussen", Pad1Ende::Aussen},
};

// Fields are checked in a fixed order, and the first failure in that order is the one reported.
// "anzahl" comes first because the thickness list must hold exactly anzahl - 1 entries. For
// example, anzahl 4 needs three thicknesses; a list of two is refused as FalscheAnzahl with Anzahl
// 2 and Lagen 4.
Lagenaufbau aufbauAus(const Json& j) {
    objekt(j, "lagen");
    felderPruefen(j, "lagen.",
                  {"anzahl", "dielektrikum_mm", "kupfer_aussen_um", "kupfer_innen_um",
                   "verschaltung", "via_bohrung_mm", "via_pad_mm", "via_huelse_um"},
                  {"pad1"});
    Lagenaufbau a;
    a.Lagen = static_cast<int>(ganzeZahl(j.at("anzahl"), "lagen.anzahl", 1, kLagenHoechstzahl));
    const Json& dicken = j.at("dielektrikum_mm");
    Entwurfsfehler anzahl;
    // Holds the expected count for a wrong-type refusal; a wrong length replaces it with the found
    // count.
    anzahl.Anzahl = a.Lagen - 1;
    if (!dicken.is_array()) {
        falscheArt("lagen.dielektrikum_mm", dicken, Erwartung::Dickenliste, std::move(anzahl));
    }
    if (dicken.size() != static_cast<std::size_t>(a.Lagen - 1)) {
        anzahl.Anzahl = static_cast<std::int64_t>(dicken.size());
        anzahl.Lagen = a.Lagen;
        ablehnen(Entwurfsfehlerart::FalscheAnzahl, "lagen.dielektrikum_mm", std::move(anzahl));
    }
    for (std::size_t i = 0; i < dicken.size(); ++i) {
        // Each element is named by its index in errors, such as "lagen.dielektrikum_mm[1]".
        a.DielektrikumMm.push_back(millimeter(
            dicken[i], "lagen.dielektrikum_mm[" + Ganzzahl(static_cast<std::int64_t>(i)) + "]",
            kDielektrikumHoechstMm));
    }
    a.AussenKupferUm = static_cast<int>(
        ganzeZahl(j.at("kupfer_aussen_um"), "lagen.kupfer_aussen_um", 1, kKupferHoechstUm));
    a.InnenKupferUm = static_cast<int>(
        ganzeZahl(j.at("kupfer_innen_um"), "lagen.kupfer_innen_um", 1, kKupferHoechstUm));
    const Json& schaltung = j.at("verschaltung");
    Entwurfsfehler namen;
    namen.Erwartet = Erwartung::Verschaltungsname;
    bool erkannt = false;
    // Same scheme as stages: every name is collected for the refusal, and a match is remembered
    // while looping.
    for (const Schaltungsname& s : kSchaltungen) {
        namen.Erlaubt.emplace_back(s.name);
        if (schaltung.is_string() && schaltung.get<std::string>() == s.name) {
            a.Schaltung = s.schaltung;
            erkannt = true;
        }
    }
    if (!schaltung.is_string()) {
        falscheArt("lagen.verschaltung", schaltung, Erwartung::Verschaltungsname, std::move(namen));
    }
    if (!erkannt) {
        namen.Wert = Kurzzitat(schaltung.get<std::string>());
        ablehnen(Entwurfsfehlerart::KeinName, "lagen.verschaltung", std::move(namen));
    }
    a.BohrungMm = millimeter(j.at("via_bohrung_mm"), "lagen.via_bohrung_mm", kViaHoechstMm);
    a.ViaPadMm = millimeter(j.at("via_pad_mm"), "lagen.via_pad_mm", kViaHoechstMm);
    // Compared as kept: a pad a little above the drill in the file may be the same float.
    if (!(a.ViaPadMm > a.BohrungMm)) {
        Entwurfsfehler einzelheiten;
        einzelheiten.Wert = j.at("via_pad_mm").dump();
        einzelheiten.Bohrung = j.at("via_bohrung_mm").dump();
        einzelheiten.Bereich = {Bereichsart::Millimeter, 0, 0, kViaHoechstMm};
        ablehnen(Entwurfsfehlerart::PadNichtGroesser, "lagen.via_pad_mm", std::move(einzelheiten));
    }
    // Read as whole µm but kept as a float.
    a.HuelseUm = static_cast<float>(
        ganzeZahl(j.at("via_huelse_um"), "lagen.via_huelse_um", 1, kHuelseHoechstUm));
    // A missing "pad1" reads as Innen.
    a.Pad1 = j.contains("pad1")
                 ? benannt(j.at("pad1"), "lagen.pad1", Erwartung::Pad1Ende, kPad1Enden)
                 : Pad1Ende::Innen;
    return a;
}

// A decimal number from `von` to `bis`, compared as the float the model keeps, so that a bound
// written as the command line's range (0.001) is inside it.
float dezimal(const Json& j, const std::string& feld, Erwartung erwartung, double von, double bis,
              int stellen) {
    Entwurfsfehler einzelheiten;
    // The range and decimal places go into every refusal from this field.
    einzelheiten.Bereich = {Bereichsart::Dezimal, 0, 0, 0, von, bis, stellen};
    if (!j.is_number()) {
        falscheArt(feld, j, erwartung, std::move(einzelheiten));
    }
    const double zahl = j.get<double>();
    // Far outside, a double would not fit a float at all.
    const bool darstellbar = std::fabs(zahl) <= 2 * bis;
    // Example with `bis` 10: 1e300 is never cast and is refused at once. 15 is cast and then fails
    // the float comparison against 10.
    const float gespeichert = darstellbar ? static_cast<float>(zahl) : 0.0f;
    // The negated comparisons also refuse any value that compares false, not just those outside
    // the bounds.
    if (!darstellbar || !(gespeichert >= static_cast<float>(von)) ||
        !(gespeichert <= static_cast<float>(bis))) {
        einzelheiten.Wert = j.dump();
        ablehnen(Entwurfsfehlerart::AusserhalbBereich, feld, std::move(einzelheiten));
    }
    return gespeichert;
}

Leiterplatte platteAus(const Json& j) {
    objekt(j, "platte");
    // All five board fields are required once "platte" is present.
    felderPruefen(j, "platte.", {"dicke_mm", "eps_r", "lack", "lack_eps_r", "lack_dicke_um"});
    Leiterplatte p;
    p.DickeMm = dezimal(j.at("dicke_mm"), "platte.dicke_mm", Erwartung::Millimeter,
                        kPlatteMindestMm, kPlatteHoechstMm, 3);
    p.EpsR = dezimal(j.at("eps_r"), "platte.eps_r", Erwartung::Zahl, kEpsRMindest, kEpsRHoechst, 0);
    p.Lack = wahrheitswert(j.at("lack"), "platte.lack");
    p.LackEpsR = dezimal(j.at("lack_eps_r"), "platte.lack_eps_r", Erwartung::Zahl, kEpsRMindest,
                         kEpsRHoechst, 0);
    p.LackDickeUm = dezimal(j.at("lack_dicke_um"), "platte.lack_dicke_um", Erwartung::Zahl,
                            kLackMindestUm, kLackHoechstUm, 0);
    return p;
}

// The shortest decimal that reads back as the float, so that 0.21 is written as 0.21.
double kurz(float wert) {
    // to_chars writes the shortest text that reads back as the same float. Parsing that text as a
    // double yields the double nearest that decimal, so dump writes 0.21 rather than
    // 0.20999999344348907.
    char text[32];
    const auto ende = std::to_chars(text, text + sizeof text, wert).ptr;
    double zahl = 0;
    std::from_chars(text, ende, zahl);
    return zahl;
}

// A board's number as typed: a whole one without ".0".
GeordnetesJson getippt(float wert) {
    // The 1e6 bound keeps the int64 cast small. For example, 4.0f is written as 4 and 4.5f as 4.5.
    if (wert == std::floor(wert) && std::fabs(wert) < 1e6f) {
        return static_cast<std::int64_t>(wert);
    }
    return kurz(wert);
}

Entwurf entwurfAus(const Json& wurzel) {
    // Whatever the root is, a non-object root is refused with an empty field name, reporting the
    // kind it found.
    if (!wurzel.is_object()) {
        Entwurfsfehler einzelheiten;
        einzelheiten.Gefunden = artVon(wurzel);
        ablehnen(Entwurfsfehlerart::KeinObjekt, {}, std::move(einzelheiten));
    }
    // The format and version first: a file of another kind or version is named as such.
    if (!wurzel.contains("format") || !wurzel.at("format").is_string() ||
        wurzel.at("format").get<std::string>() != kEntwurfsformat) {
        ablehnen(Entwurfsfehlerart::FremdesFormat, "format");
    }
    if (!wurzel.contains("version")) {
        ablehnen(Entwurfsfehlerart::Fehlt, "version");
    }
    const Json& version = wurzel.at("version");
    if (!version.is_number_integer()) {
        falscheArt("version", version, Erwartung::GanzeZahl);
    }
    // Compared by dumped text, so both signed and unsigned 1 match, while 1.0 has already been
    // refused as not an integer.
    const bool eins = version.dump() == "1";
    const bool zwei = version.dump() == "2";
    if (!eins && !zwei) {
        Entwurfsfehler einzelheiten;
        einzelheiten.Wert = version.dump();
        ablehnen(Entwurfsfehlerart::UnbekannteVersion, "version", std::move(einzelheiten));
    }
    // A version 1 file must not have "lagen", while version 2 requires it; "platte" is optional in
    // both.
    if (eins) {
        felderPruefen(wurzel, "", {"format", "version", "spule"}, {"platte"});
    } else {
        felderPruefen(wurzel, "", {"format", "version", "spule", "lagen"}, {"platte"});
    }

    const Json& spule = objekt(wurzel.at("spule"), "spule");
    felderPruefen(spule, "spule.",
                  {"startradius", "schrittweite", "bahnbreite", "steglaenge", kWindungen, "rund",
                   "linksdrehend", "loetseite", "millimeter"});
    Entwurf entwurf;
    for (const Laengenfeld& l : kLaengen) {
        // The order of kLaengen decides which bad length is reported first.
        entwurf.*l.schritt = schritt(spule.at(l.name), std::string("spule.") + l.name, l.wert);
    }
    entwurf.Windungen = static_cast<std::int32_t>(ganzeZahl(
        spule.at(kWindungen), std::string("spule.") + kWindungen, 0, kWindungenHoechstzahl));
    for (const Optionsfeld& o : kOptionen) {
        entwurf.*o.option = wahrheitswert(spule.at(o.name), std::string("spule.") + o.name);
    }
    // A version 1 design keeps the Entwurf's default Aufbau.
    if (zwei) {
        entwurf.Aufbau = aufbauAus(wurzel.at("lagen"));
    }
    if (wurzel.contains("platte")) {
        entwurf.Platte = platteAus(wurzel.at("platte"));
    }
    return entwurf;
}

// The JSON tree as nlohmann's own reader builds it, but a field that appears twice in its object
// is refused (that reader keeps the last one silently), and what stopped the reading is kept:
// where, and the field a number too large for a double stood in.
class Baumleser final : public nlohmann::json_sax<Json> {
  public:
    // Holds only a view, so the text must outlive the reader; it is used only to turn an error
    // position into line and column.
    explicit Baumleser(std::string_view text) : text_(text) {}

    Json Wurzel;
    std::optional<Entwurfsfehler> Fehler;

    bool null() override { return ablegen(nullptr); }
    bool boolean(bool wert) override { return ablegen(wert); }
    bool number_integer(number_integer_t wert) override { return ablegen(wert); }
    bool number_unsigned(number_unsigned_t wert) override { return ablegen(wert); }
    bool number_float(number_float_t wert, const string_t&) override { return ablegen(wert); }
    bool string(string_t& wert) override { return ablegen(std::move(wert)); }
    bool binary(binary_t& wert) override { return ablegen(Json::binary(std::move(wert))); }
    bool start_object(std::size_t) override { return oeffnen(Json::object()); }
    bool start_array(std::size_t) override { return oeffnen(Json::array()); }
    bool end_object() override { return schliessen(); }
    bool end_array() override { return schliessen(); }

    // The key is remembered for the value that follows. A duplicate shows up because the first
    // value is already stored under that name; returning false stops sax_parse.
    bool key(string_t& name) override {
        Ebene& ebene = offen_.back();
        ebene.schluessel = name;
        if (ebene.wert->contains(name)) {
            return abbrechen(Entwurfsfehlerart::Doppelt, {});
        }
        return true;
    }

    // Setting Fehler and returning false stops sax_parse. EntwurfLesen then reports this error
    // instead of the plain KeinJson.
    bool parse_error(std::size_t stelle, const std::string& gelesen,
                     const nlohmann::json::exception& ausnahme) override {
        // 406: a number beyond a double; the field it stands in is known here only.
        if (ausnahme.id == 406) {
            Entwurfsfehler einzelheiten;
            einzelheiten.Wert = Kurzzitat(gelesen);
            return abbrechen(Entwurfsfehlerart::ZahlZuGross, std::move(einzelheiten));
        }
        Entwurfsfehler f;
        f.Art = Entwurfsfehlerart::KeinJson;
        f.Wert = Kurzzitat(gelesen);
        // "[json.exception.parse_error.101] parse error at line 3, column 1: …": the reader's own
        // words without its prefix, and the text it stopped at (any part of the file, of any
        // length) made safe to show.
        f.Grund = ausnahme.what();
        if (const auto ende = f.Grund.find("] "); ende != std::string::npos) {
            f.Grund.erase(0, ende + 2);
        }
        // If the message quotes the text it stopped at, only that quote is shortened; otherwise
        // the whole message is cut to 200.
        const std::string zuletzt = "last read: '" + gelesen + "'";
        if (const auto s = f.Grund.find(zuletzt); s != std::string::npos) {
            f.Grund.replace(s, zuletzt.size(), "last read: '" + f.Wert + "'");
        } else {
            f.Grund = Kurzzitat(f.Grund, 200);
        }
        // The reader counts one more character at the end of the text.
        f.Abgebrochen = stelle > text_.size();
        // Line is 1 plus the newlines before the position, and column counts from just after the
        // last newline. For example, with text "{\n x" and stelle 4, Zeile is 2 and Spalte is 4 -
        // 2 = 2.
        const std::size_t bis = std::min(stelle, text_.size());
        f.Zeile =
            1 + static_cast<std::size_t>(std::count(text_.begin(), text_.begin() + bis, '\n'));
        const std::size_t zeilenende = text_.substr(0, bis).rfind('\n');
        f.Spalte = stelle - (zeilenende == std::string_view::npos ? 0 : zeilenende + 1);
        Fehler = std::move(f);
        return false;
    }

  private:
    struct Ebene {
        Json* wert;
        std::string schluessel;  // an object's field being read
    };

    // Puts a value at the root, appends it to an open list, or stores it under the key remembered
    // for an open object. It returns the stored place so oeffnen can nest into it. Only the
    // innermost open container is changed, so pointers to outer ones in offen_ stay valid.
    Json* einsetzen(Json wert) {
        if (offen_.empty()) {
            Wurzel = std::move(wert);
            return &Wurzel;
        }
        Json& behaelter = *offen_.back().wert;
        if (behaelter.is_array()) {
            behaelter.push_back(std::move(wert));
            return &behaelter.back();
        }
        Json& platz = behaelter[offen_.back().schluessel];
        platz = std::move(wert);
        return &platz;
    }
    bool ablegen(Json wert) {
        einsetzen(std::move(wert));
        return true;
    }
    bool oeffnen(Json leer) {
        offen_.push_back({einsetzen(std::move(leer)), {}});
        return true;
    }
    // Each end_object and end_array closes the innermost container, which start_object or
    // start_array opened.
    bool schliessen() {
        offen_.pop_back();
        return true;
    }

    // The path of the field being read: each open object's current field, each open list's
    // current element (the last one, or for the innermost the one coming). Lists nested a
    // thousand deep would make it as long, so it ends after a few fields.
    std::string pfad() const {
        std::string p;
        for (std::size_t i = 0; i < offen_.size(); ++i) {
            if (p.size() > 60) {
                return p + "…";
            }
            const Ebene& ebene = offen_[i];
            if (ebene.wert->is_array()) {
                const std::size_t platz = ebene.wert->size() - (i + 1 < offen_.size() ? 1 : 0);
                p += "[" + Ganzzahl(static_cast<std::int64_t>(platz)) + "]";
            } else {
                p += (p.empty() ? "" : ".") + Kurzzitat(ebene.schluessel);
            }
        }
        return p;
    }

    // Used only from key and parse_error, after at least one container is open.
    bool abbrechen(Entwurfsfehlerart art, Entwurfsfehler einzelheiten) {
        einzelheiten.Art = art;
        einzelheiten.Feld = pfad();
        Fehler = std::move(einzelheiten);
        return false;
    }

    std::string_view text_;
    std::vector<Ebene> offen_;
};
// The position whose value is exactly `wert`, for Schrittweite and Bahnbreite.
std::optional<std::int16_t> positionZu(Wert art, float wert, int bis) {
    const long naechste = std::lround(static_cast<double>(wert) / 0.2083333);
    for (long p = naechste - 1; p <= naechste + 1; ++p) {
        if (p < 1 || p > bis) {
            continue;
        }
        Spulenparameter probe;
        WertAusPosition(probe, art, Stufe::Klein, static_cast<std::int16_t>(p));
        const float ergebnis = art == Wert::Schrittweite ? probe.Schrittweite : probe.Bahnbreite;
        if (ergebnis == wert) {
            return static_cast<std::int16_t>(p);
        }
    }
    return std::nullopt;
}

// Accepts a whole non-negative number up to `bis` as a Klein position; 0 passes here.
std::optional<Entwurfsschritt> ganzeLaenge(float wert, int bis) {
    if (wert < 0 || wert > static_cast<float>(bis) || wert != std::floor(wert)) {
        return std::nullopt;
    }
    return Entwurfsschritt{Stufe::Klein, static_cast<std::int16_t>(wert)};
}

}  // namespace

// Each length goes through WertAusPosition with its stage and position; the design's Aufbau and
// Platte are not part of the result.
Spulenparameter SpuleAusEntwurf(const Entwurf& entwurf) {
    Spulenparameter spule;
    for (const Laengenfeld& l : kLaengen) {
        const Entwurfsschritt& s = entwurf.*l.schritt;
        WertAusPosition(spule, l.wert, s.Stufe, s.Position);
    }
    spule.Windungen = entwurf.Windungen;
    spule.Rund = entwurf.Rund;
    spule.Linksdrehend = entwurf.Linksdrehend;
    spule.Loetseite = entwurf.Loetseite;
    spule.Millimeter = entwurf.Millimeter;
    return spule;
}

// A multi-layer design keeps its own build. Otherwise the other build's values are taken with one
// layer and no thicknesses; for example, a four-layer `aufbau` gives Lagen 1 and an empty
// DielektrikumMm.
Lagenaufbau EntwurfsaufbauNeben(const Lagenaufbau& entwurfsaufbau, const Lagenaufbau& aufbau) {
    if (entwurfsaufbau.Lagen > 1) {
        return entwurfsaufbau;
    }
    Lagenaufbau eine = aufbau;
    eine.Lagen = 1;
    eine.DielektrikumMm.clear();
    return eine;
}

std::optional<Entwurf> EntwurfAusSpule(const Spulenparameter& spule) {
    Entwurf entwurf;
    // Up to 3200 mil the small step control holds the start radius in tenth-mil; above, only
    // the very large one reaches it, in whole mil.
    if (auto klein = ganzeLaenge(spule.Startradius, 32000)) {
        // A start radius of 0 has no position, so no design is made.
        if (klein->Position == 0) {
            return std::nullopt;
        }
        entwurf.Startradius = *klein;
    } else if (auto gross = ganzeLaenge(spule.Startradius / 10, 32000);
               gross && gross->Position * 10.0f == spule.Startradius) {
        entwurf.Startradius = {Stufe::SehrGross, gross->Position};
    } else {
        return std::nullopt;
    }
    const auto schrittweite = positionZu(Wert::Schrittweite, spule.Schrittweite, 20000);
    const auto bahnbreite = positionZu(Wert::Bahnbreite, spule.Bahnbreite, 10000);
    const auto steglaenge = ganzeLaenge(spule.Steglaenge, 32000);
    // If any one length has no exact position, the coil cannot be saved as a design at all.
    if (!schrittweite || !bahnbreite || !steglaenge) {
        return std::nullopt;
    }
    entwurf.Schrittweite = {Stufe::Klein, *schrittweite};
    entwurf.Bahnbreite = {Stufe::Klein, *bahnbreite};
    entwurf.Steglaenge = *steglaenge;
    entwurf.Windungen = static_cast<std::int32_t>(WirksameWindungen(spule.Windungen));
    entwurf.Rund = spule.Rund;
    entwurf.Linksdrehend = spule.Linksdrehend;
    entwurf.Loetseite = spule.Loetseite;
    entwurf.Millimeter = spule.Millimeter;
    return entwurf;
}

// ordered_json keeps insertion order, so fields appear in the order of the tables and of the lines
// below.
std::string EntwurfText(const Entwurf& entwurf) {
    GeordnetesJson spule = GeordnetesJson::object();
    for (const Laengenfeld& l : kLaengen) {
        const Entwurfsschritt& s = entwurf.*l.schritt;
        spule[l.name] = {{"stufe", nameVon(s.Stufe)}, {"position", s.Position}};
    }
    spule[kWindungen] = entwurf.Windungen;
    for (const Optionsfeld& o : kOptionen) {
        spule[o.name] = entwurf.*o.option;
    }
    const Lagenaufbau& a = entwurf.Aufbau;
    const bool mehrlagig = a.Lagen > 1;
    GeordnetesJson wurzel = GeordnetesJson::object();
    wurzel["format"] = kEntwurfsformat;
    // A multi-layer build selects the layered version and adds "lagen"; a one-layer design is
    // written without it.
    wurzel["version"] = mehrlagig ? kLagenEntwurfsversion : kEntwurfsversion;
    wurzel["spule"] = std::move(spule);
    if (mehrlagig) {
        GeordnetesJson dicken = GeordnetesJson::array();
        for (const float d : a.DielektrikumMm) {
            dicken.push_back(kurz(d));
        }
        GeordnetesJson lagen = GeordnetesJson::object();
        lagen["anzahl"] = a.Lagen;
        lagen["dielektrikum_mm"] = std::move(dicken);
        lagen["kupfer_aussen_um"] = a.AussenKupferUm;
        lagen["kupfer_innen_um"] = a.InnenKupferUm;
        // Any Schaltung other than Parallel is written as "reihe".
        lagen["verschaltung"] = a.Schaltung == Verschaltung::Parallel ? "parallel" : "reihe";
        lagen["via_bohrung_mm"] = kurz(a.BohrungMm);
        lagen["via_pad_mm"] = kurz(a.ViaPadMm);
        lagen["via_huelse_um"] = static_cast<int>(std::lround(a.HuelseUm));
        // "pad1" is written only when Pad1 appears in kPad1Enden.
        for (const auto& [name, ende] : kPad1Enden) {
            if (ende == a.Pad1) {
                lagen["pad1"] = name;
            }
        }
        wurzel["lagen"] = std::move(lagen);
    }
    // The board is left out when it equals a default Leiterplatte, which is what reading leaves
    // when "platte" is absent.
    if (const Leiterplatte& p = entwurf.Platte; p != Leiterplatte{}) {
        GeordnetesJson platte = GeordnetesJson::object();
        platte["dicke_mm"] = getippt(p.DickeMm);
        platte["eps_r"] = getippt(p.EpsR);
        platte["lack"] = p.Lack;
        platte["lack_eps_r"] = getippt(p.LackEpsR);
        platte["lack_dicke_um"] = getippt(p.LackDickeUm);
        wurzel["platte"] = std::move(platte);
    }
    return wurzel.dump(2) + "\n";
}

namespace {

// Keeps both the readable text from EntwurfsfehlerText and the structured reason.
Entwurfslesung abgelehnt(Entwurfsfehler fehler) {
    Entwurfslesung lesung;
    lesung.Fehler = EntwurfsfehlerText(fehler);
    lesung.Grund = std::move(fehler);
    return lesung;
}

Entwurfslesung abgelehnt(Entwurfsfehlerart art) {
    Entwurfsfehler fehler;
    fehler.Art = art;
    return abgelehnt(std::move(fehler));
}

// The system's text for the error number becomes the reason, and the number is kept beside it.
Entwurfslesung systemfehler(int fehlernummer) {
    Entwurfsfehler fehler;
    fehler.Fehlernummer = fehlernummer;
    fehler.Grund = std::strerror(fehlernummer);
    return abgelehnt(std::move(fehler));
}

}  // namespace

Entwurfslesung EntwurfLesen(std::string_view text) {
    // The size check comes before any parsing, so an oversized text is refused unread.
    if (text.size() > kEntwurfHoechstgroesse) {
        return abgelehnt(Entwurfsfehlerart::ZuGross);
    }
    // JSON text holds no NUL byte, and the JSON reader would take one for the end of the text.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        Entwurfsfehler fehler;
        fehler.Art = Entwurfsfehlerart::Nullzeichen;
        // Example: for "ab\ncd\0" the NUL is at 5 with one newline before it, giving Zeile 2 and
        // Spalte 5 + 1 - 3 = 3.
        fehler.Zeile = 1 + static_cast<std::size_t>(std::count(
                               text.begin(), text.begin() + static_cast<long>(nul), '\n'));
        const auto zeilenende = text.substr(0, nul).rfind('\n');
        fehler.Spalte = nul + 1 - (zeilenende == std::string_view::npos ? 0 : zeilenende + 1);
        return abgelehnt(std::move(fehler));
    }
    Baumleser leser(text);
    const bool gelesen = Json::sax_parse(text.begin(), text.end(), &leser);
    // Fehler is checked first: a duplicate or a parse error also makes sax_parse return false, and
    // its details would otherwise be lost.
    if (leser.Fehler) {
        return abgelehnt(*leser.Fehler);
    }
    if (!gelesen) {
        return abgelehnt(Entwurfsfehlerart::KeinJson);
    }
    try {
        // Only Lesefehler is caught here; any other exception from the checks leaves this
        // function.
        return {entwurfAus(leser.Wurzel), {}, {}};
    } catch (const Lesefehler& f) {
        return abgelehnt(f.fehler);
    }
}

Entwurfslesung EntwurfsdateiLesen(const std::string& datei) {
    // Opened without waiting, so that a pipe does not block until someone writes to it; then
    // whatever is not a regular file is refused before a byte of it is read.
    const int fd = ::open(datei.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return systemfehler(errno);
    }
    // Closes the descriptor on every return after a successful open.
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }
    } schliessen{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return systemfehler(errno);
    }
    // A directory is reported as the system error EISDIR rather than as KeineDatei.
    if (S_ISDIR(info.st_mode)) {
        return systemfehler(EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        return abgelehnt(Entwurfsfehlerart::KeineDatei);
    }
    if (info.st_size > static_cast<off_t>(kEntwurfHoechstgroesse)) {
        return abgelehnt(Entwurfsfehlerart::ZuGross);
    }
    // One byte more than allowed is enough to know the file is too large (it may have grown since
    // fstat, and some files say they are empty).
    std::string text(kEntwurfHoechstgroesse + 1, '\0');
    std::size_t gelesen = 0;
    while (gelesen < text.size()) {
        const ssize_t n = ::read(fd, text.data() + gelesen, text.size() - gelesen);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return systemfehler(errno);
        }
        if (n == 0) {
            break;
        }
        gelesen += static_cast<std::size_t>(n);
    }
    // If limit + 1 bytes were read, EntwurfLesen refuses the text as ZuGross.
    text.resize(gelesen);
    return EntwurfLesen(text);
}

Schreibergebnis EntwurfSchreiben(const std::string& datei, const Entwurf& entwurf) {
    // The complete text is built before DateiSicherErsetzen touches the file.
    return DateiSicherErsetzen(datei, EntwurfText(entwurf));
}

}  // namespace fw
