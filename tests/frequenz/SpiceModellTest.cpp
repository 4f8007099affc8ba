// The SPICE model: its numbers, its subcircuit text, and ngspice's AC analysis of the written
// text against the computed coil.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <sstream>
#include <stop_token>
#include <string>
#include <vector>

#include "frequenz/Frequenzgang.h"
#include "frequenz/SpiceModell.h"
#include "model/Spulenparameter.h"
#include "support/TempOrdner.h"
#include "support/Testspule.h"

namespace {

using namespace fw;
using fw::test::Testspule;

constexpr double kPi = std::numbers::pi;

TEST(SpiceZahl, WritesSixDigitsWithTheUnitSuffix) {
    struct Fall {
        double wert;
        const char* text;
    };
    for (const Fall fall :
         {Fall{612.3456e-9, "612.346n"}, Fall{1.5e6, "1.5Meg"}, Fall{0.5643, "564.3m"},
          Fall{18.06, "18.06"}, Fall{2.5e3, "2.5k"}, Fall{0.7648e-12, "764.8f"},
          Fall{2.929e-12, "2.929p"}, Fall{1e-6, "1u"}, Fall{0, "0"}, Fall{3.2e9, "3.2G"}}) {
        EXPECT_EQ(SpiceZahl(fall.wert), fall.text) << fall.wert;
    }
}

struct Spule {
    const char* name;
    Spulenparameter spule;
};

const Spule kSpulen[] = {{"square, 5 turns", Testspule({.Windungen = 5})},
                         {"round, 5 turns", Testspule({.Windungen = 5, .Rund = true})},
                         {"square, 20 turns", Testspule({.Windungen = 20})},
                         {"round, 20 turns", Testspule({.Windungen = 20, .Rund = true})}};

// The text is a subcircuit SPICE reads as written: ASCII, a point in every number under the
// comma locale the tests run in, a chain from pin A to pin B with C0 across them, and a header
// that states the fit's deviation.
TEST(SpiceText, IsASubcircuitWithItsHeader) {
    const Spulenparameter spule = Standardspule();
    const auto gang = SpulenFrequenzgang(spule, 35);
    ASSERT_TRUE(gang);
    const auto modell = SpicemodellAnpassen(*gang);
    ASSERT_TRUE(modell);
    const std::string text = SpiceText(*modell, spule, 35);
    for (const char c : text) {
        EXPECT_TRUE(static_cast<unsigned char>(c) < 128) << text;
    }
    EXPECT_NE(text.find("\n.SUBCKT SPULE A B\nR0 A N1 "), std::string::npos) << text;
    EXPECT_NE(text.find("\nC0 A B " + SpiceZahl(modell->Kapazitaet) + "\n.ENDS SPULE\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("* Coil: square, turns 5, start radius 200.0 Mil, pitch 41.6667 Mil,\n*   "
                        "track width 10.4167 Mil"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("(0.8 x self-resonance)"), std::string::npos) << text;
    std::istringstream zeilen(text);
    std::string zeile;
    while (std::getline(zeilen, zeile)) {
        if (!zeile.starts_with('*')) {
            EXPECT_EQ(zeile.find(','), std::string::npos) << zeile;
        }
    }
    EXPECT_EQ(SpulenSpiceText(spule, 35), text);
    std::stop_source quelle;
    quelle.request_stop();
    EXPECT_FALSE(SpicemodellAnpassen(*gang, quelle.get_token()));
    Spulenparameter ohneBreite = spule;
    ohneBreite.Bahnbreite = 0;
    EXPECT_FALSE(SpulenSpiceText(ohneBreite, 35));
}

// The fit follows the computed copper: R rises and L falls with frequency, and the chain
// reproduces both at the pins well within the 5 % the model promises.
TEST(Spicemodell, FitsTheComputedCoilAndStaysPassive) {
    for (const Spule& s : kSpulen) {
        const auto gang = SpulenFrequenzgang(s.spule, 35);
        ASSERT_TRUE(gang) << s.name;
        const auto modell = SpicemodellAnpassen(*gang);
        ASSERT_TRUE(modell) << s.name;
        EXPECT_LT(modell->BetragAbweichung, 0.03) << s.name;
        EXPECT_LT(modell->PhasenAbweichung, 0.03) << s.name;
        EXPECT_GT(modell->Widerstand, 0) << s.name;
        EXPECT_GT(modell->Induktivitaet, 0) << s.name;
        EXPECT_FALSE(modell->Abschnitte.empty()) << s.name;
        for (const Spiceabschnitt& a : modell->Abschnitte) {
            EXPECT_GT(a.Widerstand, 0) << s.name;
            EXPECT_GT(a.Induktivitaet, 0) << s.name;
        }
        EXPECT_EQ(modell->Kapazitaet, gang->Eigenkapazitaet());
        // The stated deviation is the one at the pins.
        const double f = 0.5 * gang->Eigenresonanz();
        const std::complex<double> z = modell->Impedanz(f);
        const std::complex<double> soll = gang->Bei(f).Impedanz;
        EXPECT_LE(std::abs(std::abs(z) / std::abs(soll) - 1), modell->BetragAbweichung + 0.01)
            << s.name;
    }
}

class SpiceNgspice : public fw::test::TempOrdner {};

std::vector<std::vector<double>> zahlenzeilen(const std::string& text) {
    std::vector<std::vector<double>> zeilen;
    std::istringstream eingabe(text);
    std::string zeile;
    while (std::getline(eingabe, zeile)) {
        std::vector<double> werte;
        const char* p = zeile.data();
        const char* ende = zeile.data() + zeile.size();
        while (p < ende) {
            while (p < ende && (*p == ' ' || *p == '\t')) {
                ++p;
            }
            if (p == ende) {
                break;
            }
            double wert = 0;
            const auto [weiter, fehler] = std::from_chars(p, ende, wert);
            if (fehler != std::errc{}) {
                break;
            }
            werte.push_back(wert);
            p = weiter;
        }
        if (werte.size() == 3) {
            zeilen.push_back(werte);
        }
    }
    return zeilen;
}

// ngspice reads the written subcircuit, drives it with 1 A and prints the voltage, i.e. Z: its
// |Z| and phase agree with the computed coil within 5 % from 10 kHz to 0.8 × the
// self-resonance, for square and round coils of 5 and 20 turns.
TEST_F(SpiceNgspice, AcAnalysisReproducesTheComputedImpedance) {
    if (std::system("command -v ngspice >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ngspice is not installed (Debian package ngspice); the SPICE model is "
                        "not checked against a circuit simulator";
    }
    for (const Spule& s : kSpulen) {
        const Spulenparameter spule = s.spule;
        const auto gang = SpulenFrequenzgang(spule, 35);
        ASSERT_TRUE(gang) << s.name;
        const auto modell = SpicemodellAnpassen(*gang);
        ASSERT_TRUE(modell) << s.name;
        const double bis = 0.8 * gang->Eigenresonanz();
        const std::string netz = ordner + "/pruefung.cir";
        const std::string ausgabe = ordner + "/z.txt";
        std::remove(ausgabe.c_str());
        // The deck ends its control block with quit: without it ngspice 39 in batch mode ends a
        // deck whose only analysis is in the control block with status 1 ("no simulations
        // run"), however well it ran; with it the status is 0, or 1 after an error.
        schreiben(netz, "* the coil driven by 1 A\n" + SpiceText(*modell, spule, 35) +
                            "I1 0 IN AC 1\nX1 IN 0 SPULE\n.control\nset wr_singlescale\n"
                            "ac dec 10 10k " +
                            SpiceZahl(bis) + "\nwrdata " + ausgabe + " v(in)\nquit\n.endc\n.end\n");
        const std::string befehl = "ngspice -b '" + netz + "' >'" + ordner + "/log.txt' 2>&1";
        ASSERT_EQ(std::system(befehl.c_str()), 0) << lesen(ordner + "/log.txt");
        const auto zeilen = zahlenzeilen(lesen(ausgabe));
        ASSERT_GE(zeilen.size(), 30u) << s.name << "\n" << lesen(ordner + "/log.txt");
        EXPECT_NEAR(zeilen.back()[0], bis, 1e-3 * bis) << s.name;
        double betrag = 0;
        double phase = 0;
        for (const auto& z : zeilen) {
            const std::complex<double> spice(z[1], z[2]);
            const std::complex<double> soll = gang->Bei(z[0]).Impedanz;
            betrag = std::max(betrag, std::abs(std::abs(spice) / std::abs(soll) - 1));
            phase = std::max(phase, std::abs(std::arg(spice) / std::arg(soll) - 1));
            EXPECT_NEAR(std::abs(spice), std::abs(soll), 0.05 * std::abs(soll))
                << s.name << " at " << z[0] << " Hz";
            EXPECT_NEAR(std::arg(spice), std::arg(soll), 0.05 * std::abs(std::arg(soll)))
                << s.name << " at " << z[0] << " Hz";
        }
        // The figures of the table in docs/frequency.md.
        std::cout << s.name << ": self-resonance " << gang->Eigenresonanz() / 1e6 << " MHz, fit "
                  << 100 * modell->BetragAbweichung << " % / " << 100 * modell->PhasenAbweichung
                  << " %, ngspice " << 100 * betrag << " % / " << 100 * phase
                  << " % (|Z| / phase), " << zeilen.size() << " points\n";
    }
}

}  // namespace
