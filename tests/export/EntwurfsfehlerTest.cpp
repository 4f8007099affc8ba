// Hostile and broken design files: each is refused with its kind, the field it concerns and a
// message of one short line, whatever the file puts into it; and what is not a regular file is
// refused without waiting for it or reading it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "export/Entwurfsdatei.h"
#include "support/Fifowaechter.h"
#include "support/TempOrdner.h"

namespace {

using Art = fw::Entwurfsfehlerart;

// The default coil on four layers, as the reader takes it, with `alt` replaced by `neu`.
std::string mit(const std::string& alt, const std::string& neu) {
    // Writes the default coil on the 4x1.6 template, which gives a version 2 text with a stack,
    // and replaces the first occurrence of alt. If alt is not found, the EXPECT fails and the text
    // is returned unchanged.
    fw::Entwurf entwurf = *fw::EntwurfAusSpule(fw::Standardspule());
    entwurf.Aufbau = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("4x1.6"));
    std::string text = fw::EntwurfText(entwurf);
    const auto stelle = text.find(alt);
    EXPECT_NE(stelle, std::string::npos) << alt;
    return stelle == std::string::npos ? text : text.replace(stelle, alt.size(), neu);
}

// The same with a thin board and a thick mask.
std::string mitPlatte(const std::string& alt, const std::string& neu) {
    // Same, but with a board block in the file, so its fields can be replaced.
    fw::Entwurf entwurf = *fw::EntwurfAusSpule(fw::Standardspule());
    entwurf.Platte = {
        .DickeMm = 0.8f, .EpsR = 4.2f, .Lack = true, .LackEpsR = 3.5f, .LackDickeUm = 50};
    std::string text = fw::EntwurfText(entwurf);
    const auto stelle = text.find(alt);
    EXPECT_NE(stelle, std::string::npos) << alt;
    return stelle == std::string::npos ? text : text.replace(stelle, alt.size(), neu);
}

// Each broken text must give no design, the expected kind and field path, and exactly the expected
// message. That message must equal what EntwurfsfehlerText builds from Grund alone.
TEST(Entwurfsfehler, EveryBadFileIsRefusedWithItsKindAndField) {
    // The empty string is found at position 0 and replaced by nothing, so gut is the file exactly
    // as written.
    const std::string gut = mit("", "");
    const std::string lang((1 << 20) - 2000, 'x');  // the file stays below the limit
    // Cases include numbers beyond a double, also at top level and a thousand lists deep where the
    // path is cut with an ellipsis. 1e-300 and 7e-46 round to 0 as floats, and 0.30000000001
    // becomes the same float as 0.3. Then come board ranges, duplicate fields, NUL bytes, and
    // names carrying control or bidi characters or a megabyte of text, which appear escaped and
    // cut.
    const struct {
        const char* name;
        std::string text;
        Art art;
        std::string feld;
        std::string meldung;  // the whole English text
    } faelle[] = {
        // Numbers beyond a double, in whichever field.
        {"format 1e309", mit("\"flachwickel-entwurf\"", "1e309"), Art::ZahlZuGross, "format",
         "field 'format': the number 1e309 is too large"},
        {"turns", mit("\"windungen\": 5", "\"windungen\": 1e400"), Art::ZahlZuGross,
         "spule.windungen", "field 'spule.windungen': the number 1e400 is too large"},
        {"in a list", mit("1.065", "-2e308"), Art::ZahlZuGross, "lagen.dielektrikum_mm[1]",
         "field 'lagen.dielektrikum_mm[1]': the number -2e308 is too large"},
        {"nested lists", R"({"a": [[1], [2, 1e999]]})", Art::ZahlZuGross, "a[1][1]",
         "field 'a[1][1]': the number 1e999 is too large"},
        {"the whole text", "1e309", Art::ZahlZuGross, "",
         "not JSON: the number 1e309 is too large"},
        {"lists nested a thousand deep", std::string(1000, '[') + "1e309", Art::ZahlZuGross,
         "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]…",
         "field '[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]…': the number "
         "1e309 is too large"},
        // Lengths above 0 that a float keeps as 0.
        {"drill", mit("\"via_bohrung_mm\": 0.3", "\"via_bohrung_mm\": 1e-300"), Art::ZuKlein,
         "lagen.via_bohrung_mm",
         "field 'lagen.via_bohrung_mm': 1e-300 is too small: it would be kept as 0; allowed above "
         "0 up to 13.1"},
        {"dielectric", mit("1.065", "1e-300"), Art::ZuKlein, "lagen.dielektrikum_mm[1]",
         "field 'lagen.dielektrikum_mm[1]': 1e-300 is too small: it would be kept as 0; allowed "
         "above 0 up to 10.0"},
        {"pad, below a float's least", mit("\"via_pad_mm\": 0.6", "\"via_pad_mm\": 7e-46"),
         Art::ZuKlein, "lagen.via_pad_mm",
         "field 'lagen.via_pad_mm': 7e-46 is too small: it would be kept as 0; allowed above 0 "
         "up to 13.1"},
        // The pad compared as kept: a hair above the drill in the file is the same float.
        {"pad a hair above", mit("\"via_pad_mm\": 0.6", "\"via_pad_mm\": 0.30000000001"),
         Art::PadNichtGroesser, "lagen.via_pad_mm",
         "field 'lagen.via_pad_mm': 0.30000000001 is not larger than the drill 0.3; allowed above "
         "the drill up to 13.1"},
        // The board: each number within the command line's ranges, compared as kept.
        {"board below its least", mitPlatte("\"dicke_mm\": 0.8", "\"dicke_mm\": 0.0009"),
         Art::AusserhalbBereich, "platte.dicke_mm",
         "field 'platte.dicke_mm': 0.0009 is out of range; allowed 0.001 to 10.000"},
        {"board beyond a float", mitPlatte("\"dicke_mm\": 0.8", "\"dicke_mm\": 1e300"),
         Art::AusserhalbBereich, "platte.dicke_mm",
         "field 'platte.dicke_mm': 1e+300 is out of range; allowed 0.001 to 10.000"},
        {"board as text", mitPlatte("\"dicke_mm\": 0.8", "\"dicke_mm\": \"0.8\""), Art::FalscheArt,
         "platte.dicke_mm",
         "field 'platte.dicke_mm': expected a number of mm, found string; allowed 0.001 to "
         "10.000"},
        {"permittivity below air", mitPlatte("\"eps_r\": 4.2", "\"eps_r\": 0.99"),
         Art::AusserhalbBereich, "platte.eps_r",
         "field 'platte.eps_r': 0.99 is out of range; allowed 1 to 20"},
        {"mask permittivity null", mitPlatte("\"lack_eps_r\": 3.5", "\"lack_eps_r\": null"),
         Art::FalscheArt, "platte.lack_eps_r",
         "field 'platte.lack_eps_r': expected a number, found null; allowed 1 to 20"},
        {"mask above a millimetre", mitPlatte("\"lack_dicke_um\": 50", "\"lack_dicke_um\": 1000.5"),
         Art::AusserhalbBereich, "platte.lack_dicke_um",
         "field 'platte.lack_dicke_um': 1000.5 is out of range; allowed 1 to 1000"},
        {"mask as a number", mitPlatte("\"lack\": true", "\"lack\": 1"), Art::FalscheArt,
         "platte.lack", "field 'platte.lack': expected true or false, found number"},
        {"board field missing", mitPlatte("\"eps_r\": 4.2,", ""), Art::Fehlt, "platte.eps_r",
         "field 'platte.eps_r': missing"},
        {"board field unknown", mitPlatte("\"lack\": true", "\"lack\": true, \"kern\": 1"),
         Art::Unbekannt, "platte.kern", "field 'platte.kern': unknown field"},
        {"board no object", mit("\"version\": 2", "\"version\": 2, \"platte\": 5"), Art::FalscheArt,
         "platte", "field 'platte': expected an object, found number"},
        {"board twice", mitPlatte("\"eps_r\": 4.2", "\"eps_r\": 4.2, \"eps_r\": 4.2"), Art::Doppelt,
         "platte.eps_r", "field 'platte.eps_r': appears twice"},
        // Every field once.
        {"version twice", mit("\"version\": 2", "\"version\": 3, \"version\": 2"), Art::Doppelt,
         "version", "field 'version': appears twice"},
        {"option twice", mit("\"rund\": false", "\"rund\": true, \"rund\": false"), Art::Doppelt,
         "spule.rund", "field 'spule.rund': appears twice"},
        {"stack field twice", mit("\"anzahl\": 4", "\"anzahl\": 4, \"anzahl\": 4"), Art::Doppelt,
         "lagen.anzahl", "field 'lagen.anzahl': appears twice"},
        // Nothing after a NUL byte is ignored.
        {"NUL after the object", gut + std::string(1, '\0') + "{}", Art::Nullzeichen, "",
         "not JSON: a NUL byte at line 43, column 1"},
        {"NUL in a name", mit("\"reihe\"", std::string("\"rei\0he\"", 8)), Art::Nullzeichen, "",
         "not JSON: a NUL byte at line 36, column 25"},
        // Values and names from the file: escaped, quoted, shortened.
        {"escape sequence in a name",
         mit("\"reihe\"", R"("\u001b[2J\u001b]0;titel\u0007\nzeile\u009b")"), Art::KeinName,
         "lagen.verschaltung",
         R"(field 'lagen.verschaltung': '\x1b[2J\x1b]0;titel\x07\nzeile\u009b' is no connection; allowed reihe, parallel)"},
        {"a megabyte value", mit("\"reihe\"", "\"" + lang + "\""), Art::KeinName,
         "lagen.verschaltung",
         "field 'lagen.verschaltung': '" + std::string(40, 'x') +
             "…' is no connection; allowed reihe, parallel"},
        {"pad 1 at no end", mit("\"automatisch\"", "\"mitte\""), Art::KeinName, "lagen.pad1",
         "field 'lagen.pad1': 'mitte' is no end of layer 1; allowed automatisch, innen, aussen"},
        {"pad 1 as a number", mit("\"automatisch\"", "1"), Art::FalscheArt, "lagen.pad1",
         "field 'lagen.pad1': expected a name, found number; allowed automatisch, innen, aussen"},
        {"unknown field named with controls",
         mit("\"rund\": false", "\"rund\": false, \"r\\r\\u202eu\\\\nd\": 1"), Art::Unbekannt,
         R"(spule.r\r\u202eu\\nd)", R"(field 'spule.r\r\u202eu\\nd': unknown field)"},
        {"a megabyte name", mit("\"rund\": false", "\"rund\": false, \"" + lang + "\": 1"),
         Art::Unbekannt, "spule." + std::string(40, 'x') + "…",
         "field 'spule." + std::string(40, 'x') + "…': unknown field"},
        {"step control", mit("\"klein\"", "\"kl\\tein\""), Art::KeinName, "spule.startradius.stufe",
         R"(field 'spule.startradius.stufe': 'kl\tein' is not a step control of this value; allowed klein, gross, sehr_gross)"},
        // What the JSON reader stopped at is shortened too.
        {"a megabyte string cut short", "{\"format\": \"" + lang, Art::KeinJson, "",
         "not JSON (or cut short): parse error at line 1, column " +
             std::to_string(12 + lang.size() + 1) +
             ": syntax error while "
             "parsing value - invalid string: missing closing quote; last read: '\"" +
             std::string(39, 'x') + "…'"},
        {"control character in a string", "{\"format\": \"a\nb\"}", Art::KeinJson, "",
         "not JSON (or cut short): parse error at line 2, column 0: syntax error while parsing "
         "value - invalid string: control character U+000A (LF) must be escaped to \\u000A or "
         "\\n; last read: '\"a<U+000A>'"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const fw::Entwurfslesung lesung = fw::EntwurfLesen(fall.text);
        EXPECT_FALSE(lesung.Entwurf);
        EXPECT_EQ(lesung.Grund.Art, fall.art);
        // Paths use dots for objects and [i] for list indices. An empty path marks an error in the
        // text as a whole, such as a NUL byte or a parse error.
        EXPECT_EQ(lesung.Grund.Feld, fall.feld);
        // Quoted text is cut at 40 characters. In the unterminated string case, the last-read
        // excerpt is the opening quote plus 39 x, then the ellipsis.
        EXPECT_EQ(lesung.Fehler, fall.meldung);
        EXPECT_EQ(lesung.Fehler, fw::EntwurfsfehlerText(lesung.Grund));
    }
}

TEST(Entwurfsfehler, TheJsonReadersStopIsPlaced) {
    const std::string gut = mit("", "");
    const fw::Entwurfslesung kurz = fw::EntwurfLesen(gut.substr(0, gut.find("\"spule\"") + 9));
    EXPECT_EQ(kurz.Grund.Art, Art::KeinJson);
    EXPECT_TRUE(kurz.Grund.Abgebrochen);
    EXPECT_EQ(kurz.Grund.Zeile, 4u);

    const fw::Entwurfslesung falsch = fw::EntwurfLesen("{\n  \"format\": flachwickel\n}");
    EXPECT_EQ(falsch.Grund.Art, Art::KeinJson);
    EXPECT_FALSE(falsch.Grund.Abgebrochen);
    EXPECT_EQ(falsch.Grund.Zeile, 2u);
    EXPECT_EQ(falsch.Grund.Spalte, 14u);
}

// 1e-44 is a denormal float above 0, so it is accepted. Writing it out and reading it again gives
// the same float.
TEST(Entwurfsfehler, SmallestLengthsAFloatKeepsReadAndWriteBackAlike) {
    const fw::Entwurfslesung lesung =
        fw::EntwurfLesen(mit("\"via_bohrung_mm\": 0.3", "\"via_bohrung_mm\": 1e-44"));
    ASSERT_TRUE(lesung.Entwurf) << lesung.Fehler;
    EXPECT_GT(lesung.Entwurf->Aufbau.BohrungMm, 0.0f);
    const fw::Entwurfslesung wieder = fw::EntwurfLesen(fw::EntwurfText(*lesung.Entwurf));
    ASSERT_TRUE(wieder.Entwurf) << wieder.Fehler;
    EXPECT_EQ(*wieder.Entwurf, *lesung.Entwurf);
}

TEST(Entwurfsfehler, QuotedTextIsEscapedAndShortenedByCharacters) {
    const struct {
        std::string roh;
        std::string zitat;
    } faelle[] = {
        {"klein", "klein"},
        {"a\nb\tc\rd\\e", R"(a\nb\tc\rd\\e)"},
        {"\x1b[31m\x7f", R"(\x1b[31m\x7f)"},
        {"\xc2\x9b"
         "2J",
         R"(\u009b2J)"},
        {"\xe2\x80\xae"
         "abc",
         R"(\u202eabc)"},
        {"\xff\xc3(\xed\xa0\x80", R"(\xff\xc3(\xed\xa0\x80)"},
        {std::string(40, 'x'), std::string(40, 'x')},
        {std::string(41, 'x'), std::string(40, 'x') + "…"},
        // Umlauts count as one character each and are never cut in two.
        {[] {
             std::string u;
             // Each ä is two bytes in UTF-8, so 41 of them are 82 bytes but 41 characters, one
             // over the limit.
             for (int i = 0; i < 41; ++i) u += "ä";
             return u;
         }(),
         [] {
             std::string u;
             for (int i = 0; i < 40; ++i) u += "ä";
             return u + "…";
         }()},
        // An escape does not straddle the limit.
        {std::string(38, 'x') + "\x1b", std::string(38, 'x') + "…"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fw::Kurzzitat(fall.roh), fall.zitat) << fall.roh;
    }
}

using EntwurfsfehlerAufPlatte = fw::test::TempOrdner;

// A FIFO with no writer must be refused by its type, and the guard's trigger must not have fired.
TEST_F(EntwurfsfehlerAufPlatte, OnlyRegularFilesAreOpenedAndNeverWaitedFor) {
    const std::string fifo = ordner + "/Rohr.flachwickel";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    {
        fw::test::Fifowaechter waechter(fifo);
        const fw::Entwurfslesung lesung = fw::EntwurfsdateiLesen(fifo);
        EXPECT_FALSE(waechter.Ausgeloest()) << "the reader waited for a writer";
        EXPECT_EQ(lesung.Grund.Art, Art::KeineDatei) << lesung.Fehler;
        EXPECT_EQ(lesung.Fehler,
                  "not a regular file (a pipe, a device or a socket); not a Flachwickel design");
    }
    // A character device is not a regular file either, while a directory falls under the system
    // kind.
    EXPECT_EQ(fw::EntwurfsdateiLesen("/dev/zero").Grund.Art, Art::KeineDatei);
    EXPECT_EQ(fw::EntwurfsdateiLesen(ordner).Grund.Art, Art::System);

    // A huge file is refused by its size, before a byte is read.
    const std::string riesig = ordner + "/riesig.flachwickel";
    std::ofstream(riesig).put('{');
    // Extends the one-byte file to 1 << 32 bytes, 4 GiB, far above the limit; it must be refused
    // as ZuGross.
    ASSERT_EQ(truncate(riesig.c_str(), off_t{1} << 32), 0) << std::strerror(errno);
    EXPECT_EQ(fw::EntwurfsdateiLesen(riesig).Grund.Art, Art::ZuGross);
}

}  // namespace
