// Coils of concentric rings against the axisymmetric eddy-current solution, which is exact for
// them: bench/frequenz/referenz/ringdeck.py (GetDP 3.2 with Gmsh 4.8, first-order elements of
// the size said at the copper, converged as docs/frequency.md shows), and round stacks over the
// dielectric gap.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "frequenz/Frequenzgang.h"
#include "frequenz/Wechselstrom.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "tests/elektrik/Lagenstapel.h"

namespace fw {
namespace {

constexpr double kPi = std::numbers::pi;

struct Ringe {
    std::vector<double> Radien;  // mm
    double Breite;               // mm
    double DickeUm;
    int Lagen = 1;
    double Spalt = 0;  // mm, dielectric between the layers' copper
    // Every other layer splits its rings into half circles a quarter turn on: the same copper,
    // but its half circles no longer lie on the same side as the next layer's.
    bool Gedreht = false;
};

std::optional<Wechselstromrechner> rechnerVon(const Ringe& ringe) {
    std::vector<Leiterstueck> stuecke;
    std::vector<Querschnitt> querschnitte;
    const double t = ringe.DickeUm * 1e-6;
    for (int k = 0; k < ringe.Lagen; ++k) {
        const double z = k * (t + ringe.Spalt * 1e-3);
        const double dreh = ringe.Gedreht && k % 2 == 1 ? kPi / 2 : 0;
        for (const double r : ringe.Radien) {
            for (const double anfang : {0.0, kPi}) {
                stuecke.push_back(pruefung::Halbkreis({0, 0}, r * 1e-3, anfang + dreh, 1, z));
                querschnitte.push_back({ringe.Breite * 1e-3, t, z});
            }
        }
    }
    return Wechselstromrechner::Aufbauen(stuecke, querschnitte, Kupfer{});
}

struct Sollwert {
    double Frequenz, R, L;  // Hz, Ω, H
    double ToleranzR;       // relative
};

// GetDP's R and L, with ours allowed the tolerance said in R and 0.5 % in L.
void pruefen(const Ringe& ringe, const std::vector<Sollwert>& soll) {
    const auto rechner = rechnerVon(ringe);
    ASSERT_TRUE(rechner);
    for (const Sollwert& s : soll) {
        const Wechselwerte w = rechner->Bei(s.Frequenz);
        EXPECT_NEAR(w.Widerstand, s.R, s.ToleranzR * s.R) << s.Frequenz << " Hz";
        EXPECT_NEAR(w.Induktivitaet, s.L, 5e-3 * s.L) << s.Frequenz << " Hz";
    }
}

// Three wide rings (0.64 mm) in 105 µm copper, element size 2 µm (4 µm changes R by 0.3 % at
// most); ours +1.4 %, +3.7 %, +1.4 % in R: the slab's side-wall fade is the approximate part.
TEST(Ringspule, WideTracksInThickCopperAgainstTheAxisymmetricSolution) {
    pruefen({{5.08, 6.138, 7.196}, 0.64, 105}, {{1e6, 0.0435056, 157.601e-9, 0.02},
                                                {6.78e6, 0.0907845, 155.414e-9, 0.04},
                                                {13.56e6, 0.129524, 154.814e-9, 0.02}});
}

// Four layers of four rings, 0.265 mm in 35 µm, element size 4 µm, over the dielectric between
// the layers. The field of the neighbouring layers runs along the copper's faces and crowds the
// current to the faces that look at them: with one filament through the copper the stack read
// −3.6 % and −8.1 % at 6.78 and 13.56 MHz at 0.2 mm, −6.1 % and −13.2 % at 0.1 mm. At 0.2 mm the
// layers' half circles lying on the same side or a quarter turn apart is the same copper and must
// give the same figures: the centre-line integral with its Taylor series gave the quarter turn
// +41 % in R at 6.78 and 13.56 MHz and 2.2 % too little L at DC.
TEST(Ringspule, CloseStackAgainstTheAxisymmetricSolution) {
    struct Fall {
        double Spalt;
        bool Gedreht;
        std::vector<Sollwert> Soll;
    };
    const std::vector<Fall> faelle{
        {0.1, false, {{1e6, 1.39722, 4.45003e-6, 0.015},
                      {6.78e6, 2.56754, 4.40385e-6, 0.015},
                      {13.56e6, 3.56371, 4.39013e-6, 0.015}}},
        {0.2, false, {{1e5, 1.24734, 4.23735e-6, 0.015},
                      {1e6, 1.37838, 4.2281e-6, 0.015},
                      {6.78e6, 2.38765, 4.18587e-6, 0.015},
                      {13.56e6, 3.16975, 4.1745e-6, 0.015}}},
        {0.2, true, {{6.78e6, 2.38765, 4.18587e-6, 0.015}, {13.56e6, 3.16975, 4.1745e-6, 0.015}}},
        {1.6, false, {{6.78e6, 1.86167, 2.81047e-6, 0.015}, {13.56e6, 2.27505, 2.80418e-6, 0.015}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.Spalt << " mm" << (f.Gedreht ? ", quarter turn" : ""));
        pruefen({{5.08, 6.138, 7.196, 8.254}, 0.265, 35, 4, f.Spalt, f.Gedreht}, f.Soll);
    }
}

// A round coil of four turns on four layers, in series and in parallel: the closer the layers,
// the more each layer's field crowds the current in the others, smoothly over the gap (the
// solver's R of the four rings falls from 3.56 Ω at 0.1 mm to 2.28 Ω at 1.6 mm at 13.56 MHz;
// pairs switching between formulas at some distance showed up as jumps of a factor two and
// more).
TEST(Ringspule, StackResistanceFallsSmoothlyWithTheGap) {
    Spulenparameter spule = Standardspule();
    spule.Rund = true;
    spule.Windungen = 4;
    for (const Verschaltung schaltung : {Verschaltung::Reihe, Verschaltung::Parallel}) {
        SCOPED_TRACE(schaltung == Verschaltung::Reihe ? "series" : "parallel");
        double vorher = 0;
        for (const float spalt : {0.1f, 0.2f, 0.3f, 0.5f, 0.8f, 1.2f, 1.6f}) {
            Lagenaufbau aufbau = GleichmaessigerAufbau(4, spalt, 35, 35);
            aufbau.Schaltung = schaltung;
            const auto gang = SpulenFrequenzgang(spule, aufbau);
            ASSERT_TRUE(gang);
            const double r = gang->Bei(13.56e6).Widerstand;
            if (vorher > 0) {
                EXPECT_LT(r, vorher) << spalt << " mm";
                EXPECT_GT(r, 0.9 * vorher) << spalt << " mm";
            }
            vorher = r;
        }
    }
}

}  // namespace
}  // namespace fw
