// flachwickel-cli with sheets beside the coil and a target plate: the figures are the
// surroundings library's, the target's table is a sensor's curve, and mangled values end in one
// line with status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Programmlauf.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "umgebung/Leistungsuebertragung.h"
#include "umgebung/Partnerumgebung.h"
#include "umgebung/Spulenumgebung.h"

namespace {

using Json = nlohmann::json;
using fw::test::Lauf;

// Each test gets a fresh empty folder that is removed afterwards.
class UmgebungProgramm : public testing::Test {
  protected:
    Lauf starten(const std::vector<std::string>& argumente) {
        // Runs under a German locale with no other overrides. The checks read numbers with a
        // decimal point, so they hold only if the output does not switch to the locale's comma.
        return fw::test::ProgrammStarten(
            ordner.pfad(), argumente, {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {}});
    }
    fw::test::Arbeitsordner ordner;
};

void nahe(double ist, double soll, const char* was) {
    // Relative tolerance of 1e-9. A reference of exactly 0 must be matched exactly.
    EXPECT_NEAR(ist, soll, 1e-9 * std::abs(soll)) << was;
}

// A ferrite below and a ground plane above, alone and with the same coil as partner 3 mm away:
// L, R, Q, M, k, the link's limit and its load are the library's for the sheets as typed (µm,
// mm, µ″), and the sheets are listed among the inputs. Without sheets neither key is there.
TEST_F(UmgebungProgramm, JsonCarriesTheLibrarysFiguresBetweenTheSheets) {
    const double f = 2e6;
    // Library reference for the same sheets as typed below: 100 µm gap, 0.2 mm thick, µ′ 100, µ″
    // 5, and a ground plane at 1.5 mm with 35 µm.
    const fw::Umgebung umgebung{{fw::Ferritschicht(100e-6, 0.2e-3, 100, 5)},
                                {fw::Masseflaeche(1.5e-3, 35e-6)}};
    const fw::Spulenparameter spule = fw::Standardspule();
    const fw::Lagenaufbau aufbau = fw::AufbauFuerLagen(1, 35);
    const auto rechnung = fw::Spulenumgebung::Berechnen(spule, aufbau);
    ASSERT_TRUE(rechnung);
    const fw::Umgebungspunkt punkt = rechnung->Bei(f, umgebung);

    const std::vector<std::string> schichten = {
        "--frequency",       "2MHz",  "--below", "ferrite:100um,0.2mm,mu=100-5j", "--above",
        "ground:1.5mm,35um", "--json"};
    const Lauf allein = starten(schichten);
    ASSERT_EQ(allein.status, 0) << allein.fehler;
    const Json j = Json::parse(allein.aus);
    const Json& u = j.at("frequency").at("surroundings");
    nahe(u.at("inductance_H").get<double>(), punkt.Induktivitaet, "L");
    nahe(u.at("resistance_ohm").get<double>(), punkt.Widerstand, "R");
    nahe(u.at("q").get<double>(), punkt.Guete, "Q");
    EXPECT_TRUE(u.at("text").get<std::string>().starts_with("Mit den Schichten bei 2 MHz: R ≈ "));
    // Without a partner the output carries no coupling block.
    EXPECT_FALSE(u.contains("coupling"));
    const Json& unten = j.at("inputs").at("sheets").at("below").at(0);
    EXPECT_EQ(unten.at("kind"), "ferrite");
    nahe(unten.at("gap_m").get<double>(), 100e-6, "gap");
    nahe(unten.at("mu_imag").get<double>(), 5, "mu''");
    EXPECT_EQ(j.at("inputs").at("sheets").at("above").at(0).at("kind"), "ground");

    std::vector<std::string> paar = schichten;
    // The partner is the same coil and build, placed 3 mm away.
    paar.insert(paar.end(), {"--partner", "copy", "--distance", "3mm"});
    const Lauf gekoppelt = starten(paar);
    ASSERT_EQ(gekoppelt.status, 0) << gekoppelt.fehler;
    const Json k = Json::parse(gekoppelt.aus).at("frequency").at("surroundings").at("coupling");
    const fw::KopplungInUmgebung soll = fw::KopplungMitUmgebung(
        spule, aufbau, spule, aufbau, fw::Partnerlage{3e-3, 0, 0, false}, umgebung, f);
    const auto gang = fw::SpulenFrequenzgang(spule, aufbau);
    ASSERT_TRUE(gang);
    const double omega = 2 * std::numbers::pi * f;
    // The resistance of each coil in the surroundings is its resistance in air minus ω·Im(L). Q =
    // ω·Re(L)/R then feeds the link's efficiency limit and its best load.
    const double r1 = gang->Bei(f).Widerstand - omega * soll.L1.imag();
    const double r2 = gang->Bei(f).Widerstand - omega * soll.L2.imag();
    const double q1 = omega * soll.L1.real() / r1;
    const double q2 = omega * soll.L2.real() / r2;
    nahe(k.at("mutual_inductance_H").get<double>(), soll.M.real(), "M");
    nahe(k.at("k").get<double>(), soll.K, "k");
    nahe(k.at("max_link_efficiency").get<double>(), fw::GroessterWirkungsgrad(soll.K, q1, q2),
         "efficiency");
    nahe(k.at("optimal_load_ohm").get<double>(), fw::BesteLast(soll.K, q1, q2, r2), "load");

    // A run without sheets keeps the plain frequency point and adds no sheet keys.
    const Json luft = Json::parse(starten({"--frequency", "2MHz", "--json"}).aus);
    EXPECT_TRUE(luft.at("frequency").contains("at"));
    EXPECT_FALSE(luft.at("frequency").contains("surroundings"));
    EXPECT_FALSE(luft.at("inputs").contains("sheets"));
}

// The printed line stands right after the line in air.
TEST_F(UmgebungProgramm, SheetLineFollowsTheLineInAir) {
    const Lauf lauf = starten({"--frequency", "1MHz", "--below", "plate:1mm,1mm,copper"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const auto luft = lauf.aus.find("Bei 1 MHz: R ≈ ");
    ASSERT_NE(luft, std::string::npos);
    // If no newline follows, npos + 1 wraps to 0 and the check then looks at the whole output.
    const auto naechste = lauf.aus.find('\n', luft) + 1;
    EXPECT_TRUE(lauf.aus.substr(naechste).starts_with("Mit den Schichten bei 1 MHz: R ≈ "))
        << lauf.aus;
}

// The first line is the header. Every later line is split at commas into doubles. A field that
// does not parse stays 0, and a trailing comma adds a final 0 because the loop also runs at anfang
// == size.
std::vector<std::vector<double>> csvLesen(const std::string& text, std::string& kopf) {
    std::istringstream ein(text);
    std::getline(ein, kopf);
    std::vector<std::vector<double>> zeilen;
    for (std::string zeile; std::getline(ein, zeile);) {
        std::vector<double> werte;
        std::size_t anfang = 0;
        while (anfang <= zeile.size()) {
            // find gives npos on the last field, and min turns that into the line's end.
            const std::size_t ende = std::min(zeile.find(',', anfang), zeile.size());
            double x = 0;
            std::from_chars(zeile.data() + anfang, zeile.data() + ende, x);
            werte.push_back(x);
            anfang = ende + 1;
        }
        zeilen.push_back(werte);
    }
    return zeilen;
}

// An aluminium target moving away from the coil: the gaps as asked, L rising and R falling with
// the distance, Q = ωL/R, and dL/dd the slope of the table's own L.
TEST_F(UmgebungProgramm, TargetSweepIsASensorsCurve) {
    const Lauf lauf =
        starten({"--frequency", "500kHz", "--target", "aluminium,0.5mm", "--target-sweep",
                 "0.5mm:4.5mm:9", "--below", "ferrite:0.1mm,0.2mm,mu=100"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    // The table goes to standard output, so the status lines go to standard error, beginning with
    // the start radius.
    EXPECT_TRUE(lauf.fehler.starts_with("Startradius:")) << lauf.fehler;
    EXPECT_NE(lauf.fehler.find("\nMit den Schichten bei 500 kHz: "), std::string::npos);
    std::string kopf;
    const auto zeilen = csvLesen(lauf.aus, kopf);
    EXPECT_EQ(kopf, "d_m,R_Ohm,L_H,Q,dL_dd_H_per_m");
    ASSERT_EQ(zeilen.size(), 9U);
    const double omega = 2 * std::numbers::pi * 5e5;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const std::vector<double>& z = zeilen[i];
        ASSERT_EQ(z.size(), 5U);
        EXPECT_NEAR(z[0], 0.5e-3 + 0.5e-3 * static_cast<double>(i), 1e-12);
        // Relative tolerance of 1e-5, enough for the printed digits of R and L.
        EXPECT_NEAR(z[3], omega * z[2] / z[1], 1e-5 * z[3]);
        EXPECT_GT(z[4], 0);
        if (i > 0) {
            EXPECT_GT(z[2], zeilen[i - 1][2]) << "L at " << z[0];
            EXPECT_LT(z[1], zeilen[i - 1][1]) << "R at " << z[0];
        }
        if (i > 0 && i + 1 < zeilen.size()) {
            // A central difference over two rows: 2 × 0.5 mm = 1e-3 m. The first and last rows
            // have no neighbour on both sides and are skipped.
            const double differenz = (zeilen[i + 1][2] - zeilen[i - 1][2]) / 1e-3;
            EXPECT_NEAR(z[4], differenz, 0.1 * differenz) << "dL/dd at " << z[0];
        }
    }
}

// Mutated values for each new option: each run ends with status 0, or with status 2 and one line
// naming an option; none crashes or hangs.
TEST_F(UmgebungProgramm, SheetOptionsSurviveMutatedValues) {
    // One option and a valid value for it; the mutations below are built from that value.
    struct Keim {
        std::vector<std::string> vor;  // the other options the value needs
        std::string option;
        std::string wert;
    };
    const std::vector<Keim> keime = {
        {{}, "--below", "ferrite:0.1mm,0.2mm,mu=100-5j"},
        {{}, "--above", "plate:1mm,35um,steel"},
        {{"--target-sweep", "1mm:2mm:2"}, "--target", "aluminium,0.5mm"},
        {{"--target", "copper,1mm"}, "--target-sweep", "0.5mm:4mil:3"},
    };
    // The same hostile values for every option: empty, bare separators, overflowing, NaN and
    // infinite lengths, bytes that are not UTF-8, and a 3000-digit number.
    const std::vector<std::string> fest = {"",
                                           ":",
                                           ",",
                                           "mu=",
                                           "-",
                                           "1e308mm",
                                           "nanmm",
                                           "infum",
                                           "ground:",
                                           "::::",
                                           ",,,,",
                                           "\xff\xfe",
                                           std::string(3000, '9') + "mm"};
    for (const Keim& k : keime) {
        std::vector<std::string> werte = fest;
        const std::string& w = k.wert;
        // For each character, three variants are added. With "ab" these are "b" and "a" (dropped),
        // "aab" and "abb" (doubled), and "9b" and "a9" (replaced).
        for (std::size_t i = 0; i < w.size(); ++i) {
            werte.push_back(w.substr(0, i) + w.substr(i + 1));        // one character dropped
            werte.push_back(w.substr(0, i) + w[i] + w.substr(i));     // doubled
            werte.push_back(w.substr(0, i) + '9' + w.substr(i + 1));  // replaced
        }
        for (const std::string& wert : werte) {
            std::vector<std::string> argumente = {"--frequency", "1MHz"};
            argumente.insert(argumente.end(), k.vor.begin(), k.vor.end());
            argumente.insert(argumente.end(), {k.option, wert});
            const Lauf lauf = starten(argumente);
            // ASSERT stops at the first crash or other status, so that one case is named rather
            // than a whole cascade.
            ASSERT_TRUE(lauf.status == 0 || lauf.status == 2) << k.option << " '" << wert << "'";
            if (lauf.status == 2) {
                // Status 2 must give exactly one error line naming an option, and nothing on
                // standard output.
                EXPECT_TRUE(lauf.fehler.starts_with("flachwickel-cli: --")) << lauf.fehler;
                EXPECT_EQ(std::count(lauf.fehler.begin(), lauf.fehler.end(), '\n'), 1)
                    << lauf.fehler;
                EXPECT_EQ(lauf.aus, "");
            }
        }
    }
}

}  // namespace
