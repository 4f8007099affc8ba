// Design files through flachwickel-cli: a saved design read back gives the same coil, script
// and printed lines; options after --design change it; a bad design is refused with the file
// and the field, status 2, and no file written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/Programmlauf.h"
#include "export/EagleScript.h"
#include "export/Entwurfsdatei.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "support/Fifowaechter.h"

namespace {

using fw::test::Dateiinhalt;
using fw::test::Lauf;

// Each test gets a fresh working folder. starten runs the program there, and Lauf carries the exit
// status, the printed output (aus) and the error text (fehler). Relative file names in the
// arguments land in that folder, which is where the tests read them back.
class EntwurfProgramm : public testing::Test {
  protected:
    Lauf starten(const std::vector<std::string>& argumente) {
        return fw::test::ProgrammStarten(ordner.pfad(), argumente);
    }
    fw::test::Arbeitsordner ordner;
};

TEST_F(EntwurfProgramm, SavedDesignGivesTheSameCoilAndScript) {
    // The coils cover the defaults; round, counter-clockwise, mm values; a 5000mil start radius
    // with 0 turns on Top; and a 0.1 start radius with the largest allowed turn count.
    const std::vector<std::vector<std::string>> spulen = {
        {},
        {"--round", "--ccw", "--pitch", "1mm", "--width", "0.3mm", "--turns", "12", "--mm"},
        {"--start-radius", "5000mil", "--straight", "120", "--turns", "0", "--top"},
        {"--start-radius", "0.1", "--turns", "100000", "--round"},
    };
    for (const auto& optionen : spulen) {
        auto speichern = optionen;
        speichern.insert(speichern.end(), {"--save-design", "s.flachwickel", "-o", "a.scr"});
        const Lauf erster = starten(speichern);
        ASSERT_EQ(erster.status, 0) << erster.fehler;
        // The second run gets only the design file, so everything in its output and script must
        // come from that file.
        const Lauf zweiter = starten({"--design", "s.flachwickel", "-o", "b.scr"});
        ASSERT_EQ(zweiter.status, 0) << zweiter.fehler;
        // Besides the script, the printed lines must be the same, so nothing printed depends on
        // options that the file does not keep.
        EXPECT_EQ(zweiter.aus, erster.aus);
        const std::string script = Dateiinhalt(ordner.pfad() / "a.scr");
        EXPECT_FALSE(script.empty());
        EXPECT_EQ(Dateiinhalt(ordner.pfad() / "b.scr"), script);
        // The design file is the library's text of the coil.
        const auto lesung = fw::EntwurfsdateiLesen(ordner.pfad() / "s.flachwickel");
        ASSERT_TRUE(lesung.Entwurf) << lesung.Fehler;
        EXPECT_EQ(fw::ScriptText(fw::SpuleAusEntwurf(*lesung.Entwurf)), script);
    }
}

TEST_F(EntwurfProgramm, OptionsAfterTheDesignChangeItAndOptionsBeforeDoNot) {
    ASSERT_EQ(starten({"--round", "--turns", "7", "--save-design", "s.flachwickel"}).status, 0);
    // --turns after --design changes the turns and keeps the rest of the design, here the round
    // shape.
    const Lauf danach = starten({"--design", "s.flachwickel", "--turns", "9", "-o", "-"});
    ASSERT_EQ(danach.status, 0) << danach.fehler;
    // The expected coil is the default coil with only the round shape and the turns changed, so
    // every other field must come back unchanged from the file.
    fw::Spulenparameter erwartet = fw::Standardspule();
    erwartet.Rund = true;
    erwartet.Windungen = 9;
    EXPECT_EQ(danach.aus, fw::ScriptText(erwartet));

    // --turns before --design is replaced by the design's 7.
    const Lauf davor = starten({"--turns", "9", "--design", "s.flachwickel", "-o", "-"});
    ASSERT_EQ(davor.status, 0) << davor.fehler;
    erwartet.Windungen = 7;
    EXPECT_EQ(davor.aus, fw::ScriptText(erwartet));
}

TEST_F(EntwurfProgramm, TheStackGoesWithTheDesign) {
    const std::vector<std::vector<std::string>> stapel = {
        {"--stack", "4x1.6"},
        {"--layers", "2", "--layer-gap", "0.5mm", "--copper-um", "70", "--round"},
        {"--stack", "4x1.6", "--parallel", "--via-drill", "0.25mm", "--via-pad", "0.5mm",
         "--inner-copper-um", "35"},
        {"--layers", "3", "--stack-mm", "0.1,0.33", "--turns", "3"},
    };
    for (const auto& optionen : stapel) {
        // The value of each case's first option labels any failure.
        SCOPED_TRACE(optionen.at(1));
        auto speichern = optionen;
        speichern.insert(speichern.end(),
                         {"--save-design", "s.flachwickel", "--kicad", "a.kicad_mod"});
        const Lauf erster = starten(speichern);
        ASSERT_EQ(erster.status, 0) << erster.fehler;
        // Every stack case prints a "Lagen: " line, so the stack is really in effect before it is
        // saved.
        EXPECT_NE(erster.aus.find("Lagen: "), std::string::npos);
        const Lauf zweiter = starten({"--design", "s.flachwickel", "--kicad", "b.kicad_mod"});
        ASSERT_EQ(zweiter.status, 0) << zweiter.fehler;
        EXPECT_EQ(zweiter.aus, erster.aus);
        // The same footprint but for its name, which is the file's.
        const auto ohneName = [](std::string text) { return text.substr(text.find('\n')); };
        EXPECT_EQ(ohneName(Dateiinhalt(ordner.pfad() / "b.kicad_mod")),
                  ohneName(Dateiinhalt(ordner.pfad() / "a.kicad_mod")));
    }
}

TEST_F(EntwurfProgramm, TheDesignsStackReplacesTheLayerOptionsBeforeIt) {
    // vier.flachwickel holds a four-layer stack and eine.flachwickel the single layer of the
    // defaults.
    ASSERT_EQ(starten({"--stack", "4x1.6", "--save-design", "vier.flachwickel"}).status, 0);
    ASSERT_EQ(starten({"--save-design", "eine.flachwickel"}).status, 0);
    const struct {
        std::vector<std::string> optionen;
        std::string lagen;  // the layer line, or "" for one layer
    } faelle[] = {
        {{"--stack", "6x1.6", "--parallel", "--design", "vier.flachwickel"},
         "Lagen: 4 in Reihe, Aufbau 1.591 mm"},
        {{"--design", "vier.flachwickel", "--layers", "2", "--layer-gap", "0.5mm"},
         "Lagen: 2 in Reihe, Aufbau 0.570 mm"},
        {{"--design", "vier.flachwickel", "--parallel"}, "Lagen: 4 parallel, Aufbau 1.591 mm"},
        // A version 1 design is one layer.
        {{"--stack", "4x1.6", "--design", "eine.flachwickel"}, ""},
    };
    for (const auto& f : faelle) {
        const Lauf lauf = starten(f.optionen);
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        // The layer line is cut from "Lagen: " to its newline and compared whole. A one-layer case
        // must print no such line.
        const auto zeile = lauf.aus.find("Lagen: ");
        if (f.lagen.empty()) {
            EXPECT_EQ(zeile, std::string::npos) << lauf.aus;
        } else {
            ASSERT_NE(zeile, std::string::npos) << lauf.aus;
            EXPECT_EQ(lauf.aus.substr(zeile, lauf.aus.find('\n', zeile) - zeile), f.lagen);
        }
    }
}

// The board travels in the design as the options set it: a design read back gives what its
// options gave, options after it change it (a mask described puts the mask back on), those
// before it are replaced, and saving it again writes the same file.
TEST_F(EntwurfProgramm, TheBoardGoesWithTheDesign) {
    const std::vector<std::string> platte = {"--board-thickness", "0.8mm", "--board-er", "3.48",
                                             "--no-mask"};
    auto speichern = platte;
    speichern.insert(speichern.end(), {"--save-design", "b.flachwickel"});
    ASSERT_EQ(starten(speichern).status, 0);
    // ohne.flachwickel is saved with no board options, to check below that it carries no board
    // entry.
    ASSERT_EQ(starten({"--save-design", "ohne.flachwickel"}).status, 0);
    const struct {
        std::vector<std::string> mitEntwurf;
        std::vector<std::string> ohne;
    } faelle[] = {
        {{"--design", "b.flachwickel"}, platte},
        {{"--design", "b.flachwickel", "--board-er", "4"},
         {"--board-thickness", "0.8mm", "--board-er", "4", "--no-mask"}},
        {{"--design", "b.flachwickel", "--mask-thickness", "0.05mm"},
         {"--board-thickness", "0.8mm", "--board-er", "3.48", "--mask-thickness", "0.05mm"}},
        {{"--mask-er", "5", "--board-er", "9", "--design", "b.flachwickel"}, platte},
        {{"--no-mask", "--design", "ohne.flachwickel"}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.mitEntwurf.front() + " " + f.mitEntwurf[1]);
        auto mit = f.mitEntwurf;
        auto ohne = f.ohne;
        for (auto* a : {&mit, &ohne}) {
            // Both runs get --frequency and --json, so the compared output is the JSON with the
            // frequency results.
            a->insert(a->end(), {"--frequency", "13.56MHz", "--json"});
        }
        const Lauf gelesen = starten(mit);
        ASSERT_EQ(gelesen.status, 0) << gelesen.fehler;
        // The run with the design must print exactly what the same board given as plain options
        // prints.
        EXPECT_EQ(gelesen.aus, starten(ohne).aus);
    }
    // Saving a read design again must reproduce b.flachwickel byte for byte.
    ASSERT_EQ(starten({"--design", "b.flachwickel", "--save-design", "wieder.flachwickel"}).status,
              0);
    const std::string datei = Dateiinhalt(ordner.pfad() / "b.flachwickel");
    // The board is kept under the key "platte" only when board options were given, since
    // ohne.flachwickel has none.
    EXPECT_NE(datei.find("\"platte\""), std::string::npos) << datei;
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "wieder.flachwickel"), datei);
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "ohne.flachwickel").find("\"platte\""),
              std::string::npos);
}

TEST_F(EntwurfProgramm, DesignToStandardOutput) {
    // "--save-design -" writes the design text to standard output.
    const Lauf lauf = starten({"--turns", "3", "--save-design", "-"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    fw::Spulenparameter spule = fw::Standardspule();
    spule.Windungen = 3;
    // The printed text must be exactly the library's text for a coil with only the turns changed.
    EXPECT_EQ(lauf.aus, fw::EntwurfText(*fw::EntwurfAusSpule(spule)));
}

// The default design with another value for the turns.
std::string mitWindungen(const std::string& wert) {
    // This relies on the default design text containing "\"windungen\": 5". If it did not, find
    // would return npos and replace would throw std::out_of_range.
    std::string text = fw::EntwurfText(*fw::EntwurfAusSpule(fw::Standardspule()));
    const std::string alt = "\"windungen\": 5";
    return text.replace(text.find(alt), alt.size(), "\"windungen\": " + wert);
}

TEST_F(EntwurfProgramm, BadDesignIsRefusedWithFileAndFieldAndNothingIsWritten) {
    struct Fall {
        std::string inhalt;
        std::string meldung;
    };
    // The cases cover JSON that is cut short, an unknown version, a field of the wrong type, and a
    // file one byte over the size limit that the message reports as 1024 KiB.
    const Fall faelle[] = {
        {"{\"format\": \"flachwickel-entwurf\", \"version\": 1",
         "flachwickel-cli: --design 'd.flachwickel': not JSON (or cut short): "},
        {"{\"format\": \"flachwickel-entwurf\", \"version\": 7, \"spule\": {}}",
         "flachwickel-cli: --design 'd.flachwickel': field 'version': version 7 is not known"},
        {mitWindungen("[]"),
         "flachwickel-cli: --design 'd.flachwickel': field 'spule.windungen': expected a whole "
         "number, found array"},
        {std::string(fw::kEntwurfHoechstgroesse + 1, ' '),
         "flachwickel-cli: --design 'd.flachwickel': larger than 1024 KiB"},
    };
    for (const Fall& fall : faelle) {
        // Each case gets its own folder, so the listing at the end shows only what this run wrote.
        fw::test::Arbeitsordner eigener;
        std::ofstream(eigener.pfad() / "d.flachwickel", std::ios::binary) << fall.inhalt;
        const Lauf lauf = fw::test::ProgrammStarten(
            eigener.pfad(), {"-o", "a.scr", "--design", "d.flachwickel", "--save-design", "n"});
        EXPECT_EQ(lauf.status, 2);
        // rfind(..., 0) == 0 tests that the message begins with the text expected. The JSON case
        // continues with the parser's detail.
        EXPECT_EQ(lauf.fehler.rfind(fall.meldung, 0), 0u) << lauf.fehler;
        // The only newline must be the last character, so the refusal is one line.
        EXPECT_EQ(lauf.fehler.find('\n'), lauf.fehler.size() - 1) << "one line";
        EXPECT_TRUE(lauf.aus.empty());
        EXPECT_EQ(eigener.eintraege(), std::vector<std::string>{"d.flachwickel"});
    }
    // A missing file is reported with the system's error text after the file name.
    const Lauf fehlt = starten({"--design", "fehlt.flachwickel"});
    EXPECT_EQ(fehlt.status, 2);
    EXPECT_EQ(fehlt.fehler,
              "flachwickel-cli: --design 'fehlt.flachwickel': No such file or directory\n");
}

// The default coil on four layers as a design file, with `alt` replaced by `neu`.
std::string vierlagigMit(const std::string& alt, const std::string& neu) {
    // The four-layer stack puts the layer fields (via drill, dielectrics, connection) into the
    // text, so they can be spoiled.
    fw::Entwurf entwurf = *fw::EntwurfAusSpule(fw::Standardspule());
    entwurf.Aufbau = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("4x1.6"));
    std::string text = fw::EntwurfText(entwurf);
    // With an empty alt, find returns 0 and nothing is replaced, so the unchanged text is
    // returned. The NUL case uses this.
    return text.replace(text.find(alt), alt.size(), neu);
}

TEST_F(EntwurfProgramm, HostileDesignsAreRefusedInOneShortLine) {
    const struct {
        std::vector<std::string> optionen;  // the design file is d.flachwickel
        std::string inhalt;
        std::string meldung;
    } faelle[] = {
        {{"--design", "d.flachwickel"},
         vierlagigMit("\"flachwickel-entwurf\"", "1e309"),
         "--design 'd.flachwickel': field 'format': the number 1e309 is too large"},
        {{"--partner", "d.flachwickel", "--distance", "1mm"},
         vierlagigMit("\"windungen\": 5", "\"windungen\": -1e309"),
         "--partner 'd.flachwickel': field 'spule.windungen': the number -1e309 is too large"},
        {{"--design", "d.flachwickel", "--frequency", "1MHz"},
         vierlagigMit("\"via_bohrung_mm\": 0.3", "\"via_bohrung_mm\": 1e-300"),
         "--design 'd.flachwickel': field 'lagen.via_bohrung_mm': 1e-300 is too small: it would "
         "be kept as 0; allowed above 0 up to 13.1"},
        {{"--partner", "d.flachwickel", "--distance", "1mm", "--frequency", "1MHz"},
         vierlagigMit("1.065", "1e-300"),
         "--partner 'd.flachwickel': field 'lagen.dielektrikum_mm[1]': 1e-300 is too small: it "
         "would be kept as 0; allowed above 0 up to 10.0"},
        {{"--design", "d.flachwickel"},
         vierlagigMit("\"version\": 2", "\"version\": 3, \"version\": 2"),
         "--design 'd.flachwickel': field 'version': appears twice"},
        {{"--design", "d.flachwickel"},
         vierlagigMit("", "") + std::string(1, '\0') + "{}",
         "--design 'd.flachwickel': not JSON: a NUL byte at line 43, column 1"},
        {{"--design", "d.flachwickel"},
         vierlagigMit("\"reihe\"", "\"\\u001b]0;x\\u0007\\u001b[2J" + std::string(100, 'y') + "\""),
         "--design 'd.flachwickel': field 'lagen.verschaltung': '\\x1b]0;x\\x07\\x1b[2J" +
             std::string(21, 'y') + "…' is no connection; allowed reihe, parallel"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        fw::test::Arbeitsordner eigener;
        std::ofstream(eigener.pfad() / "d.flachwickel", std::ios::binary) << fall.inhalt;
        auto optionen = fall.optionen;
        optionen.insert(optionen.end(), {"-o", "a.scr"});
        const Lauf lauf = fw::test::ProgrammStarten(eigener.pfad(), optionen);
        EXPECT_EQ(lauf.status, 2);
        // Here the whole message is fixed, so the escaping and the shortening must match exactly.
        EXPECT_EQ(lauf.fehler, "flachwickel-cli: " + fall.meldung + "\n");
        EXPECT_TRUE(lauf.aus.empty());
        EXPECT_EQ(eigener.eintraege(), std::vector<std::string>{"d.flachwickel"});
    }
}

TEST_F(EntwurfProgramm, APipeOrDeviceIsRefusedWithoutWaiting) {
    const std::string rohr = (ordner.pfad() / "rohr.flachwickel").string();
    // mkfifo makes a named pipe in the folder. Opening it for reading could wait for a writer,
    // which the run must not do.
    ASSERT_EQ(mkfifo(rohr.c_str(), 0600), 0);
    const std::string grund =
        "not a regular file (a pipe, a device or a socket); not a Flachwickel design\n";
    for (const auto& optionen : std::vector<std::vector<std::string>>{
             {"--design", "rohr.flachwickel"},
             {"--partner", "rohr.flachwickel", "--distance", "1mm"}}) {
        fw::test::Fifowaechter waechter(rohr);
        const Lauf lauf = starten(optionen);
        // The watcher must not have fired, which the failure message calls the run having waited
        // for a writer.
        EXPECT_FALSE(waechter.Ausgeloest()) << optionen[0] << " waited for a writer";
        EXPECT_EQ(lauf.status, 2);
        EXPECT_EQ(lauf.fehler, "flachwickel-cli: " + optionen[0] + " 'rohr.flachwickel': " + grund);
    }
    // /dev/zero is a device, refused for the same reason as the pipe.
    const Lauf geraet = starten({"--design", "/dev/zero"});
    EXPECT_EQ(geraet.status, 2);
    EXPECT_EQ(geraet.fehler, "flachwickel-cli: --design '/dev/zero': " + grund);
}

}  // namespace
