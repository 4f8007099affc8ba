// The built flachwickel-cli, run as a user runs it: the scripts are the window's to the byte,
// lengths land on the window's steps, bad input is refused before any file is touched, and
// failures to write are reported.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/Programmlauf.h"
#include "model/Spulenparameter.h"
#include "model/Spulenrechnung.h"
#include "script/EagleScript.h"
#include "support/Scriptzeilen.h"

namespace {

using fw::Spulenparameter;
using fw::Stufe;
using fw::Wert;
using fw::test::Dateiinhalt;
using fw::test::Lauf;
using fw::test::Laufumgebung;

const std::string kStandardAnzeige =
    "Startradius:    200.0 Mil\n"
    "Schrittweite: 41.6667 Mil\n"
    "Bahnbreite: 10.4167 Mil\n"
    "Steglänge:      0.0 Mil\n"
    "Windungen: 5\n"
    "Leitungslänge = 11.7708 Inch\n"
    "Spulenbreite = 0.7750 Inch\n"
    "Spulenlänge = 0.7542 Inch\n";

class Programm : public testing::Test {
  protected:
    Lauf starten(const std::vector<std::string>& argumente, const Laufumgebung& umgebung = {}) {
        return fw::test::ProgrammStarten(ordner.pfad(), argumente, umgebung);
    }
    void anlegen(const std::string& name, const std::string& inhalt) {
        std::ofstream(ordner.pfad() / name, std::ios::binary) << inhalt;
    }

    fw::test::Arbeitsordner ordner;
};

TEST_F(Programm, DefaultScriptToStandardOutputIsTheWindowsScript) {
    const Lauf lauf = starten({"-o", "-"});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, fw::ScriptText(fw::Standardspule()));
    const auto zeilen = fw::test::zeilenVon(lauf.aus);
    ASSERT_EQ(zeilen.size(), 27u);  // four opening lines, 21 path lines, two closing lines
    EXPECT_EQ(zeilen[0], "GRID mil 100.000000;");
    EXPECT_EQ(zeilen[2], "CHANGE LAYER Bottom;");
    EXPECT_EQ(zeilen[3], "CHANGE WIDTH 10.4167;");
    EXPECT_EQ(zeilen[4], "WIRE (500.0000 700.0000) (700.0000 700.0000);");
    EXPECT_EQ(zeilen[25], "CHANGE LAYER Bottom;");
    EXPECT_EQ(zeilen[26], "MARK (0 0);");
    EXPECT_TRUE(lauf.aus.ends_with("MARK (0 0);\r\n"));
    // The values and results move to standard error, out of the script's way.
    EXPECT_EQ(lauf.fehler, kStandardAnzeige);
    EXPECT_TRUE(ordner.eintraege().empty());
}

TEST_F(Programm, ScriptToAFileReplacesItWhole) {
    anlegen("spule.scr", std::string(100000, 'x'));
    const Lauf lauf = starten({"--output", "spule.scr"});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "spule.scr"), fw::ScriptText(fw::Standardspule()));
    EXPECT_EQ(lauf.aus, kStandardAnzeige);
    EXPECT_EQ(lauf.fehler, "");
    EXPECT_EQ(ordner.eintraege(), std::vector<std::string>{"spule.scr"});
}

TEST_F(Programm, WithoutOutputOptionNoScriptIsWritten) {
    const Lauf lauf = starten({});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, kStandardAnzeige);
    EXPECT_EQ(lauf.fehler, "");
    EXPECT_TRUE(ordner.eintraege().empty());
}

TEST_F(Programm, EveryOptionReachesTheCoil) {
    const Lauf lauf =
        starten({"--round", "--ccw", "--top", "--mm", "--start-radius", "300", "--pitch", "50",
                 "--width", "12mil", "--straight", "1000", "--turns", "7", "-o", "-"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;

    // The same coil set up on the window's controls.
    Spulenparameter spule;
    spule.Rund = true;
    spule.Linksdrehend = true;
    spule.Loetseite = false;
    spule.Millimeter = true;
    fw::WertAusPosition(spule, Wert::Startradius, Stufe::Klein, 3000);
    fw::WertAusPosition(spule, Wert::Schrittweite, Stufe::Klein, 2400);
    fw::WertAusPosition(spule, Wert::Bahnbreite, Stufe::Klein, 576);
    fw::WertAusPosition(spule, Wert::Steglaenge, Stufe::Klein, 1000);
    fw::WertAusPosition(spule, Wert::Windungen, Stufe::Klein, 7);
    EXPECT_EQ(lauf.aus, fw::ScriptText(spule));
    const auto zeilen = fw::test::zeilenVon(lauf.aus);
    ASSERT_GT(zeilen.size(), 5u);
    EXPECT_EQ(zeilen[2], "CHANGE LAYER Top;");
    EXPECT_EQ(zeilen[3], "CHANGE WIDTH 12.0000;");
    EXPECT_NE(lauf.aus.find("ARC CCW"), std::string::npos);

    const auto ergebnis = fw::Ergebniszeilen(fw::GroessenBerechnen(spule), true);
    EXPECT_EQ(lauf.fehler,
              "Startradius: 7.6200 mm\n"
              "Schrittweite: 1.2700 mm\n"
              "Bahnbreite: 0.3048 mm\n"
              "Steglänge: 25.4000 mm\n"
              "Windungen: 7\n" +
                  ergebnis[0] + "\n" + ergebnis[1] + "\n" + ergebnis[2] + "\n");
    EXPECT_TRUE(ergebnis[0].starts_with("Leitungslänge = ") && ergebnis[0].ends_with(" m"));
}

TEST_F(Programm, LengthsSnapToTheWindowsSteps) {
    struct Fall {
        std::vector<std::string> argumente;
        std::string zeile;
    };
    const std::vector<Fall> faelle = {
        // 1 mm is 393.70 tenth-mil; the nearest pitch step is position 1890, 393.74994.
        {{"--pitch", "1mm"}, "Schrittweite: 39.3750 Mil"},
        {{"--pitch", "1mm", "--mm"}, "Schrittweite: 1.0001 mm"},
        // Above 3200 mil only the very large step reaches: whole mil.
        {{"--start-radius", "5000.4"}, "Startradius:   5000.0 Mil"},
        {{"--start-radius", "5000.6"}, "Startradius:   5001.0 Mil"},
        {{"--start-radius", "100.06"}, "Startradius:    100.1 Mil"},
        {{"--start-radius", "1mm"}, "Startradius:     39.4 Mil"},
        {{"--width", "10"}, "Bahnbreite: 10.0000 Mil"},
        {{"--straight", "25.4mm"}, "Steglänge:   1000.0 Mil"},
        {{"--straight", "0.5"}, "Steglänge:      1.0 Mil"},
        {{"--turns", "0"}, "Windungen: 0"},
    };
    for (const Fall& fall : faelle) {
        const Lauf lauf = starten(fall.argumente);
        EXPECT_EQ(lauf.status, 0) << fall.argumente[1];
        EXPECT_NE(("\n" + lauf.aus).find("\n" + fall.zeile + "\n"), std::string::npos)
            << fall.argumente[1] << " gives\n"
            << lauf.aus;
    }

    Spulenparameter fenster = fw::Standardspule();
    fw::WertAusPosition(fenster, Wert::Schrittweite, Stufe::Klein, 1890);
    EXPECT_EQ(starten({"--pitch", "1mm", "-o", "-"}).aus, fw::ScriptText(fenster));
    // The window's own display text, typed back, is the window's coil again.
    EXPECT_EQ(starten({"--pitch", "1.0583mm", "--width", "10.4167Mil", "-o", "-"}).aus,
              fw::ScriptText(fw::Standardspule()));
}

TEST_F(Programm, BadInputIsRefusedWithStatus2BeforeAnyFileIsTouched) {
    const std::string pitch = "allowed 0.0208 to 416.6666 mil (0.0005 to 10.5833 mm)";
    const std::string turns = "allowed 0 to 100000";
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung;
    };
    const std::vector<Fall> faelle = {
        {{"--colour", "red"}, "unknown option '--colour'; see --help"},
        {{"extra"}, "unexpected argument 'extra'; see --help"},
        {{"--pitch"}, "--pitch needs a value (LEN); " + pitch},
        {{"--turns"}, "--turns needs a value (N); " + turns},
        {{"--round=yes"}, "--round 'yes': takes no value"},
        {{"--pitch", "1,5"},
         "--pitch '1,5': not a length (a decimal number with unit mil or mm, e.g. 41.6667mil); " +
             pitch},
        {{"--pitch", "nan"},
         "--pitch 'nan': not a length (a decimal number with unit mil or mm, e.g. 41.6667mil); " +
             pitch},
        {{"--pitch", "inf"},
         "--pitch 'inf': not a length (a decimal number with unit mil or mm, e.g. 41.6667mil); " +
             pitch},
        {{"--pitch", ""},
         "--pitch '': not a length (a decimal number with unit mil or mm, e.g. 41.6667mil); " +
             pitch},
        {{"--pitch", "2mm3"},
         "--pitch '2mm3': not a length (a decimal number with unit mil or mm, e.g. 41.6667mil); " +
             pitch},
        {{"--pitch", "5in"}, "--pitch '5in': unknown unit 'in' (mil or mm); " + pitch},
        {{"--pitch", "500"}, "--pitch '500': out of range; " + pitch},
        {{"--width", "0"},
         "--width '0': out of range; allowed 0.0208 to 208.3333 mil (0.0005 to 5.2917 mm)"},
        {{"--start-radius", "32000.5"},
         "--start-radius '32000.5': out of range; allowed 0.1 to 32000.0 mil (0.0025 to 812.8000 "
         "mm)"},
        {{"--start-radius", "900mm"},
         "--start-radius '900mm': out of range; allowed 0.1 to 32000.0 mil (0.0025 to 812.8000 "
         "mm)"},
        {{"--straight", "-1"},
         "--straight '-1': out of range; allowed 0.0 to 32000.0 mil (0.0000 to 812.8000 mm)"},
        {{"--straight", "1234567890123456789"},
         "--straight '1234567890123456789': more than 18 digits; allowed 0.0 to 32000.0 mil "
         "(0.0000 to 812.8000 mm)"},
        {{"--turns", "-1"}, "--turns '-1': out of range; " + turns},
        {{"--turns", "100001"}, "--turns '100001': out of range; " + turns},
        {{"--turns", "99999999999999999999"},
         "--turns '99999999999999999999': out of range; " + turns},
        {{"--turns", "2.5"}, "--turns '2.5': not a whole number; " + turns},
        {{"--turns", "five"}, "--turns 'five': not a whole number; " + turns},
        {{"--output", ""}, "--output '': no file name; give a file, or - for standard output"},
    };
    for (const Fall& fall : faelle) {
        // The script's target comes first, so the program knows it before it meets the error.
        std::vector<std::string> argumente{"-o", "spule.scr"};
        argumente.insert(argumente.end(), fall.argumente.begin(), fall.argumente.end());
        const Lauf lauf = starten(argumente);
        EXPECT_EQ(lauf.status, 2) << fall.meldung;
        EXPECT_EQ(lauf.fehler, "flachwickel-cli: " + fall.meldung + "\n");
        EXPECT_EQ(lauf.aus, "") << fall.meldung;
        EXPECT_TRUE(ordner.eintraege().empty()) << fall.meldung;
    }

    anlegen("alt.scr", "alt\r\n");
    EXPECT_EQ(starten({"-o", "alt.scr", "--turns", "-5"}).status, 2);
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "alt.scr"), "alt\r\n");
    EXPECT_EQ(ordner.eintraege(), std::vector<std::string>{"alt.scr"});
}

TEST_F(Programm, WriteFailureNamesTheFileAndTheReasonWithStatus1) {
    const Lauf ohneOrdner = starten({"-o", "fehlt/spule.scr"});
    EXPECT_EQ(ohneOrdner.status, 1);
    EXPECT_EQ(ohneOrdner.fehler,
              "flachwickel-cli: cannot write 'fehlt/spule.scr': No such file or directory\n");
    EXPECT_EQ(ohneOrdner.aus, "");
    EXPECT_TRUE(ordner.eintraege().empty());

    std::filesystem::create_directory(ordner.pfad() / "ordner");
    const Lauf aufOrdner = starten({"-o", "ordner"});
    EXPECT_EQ(aufOrdner.status, 1);
    EXPECT_EQ(aufOrdner.fehler, "flachwickel-cli: cannot write 'ordner': Is a directory\n");
    EXPECT_EQ(ordner.eintraege(), std::vector<std::string>{"ordner"});

    // A full standard output is a failed write too, not a silent success.
    const Laufumgebung voll{{}, "/dev/full"};
    const std::string vollMeldung =
        "flachwickel-cli: cannot write standard output: No space left on device\n";
    EXPECT_EQ(starten({}, voll).status, 1);
    EXPECT_EQ(starten({}, voll).fehler, vollMeldung);
    const Lauf scriptVoll = starten({"-o", "-"}, voll);
    EXPECT_EQ(scriptVoll.status, 1);
    EXPECT_EQ(scriptVoll.fehler, kStandardAnzeige + vollMeldung);
}

TEST_F(Programm, OutputDoesNotDependOnTheLocale) {
    const Laufumgebung c{{{"LC_ALL", "C"}, {"LANG", "C"}}, ""};
    const Laufumgebung deutsch{{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, ""};
    const std::vector<std::vector<std::string>> aufrufe = {
        {"--mm", "--round", "--straight", "12.7mm", "--pitch", "1.5mm", "-o", "-"},
        {"--pitch", "41.6667", "--width", "0.3mm", "--turns", "12", "-o", "-"},
        {"--pitch", "500"},
        {"-o", "fehlt/x.scr"},
    };
    for (const auto& argumente : aufrufe) {
        const Lauf inC = starten(argumente, c);
        const Lauf inDeutsch = starten(argumente, deutsch);
        EXPECT_EQ(inDeutsch.status, inC.status) << argumente[0];
        EXPECT_EQ(inDeutsch.aus, inC.aus) << argumente[0];
        EXPECT_EQ(inDeutsch.fehler, inC.fehler) << argumente[0];
    }
    EXPECT_NE(starten(aufrufe[0], deutsch).fehler.find("Steglänge: 12.7000 mm\n"),
              std::string::npos);
}

TEST_F(Programm, VersionAndHelp) {
    const Lauf version = starten({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.aus, "flachwickel-cli 2.3\n");
    EXPECT_EQ(version.fehler, "");

    const Lauf hilfe = starten({"--help"});
    EXPECT_EQ(hilfe.status, 0);
    EXPECT_TRUE(hilfe.aus.starts_with("flachwickel-cli [options]\n")) << hilfe.aus;
    EXPECT_NE(hilfe.aus.find("Without -o no script is written."), std::string::npos);
    EXPECT_EQ(hilfe.fehler, "");
    EXPECT_TRUE(ordner.eintraege().empty());
}

}  // namespace
