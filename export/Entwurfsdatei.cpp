#include "export/Entwurfsdatei.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "export/AtomicFile.h"
#include "model/Schrittbereich.h"
#include "model/Windungszahl.h"
#include "model/Zahlentext.h"

namespace fw {

namespace {

using Json = nlohmann::json;
// Written in the order of the window's rows, not sorted by name.
using GeordnetesJson = nlohmann::ordered_json;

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
constexpr Stufenname kStufen[] = {
    {"klein", Stufe::Klein},
    {"gross", Stufe::Gross},
    {"sehr_gross", Stufe::SehrGross},
};

const char* nameVon(Stufe stufe) {
    for (const Stufenname& s : kStufen) {
        if (s.stufe == stufe) {
            return s.name;
        }
    }
    return "klein";
}

// A reading error: the field's path and what is wrong with it.
struct Lesefehler {
    std::string text;
};

[[noreturn]] void fehler(const std::string& feld, const std::string& was) {
    throw Lesefehler{"field '" + feld + "': " + was};
}

std::string gefunden(const Json& j) {
    return std::string("found ") + (j.is_number_float() ? "a decimal number" : j.type_name());
}

const Json& objekt(const Json& j, const std::string& feld) {
    if (!j.is_object()) {
        fehler(feld, "expected an object, " + gefunden(j));
    }
    return j;
}

// Every field of `j` must be one of `bekannt`, and each of them must be there.
void felderPruefen(const Json& j, const std::string& pfad,
                   std::initializer_list<const char*> bekannt) {
    for (const auto& [schluessel, wert] : j.items()) {
        bool gefunden = false;
        for (const char* name : bekannt) {
            gefunden = gefunden || schluessel == name;
        }
        if (!gefunden) {
            fehler(pfad + schluessel, "unknown field");
        }
    }
    for (const char* name : bekannt) {
        if (!j.contains(name)) {
            fehler(pfad + name, "missing");
        }
    }
}

std::int64_t ganzeZahl(const Json& j, const std::string& feld, std::int64_t von, std::int64_t bis) {
    const std::string bereich = "allowed " + ganzzahl(von) + " to " + ganzzahl(bis);
    if (!j.is_number_integer()) {
        fehler(feld, "expected a whole number, " + gefunden(j) + "; " + bereich);
    }
    const bool zuGross = j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(bis);
    const std::int64_t zahl = zuGross ? bis : j.get<std::int64_t>();
    if (zuGross || zahl < von || zahl > bis) {
        fehler(feld, (zuGross ? j.dump() : ganzzahl(zahl)) + " is out of range; " + bereich);
    }
    return zahl;
}

bool wahrheitswert(const Json& j, const std::string& feld) {
    if (!j.is_boolean()) {
        fehler(feld, "expected true or false, " + gefunden(j));
    }
    return j.get<bool>();
}

Entwurfsschritt schritt(const Json& j, const std::string& feld, Wert wert) {
    objekt(j, feld);
    felderPruefen(j, feld + ".", {"stufe", "position"});
    const Json& stufe = j.at("stufe");
    std::string erlaubt;
    std::optional<Stufe> gewaehlt;
    for (const Stufenname& s : kStufen) {
        if (!SchrittbereichVon(wert, s.stufe)) {
            continue;
        }
        erlaubt += (erlaubt.empty() ? "" : ", ") + std::string(s.name);
        if (stufe.is_string() && stufe.get<std::string>() == s.name) {
            gewaehlt = s.stufe;
        }
    }
    if (!stufe.is_string()) {
        fehler(feld + ".stufe",
               "expected a step control name, " + gefunden(stufe) + "; allowed " + erlaubt);
    }
    if (!gewaehlt) {
        fehler(feld + ".stufe", "'" + stufe.get<std::string>() +
                                    "' is not a step control of this value; allowed " + erlaubt);
    }
    const Schrittbereich bereich = *SchrittbereichVon(wert, *gewaehlt);
    return {*gewaehlt, static_cast<std::int16_t>(ganzeZahl(j.at("position"), feld + ".position",
                                                           bereich.Min, bereich.Max))};
}

// A length in mm above 0 up to `bis`, as a float the way the model keeps it.
float millimeter(const Json& j, const std::string& feld, double bis) {
    const std::string bereich = "allowed above 0 up to " + Festkomma(bis, 1, 1);
    if (!j.is_number()) {
        fehler(feld, "expected a number of mm, " + gefunden(j) + "; " + bereich);
    }
    const double mm = j.get<double>();
    if (!(mm > 0) || mm > bis) {
        fehler(feld, j.dump() + " is out of range; " + bereich);
    }
    return static_cast<float>(mm);
}

// Dielectric up to a board's worth (10 mm), vias up to EAGLE's largest (13.1 mm), copper and
// via plating in whole µm: the ranges the command line takes.
constexpr double kDielektrikumHoechstMm = 10;
constexpr double kViaHoechstMm = 13.1;
constexpr int kKupferHoechstUm = 1000;
constexpr int kHuelseHoechstUm = 100;

struct Schaltungsname {
    const char* name;
    Verschaltung schaltung;
};
constexpr Schaltungsname kSchaltungen[] = {
    {"reihe", Verschaltung::Reihe},
    {"parallel", Verschaltung::Parallel},
};

Lagenaufbau aufbauAus(const Json& j) {
    objekt(j, "lagen");
    felderPruefen(j, "lagen.",
                  {"anzahl", "dielektrikum_mm", "kupfer_aussen_um", "kupfer_innen_um",
                   "verschaltung", "via_bohrung_mm", "via_pad_mm", "via_huelse_um"});
    Lagenaufbau a;
    a.Lagen = static_cast<int>(ganzeZahl(j.at("anzahl"), "lagen.anzahl", 1, kLagenHoechstzahl));
    const Json& dicken = j.at("dielektrikum_mm");
    const std::string luecken = ganzzahl(a.Lagen - 1);
    if (!dicken.is_array()) {
        fehler("lagen.dielektrikum_mm",
               "expected a list of " + luecken + " thicknesses in mm, " + gefunden(dicken));
    }
    if (dicken.size() != static_cast<std::size_t>(a.Lagen - 1)) {
        fehler("lagen.dielektrikum_mm", ganzzahl(static_cast<std::int64_t>(dicken.size())) +
                                            " thicknesses; " + ganzzahl(a.Lagen) + " layers need " +
                                            luecken);
    }
    for (std::size_t i = 0; i < dicken.size(); ++i) {
        a.DielektrikumMm.push_back(millimeter(
            dicken[i], "lagen.dielektrikum_mm[" + ganzzahl(static_cast<std::int64_t>(i)) + "]",
            kDielektrikumHoechstMm));
    }
    a.AussenKupferUm = static_cast<int>(
        ganzeZahl(j.at("kupfer_aussen_um"), "lagen.kupfer_aussen_um", 1, kKupferHoechstUm));
    a.InnenKupferUm = static_cast<int>(
        ganzeZahl(j.at("kupfer_innen_um"), "lagen.kupfer_innen_um", 1, kKupferHoechstUm));
    const Json& schaltung = j.at("verschaltung");
    bool erkannt = false;
    for (const Schaltungsname& s : kSchaltungen) {
        if (schaltung.is_string() && schaltung.get<std::string>() == s.name) {
            a.Schaltung = s.schaltung;
            erkannt = true;
        }
    }
    if (!erkannt) {
        fehler("lagen.verschaltung",
               (schaltung.is_string() ? "'" + schaltung.get<std::string>() + "' is no connection"
                                      : "expected a name, " + gefunden(schaltung)) +
                   "; allowed reihe, parallel");
    }
    a.BohrungMm = millimeter(j.at("via_bohrung_mm"), "lagen.via_bohrung_mm", kViaHoechstMm);
    a.ViaPadMm = millimeter(j.at("via_pad_mm"), "lagen.via_pad_mm", kViaHoechstMm);
    if (!(a.ViaPadMm > a.BohrungMm)) {
        fehler("lagen.via_pad_mm", j.at("via_pad_mm").dump() + " is not larger than the drill " +
                                       j.at("via_bohrung_mm").dump() +
                                       "; allowed above the drill up to " +
                                       Festkomma(kViaHoechstMm, 1, 1));
    }
    a.HuelseUm = static_cast<float>(
        ganzeZahl(j.at("via_huelse_um"), "lagen.via_huelse_um", 1, kHuelseHoechstUm));
    return a;
}

// The shortest decimal that reads back as the float, so that 0.21 is written as 0.21.
double kurz(float wert) {
    char text[32];
    const auto ende = std::to_chars(text, text + sizeof text, wert).ptr;
    double zahl = 0;
    std::from_chars(text, ende, zahl);
    return zahl;
}

Entwurf entwurfAus(const Json& wurzel) {
    if (!wurzel.is_object()) {
        throw Lesefehler{"not a Flachwickel design: expected a JSON object, " + gefunden(wurzel)};
    }
    // The format and version first: a file of another kind or version is named as such.
    if (!wurzel.contains("format") || !wurzel.at("format").is_string() ||
        wurzel.at("format").get<std::string>() != kEntwurfsformat) {
        fehler("format",
               std::string("not a Flachwickel design (expected \"") + kEntwurfsformat + "\")");
    }
    if (!wurzel.contains("version")) {
        fehler("version", "missing");
    }
    const Json& version = wurzel.at("version");
    if (!version.is_number_integer()) {
        fehler("version", "expected a whole number, " + gefunden(version));
    }
    const bool eins = version.is_number_integer() && version.dump() == "1";
    const bool zwei = version.is_number_integer() && version.dump() == "2";
    if (!eins && !zwei) {
        fehler("version", "version " + version.dump() + " is not known; this program reads " +
                              "versions " + ganzzahl(kEntwurfsversion) + " and " +
                              ganzzahl(kLagenEntwurfsversion));
    }
    if (eins) {
        felderPruefen(wurzel, "", {"format", "version", "spule"});
    } else {
        felderPruefen(wurzel, "", {"format", "version", "spule", "lagen"});
    }

    const Json& spule = objekt(wurzel.at("spule"), "spule");
    felderPruefen(spule, "spule.",
                  {"startradius", "schrittweite", "bahnbreite", "steglaenge", kWindungen, "rund",
                   "linksdrehend", "loetseite", "millimeter"});
    Entwurf entwurf;
    for (const Laengenfeld& l : kLaengen) {
        entwurf.*l.schritt = schritt(spule.at(l.name), std::string("spule.") + l.name, l.wert);
    }
    entwurf.Windungen = static_cast<std::int32_t>(ganzeZahl(
        spule.at(kWindungen), std::string("spule.") + kWindungen, 0, kWindungenHoechstzahl));
    for (const Optionsfeld& o : kOptionen) {
        entwurf.*o.option = wahrheitswert(spule.at(o.name), std::string("spule.") + o.name);
    }
    if (zwei) {
        entwurf.Aufbau = aufbauAus(wurzel.at("lagen"));
    }
    return entwurf;
}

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

std::optional<Entwurfsschritt> ganzeLaenge(float wert, int bis) {
    if (wert < 0 || wert > static_cast<float>(bis) || wert != std::floor(wert)) {
        return std::nullopt;
    }
    return Entwurfsschritt{Stufe::Klein, static_cast<std::int16_t>(wert)};
}

}  // namespace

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
        lagen["verschaltung"] = a.Schaltung == Verschaltung::Parallel ? "parallel" : "reihe";
        lagen["via_bohrung_mm"] = kurz(a.BohrungMm);
        lagen["via_pad_mm"] = kurz(a.ViaPadMm);
        lagen["via_huelse_um"] = static_cast<int>(std::lround(a.HuelseUm));
        wurzel["lagen"] = std::move(lagen);
    }
    return wurzel.dump(2) + "\n";
}

Entwurfslesung EntwurfLesen(std::string_view text) {
    if (text.size() > kEntwurfHoechstgroesse) {
        return {std::nullopt, "larger than " + ganzzahl(kEntwurfHoechstgroesse / 1024) +
                                  " KiB; not a Flachwickel design"};
    }
    Json wurzel;
    try {
        wurzel = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 1: …": the reader's own
        // words without its prefix.
        std::string grund = e.what();
        if (const auto ende = grund.find("] "); ende != std::string::npos) {
            grund.erase(0, ende + 2);
        }
        return {std::nullopt, "not JSON (or cut short): " + grund};
    }
    try {
        return {entwurfAus(wurzel), {}};
    } catch (const Lesefehler& f) {
        return {std::nullopt, f.text};
    }
}

Entwurfslesung EntwurfsdateiLesen(const std::string& datei) {
    struct stat info {};
    if (stat(datei.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return {std::nullopt, std::strerror(EISDIR)};
    }
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) {
        const int fehlernummer = errno;
        return {std::nullopt, std::strerror(fehlernummer != 0 ? fehlernummer : EIO)};
    }
    // One byte more than allowed is enough to know the file is too large.
    std::string text(kEntwurfHoechstgroesse + 1, '\0');
    ein.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (ein.bad()) {
        return {std::nullopt, std::strerror(EIO)};
    }
    text.resize(static_cast<std::size_t>(ein.gcount()));
    return EntwurfLesen(text);
}

Schreibergebnis EntwurfSchreiben(const std::string& datei, const Entwurf& entwurf) {
    return DateiSicherErsetzen(datei, EntwurfText(entwurf));
}

}  // namespace fw
