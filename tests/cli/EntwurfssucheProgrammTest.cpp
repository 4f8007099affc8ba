// The design search through flachwickel-cli: the ranked list, the best coil written, a resonance
// target, the line for a request nothing fits, and bad design options refused with status 2.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "cli/Programmlauf.h"
#include "entwurf/Entwurfssuche.h"
#include "export/EagleScript.h"

namespace {

using fw::test::Dateiinhalt;
using fw::test::Lauf;

class EntwurfssucheProgramm : public testing::Test {
  protected:
    Lauf starten(const std::vector<std::string>& argumente) {
        return fw::test::ProgrammStarten(ordner.pfad(), argumente);
    }
    fw::test::Arbeitsordner ordner;
};

TEST_F(EntwurfssucheProgramm, ListeUndBesteSpuleAlsScript) {
    const Lauf lauf = starten({"--target-inductance", "1uH", "--max-size", "14mm", "--shape",
                               "round", "--rules", "6/6mil", "-o", "beste.scr"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus.rfind("1. rund, ", 0), 0u) << lauf.aus;
    EXPECT_NE(lauf.aus.find("\n2. rund, "), std::string::npos) << lauf.aus;

    fw::Entwurfsanfrage a;
    a.Induktivitaet = 1e-6;
    a.MaxXMil = a.MaxYMil = 14 / 0.0254;
    a.Form = fw::Entwurfsform::Rund;
    const fw::Entwurfsergebnis e = fw::EntwurfSuchen(a);
    ASSERT_FALSE(e.Liste.empty());
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "beste.scr"), fw::ScriptText(e.Liste.front().Spule));
}

// With a working frequency the list is ranked by Q, which each line names; on two layers the
// best coil on that stack is written with its vias.
TEST_F(EntwurfssucheProgramm, NachGueteUndAufZweiLagen) {
    const Lauf q = starten({"--target-inductance", "1uH", "--max-size", "14mm", "--frequency",
                            "13.56MHz", "-o", "q.scr"});
    ASSERT_EQ(q.status, 0) << q.fehler;
    double vorher = 1e300;
    int zeilen = 0;
    for (std::size_t at = q.aus.find(", Q = "); at != std::string::npos;
         at = q.aus.find(", Q = ", at + 1)) {
        double guete = 0;
        const char* anfang = q.aus.data() + at + 6;
        ASSERT_EQ(std::from_chars(anfang, q.aus.data() + q.aus.size(), guete).ec, std::errc());
        EXPECT_LE(guete, vorher);
        vorher = guete;
        ++zeilen;
    }
    EXPECT_GE(zeilen, 2) << q.aus;
    fw::Entwurfsanfrage a;
    a.Induktivitaet = 1e-6;
    a.MaxXMil = a.MaxYMil = 14 / 0.0254;
    a.Arbeitsfrequenz = 13.56e6;
    const fw::Entwurfsergebnis e = fw::EntwurfSuchen(a);
    ASSERT_FALSE(e.Liste.empty());
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "q.scr"), fw::ScriptText(e.Liste.front().Spule));

    const Lauf lagen = starten({"--target-inductance", "2.2uH", "--max-size", "11mm", "--shape",
                                "square", "--stack", "2x1.6", "-o", "zwei.scr"});
    ASSERT_EQ(lagen.status, 0) << lagen.fehler;
    fw::Entwurfsanfrage b;
    b.Induktivitaet = 2.2e-6;
    b.MaxXMil = b.MaxYMil = 11 / 0.0254;
    b.Form = fw::Entwurfsform::Quadratisch;
    b.Aufbau = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("2x1.6"));
    const fw::Entwurfsergebnis f = fw::EntwurfSuchen(b);
    ASSERT_FALSE(f.Liste.empty()) << f.Grund;
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "zwei.scr"),
              fw::ScriptText(f.Liste.front().Spule, b.Aufbau));
}

TEST_F(EntwurfssucheProgramm, ResonanzZiel) {
    // 13.56 MHz with 100 pF: 1.378 µH.
    const Lauf lauf =
        starten({"--target-frequency", "13.56MHz", "--capacitance", "100pF", "--max-x", "30mm",
                 "--max-y", "20mm", "--min-width", "5mil", "--min-gap", "5mil"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_NE(lauf.aus.find("L = 1.3"), std::string::npos) << lauf.aus;
}

TEST_F(EntwurfssucheProgramm, NichtsPasstEineZeileStatus1) {
    const Lauf lauf = starten(
        {"--target-inductance", "10uH", "--max-size", "10mm", "--kicad", "spule.kicad_mod"});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.fehler.rfind("flachwickel-cli: 10.00 µH passt bei 6/6 mil nicht in 10.0 × "
                                "10.0 mm; kleinste Fläche: ",
                                0),
              0u)
        << lauf.fehler;
    EXPECT_EQ(lauf.fehler.find('\n'), lauf.fehler.size() - 1);
    EXPECT_TRUE(ordner.eintraege().empty());
}

TEST_F(EntwurfssucheProgramm, FalscheWerteStatus2) {
    const std::vector<std::vector<std::string>> faelle = {
        {"--target-inductance", "10xH", "--max-size", "10mm"},
        {"--target-inductance", "-1uH", "--max-size", "10mm"},
        {"--target-inductance", "1uH", "--max-size", "1,5mm"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--rules", "2/2mil"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--shape", "hexagon"},
        {"--target-frequency", "1MHz", "--max-size", "10mm"},
        {"--target-inductance", "1uH"},
        {"--max-size", "10mm"},
        {"--target-inductance", "1uH", "--target-frequency", "1MHz", "--capacitance", "1nF",
         "--max-size", "10mm"},
    };
    for (const auto& argumente : faelle) {
        const Lauf lauf = starten(argumente);
        SCOPED_TRACE(argumente[1]);
        EXPECT_EQ(lauf.status, 2) << lauf.fehler;
        EXPECT_EQ(lauf.fehler.rfind("flachwickel-cli: ", 0), 0u) << lauf.fehler;
        EXPECT_EQ(lauf.fehler.find('\n'), lauf.fehler.size() - 1) << lauf.fehler;
        EXPECT_TRUE(lauf.aus.empty());
    }
}

}  // namespace
