// Design files: a coil written and read back is the same coil with the same script, the file is
// the documented schema, and every malformed file is refused naming the field and the reason.
#include "export/Entwurfsdatei.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "export/EagleScript.h"
#include "support/TempOrdner.h"

namespace {

using fw::Entwurf;
using fw::Spulenparameter;
using fw::Stufe;
using fw::Wert;

// Starts from the default coil and sets each listed value through WertAusPosition with its step
// control and position, so every length lies on a step grid. It then overwrites the turns and the
// four flags.
Spulenparameter spule(std::initializer_list<std::pair<Wert, std::pair<Stufe, int>>> schritte,
                      int windungen, bool rund, bool links, bool loet, bool mm) {
    Spulenparameter s = fw::Standardspule();
    for (const auto& [wert, schritt] : schritte) {
        fw::WertAusPosition(s, wert, schritt.first, static_cast<std::int16_t>(schritt.second));
    }
    s.Windungen = windungen;
    s.Rund = rund;
    s.Linksdrehend = links;
    s.Loetseite = loet;
    s.Millimeter = mm;
    return s;
}

// Compares all nine stored parameters one by one, so a failure names the field that did not
// survive the round trip.
void gleicheSpule(const Spulenparameter& a, const Spulenparameter& b) {
    EXPECT_EQ(a.Startradius, b.Startradius);
    EXPECT_EQ(a.Schrittweite, b.Schrittweite);
    EXPECT_EQ(a.Bahnbreite, b.Bahnbreite);
    EXPECT_EQ(a.Steglaenge, b.Steglaenge);
    EXPECT_EQ(a.Windungen, b.Windungen);
    EXPECT_EQ(a.Rund, b.Rund);
    EXPECT_EQ(a.Linksdrehend, b.Linksdrehend);
    EXPECT_EQ(a.Loetseite, b.Loetseite);
    EXPECT_EQ(a.Millimeter, b.Millimeter);
}

// Each coil goes coil → design → text → design → coil. The design read back must equal the one
// written, the coil must equal the original and the generated script must be identical. The cases
// cover the very large step, all-minimum positions with no turns, and 100000 turns.
TEST(Entwurfsdatei, CoilsSurviveTheRoundTripWithTheirScript) {
    const std::vector<Spulenparameter> spulen = {
        fw::Standardspule(),
        // Start radius above 3200 mil: only the very large step makes it.
        spule({{Wert::Startradius, {Stufe::SehrGross, 32000}},
               {Wert::Schrittweite, {Stufe::Klein, 20000}},
               {Wert::Bahnbreite, {Stufe::Klein, 10000}},
               {Wert::Steglaenge, {Stufe::Klein, 32000}}},
              3, true, true, false, true),
        spule({{Wert::Startradius, {Stufe::Klein, 1}},
               {Wert::Schrittweite, {Stufe::Klein, 1}},
               {Wert::Bahnbreite, {Stufe::Klein, 1}}},
              0, false, true, true, false),
        spule({{Wert::Schrittweite, {Stufe::Klein, 4801}}, {Wert::Steglaenge, {Stufe::Klein, 7}}},
              100000, true, false, true, true),
    };
    for (const Spulenparameter& s : spulen) {
        const auto entwurf = fw::EntwurfAusSpule(s);
        // EntwurfAusSpule yields no design for lengths no step control can produce, so this check
        // guards the dereferences below.
        ASSERT_TRUE(entwurf);
        const fw::Entwurfslesung lesung = fw::EntwurfLesen(fw::EntwurfText(*entwurf));
        ASSERT_TRUE(lesung.Entwurf) << lesung.Fehler;
        EXPECT_EQ(*lesung.Entwurf, *entwurf);
        const Spulenparameter zurueck = fw::SpuleAusEntwurf(*lesung.Entwurf);
        gleicheSpule(zurueck, s);
        EXPECT_EQ(fw::ScriptText(zurueck), fw::ScriptText(s));
    }
}

// Pins the written schema of the default coil. Each length is written as a step name plus a
// position, with two-space indentation and a newline after the closing brace. A one-layer design
// is written as version 1 with no stack block.
TEST(Entwurfsdatei, TheDefaultCoilAsAFile) {
    const auto entwurf = fw::EntwurfAusSpule(fw::Standardspule());
    ASSERT_TRUE(entwurf);
    EXPECT_EQ(fw::EntwurfText(*entwurf), R"({
  "format": "flachwickel-entwurf",
  "version": 1,
  "spule": {
    "startradius": {
      "stufe": "klein",
      "position": 2000
    },
    "schrittweite": {
      "stufe": "klein",
      "position": 2000
    },
    "bahnbreite": {
      "stufe": "klein",
      "position": 500
    },
    "steglaenge": {
      "stufe": "klein",
      "position": 0
    },
    "windungen": 5,
    "rund": false,
    "linksdrehend": false,
    "loetseite": true,
    "millimeter": false
  }
}
)");
}

// Turns are clamped when a design is made: −4 becomes 0 and 2000000 becomes 100000, the same range
// the reader allows for spule.windungen.
TEST(Entwurfsdatei, TurnsCountAsTheCoilUsesThem) {
    Spulenparameter s = fw::Standardspule();
    s.Windungen = -4;
    EXPECT_EQ(fw::EntwurfAusSpule(s)->Windungen, 0);
    s.Windungen = 2000000;
    EXPECT_EQ(fw::EntwurfAusSpule(s)->Windungen, 100000);
}

// A length lying between two positions of every step control gets no design at all; the result is
// empty rather than a nearby position.
TEST(Entwurfsdatei, LengthsNoStepControlMakesHaveNoDesign) {
    Spulenparameter s = fw::Standardspule();
    s.Schrittweite = 1.0f;  // 1 tenth-mil lies between two steps of 0.2083333
    EXPECT_FALSE(fw::EntwurfAusSpule(s));
    s = fw::Standardspule();
    s.Startradius = 32005;  // above 3200 mil only whole mil
    EXPECT_FALSE(fw::EntwurfAusSpule(s));
    s = fw::Standardspule();
    s.Steglaenge = 0.5f;
    EXPECT_FALSE(fw::EntwurfAusSpule(s));
}

// A valid file with one part replaced.
std::string mit(const std::string& alt, const std::string& neu) {
    // Takes the default coil's design text and replaces the first occurrence of alt. The EXPECT
    // reports an alt that the text does not contain.
    std::string text = fw::EntwurfText(*fw::EntwurfAusSpule(fw::Standardspule()));
    const auto stelle = text.find(alt);
    EXPECT_NE(stelle, std::string::npos) << alt;
    return text.replace(stelle, alt.size(), neu);
}

// Every malformed text must yield no design and an error containing the expected fragment.
TEST(Entwurfsdatei, BadFilesNameTheFieldAndTheReason) {
    const std::string gut = fw::EntwurfText(*fw::EntwurfAusSpule(fw::Standardspule()));
    struct Fall {
        std::string text;
        std::string meldung;  // a part of the error
    };
    // The cases cover, in order: not JSON, the wrong top-level type, and the header fields. Then
    // the version rules (1 may not have lagen, 2 needs it, 3 is unknown), type mismatches, the
    // ranges of turns and positions, and step names a value does not have. 18446744073709551616 is
    // one more than the largest 64-bit unsigned integer and is reported as a decimal number.
    // 18446744073709551615 still reads as whole and is reported as out of range.
    const Fall faelle[] = {
        {"", "not JSON (or cut short)"},
        {gut.substr(0, gut.size() / 2), "unexpected end of input"},
        {"Startradius = 200", "not JSON"},
        {"[1, 2]", "expected a JSON object, found array"},
        {mit("flachwickel-entwurf", "kicad"), "field 'format': not a Flachwickel design"},
        {mit("  \"version\": 1,\n", ""), "field 'version': missing"},
        {mit("\"version\": 1", "\"version\": 3"),
         "field 'version': version 3 is not known; this program reads versions 1 and 2"},
        {mit("\"version\": 1", "\"version\": 2"), "field 'lagen': missing"},
        {mit("\"version\": 1", "\"version\": \"1\""),
         "field 'version': expected a whole number, found string"},
        {mit("\"version\": 1,", "\"version\": 1, \"lagen\": [],"), "field 'lagen': unknown field"},
        {R"({"format": "flachwickel-entwurf", "version": 1, "spule": 5})",
         "field 'spule': expected an object, found number"},
        {mit("\"windungen\": 5,", ""), "field 'spule.windungen': missing"},
        {mit("\"windungen\": 5", "\"windungen\": \"5\""),
         "field 'spule.windungen': expected a whole number, found string"},
        {mit("\"windungen\": 5", "\"windungen\": 5.5"),
         "field 'spule.windungen': expected a whole number, found a decimal number"},
        {mit("\"windungen\": 5", "\"windungen\": -1"),
         "field 'spule.windungen': -1 is out of range; allowed 0 to 100000"},
        {mit("\"windungen\": 5", "\"windungen\": 100001"), "100001 is out of range"},
        {mit("\"windungen\": 5", "\"windungen\": 18446744073709551616"),
         "field 'spule.windungen': expected a whole number, found a decimal number"},
        {mit("\"windungen\": 5", "\"windungen\": 18446744073709551615"),
         "field 'spule.windungen': 18446744073709551615 is out of range"},
        {mit("\"position\": 2000", "\"position\": 0"),
         "field 'spule.startradius.position': 0 is out of range; allowed 1 to 32000"},
        {mit("\"position\": 2000", "\"position\": 32001"), "32001 is out of range"},
        {mit("\"position\": 500", "\"position\": 10001"),
         "field 'spule.bahnbreite.position': 10001 is out of range; allowed 1 to 10000"},
        {mit("\"position\": 0", "\"position\": -1"),
         "field 'spule.steglaenge.position': -1 is out of range; allowed 0 to 32000"},
        {mit("\"position\": 2000\n    },\n    \"schrittweite\": {\n      \"stufe\": \"klein\"",
             "\"position\": 2000\n    },\n    \"schrittweite\": {\n      \"stufe\": "
             "\"sehr_gross\""),
         "field 'spule.schrittweite.stufe': 'sehr_gross' is not a step control of this value; "
         "allowed klein, gross"},
        {mit("\"stufe\": \"klein\"", "\"stufe\": \"riesig\""),
         "field 'spule.startradius.stufe': 'riesig' is not a step control"},
        {mit("\"stufe\": \"klein\"", "\"stufe\": 1"),
         "field 'spule.startradius.stufe': expected a step control name, found number"},
        {mit("\"stufe\": \"klein\",", "\"stufe\": \"klein\", \"datei\": \"/etc/passwd\","),
         "field 'spule.startradius.datei': unknown field"},
        {mit("\"rund\": false", "\"rund\": 0"),
         "field 'spule.rund': expected true or false, found number"},
        {mit("\"millimeter\": false", "\"millimeter\": null"),
         "field 'spule.millimeter': expected true or false, found null"},
    };
    for (const Fall& fall : faelle) {
        const fw::Entwurfslesung lesung = fw::EntwurfLesen(fall.text);
        EXPECT_FALSE(lesung.Entwurf) << fall.text;
        EXPECT_NE(lesung.Fehler.find(fall.meldung), std::string::npos)
            << "error: " << lesung.Fehler << "\nexpected: " << fall.meldung;
        // The text of the JSON library's exception must never reach the message.
        EXPECT_EQ(lesung.Fehler.find("json.exception"), std::string::npos) << lesung.Fehler;
    }
}

// The design of the default coil on `aufbau`.
Entwurf aufStapel(const fw::Lagenaufbau& aufbau) {
    // Takes the default coil's design and swaps in a stack, so only the stack differs between
    // cases.
    Entwurf e = *fw::EntwurfAusSpule(fw::Standardspule());
    e.Aufbau = aufbau;
    return e;
}

fw::Lagenaufbau vorlage(const char* name) {
    // The name must be a known template, since the lookup result is dereferenced directly.
    return fw::AufbauAusVorlage(*fw::AufbauvorlageNamens(name));
}

// Each stack must read back equal. The one-layer default is written as version 1 and every
// multi-layer stack as version 2.
TEST(Entwurfsdatei, StacksSurviveTheRoundTrip) {
    fw::Lagenaufbau parallel = fw::GleichmaessigerAufbau(4, 0, 70, 18);
    // Three different gaps for four layers, so the order of the list is checked too.
    parallel.DielektrikumMm = {0.1f, 0.33f, 1.2f};
    parallel.Schaltung = fw::Verschaltung::Parallel;
    parallel.BohrungMm = 0.25f;
    parallel.ViaPadMm = 0.45f;
    parallel.HuelseUm = 18;
    const struct {
        const char* name;
        fw::Lagenaufbau aufbau;
        int version;
    } faelle[] = {
        {"one layer", fw::Lagenaufbau{}, 1},
        {"2x1.6", vorlage("2x1.6"), 2},
        {"4x1.6", vorlage("4x1.6"), 2},
        {"4 parallel, own gaps and vias", parallel, 2},
        {"16 on 0.1 mm", fw::GleichmaessigerAufbau(16, 0.1f, 105, 35), 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Entwurf entwurf = aufStapel(f.aufbau);
        const std::string text = fw::EntwurfText(entwurf);
        // The version line is found by its exact text, trailing comma included.
        EXPECT_NE(text.find("\"version\": " + std::to_string(f.version) + ","), std::string::npos);
        const fw::Entwurfslesung lesung = fw::EntwurfLesen(text);
        ASSERT_TRUE(lesung.Entwurf) << lesung.Fehler;
        EXPECT_EQ(*lesung.Entwurf, entwurf);
        EXPECT_EQ(lesung.Entwurf->Aufbau, f.aufbau);
    }
}

// Each board is written with a one-layer and with a four-layer stack, that is in a version 1 and a
// version 2 file. It must read back as the same floats.
TEST(Entwurfsdatei, BoardsSurviveTheRoundTripOnEitherVersion) {
    using P = fw::Leiterplatte;
    const P faelle[] = {
        {.DickeMm = 0.8f},
        {.EpsR = 3.48f, .Lack = false},
        // The bounds the command line takes, each read back as the float it keeps.
        {.DickeMm = fw::kPlatteMindestMm, .EpsR = 1, .LackEpsR = 20, .LackDickeUm = 1},
        {.DickeMm = 10, .EpsR = 20, .LackEpsR = 1, .LackDickeUm = 1000},
        {.LackEpsR = 3.9f, .LackDickeUm = 12.5f},
    };
    for (const P& platte : faelle) {
        for (const fw::Lagenaufbau& aufbau : {fw::Lagenaufbau{}, vorlage("4x1.6")}) {
            Entwurf entwurf = aufStapel(aufbau);
            entwurf.Platte = platte;
            const std::string text = fw::EntwurfText(entwurf);
            SCOPED_TRACE(text);
            const fw::Entwurfslesung lesung = fw::EntwurfLesen(text);
            ASSERT_TRUE(lesung.Entwurf) << lesung.Fehler;
            EXPECT_EQ(lesung.Entwurf->Platte, platte);
            EXPECT_EQ(*lesung.Entwurf, entwurf);
        }
    }
    // Each value as the decimal typed, after the coil.
    Entwurf duenn = aufStapel(fw::Lagenaufbau{});
    duenn.Platte = {.DickeMm = 0.8f, .EpsR = 4.2f, .Lack = false};
    const std::string text = fw::EntwurfText(duenn);
    // 0.8f and 4.2f are written as 0.8 and 4.2, not as the longer decimal a float widened to
    // double would print. The fields left unset appear with 3.5 and 20.
    EXPECT_EQ(text.substr(text.find("  \"platte\"")), R"(  "platte": {
    "dicke_mm": 0.8,
    "eps_r": 4.2,
    "lack": false,
    "lack_eps_r": 3.5,
    "lack_dicke_um": 20
  }
}
)");
}

TEST(Entwurfsdatei, OneLayerIsTheVersionOneFileToTheByte) {
    // Whatever the one layer's copper and vias: a version 1 file has no place for them, and it
    // reads back as one layer.
    fw::Lagenaufbau eine = fw::AufbauFuerLagen(1, 70);
    eine.BohrungMm = 0.4f;
    eine.ViaPadMm = 0.8f;
    const std::string v1 = fw::EntwurfText(*fw::EntwurfAusSpule(fw::Standardspule()));
    // A one-layer stack with its own drill and pad writes the same bytes as the design with the
    // default stack.
    EXPECT_EQ(fw::EntwurfText(aufStapel(eine)), v1);
    // Reading that text gives the default stack, so the one layer's copper and via values do not
    // come back.
    EXPECT_EQ(fw::EntwurfLesen(v1).Entwurf->Aufbau, fw::Lagenaufbau{});
}

TEST(Entwurfsdatei, TheFourLayerStackAsAFile) {
    const std::string text = fw::EntwurfText(aufStapel(vorlage("4x1.6")));
    // The coil as in version 1, then the stack, every thickness as short as it was typed.
    EXPECT_EQ(text.substr(text.find("  \"lagen\"")), R"(  "lagen": {
    "anzahl": 4,
    "dielektrikum_mm": [
      0.21,
      1.065,
      0.21
    ],
    "kupfer_aussen_um": 35,
    "kupfer_innen_um": 18,
    "verschaltung": "reihe",
    "via_bohrung_mm": 0.3,
    "via_pad_mm": 0.6,
    "via_huelse_um": 25,
    "pad1": "automatisch"
  }
}
)");
    // A file from before the field was pad 1 at the inner end, whatever the count.
    std::string alt = text;
    // Removes the comma together with the pad1 line so the rest stays valid JSON.
    alt.replace(alt.find(",\n    \"pad1\""), std::string(",\n    \"pad1\": \"automatisch\"").size(),
                "");
    ASSERT_EQ(alt.find("pad1"), std::string::npos);
    // A missing pad1 reads as Innen, not as the automatisch that was written.
    EXPECT_EQ(fw::EntwurfLesen(alt).Entwurf->Aufbau.Pad1, fw::Pad1Ende::Innen);
}

// Each case replaces one fragment of the valid four-layer text. It expects the error to name the
// field path, with list indices in brackets, and where it applies the allowed range.
TEST(Entwurfsdatei, BadStacksNameTheFieldAndTheRange) {
    const std::string gut = fw::EntwurfText(aufStapel(vorlage("4x1.6")));
    // Replaces the first occurrence of alt in a copy of gut and reports an alt that is not found.
    const auto ersetzt = [&gut](const std::string& alt, const std::string& neu) {
        std::string text = gut;
        const auto stelle = text.find(alt);
        EXPECT_NE(stelle, std::string::npos) << alt;
        return text.replace(stelle, alt.size(), neu);
    };
    const struct {
        std::string text;
        std::string meldung;
    } faelle[] = {
        {ersetzt("\"version\": 2", "\"version\": 1"), "field 'lagen': unknown field"},
        {gut.substr(0, gut.find("\"lagen\"")) + "\"lagen\": 4\n}\n",
         "field 'lagen': expected an object, found number"},
        {ersetzt("\"anzahl\": 4,", ""), "field 'lagen.anzahl': missing"},
        {ersetzt("\"anzahl\": 4,", "\"anzahl\": 4, \"frequenz\": 1,"),
         "field 'lagen.frequenz': unknown field"},
        {ersetzt("\"anzahl\": 4", "\"anzahl\": 17"),
         "field 'lagen.anzahl': 17 is out of range; allowed 1 to 16"},
        {ersetzt("\"anzahl\": 4", "\"anzahl\": 3"),
         "field 'lagen.dielektrikum_mm': 3 thicknesses; 3 layers need 2"},
        {ersetzt("[\n      0.21,\n      1.065,\n      0.21\n    ]", "1"),
         "field 'lagen.dielektrikum_mm': expected a list of 3 thicknesses in mm, found number"},
        {ersetzt("1.065", "0"),
         "field 'lagen.dielektrikum_mm[1]': 0 is out of range; allowed above 0 up to 10.0"},
        {ersetzt("1.065", "10.5"), "field 'lagen.dielektrikum_mm[1]': 10.5 is out of range"},
        {ersetzt("1.065", "\"1.065\""),
         "field 'lagen.dielektrikum_mm[1]': expected a number of mm, found string"},
        {ersetzt("\"kupfer_aussen_um\": 35", "\"kupfer_aussen_um\": 0"),
         "field 'lagen.kupfer_aussen_um': 0 is out of range; allowed 1 to 1000"},
        {ersetzt("\"kupfer_innen_um\": 18", "\"kupfer_innen_um\": 17.5"),
         "field 'lagen.kupfer_innen_um': expected a whole number, found a decimal number"},
        {ersetzt("\"reihe\"", "\"seriell\""),
         "field 'lagen.verschaltung': 'seriell' is no connection; allowed reihe, parallel"},
        {ersetzt("\"reihe\"", "true"),
         "field 'lagen.verschaltung': expected a name, found boolean"},
        {ersetzt("\"via_bohrung_mm\": 0.3", "\"via_bohrung_mm\": -0.3"),
         "field 'lagen.via_bohrung_mm': -0.3 is out of range; allowed above 0 up to 13.1"},
        {ersetzt("\"via_pad_mm\": 0.6", "\"via_pad_mm\": 0.3"),
         "field 'lagen.via_pad_mm': 0.3 is not larger than the drill 0.3"},
        {ersetzt("\"via_huelse_um\": 25", "\"via_huelse_um\": 101"),
         "field 'lagen.via_huelse_um': 101 is out of range; allowed 1 to 100"},
    };
    for (const auto& fall : faelle) {
        const fw::Entwurfslesung lesung = fw::EntwurfLesen(fall.text);
        EXPECT_FALSE(lesung.Entwurf) << fall.text;
        EXPECT_NE(lesung.Fehler.find(fall.meldung), std::string::npos)
            << "error: " << lesung.Fehler << "\nexpected: " << fall.meldung;
    }
}

// The start radius may be set on the very large step. Position 5000 gives Startradius 50000, ten
// units per position. On the small step, at one unit per position, the same value would need
// 50000, above its bound of 32000.
TEST(Entwurfsdatei, EveryStepControlOfAValueMayHaveSetIt) {
    const auto lesung =
        fw::EntwurfLesen(mit("\"stufe\": \"klein\",\n      \"position\": 2000",
                             "\"stufe\": \"sehr_gross\",\n      \"position\": 5000"));
    ASSERT_TRUE(lesung.Entwurf) << lesung.Fehler;
    EXPECT_EQ(lesung.Entwurf->Startradius, (fw::Entwurfsschritt{Stufe::SehrGross, 5000}));
    EXPECT_EQ(fw::SpuleAusEntwurf(*lesung.Entwurf).Startradius, 50000);
}

using EntwurfsdateiAufPlatte = fw::test::TempOrdner;

// The design goes to disk and comes back unchanged. Writing into a missing directory reports
// ENOENT in Fehlernummer.
TEST_F(EntwurfsdateiAufPlatte, WrittenAndReadBack) {
    const std::string datei = ordner + "/Spule.flachwickel";
    const Entwurf entwurf = *fw::EntwurfAusSpule(fw::Standardspule());
    ASSERT_TRUE(fw::EntwurfSchreiben(datei, entwurf));
    const auto lesung = fw::EntwurfsdateiLesen(datei);
    ASSERT_TRUE(lesung.Entwurf) << lesung.Fehler;
    EXPECT_EQ(*lesung.Entwurf, entwurf);

    const auto fehlt = fw::EntwurfSchreiben(ordner + "/fehlt/Spule.flachwickel", entwurf);
    EXPECT_EQ(fehlt.Fehlernummer, ENOENT);
}

TEST_F(EntwurfsdateiAufPlatte, FilesOverOneMebibyteAreRefusedUnparsed) {
    // Valid JSON either way: blanks after the object are allowed.
    const std::string gut = fw::EntwurfText(*fw::EntwurfAusSpule(fw::Standardspule()));
    const std::string grenze = ordner + "/grenze.flachwickel";
    // Pads with blanks to exactly kEntwurfHoechstgroesse bytes, which is still read; the next file
    // is one byte longer.
    schreiben(grenze, gut + std::string(fw::kEntwurfHoechstgroesse - gut.size(), ' '));
    EXPECT_TRUE(fw::EntwurfsdateiLesen(grenze).Entwurf);

    const std::string gross = ordner + "/gross.flachwickel";
    schreiben(gross, gut + std::string(fw::kEntwurfHoechstgroesse - gut.size() + 1, ' '));
    const auto lesung = fw::EntwurfsdateiLesen(gross);
    EXPECT_FALSE(lesung.Entwurf);
    // The refusal comes from the size alone and carries a fixed message, not a parse error.
    EXPECT_EQ(lesung.Fehler, "larger than 1024 KiB; not a Flachwickel design");
}

TEST_F(EntwurfsdateiAufPlatte, UnreadableFilesGiveTheSystemsReason) {
    // A missing file and a directory each report the system's own text for their errno.
    EXPECT_EQ(fw::EntwurfsdateiLesen(ordner + "/fehlt.flachwickel").Fehler, std::strerror(ENOENT));
    EXPECT_EQ(fw::EntwurfsdateiLesen(ordner).Fehler, std::strerror(EISDIR));
}

}  // namespace
