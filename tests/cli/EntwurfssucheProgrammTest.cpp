// The design search through flachwickel-cli: the ranked list, the best coil written, a resonance
// target, the tolerance and each coil's distance to the target, requests on many layers and with
// bounds beyond any coil, the line for a request nothing fits, and bad design options refused
// with status 2.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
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
    // rfind with position 0 only matches at the very start, so the output must begin with the
    // first ranked coil, a round one.
    EXPECT_EQ(lauf.aus.rfind("1. rund, ", 0), 0u) << lauf.aus;
    // The leading newline ties the match to the start of a line, so at least a second round coil
    // is listed.
    EXPECT_NE(lauf.aus.find("\n2. rund, "), std::string::npos) << lauf.aus;

    fw::Entwurfsanfrage a;
    a.Induktivitaet = 1e-6;
    // Millimetres become mil by dividing by 0.0254: 14 mm is about 551.2 mil, the same bound on
    // both axes.
    a.MaxXMil = a.MaxYMil = 14 / 0.0254;
    a.Form = fw::Entwurfsform::Rund;
    const fw::Entwurfsergebnis e = fw::EntwurfSuchen(a);
    ASSERT_FALSE(e.Liste.empty());
    // The written script must equal, byte for byte, the script of the list's front entry, so -o
    // writes the best-ranked coil.
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "beste.scr"), fw::ScriptText(e.Liste.front().Spule));
}

// With a working frequency the list is ranked by Q, which each line names; on two layers the
// best coil on that stack is written with its vias.
TEST_F(EntwurfssucheProgramm, NachGueteUndAufZweiLagen) {
    const Lauf q = starten({"--target-inductance", "1uH", "--max-size", "14mm", "--frequency",
                            "13.56MHz", "-o", "q.scr"});
    ASSERT_EQ(q.status, 0) << q.fehler;
    // Starts far above any Q so that the first parsed value always passes the ordering check.
    double vorher = 1e300;
    int zeilen = 0;
    for (std::size_t at = q.aus.find(", Q = "); at != std::string::npos;
         at = q.aus.find(", Q = ", at + 1)) {
        double guete = 0;
        // Six characters skip ", Q = " and land on the first digit of the figure.
        const char* anfang = q.aus.data() + at + 6;
        // from_chars ignores the locale and stops at the first character that cannot belong to the
        // number; an error code here means no number followed.
        ASSERT_EQ(std::from_chars(anfang, q.aus.data() + q.aus.size(), guete).ec, std::errc());
        // No Q may exceed the one before it, so the list runs from the highest Q down.
        EXPECT_LE(guete, vorher);
        vorher = guete;
        ++zeilen;
    }
    EXPECT_GE(zeilen, 2) << q.aus;
    fw::Entwurfsanfrage a;
    a.Induktivitaet = 1e-6;
    a.MaxXMil = a.MaxYMil = 14 / 0.0254;
    // No Form is set, matching the command line, which gives no --shape.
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
    // The stack is built from the same template name that --stack was given, so both searches see
    // the same layers.
    b.Aufbau = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("2x1.6"));
    const fw::Entwurfsergebnis f = fw::EntwurfSuchen(b);
    ASSERT_FALSE(f.Liste.empty()) << f.Grund;
    // ScriptText is given the stack as well, so the expected script carries the layers and vias
    // that the written file must match.
    EXPECT_EQ(Dateiinhalt(ordner.pfad() / "zwei.scr"),
              fw::ScriptText(f.Liste.front().Spule, b.Aufbau));
}

TEST_F(EntwurfssucheProgramm, ResonanzZiel) {
    // 13.56 MHz with 100 pF: 1.378 µH.
    const Lauf lauf =
        starten({"--target-frequency", "13.56MHz", "--capacitance", "100pF", "--max-x", "30mm",
                 "--max-y", "20mm", "--min-width", "5mil", "--min-gap", "5mil"});
    // The target follows from L = 1 / ((2π f)² C): 2π·13.56 MHz ≈ 85.2e6 per second, squared ≈
    // 7.26e15, times 100 pF ≈ 7.26e5, inverted ≈ 1.378e-6 H.
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_NE(lauf.aus.find("L = 1.3"), std::string::npos) << lauf.aus;
}

TEST_F(EntwurfssucheProgramm, NichtsPasstEineZeileStatus1) {
    const Lauf lauf = starten(
        {"--target-inductance", "10uH", "--max-size", "10mm", "--kicad", "spule.kicad_mod"});
    // Status 1, not 2: the options are valid, but no coil fits the request.
    EXPECT_EQ(lauf.status, 1);
    // The message is checked only up to the smallest area; that figure itself is left unchecked.
    EXPECT_EQ(lauf.fehler.rfind("flachwickel-cli: 10.00 µH passt bei 6/6 mil nicht in 10.0 × "
                                "10.0 mm; kleinste Fläche: ",
                                0),
              0u)
        << lauf.fehler;
    // The only newline is the last character, so the refusal is exactly one line.
    EXPECT_EQ(lauf.fehler.find('\n'), lauf.fehler.size() - 1);
    // --kicad named a file, yet nothing is written when no coil fits.
    EXPECT_TRUE(ordner.eintraege().empty());
}

// The distances to the target that the list's lines show, in per cent.
std::vector<double> zielabstaende(const std::string& ausgabe) {
    std::vector<double> abstaende;
    // Each " (Ziel " opens one line's distance; searching from at + 1 moves past it.
    for (std::size_t at = ausgabe.find(" (Ziel "); at != std::string::npos;
         at = ausgabe.find(" (Ziel ", at + 1)) {
        const char* anfang = ausgabe.data() + at + 7;
        // One character is always skipped before the number, so each distance is read as printed
        // with a leading sign; only '-' makes it negative.
        const bool minus = *anfang == '-';
        double prozent = 0;
        const auto [ende, fehler] =
            std::from_chars(anfang + 1, ausgabe.data() + ausgabe.size(), prozent);
        EXPECT_EQ(fehler, std::errc()) << ausgabe.substr(at, 20);
        // The three characters after the number must close the field as " %)"; a number cut short
        // or followed by anything else fails here.
        EXPECT_EQ(std::string_view(ende, 3), " %)");
        abstaende.push_back(minus ? -prozent : prozent);
    }
    return abstaende;
}

// Every line lists a coil and its distance to the target, within the band asked for less the
// estimate's 0.5 %: ±1.5 % by default.
TEST_F(EntwurfssucheProgramm, ToleranzUndAbstandZumZiel) {
    const struct {
        const char* toleranz;  // nullptr: the default
        double bandProzent;
    } faelle[] = {{nullptr, 1.5}, {"5%", 4.5}, {"0.5%", 0.25}, {"10.25%", 9.75}};
    for (const auto& f : faelle) {
        std::vector<std::string> argumente = {"--target-inductance", "2uH", "--max-size", "14mm"};
        if (f.toleranz) {
            argumente.insert(argumente.end(), {"--tolerance", f.toleranz});
        }
        const Lauf lauf = starten(argumente);
        SCOPED_TRACE(f.toleranz ? f.toleranz : "default");
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        const std::vector<double> abstaende = zielabstaende(lauf.aus);
        // Every tolerance, even 0.5 %, must still yield eight listed coils for 2 µH in 14 mm.
        EXPECT_EQ(abstaende.size(), 8u) << lauf.aus;
        for (const double prozent : abstaende) {
            EXPECT_LE(std::abs(prozent), f.bandProzent) << lauf.aus;
        }
    }
}

// Requests the search once turned away with a wrong "passt nicht": 10 and 16 layers, whose inner
// vias need a wide free centre, a gap rule below the steps' resolution and a space beyond any
// coil.
TEST_F(EntwurfssucheProgramm, VieleLagenUndGrenzenJenseitsJederSpule) {
    const std::vector<std::vector<std::string>> faelle = {
        {"--max-size", "25mm", "--layers", "10"},
        {"--max-size", "100mm", "--layers", "16"},
        {"--max-size", "25mm", "--min-gap", "0.000000000000000001mm"},
        {"--max-size", "50000000000000000mm"},
    };
    for (const auto& optionen : faelle) {
        std::vector<std::string> argumente = {"--target-inductance", "10uH"};
        // The target comes first, followed by the case's size, layer or gap options.
        argumente.insert(argumente.end(), optionen.begin(), optionen.end());
        const Lauf lauf = starten(argumente);
        SCOPED_TRACE(optionen.back());
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        EXPECT_EQ(lauf.aus.rfind("1. ", 0), 0u) << lauf.aus;
        for (const double prozent : zielabstaende(lauf.aus)) {
            // With no --tolerance given, every distance stays within the default ±1.5 % band.
            EXPECT_LE(std::abs(prozent), 1.5) << lauf.aus;
        }
    }
}

TEST_F(EntwurfssucheProgramm, FalscheWerteStatus2) {
    // Bad units, a negative value, a decimal comma, rules without a unit, an unknown shape, a
    // resonance target without --capacitance, a missing bound or target, and two targets at once
    // are all refused.
    const std::vector<std::vector<std::string>> faelle = {
        {"--target-inductance", "10xH", "--max-size", "10mm"},
        {"--target-inductance", "-1uH", "--max-size", "10mm"},
        {"--target-inductance", "1uH", "--max-size", "1,5mm"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--rules", "2/2"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--shape", "hexagon"},
        {"--target-frequency", "1MHz", "--max-size", "10mm"},
        {"--target-inductance", "1uH"},
        {"--max-size", "10mm"},
        {"--target-inductance", "1uH", "--target-frequency", "1MHz", "--capacitance", "1nF",
         "--max-size", "10mm"},
        // Rules no coil of the window keeps.
        {"--target-inductance", "1uH", "--max-size", "10mm", "--min-width", "1000mm"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--min-gap", "50000000000000000mm"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--min-width", "208.3334mil"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--min-width", "200mil", "--min-gap",
         "216.6667mil"},
        // The tolerance: a percentage from 0.5 % to 50 %, and only for a design.
        {"--tolerance", "2%", "--max-size", "10mm"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--tolerance", "2"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--tolerance", "0.02"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--tolerance", "0.4%"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--tolerance", "50.01%"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--tolerance", "-2%"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--tolerance", "nan%"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--tolerance", "inf%"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--tolerance", "1e1%"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--tolerance", "2,5%"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--tolerance", "%"},
        {"--target-inductance", "1uH", "--max-size", "10mm", "--tolerance", ""},
    };
    for (const auto& argumente : faelle) {
        const Lauf lauf = starten(argumente);
        // The last argument labels the failing case in any failure message.
        SCOPED_TRACE(argumente.back());
        EXPECT_EQ(lauf.status, 2) << lauf.fehler;
        // Every refusal is one line on standard error, named by the program, and nothing reaches
        // standard output.
        EXPECT_EQ(lauf.fehler.rfind("flachwickel-cli: ", 0), 0u) << lauf.fehler;
        EXPECT_EQ(lauf.fehler.find('\n'), lauf.fehler.size() - 1) << lauf.fehler;
        EXPECT_TRUE(lauf.aus.empty());
    }
}

}  // namespace
