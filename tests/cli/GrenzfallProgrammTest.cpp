// Inputs found by fuzzing the built flachwickel-cli: each once crashed, aborted, ran for minutes,
// gave a figure for copper that cannot exist or wrote into the wrong place. Now each ends with a
// status and a clear line, before anything long is computed.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cli/Programmlauf.h"
#include "export/EagleScript.h"
#include "frequenz/Frequenzgang.h"
#include "frequenz/Frequenztext.h"
#include "model/Spulenparameter.h"

namespace {

using fw::test::Dateiinhalt;
using fw::test::Lauf;
using fw::test::Laufumgebung;

class Grenzfall : public testing::Test {
  protected:
    Lauf starten(const std::vector<std::string>& argumente, const Laufumgebung& umgebung = {}) {
        return fw::test::ProgrammStarten(ordner.pfad(), argumente, umgebung);
    }
    fw::test::Arbeitsordner ordner;
};

std::string alsText(const std::vector<std::string>& argumente) {
    std::string text;
    for (const std::string& a : argumente) {
        text += a.substr(0, 60) + ' ';
    }
    return text;
}

// Copper that overlaps itself has no frequency analysis: the line says why, the SPICE model is
// not written, and nothing crashes (a round coil's innermost half circle folded over itself gave
// a filament of negative radius and a segmentation fault; touching tracks an abort).
TEST_F(Grenzfall, OverlappingCopperHasNoFrequencyAnalysis) {
    const std::string ueberlappend = fw::Hindernistext(fw::Frequenzhindernis::Ueberlappend);
    const std::string innen = fw::Hindernistext(fw::Frequenzhindernis::StartradiusZuKlein);
    struct Fall {
        std::vector<std::string> argumente;
        std::string zeile;  // the frequency line, or for --spice the error line
        int status;
    };
    const std::vector<Fall> faelle = {
        {{"--round", "--start-radius", "5", "--frequency", "1MHz"}, innen, 0},
        {{"--round", "--start-radius", "5", "--sweep", "1MHz:2MHz:3"}, innen, 0},
        {{"--start-radius", "1", "--frequency", "1MHz"}, innen, 0},
        {{"--width", "200", "--frequency", "13.56MHz"}, ueberlappend, 0},
        {{"--width", "200", "--layers", "3", "--frequency", "13.56MHz"}, ueberlappend, 0},
        {{"--round", "--start-radius", "5", "--spice", "s.cir"},
         "flachwickel-cli: cannot write 's.cir': a coil whose innermost turn overlaps itself "
         "(start radius too small for the track width) has no SPICE model",
         1},
        {{"--pitch", "5", "--spice", "s.cir"},
         "flachwickel-cli: cannot write 's.cir': a coil whose tracks overlap or touch has no "
         "SPICE model",
         1},
    };
    for (const Fall& fall : faelle) {
        const Lauf lauf = starten(fall.argumente);
        EXPECT_EQ(lauf.status, fall.status) << alsText(fall.argumente) << lauf.fehler;
        EXPECT_NE((lauf.aus + lauf.fehler).find(fall.zeile + "\n"), std::string::npos)
            << alsText(fall.argumente) << lauf.aus << lauf.fehler;
        EXPECT_TRUE(ordner.eintraege().empty()) << alsText(fall.argumente);
    }
    // At exactly half the track width the innermost half circle just closes: still a coil.
    const Lauf knapp = starten({"--round", "--start-radius", "5.3", "--frequency", "1MHz"});
    EXPECT_EQ(knapp.status, 0);
    EXPECT_NE(knapp.aus.find("\nBei 1 MHz: R ≈ "), std::string::npos) << knapp.aus;
}

// Values beyond what the stored float, a board house or a double can hold are bad input
// (status 2) with the allowed range, before anything is computed.
TEST_F(Grenzfall, ValuesBeyondWhatCanBeStoredOrMadeAreRefusedWithStatus2) {
    const std::string nullen(400, '0');
    struct Fall {
        std::vector<std::string> argumente;
        std::string meldung;
    };
    const std::vector<Fall> faelle = {
        {{"--layers", "2", "--layer-gap", "0.000000000000000001mm", "--frequency", "13.56MHz"},
         "--layer-gap '0.000000000000000001mm': out of range; allowed 0.001mm up to 10mm"},
        {{"--layers", "2", "--layer-gap", "0.0009mm"},
         "--layer-gap '0.0009mm': out of range; allowed 0.001mm up to 10mm"},
        {{"--layers", "3", "--stack-mm", "0.2,0.0000000000001"},
         "--stack-mm '0.2,0.0000000000001': '0.0000000000001' is no thickness; give N-1 "
         "thicknesses in mm, each 0.001mm up to 10mm, separated by commas"},
        {{"--layers", "2", "--via-drill", "0.000000000000000001mm"},
         "--via-drill '0.000000000000000001mm': out of range; allowed 0.05mm (the smallest "
         "laser-drilled microvia) up to 13.1mm, smaller than the pad"},
        {{"--layers", "2", "--via-drill", "0.04mm"},
         "--via-drill '0.04mm': out of range; allowed 0.05mm (the smallest laser-drilled "
         "microvia) up to 13.1mm, smaller than the pad"},
        {{"--target-inductance", "1" + nullen + "GH", "--max-size", "20mm"},
         "--target-inductance '1" + nullen +
             "GH': not a positive value in H (with an optional prefix p, n, u, m, k, M) within "
             "the range of a double, e.g. 10uH"},
        {{"--target-inductance", "0." + std::string(320, '0') + "1pH", "--max-size", "20mm"},
         "--target-inductance '0." + std::string(320, '0') +
             "1pH': not a positive value in H (with an optional prefix p, n, u, m, k, M) within "
             "the range of a double, e.g. 10uH"},
        {{"--target-frequency", "1" + std::string(200, '0') + "Hz", "--capacitance",
          "1" + std::string(200, '0') + "F", "--max-size", "20mm"},
         "--target-frequency and --capacitance ask for an inductance beyond the range of a "
         "double"},
        // Distance 0: the partner's copper in our plane and over ours would give k = 1.
        {{"--partner", "copy", "--distance", "0"},
         "--partner 'copy': its copper lies in the plane of this coil's copper and over it; move "
         "it apart with --distance (at least the copper's thickness) or --offset-x/-y"},
        {{"--partner", "copy", "--distance", "0.034mm", "--offset-x", "10mm"},
         "--partner 'copy': its copper lies in the plane of this coil's copper and over it; move "
         "it apart with --distance (at least the copper's thickness) or --offset-x/-y"},
    };
    for (const Fall& fall : faelle) {
        std::vector<std::string> alle{"-o", "spule.scr"};
        alle.insert(alle.end(), fall.argumente.begin(), fall.argumente.end());
        const Lauf lauf = starten(alle);
        EXPECT_EQ(lauf.status, 2) << alsText(fall.argumente);
        EXPECT_EQ(lauf.fehler, "flachwickel-cli: " + fall.meldung + "\n");
        EXPECT_EQ(lauf.aus, "");
        EXPECT_TRUE(ordner.eintraege().empty()) << alsText(fall.argumente);
    }
    // The smallest values themselves are taken, and a partner beside ours or a copper thickness
    // above it is one.
    for (const std::vector<std::string>& gut :
         {std::vector<std::string>{"--layers", "2", "--layer-gap", "0.001mm", "--via-drill",
                                   "0.05mm"},
          {"--partner", "copy", "--distance", "0.035mm"},
          {"--partner", "copy", "--distance", "0", "--offset-x", "30mm"}}) {
        const Lauf lauf = starten(gut);
        EXPECT_EQ(lauf.status, 0) << alsText(gut) << lauf.fehler;
    }
}

// A stack's inductance counts the turns of all layers against the bound, as the frequency
// analysis does: 2000 turns on 16 layers took half a minute (with a partner copy minutes), and a
// footprint too large for KiCad was refused only after that.
TEST_F(Grenzfall, LargeStacksAreBoundedAndTheFootprintRefusedFirst) {
    const Lauf lagen = starten({"--turns", "2000", "--layers", "16"});
    EXPECT_EQ(lagen.status, 0);
    EXPECT_NE(lagen.aus.find("\nInduktivität: über 2000 Windungen nicht berechnet\n"),
              std::string::npos)
        << lagen.aus;
    const Lauf partner =
        starten({"--turns", "2000", "--layers", "16", "--partner", "copy", "--distance", "2mm"});
    EXPECT_EQ(partner.status, 0);
    EXPECT_NE(partner.aus.find("\nGegeninduktivität: über 2000 Windungen nicht berechnet\n"),
              std::string::npos)
        << partner.aus;
    // 125 turns on 16 layers are 2000 turns: computed.
    const Lauf grenze = starten({"--turns", "125", "--layers", "16"});
    EXPECT_NE(grenze.aus.find("\nInduktivität ≈ "), std::string::npos) << grenze.aus;

    const Lauf kicad = starten({"--turns", "2000", "--layers", "16", "--kicad", "a.kicad_mod"});
    EXPECT_EQ(kicad.status, 1);
    EXPECT_EQ(kicad.fehler,
              "flachwickel-cli: cannot write 'a.kicad_mod': the coil reaches beyond the 1518 mm "
              "around its centre that KiCad can place\n");
    EXPECT_TRUE(ordner.eintraege().empty());
}

// An output that is standard output under another name (or the very file standard output was
// redirected to) is written like "-": the script alone, the printed lines on standard error.
TEST_F(Grenzfall, StandardOutputUnderAnyNameTakesTheScriptAlone) {
    const std::string skript = fw::ScriptText(fw::Standardspule());
    const auto umgeleitet = [&](const std::string& datei) {
        Laufumgebung u;
        u.ausgabedatei = (ordner.pfad() / datei).string();
        return u;
    };
    for (const std::string name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "spule.scr"}) {
        const Lauf lauf = starten({"-o", name}, umgeleitet("spule.scr"));
        EXPECT_EQ(lauf.status, 0) << name << lauf.fehler;
        EXPECT_EQ(Dateiinhalt(ordner.pfad() / "spule.scr"), skript) << name;
        EXPECT_TRUE(lauf.fehler.starts_with("Startradius:")) << name << lauf.fehler;
    }
    // A table and a file both on standard output cannot be.
    const Lauf tabelle =
        starten({"-o", "/dev/stdout", "--sweep", "1MHz:2MHz:3"}, umgeleitet("t.csv"));
    EXPECT_EQ(tabelle.status, 2);
    EXPECT_EQ(tabelle.fehler,
              "flachwickel-cli: --output '/dev/stdout' and --sweep both write to standard output; "
              "only one output can\n");
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "t.csv"), "");
}

}  // namespace
