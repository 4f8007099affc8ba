// The built flachwickel-cli, run as a user runs it: the scripts, footprints and pictures are the
// libraries' to the byte, the electrical lines are the estimate library's, lengths land on the
// window's steps, bad input is refused before any file is touched, and failures to write are
// reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/Programmlauf.h"
#include "elektrik/Bauteilwert.h"
#include "elektrik/Elektrik.h"
#include "elektrik/Elektriktext.h"
#include "elektrik/Kopplung.h"
#include "elektrik/Lagenelektrik.h"
#include "export/EagleScript.h"
#include "export/KicadFootprint.h"
#include "export/SvgBild.h"
#include "frequenz/Frequenzgang.h"
#include "frequenz/Frequenztext.h"
#include "frequenz/SpiceModell.h"
#include "model/Lagenaufbau.h"
#include "model/Leiterplatte.h"
#include "model/Spulenparameter.h"
#include "model/Spulenrechnung.h"
#include "support/Scriptzeilen.h"

namespace {

using fw::Spulenparameter;
using fw::Stufe;
using fw::Wert;
using fw::test::Dateiinhalt;
using fw::test::Lauf;
using fw::test::Laufumgebung;

// The value and result lines the default coil prints before its electrical lines, with their
// padding kept byte for byte. Tests compare whole outputs against this text and cut the electrical
// part off at its length, so any change to the tool's spacing or units has to change this text
// too.
const std::string kStandardWerte =
    "Startradius:    200.0 Mil\n"
    "Schrittweite: 41.6667 Mil\n"
    "Bahnbreite: 10.4167 Mil\n"
    "Steglänge:      0.0 Mil\n"
    "Windungen: 5\n"
    "Leitungslänge = 11.7708 Inch\n"
    "Spulenbreite = 0.7750 Inch\n"
    "Spulenlänge = 0.7542 Inch\n";

// The expected electrical values come from the estimate library with the same inputs the tool
// gets, so the tests check that the tool passes the inputs through rather than fixing any number.
fw::Elektrik elektrikVon(const Spulenparameter& spule, int kupferUm = fw::kKupferdickeVorgabe) {
    return fw::ElektrikAbschaetzen(spule, kupferUm);
}

// The estimate library's lines for the coil, in the order the tool prints them.
std::string elektrikzeilen(const Spulenparameter& spule, int kupferUm = fw::kKupferdickeVorgabe) {
    // Millimeter is passed so the library's texts use the coil's display unit, as the tool's do.
    const fw::Elektriktexte t =
        fw::ElektriktexteVon(elektrikVon(spule, kupferUm), spule.Millimeter);
    // The order is inductance, method, resistance, track gap, outer size, then one line per
    // warning. Outputs are compared exactly, so the tool must keep this order.
    std::string zeilen = t.Induktivitaet + "\n" + "Methode: " + t.Methode + "\n" + t.Widerstand +
                         "\n" + t.Bahnabstand + "\n" + t.Aussenmass + "\n";
    for (const std::string& warnung : t.Warnungen) {
        zeilen += warnung + "\n";
    }
    return zeilen;
}

// Built once, on the first call, for the default coil and default copper. The same text is
// expected on standard output when no script goes there, and on standard error when one does.
const std::string& standardAnzeige() {
    static const std::string anzeige = kStandardWerte + elektrikzeilen(fw::Standardspule());
    return anzeige;
}

// The leading "\n" lets a match at the very start count, and the trailing one makes the line
// whole: "Bahnabstand = 0.5" does not match "Bahnabstand = 0.5000 Mil". A last line without its
// newline is never found.
bool hatZeile(const std::string& text, const std::string& zeile) {
    return ("\n" + text).find("\n" + zeile + "\n") != std::string::npos;
}

// Each test gets its own working folder. The program runs in it, so relative file names in the
// arguments land there and eintraege() shows every file a run left behind.
class Programm : public testing::Test {
  protected:
    Lauf starten(const std::vector<std::string>& argumente, const Laufumgebung& umgebung = {}) {
        return fw::test::ProgrammStarten(ordner.pfad(), argumente, umgebung);
    }
    void anlegen(const std::string& name, const std::string& inhalt) {
        // Binary mode keeps "\r\n" and other bytes as given. The temporary stream is closed at the
        // end of the statement, so the file is complete before the next run reads it.
        std::ofstream(ordner.pfad() / name, std::ios::binary) << inhalt;
    }

    fw::test::Arbeitsordner ordner;
};

// "-o -" sends the script to standard output, which moves the printed values to standard error.
TEST_F(Programm, DefaultScriptToStandardOutputIsTheWindowsScript) {
    const Lauf lauf = starten({"-o", "-"});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, fw::ScriptText(fw::Standardspule()));
    const auto zeilen = fw::test::zeilenVon(lauf.aus);
    // The default coil of 5 turns gives 27 lines; a different count means the path changed, not
    // just its numbers.
    ASSERT_EQ(zeilen.size(), 27u);  // four opening lines, 21 path lines, two closing lines
    EXPECT_EQ(zeilen[0], "GRID mil 100.000000;");
    EXPECT_EQ(zeilen[2], "CHANGE LAYER Bottom;");
    EXPECT_EQ(zeilen[3], "CHANGE WIDTH 10.4167;");
    EXPECT_EQ(zeilen[4], "WIRE (500.0000 700.0000) (700.0000 700.0000);");
    EXPECT_EQ(zeilen[25], "CHANGE LAYER Bottom;");
    EXPECT_EQ(zeilen[26], "MARK (0 0);");
    // The script ends with CRLF line ends.
    EXPECT_TRUE(lauf.aus.ends_with("MARK (0 0);\r\n"));
    // The values and results move to standard error, out of the script's way.
    EXPECT_EQ(lauf.fehler, standardAnzeige());
    // Writing to "-" creates no file in the working folder.
    EXPECT_TRUE(ordner.eintraege().empty());
}

// The old file is far longer than the script, so the exact match afterwards shows it was cut to
// the new length and no tail of 'x' is left.
TEST_F(Programm, ScriptToAFileReplacesItWhole) {
    anlegen("spule.scr", std::string(100000, 'x'));
    const Lauf lauf = starten({"--output", "spule.scr"});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "spule.scr"), fw::ScriptText(fw::Standardspule()));
    // With the script in a file, standard output is free again and the printed lines return to it;
    // standard error stays empty.
    EXPECT_EQ(lauf.aus, standardAnzeige());
    EXPECT_EQ(lauf.fehler, "");
    EXPECT_EQ(ordner.eintraege(), std::vector<std::string>{"spule.scr"});
}

// No option at all only prints and leaves the folder empty.
TEST_F(Programm, WithoutOutputOptionNoScriptIsWritten) {
    const Lauf lauf = starten({});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, standardAnzeige());
    EXPECT_EQ(lauf.fehler, "");
    EXPECT_TRUE(ordner.eintraege().empty());
}

// Every option given at once; the expected coil is set through the window's controls and has to
// give the same script byte for byte.
TEST_F(Programm, EveryOptionReachesTheCoil) {
    const Lauf lauf = starten({"--round", "--ccw", "--top", "--mm", "--start-radius", "300",
                               "--pitch", "50", "--width", "12mil", "--straight", "1000", "--turns",
                               "7", "--copper-um", "70", "-o", "-"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;

    // The same coil set up on the window's controls.
    Spulenparameter spule;
    spule.Rund = true;
    spule.Linksdrehend = true;
    spule.Loetseite = false;
    spule.Millimeter = true;
    // At Stufe::Klein the positions follow the typed values: 3000 for 300 mil start radius, 2400
    // and 576 for 50 and 12 mil (48 steps per mil), 1000 for 1000 mil straight, and 7 for 7 turns.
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

    // The result lines in millimetres (true) come from the size library, so only their place in
    // the output is checked here.
    const auto ergebnis = fw::Ergebniszeilen(fw::GroessenBerechnen(spule), true);
    EXPECT_EQ(lauf.fehler,
              "Startradius: 7.6200 mm\n"
              "Schrittweite: 1.2700 mm\n"
              "Bahnbreite: 0.3048 mm\n"
              "Steglänge: 25.4000 mm\n"
              "Windungen: 7\n" +
                  ergebnis[0] + "\n" + ergebnis[1] + "\n" + ergebnis[2] + "\n" +
                  elektrikzeilen(spule, 70));
    EXPECT_TRUE(ergebnis[0].starts_with("Leitungslänge = ") && ergebnis[0].ends_with(" m"));
    // The copper thickness of --copper-um 70 reaches the resistance line.
    EXPECT_NE(lauf.fehler.find("\nWiderstand (20 °C, 70 µm Cu) = "), std::string::npos);
    // The track gap is pitch minus width: 50 − 12 = 38 mil, which is 0.9652 mm.
    EXPECT_TRUE(hatZeile(lauf.fehler, "Bahnabstand = 0.9652 mm")) << lauf.fehler;
}

// The board's rules without a design search: the coil and its file as without them, and a warning
// line for each rule it breaks (KiCad's check cannot see inside the coil's net tie).
TEST_F(Programm, RulesTheCoilBreaksAreWarnedAndItIsStillWritten) {
    // The same via options without --rules give no warning; that run's output and footprint are
    // the baseline.
    const Lauf ohne = starten({"--layers", "2", "--via-drill", "0.2mm", "--via-pad", "0.35mm",
                               "--kicad", "spule.kicad_mod"});
    ASSERT_EQ(ohne.status, 0) << ohne.fehler;
    EXPECT_EQ(ohne.fehler, "");
    const std::string footprint = Dateiinhalt(ordner.pfad() / "spule.kicad_mod");
    const Lauf mit = starten({"--layers", "2", "--via-drill", "0.2mm", "--via-pad", "0.35mm",
                              "--rules", "12/6/5/12mil", "--kicad", "spule.kicad_mod"});
    ASSERT_EQ(mit.status, 0) << mit.fehler;
    // --rules only adds warnings: standard output and, below, the footprint file are unchanged.
    EXPECT_EQ(mit.aus, ohne.aus);
    // "12/6/5/12mil" is width/gap/annular ring/drill. The width 10.42 mil is below 12. The ring is
    // (0.35 − 0.2) / 2 = 0.075 mm = 2.95 mil, below 5. The drill is 0.2 mm = 7.87 mil, below 12.
    // The gap 41.67 − 10.42 = 31.25 mil meets 6, so it gets no line. Warnings come in the order
    // width, ring, drill.
    EXPECT_EQ(mit.fehler,
              "flachwickel-cli: warning: the track width 10.42 mil (0.265 mm) is below the rule's "
              "12.00 mil (0.305 mm)\n"
              "flachwickel-cli: warning: the vias' annular ring 2.95 mil (0.075 mm) is below the "
              "rule's 5.00 mil (0.127 mm)\n"
              "flachwickel-cli: warning: the via drill 7.87 mil (0.200 mm) is below the rule's "
              "12.00 mil (0.305 mm)\n");
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "spule.kicad_mod"), footprint);
}

TEST_F(Programm, ElectricalLinesFollowTheResultLines) {
    // The default coil, read as a user reads it.
    const Lauf standard = starten({});
    ASSERT_EQ(standard.status, 0);
    EXPECT_EQ(standard.aus, standardAnzeige());
    // What follows the value lines is the electrical part alone.
    const std::string elektrik = standard.aus.substr(kStandardWerte.size());
    EXPECT_TRUE(elektrik.starts_with("Induktivität ≈ ")) << elektrik;
    EXPECT_TRUE(
        elektrik.ends_with(" nH\n"
                           "Methode: Teilinduktivitäten (Greenhouse/Grover)\n"
                           "Widerstand (20 °C, 35 µm Cu) = 0.556 Ω\n"
                           "Bahnabstand = 31.2500 Mil\n"
                           "Außenmaß = 764.6 × 785.4 Mil\n"))
        << elektrik;

    // Each thickness reaches the resistance, and only the one asked for is printed.
    std::vector<std::string> widerstaende;
    // Every offered thickness must print its own resistance. Neighbouring results that differ show
    // the thickness reaches the estimate, not just the label.
    for (const int kupferUm : fw::kKupferdicken) {
        const Lauf lauf = starten({"--copper-um", std::to_string(kupferUm)});
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        EXPECT_EQ(lauf.aus, kStandardWerte + elektrikzeilen(fw::Standardspule(), kupferUm));
        // The resistance text is taken in Mil display (false), as the run prints without --mm.
        widerstaende.push_back(
            fw::ElektriktexteVon(elektrikVon(fw::Standardspule(), kupferUm), false).Widerstand);
        EXPECT_TRUE(hatZeile(lauf.aus, widerstaende.back())) << lauf.aus;
    }
    for (std::size_t i = 1; i < widerstaende.size(); ++i) {
        EXPECT_NE(widerstaende[i], widerstaende[i - 1]);
    }

    // Overlapping tracks on a start radius below the width: both warnings, in the display unit.
    Spulenparameter kurz = fw::Standardspule();
    // Positions 100, 1920 and 2400 are 10 mil start radius, 40 mil pitch and 50 mil width. The gap
    // is 40 − 50 = −10 mil = −0.2540 mm, so the tracks overlap.
    fw::WertAusPosition(kurz, Wert::Startradius, Stufe::Klein, 100);
    fw::WertAusPosition(kurz, Wert::Schrittweite, Stufe::Klein, 1920);
    fw::WertAusPosition(kurz, Wert::Bahnbreite, Stufe::Klein, 2400);
    kurz.Millimeter = true;
    const Lauf kurzschluss =
        starten({"--start-radius", "10", "--pitch", "40", "--width", "50", "--mm"});
    ASSERT_EQ(kurzschluss.status, 0) << kurzschluss.fehler;
    EXPECT_TRUE(kurzschluss.aus.ends_with(elektrikzeilen(kurz))) << kurzschluss.aus;
    EXPECT_TRUE(hatZeile(kurzschluss.aus, "Bahnabstand = -0.2540 mm")) << kurzschluss.aus;
    EXPECT_NE(kurzschluss.aus.find("\nWarnung: Die Bahnen überlappen sich"), std::string::npos);
    EXPECT_NE(kurzschluss.aus.find("\nWarnung: Der Startradius ist zu klein"), std::string::npos);
    // Over overlapping tracks the inductance sum means nothing (and goes negative): it is not
    // given, neither on the screen nor in the footprint's value.
    EXPECT_TRUE(hatZeile(kurzschluss.aus, "Induktivität: bei überlappenden Bahnen nicht berechnet"))
        << kurzschluss.aus;
    // With no inductance, the footprint's value names the turns alone ("5 Wdg."). Because the
    // footprint takes standard output, the notice moves to standard error.
    const Lauf kurzFootprint = starten(
        {"--start-radius", "10", "--pitch", "40", "--width", "50", "--round", "--kicad", "-"});
    ASSERT_EQ(kurzFootprint.status, 0) << kurzFootprint.fehler;
    EXPECT_NE(kurzFootprint.aus.find("(property \"Value\" \"5 Wdg.\"\n"), std::string::npos)
        << kurzFootprint.aus;
    EXPECT_TRUE(
        hatZeile(kurzFootprint.fehler, "Induktivität: bei überlappenden Bahnen nicht berechnet"));

    // Beyond the turns the inductance sum is run for, its place says so and the rest stays.
    const Lauf viele = starten({"--turns", "100000", "--pitch", "1", "--width", "0.5"});
    ASSERT_EQ(viele.status, 0) << viele.fehler;
    EXPECT_TRUE(hatZeile(viele.aus, "Induktivität: über 2000 Windungen nicht berechnet"))
        << viele.aus;
    EXPECT_TRUE(hatZeile(viele.aus, "Bahnabstand = 0.5000 Mil")) << viele.aus;
    EXPECT_TRUE(hatZeile(viele.aus,
                         "Warnung: Bahnabstand unter 5 Mil, dem üblichen "
                         "Fertigungsminimum."))
        << viele.aus;
}

TEST_F(Programm, FootprintAndPictureAreTheLibrarysForTheSameCoil) {
    // The footprint goes to a subfolder and a name with a space, so both the path and the name are
    // carried through.
    std::filesystem::create_directory(ordner.pfad() / "teile");
    const Lauf lauf =
        starten({"--round", "--top", "--straight", "100", "--turns", "7", "--copper-um", "105",
                 "-o", "spule.scr", "--kicad", "teile/Meine Spule.kicad_mod", "--svg", "bild.svg"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;

    Spulenparameter spule = fw::Standardspule();
    spule.Rund = true;
    spule.Loetseite = false;
    // Straight position 100 is the typed 100 mil.
    fw::WertAusPosition(spule, Wert::Steglaenge, Stufe::Klein, 100);
    fw::WertAusPosition(spule, Wert::Windungen, Stufe::Klein, 7);
    // The value names the inductance estimated for the copper asked for.
    const std::string wert = fw::Bauteilwert(spule, elektrikVon(spule, 105));
    ASSERT_TRUE(wert.starts_with("7 Wdg., ")) << wert;

    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "spule.scr"), fw::ScriptText(spule));
    const std::string footprint = Dateiinhalt(ordner.pfad() / "teile" / "Meine Spule.kicad_mod");
    // The footprint is named after the file's stem, without folder or extension ("Meine Spule").
    // Written as "spule.kicad_mod" it is "spule", and on standard output it gets the default
    // "Spule".
    EXPECT_EQ(footprint, fw::KicadFootprintText(spule, wert, "Meine Spule"));
    EXPECT_TRUE(footprint.starts_with("(footprint \"Meine Spule\"")) << footprint.substr(0, 80);
    // --top puts the copper on F.Cu; the default run further down lands on B.Cu.
    EXPECT_NE(footprint.find("(layer \"F.Cu\")"), std::string::npos);
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "bild.svg"), fw::SvgText(spule));
    EXPECT_EQ(ordner.eintraege(), (std::vector<std::string>{"bild.svg", "spule.scr", "teile"}));
    EXPECT_TRUE(lauf.aus.ends_with(elektrikzeilen(spule, 105))) << lauf.aus;
    EXPECT_EQ(lauf.fehler, "");

    // Alone on standard output: the footprint under the default name, the picture as it is,
    // and the printed lines on standard error.
    const Lauf kicad = starten({"--kicad", "-"});
    EXPECT_EQ(kicad.status, 0);
    EXPECT_EQ(kicad.aus, fw::KicadFootprintText(fw::Standardspule(),
                                                fw::Bauteilwert(fw::Standardspule(),
                                                                elektrikVon(fw::Standardspule()))));
    EXPECT_TRUE(kicad.aus.starts_with("(footprint \"Spule\"")) << kicad.aus.substr(0, 80);
    EXPECT_NE(kicad.aus.find("(layer \"B.Cu\")"), std::string::npos);
    EXPECT_EQ(kicad.fehler, standardAnzeige());
    // The rule area against copper pours is in unless asked away, on one layer and on several.
    EXPECT_NE(kicad.aus.find("\t(zone\n"), std::string::npos);
    for (const bool mehrlagig : {false, true}) {
        std::vector<std::string> argumente{"--kicad", "-", "--no-keepout"};
        if (mehrlagig) {
            argumente.insert(argumente.end(), {"--stack", "4x1.6"});
        }
        const Lauf ohne = starten(argumente);
        EXPECT_EQ(ohne.status, 0) << ohne.fehler;
        EXPECT_NE(ohne.aus.find("(net_tie_pad_groups"), std::string::npos);
        EXPECT_EQ(ohne.aus.find("\t(zone\n"), std::string::npos) << mehrlagig;
    }

    // The picture takes standard output while the footprint goes to a file, so the printed lines
    // move to standard error.
    const Lauf svg = starten({"--svg", "-", "--kicad", "spule.kicad_mod"});
    EXPECT_EQ(svg.status, 0);
    EXPECT_EQ(svg.aus, fw::SvgText(fw::Standardspule()));
    EXPECT_EQ(svg.fehler, standardAnzeige());
    EXPECT_TRUE(Dateiinhalt(ordner.pfad() / "spule.kicad_mod").starts_with("(footprint \"spule\""));
}

// Without the inductance the value names the turns alone.
TEST_F(Programm, FootprintValueBeyondTheInductanceBoundNamesTheTurns) {
    const Lauf lauf = starten(
        {"--turns", "2001", "--pitch", "1", "--width", "0.5", "--kicad", "viele.kicad_mod"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_NE(
        Dateiinhalt(ordner.pfad() / "viele.kicad_mod").find("(property \"Value\" \"2001 Wdg.\"\n"),
        std::string::npos);
}

// Typed lengths are rounded to the nearest position of the window's control, and the printed line
// shows the rounded value, not the typed one.
TEST_F(Programm, LengthsSnapToTheWindowsSteps) {
    struct Fall {
        std::vector<std::string> argumente;
        std::string zeile;
    };
    // 1 mm is 39.370 mil, which is 1889.76 steps of 1/48 mil; that rounds to 1890, or 39.375 mil.
    // Printed in mm that is 39.375 × 0.0254 = 1.000125, shown as 1.0001. The start radius steps by
    // 0.1 mil up to 3200 mil and by whole mil above. A straight of 0.5 mil is printed as 1.0.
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
        // argumente[1] is the typed value, which names the case in a failure message.
        EXPECT_EQ(lauf.status, 0) << fall.argumente[1];
        EXPECT_NE(("\n" + lauf.aus).find("\n" + fall.zeile + "\n"), std::string::npos)
            << fall.argumente[1] << " gives\n"
            << lauf.aus;
    }

    // The script for "--pitch 1mm" has to equal the window's script at position 1890, so rounding
    // happens before the script is built.
    Spulenparameter fenster = fw::Standardspule();
    fw::WertAusPosition(fenster, Wert::Schrittweite, Stufe::Klein, 1890);
    EXPECT_EQ(starten({"--pitch", "1mm", "-o", "-"}).aus, fw::ScriptText(fenster));
    // The window's own display text, typed back, is the window's coil again.
    EXPECT_EQ(starten({"--pitch", "1.0583mm", "--width", "10.4167Mil", "-o", "-"}).aus,
              fw::ScriptText(fw::Standardspule()));
}

TEST_F(Programm, BadInputIsRefusedWithStatus2BeforeAnyFileIsTouched) {
    // The range text is appended to every refusal of that option, whether the value is missing,
    // malformed or out of range.
    const std::string pitch = "allowed 0.0208 to 416.6666 mil (0.0005 to 10.5833 mm)";
    const std::string turns = "allowed 0 to 100000";
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung;
    };
    // Each message must be the whole line after "flachwickel-cli: ". The turns option goes by
    // range, so "99999999999999999999" is out of range; a length goes by digits, so 19 digits are
    // "more than 18 digits". Units outside mil and mm are named, and pad ends are matched
    // case-sensitively ("Outer").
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
        {{"--kicad", ""}, "--kicad '': no file name; give a file, or - for standard output"},
        {{"--svg"}, "--svg needs a value (FILE)"},
        {{"--pad1", "Outer"}, "--pad1 'Outer': unknown end; allowed inner or outer"},
        {{"--pad1"}, "--pad1 needs a value (END); allowed inner or outer"},
        {{"--rules", "6/6"},
         "--rules '6/6': unknown rule; allowed 6/6mil, 5/5mil, 4/4mil, 3.5/3.5mil, or width/gap "
         "or width/gap/annular ring/drill in mil or mm (e.g. 6/6/5/12mil)"},
        {{"--copper-um", "50"},
         "--copper-um '50': not an offered thickness; allowed 18, 35, 70 or 105"},
        {{"--copper-um", "1oz"},
         "--copper-um '1oz': not a whole number; allowed 18, 35, 70 or 105"},
        // Two outputs cannot share standard output, nor one file.
        {{"-o", "-", "--kicad", "-"},
         "--output and --kicad both write to standard output ('-'); only one output can"},
        {{"--kicad", "-", "--svg", "-"},
         "--kicad and --svg both write to standard output ('-'); only one output can"},
        {{"--svg", "spule.scr"},
         "--output and --svg both write to 'spule.scr'; give each its own file"},
    };
    // Each case runs with -o and --kicad ahead of the bad argument, so both files are already
    // known before the error is met.
    for (const Fall& fall : faelle) {
        // The files come first, so the program knows them before it meets the error.
        std::vector<std::string> argumente{"-o", "spule.scr", "--kicad", "spule.kicad_mod"};
        argumente.insert(argumente.end(), fall.argumente.begin(), fall.argumente.end());
        const Lauf lauf = starten(argumente);
        // Refusals give status 2, print nothing to standard output and create no file.
        EXPECT_EQ(lauf.status, 2) << fall.meldung;
        EXPECT_EQ(lauf.fehler, "flachwickel-cli: " + fall.meldung + "\n");
        EXPECT_EQ(lauf.aus, "") << fall.meldung;
        EXPECT_TRUE(ordner.eintraege().empty()) << fall.meldung;
    }

    // A file that already exists keeps its content when the run is refused.
    anlegen("alt.scr", "alt\r\n");
    EXPECT_EQ(starten({"-o", "alt.scr", "--turns", "-5"}).status, 2);
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "alt.scr"), "alt\r\n");
    EXPECT_EQ(ordner.eintraege(), std::vector<std::string>{"alt.scr"});
}

// A failed write gives status 1 and names the file with the system's reason text: a missing
// folder, or a folder in place of a file.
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

    // The files are written in order; the run stops at the first that fails, and those
    // written before it stay.
    const Lauf kicadFehlt =
        starten({"--svg", "bild.svg", "--kicad", "fehlt/spule.kicad_mod", "-o", "spule.scr"});
    EXPECT_EQ(kicadFehlt.status, 1);
    EXPECT_EQ(kicadFehlt.fehler,
              "flachwickel-cli: cannot write 'fehlt/spule.kicad_mod': No such file or directory\n");
    EXPECT_EQ(kicadFehlt.aus, "");
    EXPECT_EQ(ordner.eintraege(), (std::vector<std::string>{"ordner", "spule.scr"}));
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "spule.scr"), fw::ScriptText(fw::Standardspule()));

    // A coil beyond KiCad's coordinate range is known before anything is written.
    Spulenparameter gross = fw::Standardspule();
    gross.Windungen = 2001;
    const fw::Schreibergebnis grossErgebnis = fw::KicadFootprintSchreiben(
        (ordner.pfad() / "probe.kicad_mod").string(), gross, fw::Bauteilwert(gross, {}));
    ASSERT_EQ(grossErgebnis.Art, fw::Fehlerart::ZuGrossFuerKicad);
    for (const std::string ziel : {"gross.kicad_mod", "-"}) {
        const Lauf zuGross =
            starten({"--turns", "2001", "-o", "gross.scr", "--svg", "gross.svg", "--kicad", ziel});
        EXPECT_EQ(zuGross.status, 1) << ziel;
        // When the target is "-", the message says "standard output" instead of a quoted name.
        EXPECT_EQ(zuGross.fehler, "flachwickel-cli: cannot write " +
                                      (ziel == "-" ? "standard output" : "'" + ziel + "'") + ": " +
                                      "the coil reaches beyond the 1518 mm around its centre "
                                      "that KiCad can place\n");
        EXPECT_TRUE(zuGross.aus.empty()) << zuGross.aus.size() << " bytes on standard output";
        EXPECT_EQ(ordner.eintraege(), (std::vector<std::string>{"ordner", "spule.scr"})) << ziel;
    }

    // A full standard output is a failed write too, not a silent success.
    const Laufumgebung voll{{}, "/dev/full"};
    const std::string vollMeldung =
        "flachwickel-cli: cannot write standard output: No space left on device\n";
    EXPECT_EQ(starten({}, voll).status, 1);
    EXPECT_EQ(starten({}, voll).fehler, vollMeldung);
    const Lauf scriptVoll = starten({"-o", "-"}, voll);
    EXPECT_EQ(scriptVoll.status, 1);
    EXPECT_EQ(scriptVoll.fehler, standardAnzeige() + vollMeldung);
}

// The comparison is by the file reached, not by the text. "./", "unter/.." and a symbolic link all
// name the same file, even one that does not exist yet ("neu.scr"), and /dev/stdout counts as "-".
TEST_F(Programm, TwoSpellingsOfOneFileAreRefusedBeforeAnythingIsWritten) {
    anlegen("da.scr", "alt\r\n");
    std::filesystem::create_symlink("da.scr", ordner.pfad() / "verweis.scr");
    std::filesystem::create_directory(ordner.pfad() / "unter");
    // A snapshot of the folder, so any file a refused run creates is caught.
    const std::vector<std::string> vorher = ordner.eintraege();
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung;
    };
    const std::vector<Fall> faelle = {
        {{"-o", "neu.scr", "--svg", "./neu.scr"},
         "--output and --svg both write to one file ('neu.scr' and './neu.scr'); give each its "
         "own file"},
        {{"--kicad", "unter/../neu.scr", "--svg", "neu.scr"},
         "--kicad and --svg both write to one file ('unter/../neu.scr' and 'neu.scr'); give each "
         "its own file"},
        {{"-o", "da.scr", "--kicad", "verweis.scr"},
         "--output and --kicad both write to one file ('da.scr' and 'verweis.scr'); give each its "
         "own file"},
        {{"-o", "/dev/stdout", "--svg", "-"},
         "--output and --svg both write to standard output ('/dev/stdout' and '-'); only one "
         "output can"},
    };
    for (const Fall& fall : faelle) {
        const Lauf lauf = starten(fall.argumente);
        EXPECT_EQ(lauf.status, 2) << fall.meldung;
        EXPECT_EQ(lauf.fehler, "flachwickel-cli: " + fall.meldung + "\n");
        EXPECT_EQ(lauf.aus, "") << fall.meldung;
        EXPECT_EQ(ordner.eintraege(), vorher) << fall.meldung;
        EXPECT_EQ(Dateiinhalt(ordner.pfad() / "da.scr"), "alt\r\n") << fall.meldung;
    }
    // Different files, however alike their names, are written.
    EXPECT_EQ(starten({"-o", "neu.scr", "--svg", "unter/neu.scr"}).status, 0);
}

TEST_F(Programm, FileSizeLimitIsAFailedWriteThatLeavesNothingBehind) {
    anlegen("spule.scr", "alt\r\n");
    Laufumgebung begrenzt;
    // File size limit for the run, in bytes.
    begrenzt.dateigroesse = 4096;
    // 200 turns make a script of some 30 kB.
    const Lauf lauf = starten({"--turns", "200", "-o", "spule.scr"}, begrenzt);
    // Writing past the limit is reported with the system's "File too large" and status 1.
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.fehler, "flachwickel-cli: cannot write 'spule.scr': File too large\n");
    EXPECT_EQ(lauf.aus, "");
    // The old script survives intact and nothing else is left in the folder, so a partly written
    // script never replaces it.
    EXPECT_EQ(ordner.eintraege(), std::vector<std::string>{"spule.scr"});
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "spule.scr"), "alt\r\n");
}

TEST_F(Programm, StandardOutputByNameIsWrittenAsItStands) {
    // `flachwickel-cli -o /dev/stdout >> log.txt`: the script joins the log, the lines go to
    // standard error as with "-".
    anlegen("log.txt", "frühere Zeilen\n");
    Laufumgebung insLog;
    // Standard output is opened on log.txt in append mode, as the shell's >> does.
    insLog.ausgabedatei = (ordner.pfad() / "log.txt").string();
    insLog.anhaengen = true;
    const Lauf lauf = starten({"-o", "/dev/stdout"}, insLog);
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    // The script follows the earlier lines instead of truncating the log, and since /dev/stdout
    // counts as standard output the printed lines go to standard error.
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "log.txt"),
              "frühere Zeilen\n" + fw::ScriptText(fw::Standardspule()));
    EXPECT_EQ(lauf.fehler, standardAnzeige());
    EXPECT_EQ(ordner.eintraege(), std::vector<std::string>{"log.txt"});
}

TEST_F(Programm, OutputDoesNotDependOnTheLocale) {
    const Laufumgebung c{{{"LC_ALL", "C"}, {"LANG", "C"}}, ""};
    const Laufumgebung deutsch{{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, ""};
    // The calls cover printed lines in both units, a refusal, a write failure, a footprint, a
    // picture and a warning in mm. Status, standard output and standard error must all match
    // between the C and German locales.
    const std::vector<std::vector<std::string>> aufrufe = {
        {"--mm", "--round", "--straight", "12.7mm", "--pitch", "1.5mm", "-o", "-"},
        {"--pitch", "41.6667", "--width", "0.3mm", "--turns", "12", "-o", "-"},
        {"--pitch", "500"},
        {"-o", "fehlt/x.scr"},
        {"--kicad", "-", "--mm", "--round", "--copper-um", "70", "--pitch", "0.8mm"},
        {"--svg", "-", "--ccw", "--straight", "2.54mm", "--width", "0.3mm"},
        {"--pitch", "10", "--width", "8", "--mm"},  // a warning in mm
    };
    for (const auto& argumente : aufrufe) {
        const Lauf inC = starten(argumente, c);
        const Lauf inDeutsch = starten(argumente, deutsch);
        EXPECT_EQ(inDeutsch.status, inC.status) << argumente[0];
        EXPECT_EQ(inDeutsch.aus, inC.aus) << argumente[0];
        EXPECT_EQ(inDeutsch.fehler, inC.fehler) << argumente[0];
    }
    // Even under a German locale the decimal point stays a point ("12.7000", not "12,7000").
    EXPECT_NE(starten(aufrufe[0], deutsch).fehler.find("Steglänge: 12.7000 mm\n"),
              std::string::npos);

    // The files too.
    const std::vector<std::string> dateien{"--round",         "--mm",  "--kicad",
                                           "spule.kicad_mod", "--svg", "spule.svg"};
    ASSERT_EQ(starten(dateien, c).status, 0);
    const std::string footprintInC = Dateiinhalt(ordner.pfad() / "spule.kicad_mod");
    const std::string bildInC = Dateiinhalt(ordner.pfad() / "spule.svg");
    ASSERT_EQ(starten(dateien, deutsch).status, 0);
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "spule.kicad_mod"), footprintInC);
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "spule.svg"), bildInC);
    // The default width 500/48 = 10.41667 mil is 0.2645833 mm, written with six digits and a
    // point.
    EXPECT_NE(footprintInC.find("(width 0.264583)"), std::string::npos) << footprintInC;
}

TEST_F(Programm, VersionAndHelp) {
    // --version and --help print to standard output, end with status 0 and touch no file.
    const Lauf version = starten({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.aus, "flachwickel-cli 2.3\n");
    EXPECT_EQ(version.fehler, "");

    const Lauf hilfe = starten({"--help"});
    EXPECT_EQ(hilfe.status, 0);
    EXPECT_TRUE(hilfe.aus.starts_with("flachwickel-cli [options]\n")) << hilfe.aus;
    EXPECT_NE(hilfe.aus.find("Without -o no script is written"), std::string::npos);
    EXPECT_EQ(hilfe.fehler, "");
    EXPECT_TRUE(ordner.eintraege().empty());
}

}  // namespace

namespace {

// The stack of the preset 4x1.6 as the tool builds it: the window's copper outside.
fw::Lagenaufbau vierLagen() {
    // Builds the same stack that --stack 4x1.6 gives the tool, so library outputs can be compared
    // with the run's files and lines.
    return fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("4x1.6"));
}

// One run with stack, partner and all three files. Each output must equal the library's text for
// the same coil on the same stack.
TEST_F(Programm, LayersAndPartnerReachEveryOutputAndLine) {
    const Lauf lauf =
        starten({"--stack", "4x1.6", "--partner", "copy", "--distance", "2mm", "--offset-x", "1mm",
                 "-o", "spule.scr", "--kicad", "spule.kicad_mod", "--svg", "spule.svg"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const Spulenparameter spule = fw::Standardspule();
    const fw::Lagenaufbau aufbau = vierLagen();
    const fw::Elektrik elektrik = fw::ElektrikAbschaetzen(spule, aufbau);
    const fw::Elektriktexte t = fw::ElektriktexteVon(elektrik, false);
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "spule.scr"), fw::ScriptText(spule, aufbau));
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "spule.kicad_mod"),
              fw::KicadFootprintText(spule, aufbau, fw::Bauteilwert(spule, elektrik), "spule"));
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "spule.svg"), fw::SvgText(spule, aufbau));
    // The placement is in metres: 2 mm apart, 1 mm off in x, 0 in y, not flipped, matching
    // --distance 2mm and --offset-x 1mm.
    const fw::Kopplung k =
        fw::KopplungAbschaetzen(spule, aufbau, spule, aufbau, {2e-3, 1e-3, 0, false});
    // On a stack the "Lagen" line comes between the method and the resistance, and the coupling
    // lines follow the outer size.
    std::string zeilen = kStandardWerte + t.Induktivitaet + "\nMethode: " + t.Methode +
                         "\nLagen: 4 in Reihe, Aufbau 1.591 mm\n" + t.Widerstand + "\n" +
                         t.Bahnabstand + "\n" + t.Aussenmass + "\n";
    for (const std::string& zeile : fw::Kopplungstexte(k)) {
        zeilen += zeile + "\n";
    }
    EXPECT_EQ(lauf.aus, zeilen);
    // The stack changes the resistance's label (outer/inner copper, vias) but keeps the library's
    // number.
    EXPECT_TRUE(hatZeile(lauf.aus, "Widerstand (20 °C, 35/18 µm Cu, mit Vias) = " +
                                       t.Widerstand.substr(t.Widerstand.find("= ") + 2)));
    EXPECT_NE(lauf.aus.find("\nGegeninduktivität M ≈ "), std::string::npos);
    EXPECT_NE(lauf.aus.find("\nKopplungsfaktor k = 0."), std::string::npos);

    // A partner from a design file: here one of 9 turns on one layer, as its file gives, beside
    // our four.
    ASSERT_EQ(starten({"--turns", "9", "--save-design", "neun.flachwickel"}).status, 0);
    const Lauf entwurf = starten({"--stack", "4x1.6", "--partner", "neun.flachwickel", "--distance",
                                  "2mm", "--offset-x", "1mm"});
    Spulenparameter neun = spule;
    neun.Windungen = 9;
    const fw::Kopplung mitNeun =
        fw::KopplungAbschaetzen(spule, aufbau, neun, fw::Lagenaufbau{}, {2e-3, 1e-3, 0, false});
    EXPECT_TRUE(hatZeile(entwurf.aus, fw::Kopplungstexte(mitNeun)[1])) << entwurf.aus;
    // A file partner and a copy give different coupling lines, so the file is really read.
    EXPECT_NE(fw::Kopplungstexte(mitNeun)[1], fw::Kopplungstexte(k)[1]);

    // Turned over, the sign turns.
    const Lauf gewendet = starten({"--partner", "copy", "--distance", "2mm", "--partner-flipped"});
    // With the partner flipped, the coupling factor turns negative.
    EXPECT_NE(gewendet.aus.find("\nKopplungsfaktor k = -0."), std::string::npos) << gewendet.aus;
}

// A partner from a design file lies on the stack its file gives, a copy on ours: the lines are
// the coupling on that stack, and the partner's inductance is the one the tool prints for the
// partner alone (its file, or for a copy this coil).
TEST_F(Programm, PartnerLiesOnTheStackOfItsDesignFile) {
    // One partner of 7 turns, written on two layers and on one.
    ASSERT_EQ(
        starten({"--turns", "7", "--stack", "2x1.6", "--save-design", "zwei.flachwickel"}).status,
        0);
    ASSERT_EQ(starten({"--turns", "7", "--save-design", "eine.flachwickel"}).status, 0);
    const Spulenparameter spule = fw::Standardspule();
    Spulenparameter sieben = spule;
    sieben.Windungen = 7;
    const fw::Lagenaufbau eineLage;
    const fw::Lagenaufbau zweiLagen = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("2x1.6"));
    struct Fall {
        // Fields: this coil's stack options, the partner ("copy" or a design file), the stack of
        // each coil for the library call, the partner's stack line, and the run that prints the
        // partner's inductance on its own.
        std::vector<std::string> stapel;  // this coil's stack options
        std::string partner;
        fw::Lagenaufbau aufbau;
        fw::Lagenaufbau partneraufbau;
        std::string aufbauzeile;          // the partner's stack, when it is a line of its own
        std::vector<std::string> allein;  // the run that prints the partner's inductance
    };
    const Fall faelle[] = {
        {{},
         "zwei.flachwickel",
         eineLage,
         zweiLagen,
         "Lagen der Partnerspule: 2 in Reihe, Aufbau 1.600 mm\n",
         {"--design", "zwei.flachwickel"}},
        {{}, "eine.flachwickel", eineLage, eineLage, "", {"--design", "eine.flachwickel"}},
        {{"--stack", "2x1.6"}, "copy", zweiLagen, zweiLagen, "", {"--stack", "2x1.6"}},
    };
    std::vector<std::vector<std::string>> texte;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.partner);
        std::vector<std::string> argumente = f.stapel;
        argumente.insert(argumente.end(), {"--partner", f.partner, "--distance", "2mm"});
        const Lauf lauf = starten(argumente);
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        const fw::Kopplung k =
            fw::KopplungAbschaetzen(spule, f.aufbau, f.partner == "copy" ? spule : sieben,
                                    f.partneraufbau, {2e-3, 0, 0, false});
        texte.push_back(fw::Kopplungstexte(k));
        std::string zeilen = f.aufbauzeile;
        for (const std::string& zeile : texte.back()) {
            zeilen += zeile + "\n";
        }
        // Everything after the outer-size line must be exactly the partner's stack line, if any,
        // followed by the coupling lines.
        const std::size_t aussenmass = lauf.aus.find("\nAußenmaß = ");
        ASSERT_NE(aussenmass, std::string::npos) << lauf.aus;
        EXPECT_EQ(lauf.aus.substr(lauf.aus.find('\n', aussenmass + 1) + 1), zeilen);

        const Lauf allein = starten(f.allein);
        const std::string vor = "\nInduktivität ≈ ";
        // The partner's inductance is cut from the run that prints it alone, between "Induktivität
        // ≈ " and the line end. The coupling run must repeat it as the partner's inductance.
        const std::size_t stelle = allein.aus.find(vor) + vor.size();
        const std::string l2 = allein.aus.substr(stelle, allein.aus.find('\n', stelle) - stelle);
        EXPECT_TRUE(hatZeile(lauf.aus, "Induktivität der Partnerspule ≈ " + l2))
            << lauf.aus << allein.aus;
    }
    // The same partner on two layers and on one: another inductance and another M.
    EXPECT_NE(texte[0][0], texte[1][0]);
    EXPECT_NE(texte[0][1], texte[1][1]);
}

TEST_F(Programm, OneLayerStaysTheSingleLayerRunToTheByte) {
    const Lauf ohne = starten({"-o", "-"});
    // With one layer, the via, inner copper and gap options change no byte on either stream.
    for (const std::vector<std::string>& mit :
         {std::vector<std::string>{"--layers", "1"},
          std::vector<std::string>{"--layers", "1", "--via-drill", "0.4mm", "--via-pad", "0.8mm",
                                   "--inner-copper-um", "18", "--layer-gap", "0.2mm"}}) {
        std::vector<std::string> argumente = mit;
        argumente.insert(argumente.end(), {"-o", "-"});
        const Lauf lauf = starten(argumente);
        EXPECT_EQ(lauf.status, 0);
        EXPECT_EQ(lauf.aus, ohne.aus);
        EXPECT_EQ(lauf.fehler, ohne.fehler);
    }
}

TEST_F(Programm, StackGivenThreeWaysAndParallel) {
    // A uniform gap, the thicknesses one by one and the inner copper all land in the stack.
    const Lauf gleich = starten({"--layers", "3", "--layer-gap", "0.5mm", "-o", "-"});
    // Three layers need two thicknesses. One uniform gap of 0.5 mm and the list "0.5,0.5" give the
    // same stack. The 1.105 mm total exceeds the two gaps by 0.105 mm, which matches three layers
    // of 35 µm copper.
    const Lauf einzeln = starten({"--layers", "3", "--stack-mm", "0.5,0.5", "-o", "-"});
    EXPECT_EQ(gleich.status, 0);
    EXPECT_EQ(gleich.aus, einzeln.aus);
    EXPECT_NE(gleich.fehler.find("Lagen: 3 in Reihe, Aufbau 1.105 mm\n"), std::string::npos);
    const Lauf parallel = starten(
        {"--layers", "2", "--parallel", "--via-drill", "0.4mm", "--via-pad", "0.8mm", "-o", "-"});
    EXPECT_NE(parallel.fehler.find("Lagen: 2 parallel, Aufbau 1.600 mm\n"), std::string::npos);
    // 0.4 mm is 15.7480 mil and 0.8 mm is 31.4961 mil. The via runs from Eagle's layer 1 to 16,
    // top to bottom.
    EXPECT_NE(parallel.aus.find("CHANGE DRILL 15.7480;\r\n"), std::string::npos);
    EXPECT_NE(parallel.aus.find("VIA 'SPULE' 31.4961 round 1-16 ("), std::string::npos);
}

TEST_F(Programm, BadLayerAndPartnerValuesAreRefusedWithStatus2) {
    // A drill of 0.6 mm alone is refused because the pad stays at 0.600 mm, and the pad must be
    // larger than its drill. Partner placement options need a partner, and a partner needs a
    // distance.
    const std::vector<std::pair<std::vector<std::string>, std::string>> faelle = {
        {{"--layers", "17"}, "--layers '17': out of range; allowed 1 to 16"},
        {{"--layers", "0"}, "--layers '0': out of range; allowed 1 to 16"},
        {{"--layers", "two"}, "--layers 'two': not a whole number; allowed 1 to 16"},
        {{"--stack", "8x1.6"}, "--stack '8x1.6': unknown stack; allowed 2x1.6, 4x1.6 or 6x1.6"},
        {{"--stack", "2x1.6", "--layers", "4"},
         "--layers 4 and --stack 2x1.6 disagree; that stack has 2 layers"},
        {{"--layers", "3", "--stack-mm", "0.2"}, "--stack-mm gives 1 thicknesses; 3 layers need 2"},
        {{"--layers", "3", "--stack-mm", "0.2,0mm"},
         "--stack-mm '0.2,0mm': '0mm' is no thickness; give N-1 thicknesses in mm, each 0.001mm "
         "up to 10mm, separated by commas"},
        {{"--layer-gap", "0"}, "--layer-gap '0': out of range; allowed 0.001mm up to 10mm"},
        {{"--inner-copper-um", "17"},
         "--inner-copper-um '17': not an offered thickness; allowed 18, 35, 70 or 105"},
        {{"--via-drill", "0.6mm"}, "the via pad (0.600mm) must be larger than its drill (0.600mm)"},
        {{"--via-pad", "14mm"},
         "--via-pad '14mm': out of range; allowed above 0 up to 13.1mm, the pad larger than the "
         "drill"},
        {{"--distance", "1mm"},
         "--distance, --offset-x, --offset-y and --partner-flipped need --partner"},
        {{"--partner", "copy"}, "--partner needs --distance LEN"},
        {{"--partner", "copy", "--distance", "-1mm"},
         "--distance '-1mm': out of range; allowed 0 to 1000mm"},
        {{"--partner", "fehlt.flachwickel", "--distance", "1mm"},
         "--partner 'fehlt.flachwickel': No such file or directory"},
        // The design search describes one coil; beside a partner it would leave out the coupling.
        {{"--partner", "copy", "--distance", "1mm", "--target-inductance", "1uH", "--max-size",
          "20mm"},
         "--target-inductance is for one coil; not with --partner"},
    };
    for (const auto& [argumente, meldung] : faelle) {
        // "-o spule.scr" comes first, so the check that no file appears also covers a script the
        // run knew about.
        std::vector<std::string> alle{"-o", "spule.scr"};
        alle.insert(alle.end(), argumente.begin(), argumente.end());
        const Lauf lauf = starten(alle);
        EXPECT_EQ(lauf.status, 2) << meldung;
        EXPECT_EQ(lauf.fehler, "flachwickel-cli: " + meldung + "\n");
        EXPECT_TRUE(ordner.eintraege().empty()) << meldung;
    }
}

}  // namespace
// --frequency adds the frequency library's lines after the usual ones; --sweep moves the lines
// to standard error and prints the table; bad frequencies are refused like bad lengths.
TEST_F(Programm, FrequencyLinesFollowTheElectricalLines) {
    // The frequency library's answer for the default coil with 35 µm copper. It is optional, and
    // empty where the tool says the response is not computed.
    const auto gang = fw::SpulenFrequenzgang(fw::Standardspule(), 35);
    ASSERT_TRUE(gang);
    const std::string zusatz = fw::Frequenzzeile(gang->Bei(13.56e6)) + "\n" +
                               fw::Eigenkapazitaetszeile(*gang) + "\n" +
                               fw::Eigenresonanzzeile(*gang) + "\n";
    // The three added lines come after the usual display, in the order frequency, self-capacitance
    // and self-resonance.
    const Lauf lauf = starten({"--frequency", "13.56MHz"});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, standardAnzeige() + zusatz);
    EXPECT_TRUE(lauf.aus.find("Bei 13.56 MHz: R ≈ ") != std::string::npos);

    // "100kHz:10MHz:3" is start, end and number of points. The CSV table takes standard output,
    // and standard error gets the display plus the capacitance and resonance lines, but no
    // single-frequency line.
    const Lauf tabelle = starten({"--sweep", "100kHz:10MHz:3"});
    EXPECT_EQ(tabelle.status, 0);
    EXPECT_EQ(tabelle.aus, fw::FrequenzCsv(gang->Verlauf(1e5, 1e7, 3)));
    EXPECT_EQ(tabelle.fehler, standardAnzeige() + fw::Eigenkapazitaetszeile(*gang) + "\n" +
                                  fw::Eigenresonanzzeile(*gang) + "\n");

    // Beyond 200 turns the response is not computed; the run still ends with status 0 and says so
    // on its last line.
    const Lauf gross = starten({"--turns", "201", "--frequency", "1MHz"});
    EXPECT_EQ(gross.status, 0);
    EXPECT_TRUE(gross.aus.ends_with("Frequenzgang: über 200 Windungen nicht berechnet\n"));

    const std::string erlaubt =
        "allowed above 0 up to 1000 MHz, with unit Hz, kHz or MHz (e.g. "
        "13.56MHz)";
    // A frequency needs a unit of Hz, kHz or MHz, a point for decimals, no space, and a value
    // above 0 up to 1000 MHz. Each refusal names the value and the allowed range.
    for (const char* falsch : {"1e6", "13,56MHz", "0Hz", "2000MHz", "nanHz", "5 GHz"}) {
        const Lauf l = starten({"--frequency", falsch, "-o", "x.scr"});
        EXPECT_EQ(l.status, 2) << falsch;
        EXPECT_EQ(l.fehler, std::string("flachwickel-cli: --frequency '") + falsch +
                                "': not a frequency; " + erlaubt + "\n");
        EXPECT_EQ(l.aus, "");
    }
    // Refused sweeps: start above end, no point count, a single point, and a count that is no
    // number.
    for (const char* falsch : {"1MHz:100kHz:5", "1kHz:1MHz", "1kHz:1MHz:1", "1kHz:1MHz:x"}) {
        EXPECT_EQ(starten({"--sweep", falsch}).status, 2) << falsch;
    }
    // A sweep table and a script cannot share standard output.
    const Lauf beide = starten({"--sweep", "1kHz:1MHz:3", "-o", "-"});
    EXPECT_EQ(beide.status, 2);
    EXPECT_EQ(beide.fehler,
              "flachwickel-cli: --output and --sweep both write to standard output; "
              "only one output can\n");
    EXPECT_TRUE(ordner.eintraege().empty());
}

// On several layers the frequency lines and the SPICE model describe the whole stack.
TEST_F(Programm, FrequencyAnalysisAndSpiceModelOfAStack) {
    fw::Lagenaufbau aufbau = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("2x1.6"));
    // --parallel is set on the library's stack too, so both describe the same wiring.
    aufbau.Schaltung = fw::Verschaltung::Parallel;
    const auto gang = fw::SpulenFrequenzgang(fw::Standardspule(), aufbau);
    ASSERT_TRUE(gang);
    // On a stack, the frequency lines must still be the last three lines and be the library's
    // lines for the whole stack.
    const Lauf lauf = starten({"--stack", "2x1.6", "--parallel", "--frequency", "6.78MHz"});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_TRUE(lauf.aus.ends_with(fw::Frequenzzeile(gang->Bei(6.78e6)) + "\n" +
                                   fw::Eigenkapazitaetszeile(*gang) + "\n" +
                                   fw::Eigenresonanzzeile(*gang) + "\n"))
        << lauf.aus;
    EXPECT_EQ(starten({"--stack", "2x1.6", "--parallel", "--spice", "s.cir"}).status, 0);
    const std::string text = Dateiinhalt(ordner.pfad() / "s.cir");
    EXPECT_EQ(text, fw::SpulenSpiceText(fw::Standardspule(), aufbau));
    EXPECT_NE(text.find("*   layers 2 in parallel, board 1.6"), std::string::npos);
}

// The SPICE model is the library's text for the coil and copper given, takes part in the
// checks of the outputs, and a coil without frequency analysis is refused before any file is
// written.
TEST_F(Programm, SpiceModelIsTheLibrarysAndCheckedLikeEveryOutput) {
    const Lauf aus = starten({"--spice", "-"});
    EXPECT_EQ(aus.status, 0);
    // The SPICE model on standard output is the library's text for the default coil with 35 µm,
    // and the printed lines move to standard error.
    EXPECT_EQ(aus.aus, fw::SpulenSpiceText(fw::Standardspule(), 35));
    EXPECT_EQ(aus.fehler, standardAnzeige());

    Spulenparameter rund = fw::Standardspule();
    rund.Rund = true;
    EXPECT_EQ(starten({"--round", "--copper-um", "70", "--spice", "m.cir"}).status, 0);
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "m.cir"), fw::SpulenSpiceText(rund, 70));

    // The SPICE file takes part in the same-file check ('b.svg' and './b.svg') and, with a sweep,
    // in the standard-output check.
    const Lauf gleich = starten({"--svg", "b.svg", "--spice", "./b.svg"});
    EXPECT_EQ(gleich.status, 2);
    EXPECT_EQ(gleich.fehler,
              "flachwickel-cli: --svg and --spice both write to one file ('b.svg' and "
              "'./b.svg'); give each its own file\n");
    EXPECT_EQ(starten({"--spice", "-", "--sweep", "1kHz:1MHz:3"}).status, 2);

    const std::vector<std::string> vorher = ordner.eintraege();
    // Beyond 200 turns there is no SPICE model. That is known before writing: the picture named
    // before it is not written either, and the folder is unchanged.
    const Lauf gross = starten({"--turns", "201", "--svg", "p.svg", "--spice", "n.cir"});
    EXPECT_EQ(gross.status, 1);
    EXPECT_EQ(gross.fehler,
              "flachwickel-cli: cannot write 'n.cir': the SPICE model is not computed for more "
              "than 200 turns\n");
    EXPECT_EQ(gross.aus, "");
    EXPECT_EQ(ordner.eintraege(), vorher);
}

namespace {

// The board options reach the winding capacitance as the library takes them; the defaults
// typed out change no byte; a stack refuses a board thickness of its own.
TEST_F(Programm, BoardAndMaskOptionsSetTheWindingCapacitance) {
    // Typing out the defaults (1.6 mm, 4.5, 3.5, 0.02 mm) changes no byte, and the JSON names no
    // "board" until a board option differs.
    const Lauf ohne = starten({"--frequency", "13.56MHz", "--json"});
    const Lauf ausgeschrieben =
        starten({"--frequency", "13.56MHz", "--json", "--board-thickness", "1.6mm", "--board-er",
                 "4.5", "--mask-er", "3.5", "--mask-thickness", "0.02mm"});
    EXPECT_EQ(ohne.status, 0);
    EXPECT_EQ(ausgeschrieben.aus, ohne.aus);
    EXPECT_EQ(ohne.aus.find("\"board\""), std::string::npos);

    struct Fall {
        std::vector<std::string> argumente;
        fw::Leiterplatte platte;
    };
    // Designated initializers change only the named fields of Leiterplatte, the rest keep their
    // defaults. 20 mil is 0.508 mm.
    const std::vector<Fall> faelle = {
        {{"--board-thickness", "0.8mm"}, {.DickeMm = 0.8f}},
        {{"--board-thickness", "20mil", "--board-er", "3.48"}, {.DickeMm = 0.508f, .EpsR = 3.48f}},
        {{"--no-mask"}, {.Lack = false}},
        {{"--mask-er", "4", "--mask-thickness", "0.05mm"}, {.LackEpsR = 4, .LackDickeUm = 50}},
    };
    for (const Fall& fall : faelle) {
        fw::Frequenzeinstellung einstellung;
        einstellung.Isolierung = fw::DielektrikumVon(fall.platte);
        const auto gang = fw::SpulenFrequenzgang(fw::Standardspule(), 35, einstellung);
        ASSERT_TRUE(gang);
        std::vector<std::string> alle{"--frequency", "13.56MHz"};
        alle.insert(alle.end(), fall.argumente.begin(), fall.argumente.end());
        const Lauf lauf = starten(alle);
        EXPECT_EQ(lauf.status, 0) << fall.argumente.front() << lauf.fehler;
        EXPECT_NE(lauf.aus.find(fw::Eigenkapazitaetszeile(*gang) + "\n"), std::string::npos)
            << fall.argumente.front() << lauf.aus;
        // The default capacitance line must not appear, so each option case changes the winding
        // capacitance.
        EXPECT_EQ(lauf.aus.find(
                      fw::Eigenkapazitaetszeile(*fw::SpulenFrequenzgang(fw::Standardspule(), 35))),
                  std::string::npos)
            << fall.argumente.front();
    }
    const Lauf json =
        starten({"--json", "--board-thickness", "0.8mm", "--board-er", "3.48", "--no-mask"});
    // In JSON the thickness is in metres (0.8 mm is 0.0008), and --no-mask gives "mask": null.
    EXPECT_NE(json.aus.find("\"board\":{\"thickness_m\":0.0008,\"er\":3.48,\"mask\":null}"),
              std::string::npos)
        << json.aus;
    const Lauf stapel =
        starten({"--layers", "2", "--frequency", "1MHz", "--json", "--board-er", "3.48"});
    // On a stack the board thickness is null, because the dielectric comes from the stack, while
    // the default mask of 3.5 and 20 µm (2e-05 m) stays.
    EXPECT_NE(stapel.aus.find("\"board\":{\"thickness_m\":null,\"er\":3.48,\"mask\":{\"er\":3.5,"
                              "\"thickness_m\":2e-05}}"),
              std::string::npos)
        << stapel.aus;
}

TEST_F(Programm, BadBoardAndMaskValuesAreRefusedWithStatus2) {
    const std::string eps = "allowed a decimal number from 1 to 20, e.g. 3.48";
    const std::string platte = "allowed 0.001mm up to 10mm, one layer only";
    // A permittivity must be plain decimal digits: sign, exponent and comma make it "not a
    // number". A 1 followed by 400 zeros is still read as a number and refused as out of range.
    // Mask options beside --no-mask are refused in either order.
    const std::vector<std::pair<std::vector<std::string>, std::string>> faelle = {
        {{"--board-thickness", "-1mm"}, "--board-thickness '-1mm': out of range; " + platte},
        {{"--board-thickness", "11mm"}, "--board-thickness '11mm': out of range; " + platte},
        {{"--board-thickness", "0.0009mm"},
         "--board-thickness '0.0009mm': out of range; " + platte},
        {{"--board-thickness", "nan"},
         "--board-thickness 'nan': not a length (a decimal number with unit mil or mm, e.g. "
         "0.2mm); " +
             platte},
        {{"--board-thickness", "1.6in"},
         "--board-thickness '1.6in': unknown unit 'in' (mil or mm); " + platte},
        {{"--board-er", "nan"}, "--board-er 'nan': not a number; " + eps},
        {{"--board-er", "1e3"}, "--board-er '1e3': not a number; " + eps},
        {{"--board-er", "4,5"}, "--board-er '4,5': not a number; " + eps},
        {{"--board-er", "-4.5"}, "--board-er '-4.5': not a number; " + eps},
        {{"--board-er", "0.99"}, "--board-er '0.99': out of range; " + eps},
        {{"--board-er", "1" + std::string(400, '0')},
         "--board-er '1" + std::string(400, '0') + "': out of range; " + eps},
        {{"--mask-er", ""}, "--mask-er '': not a number; " + eps},
        {{"--mask-er", "20.5"}, "--mask-er '20.5': out of range; " + eps},
        {{"--mask-thickness", "2mm"},
         "--mask-thickness '2mm': out of range; allowed 0.001mm up to 1mm"},
        {{"--mask-thickness", "0"},
         "--mask-thickness '0': out of range; allowed 0.001mm up to 1mm"},
        {{"--layers", "2", "--board-thickness", "0.8mm"},
         "--board-thickness is a one-layer coil's board; a stack's is its dielectric "
         "(--layer-gap, --stack-mm)"},
        {{"--no-mask", "--mask-er", "3"}, "--mask-er describes the mask that --no-mask leaves out"},
        {{"--mask-thickness", "0.03mm", "--no-mask"},
         "--mask-thickness describes the mask that --no-mask leaves out"},
    };
    for (const auto& [argumente, meldung] : faelle) {
        // --frequency is added so the board options are in use, and "-o spule.scr" makes sure no
        // file appears on refusal.
        std::vector<std::string> alle{"-o", "spule.scr", "--frequency", "1MHz"};
        alle.insert(alle.end(), argumente.begin(), argumente.end());
        const Lauf lauf = starten(alle);
        EXPECT_EQ(lauf.status, 2) << meldung;
        EXPECT_EQ(lauf.fehler, "flachwickel-cli: " + meldung + "\n");
        EXPECT_EQ(lauf.aus, "");
        EXPECT_TRUE(ordner.eintraege().empty()) << meldung;
    }
}

// Mutated values for every board option: each run ends with status 0, or with status 2 and one
// line naming the option; none crashes or hangs.
TEST_F(Programm, BoardOptionsSurviveMutatedValues) {
    const std::vector<std::string> keime = {"1.6mm", "3.48", "0.02mm", "20mil"};
    // Fixed hard cases, to which the loop below adds mutations of each seed.
    std::vector<std::string> werte = {"",
                                      "-",
                                      ".",
                                      "..",
                                      "0.",
                                      ".5",
                                      "+1",
                                      "-0",
                                      "1e308",
                                      "inf",
                                      "-inf",
                                      "NaN",
                                      "0x10",
                                      " 1",
                                      "1 ",
                                      "1mmmm",
                                      std::string(5000, '9'),
                                      "\xff\xfe"};
    for (const std::string& keim : keime) {
        for (std::size_t i = 0; i < keim.size(); ++i) {
            // For "20mil" at i = 0 this gives "0mil", "220mil" and ".0mil".
            werte.push_back(keim.substr(0, i) + keim.substr(i + 1));        // one character dropped
            werte.push_back(keim.substr(0, i) + keim[i] + keim.substr(i));  // doubled
            werte.push_back(keim.substr(0, i) + '.' + keim.substr(i + 1));  // replaced
        }
    }
    for (const char* option :
         {"--board-thickness", "--board-er", "--mask-er", "--mask-thickness"}) {
        for (const std::string& wert : werte) {
            // No output option is given, so a run with status 0 only prints, and the default five
            // turns must be in its lines.
            const Lauf lauf = starten({option, wert});
            // ASSERT stops at the first status other than 0 or 2, so a crash or a failed write is
            // reported once with the option and value.
            ASSERT_TRUE(lauf.status == 0 || lauf.status == 2) << option << " '" << wert << "'";
            if (lauf.status == 2) {
                EXPECT_TRUE(lauf.fehler.starts_with(std::string("flachwickel-cli: ") + option))
                    << lauf.fehler;
                // A refusal is exactly one line, starting with the option it names.
                EXPECT_EQ(std::count(lauf.fehler.begin(), lauf.fehler.end(), '\n'), 1)
                    << lauf.fehler;
            } else {
                EXPECT_NE(lauf.aus.find("Windungen: 5\n"), std::string::npos) << wert;
            }
        }
    }
}

}  // namespace
