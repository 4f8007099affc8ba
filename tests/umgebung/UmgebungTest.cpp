// The coil in its surroundings against closed forms (a perfect image, a permeable half-space,
// rings between two perfect planes, a thin sheet), against FastHenry's ground plane
// (bench/umgebung/referenz/plattendeck.py, converged as docs/surroundings.md shows), and the
// record's refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "elektrik/Induktivitaet.h"
#include "elektrik/Kopplung.h"
#include "elektrik/Lagenelektrik.h"
#include "frequenz/Frequenzgang.h"
#include "model/Einheiten.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "pfad/Lagenpfad.h"
#include "tests/elektrik/Lagenstapel.h"
#include "umgebung/Leistungsuebertragung.h"
#include "umgebung/Partnerumgebung.h"
#include "umgebung/Reflexion.h"
#include "umgebung/Schicht.h"
#include "umgebung/Spiegelkopplung.h"
#include "umgebung/Spulenumgebung.h"

namespace fw {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kKupferDicke = 35e-6;

// Mutual inductance of two coaxial circular filaments of radii a and b, an axial distance s
// apart (Maxwell's formula with the complete elliptic integrals).
double RingRing(double a, double b, double s) {
    const double m = 4 * a * b / ((a + b) * (a + b) + s * s);
    const double k = std::sqrt(m);
    return kMu0 * std::sqrt(a * b) *
           ((2 / k - k) * std::comp_ellint_1(k) - 2 / k * std::comp_ellint_2(k));
}

// A circular filament of radius r at the height z (two half circles, counter-clockwise).
std::vector<Stromzweig> Ring(double r, double z) {
    return {
        {{pruefung::Halbkreis({0, 0}, r, 0, 1, z), pruefung::Halbkreis({0, 0}, r, kPi, 1, z)}, 1}};
}

// The pieces of a coil, as the inductance sums them.
std::vector<Stromzweig> Zweige(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    return Stromzweige(LagenpfadErzeugen(spule, aufbau), spule, aufbau);
}

// A sheet that conducts so well that its reflection is −1 for every k that matters.
Schicht IdealerLeiter(double abstand) {
    Schicht s = Metallplatte(Metall::Kupfer, abstand, 1e-3);
    s.LeitwertSm = 1e16;
    return s;
}

// The default coil and a round one over a perfect conductor: the change is the Neumann integral
// with the coil's mirror image, current reversed.
TEST(Umgebung, PerfectConductorActsAsTheMirrorImage) {
    Spulenparameter rund = Standardspule();
    rund.Rund = true;
    for (const Spulenparameter& spule : {Standardspule(), rund}) {
        for (const double abstand : {0.1e-3, 2e-3}) {
            const auto zweige = Zweige(spule, Lagenaufbau{});
            std::vector<Leiterstueck> bild = zweige.front().Stuecke;
            const double flaeche = 0.5 * kKupferDicke + abstand;
            for (Leiterstueck& s : bild) {
                s.Z = 2 * flaeche - s.Z;
            }
            const double erwartet = -*GegeninduktivitaetBerechnen(zweige.front().Stuecke, bild);
            const std::complex<double> m =
                Spiegelkopplung(zweige).Gegeninduktivitaet({{IdealerLeiter(abstand)}, {}}, 1e6);
            EXPECT_NEAR(m.real(), erwartet, 2e-3 * std::abs(erwartet))
                << (spule.Rund ? "round " : "square ") << abstand;
            EXPECT_LT(std::abs(m.imag()), 2e-3 * std::abs(erwartet));
        }
    }
}

// A ring over a thick ferrite: the image of the same current, scaled by (µ − 1)/(µ + 1), complex
// with the ferrite's loss; above it the same sheet gives the same change.
TEST(Umgebung, RingOverPermeableHalfSpaceMatchesTheClosedForm) {
    const double r = 5e-3;
    for (const double abstand : {0.3e-3, 3e-3}) {
        const std::complex<double> mu(50, -5);
        const std::complex<double> erwartet = (mu - 1.0) / (mu + 1.0) * RingRing(r, r, 2 * abstand);
        const Schicht ferrit = Ferritschicht(abstand, 1.0, mu.real(), -mu.imag());
        const Spiegelkopplung ring(Ring(r, 0));
        for (const Umgebung& u : {Umgebung{{ferrit}, {}}, Umgebung{{}, {ferrit}}}) {
            const std::complex<double> m = ring.Gegeninduktivitaet(u, 1e6);
            EXPECT_NEAR(m.real(), erwartet.real(), 1e-3 * std::abs(erwartet)) << abstand;
            EXPECT_NEAR(m.imag(), erwartet.imag(), 1e-3 * std::abs(erwartet)) << abstand;
        }
    }
}

// Two coaxial rings, 1 mm apart, between two perfect planes: the endless row of images the
// bounces make, and the partner's M over a single plane.
TEST(Umgebung, RingsBetweenTwoPlanesSumTheImages) {
    const double a = 4e-3, b = 6e-3, abstand = 1e-3;
    const double unten = 0.4e-3, oben = 0.7e-3;  // gaps from the copper faces
    std::vector<Stromzweig> beide = Ring(a, 0);
    beide.push_back(Ring(b, -abstand).front());
    const Spiegelkopplung paar(Ring(a, 0), Ring(b, -abstand), KupferflaechenVon(beide));
    // Heights of the rings' mid-planes over the lower face, and the faces' distance.
    const double hA = unten;
    const double hB = hA + abstand;
    const double d = hB + oben;
    double erwartet = 0;
    for (int n = 0; n < 400; ++n) {
        erwartet += -RingRing(a, b, hA + hB + 2 * n * d) -
                    RingRing(a, b, 2 * d - hA - hB + 2 * n * d) +
                    RingRing(a, b, 2 * d + hA - hB + 2 * n * d) +
                    RingRing(a, b, 2 * d - hA + hB + 2 * n * d);
    }
    const auto m = paar.Gegeninduktivitaet({{IdealerLeiter(unten)}, {IdealerLeiter(oben)}}, 1e6);
    EXPECT_NEAR(m.real(), erwartet, 2e-3 * std::abs(erwartet));
    const auto einfach = paar.Gegeninduktivitaet({{IdealerLeiter(unten)}, {}}, 1e6);
    EXPECT_NEAR(einfach.real(), -RingRing(a, b, hA + hB), 2e-3 * RingRing(a, b, hA + hB));
}

// Two default coils 3 mm apart over a perfect plane 1 mm below the lower one: each inductance and
// M lose the coupling to the other's mirror image, which is the coupling of two coils further
// apart in air.
TEST(Umgebung, PartnerOverAPlaneLosesItsCouplingToTheImage) {
    const Spulenparameter spule = Standardspule();
    const double d = 3e-3, spalt = 1e-3;
    const auto luft = [&](double abstand) {
        return KopplungAbschaetzen(spule, Lagenaufbau{}, spule, Lagenaufbau{}, {abstand});
    };
    const KopplungInUmgebung k = KopplungMitUmgebung(spule, Lagenaufbau{}, spule, Lagenaufbau{},
                                                     {d}, {{IdealerLeiter(spalt)}, {}}, 1e6);
    ASSERT_EQ(k.Stand, Induktivitaetsstand::Berechnet);
    const double bis = kKupferDicke + 2 * spalt;  // from our copper to its image
    struct Fall {
        const char* Name;
        double Wert, Luft, Bild;
    };
    for (const Fall& f : {Fall{"L1", k.L1.real(), luft(d).L1, luft(bis).M},
                          Fall{"L2", k.L2.real(), luft(d).L2, luft(2 * d + bis).M},
                          Fall{"M", k.M.real(), luft(d).M, luft(d + bis).M}}) {
        EXPECT_NEAR(f.Wert, f.Luft - f.Bild, 2e-3 * f.Bild) << f.Name;
    }
}

// The stack's reflection: a thin sheet's closed form, one sheet cut in two touching halves, and
// a sheet with nothing behind it for a metre.
TEST(Umgebung, ReflectionOfStacks) {
    const double f = 1e6, k = 2000;
    const double t = 2e-6;
    const double alpha = 2 * kPi * f * kMu0 * 5.8e7 * t;
    const std::complex<double> duenn(0, -alpha);
    const Schicht blech{Schichtart::Platte, 1e-3, t, 1, 0, 5.8e7};
    EXPECT_LT(std::abs(Reflexion({blech}, k, f) - duenn / (2 * k - duenn)), 1e-3);

    const Schicht ferrit = Ferritschicht(1e-3, 0.4e-3, 200, 20);
    Schicht haelfte = ferrit;
    haelfte.DickeM *= 0.5;
    Schicht zweite = haelfte;
    zweite.AbstandM = 0;
    EXPECT_LT(std::abs(Reflexion({haelfte, zweite}, k, f) - Reflexion({ferrit}, k, f)), 1e-12);

    const Schicht stahl = Metallplatte(Metall::Stahl, 1, 1e-3);
    EXPECT_LT(std::abs(Reflexion({ferrit, stahl}, k, f) - Reflexion({ferrit}, k, f)), 1e-12);
    // Steel thicker than its skin depth: its permeable half-space value at large k.
    EXPECT_LT(std::abs(Reflexion({stahl}, 1e9, f) - 99.0 / 101.0), 1e-3);
}

// FastHenry's ground plane (35 µm copper, 60 mm square, meshed 64 × 64 × 3, the coil 5 × 3
// filaments a track) under the default coil: ours within 2 % in L and 10 % in R. Nearer than
// about 1 mm the first-order treatment loses L at MHz (docs/surroundings.md).
TEST(Umgebung, GroundPlaneAgainstFastHenry) {
    struct Fall {
        double Abstand, Frequenz, R, L;
    };
    const Fall faelle[] = {
        {1e-3, 1e6, 0.621628, 287.972e-9},
        {1e-3, 13.56e6, 0.897896, 282.338e-9},
        {3e-3, 1e5, 0.574698, 472.335e-9},
    };
    const auto spule = Spulenumgebung::Berechnen(Standardspule(), Lagenaufbau{});
    ASSERT_TRUE(spule);
    for (const Fall& f : faelle) {
        const Umgebungspunkt p =
            spule->Bei(f.Frequenz, {{Masseflaeche(f.Abstand, kKupferDicke)}, {}});
        EXPECT_NEAR(p.Induktivitaet, f.L, 0.02 * f.L) << f.Abstand << " m, " << f.Frequenz;
        EXPECT_NEAR(p.Widerstand, f.R, 0.10 * f.R) << f.Abstand << " m, " << f.Frequenz;
    }
}

// Without surroundings: the frequency analysis's own figures, to the last bit.
TEST(Umgebung, EmptySurroundingsGiveTheFrequencyAnalysis) {
    const Lagenaufbau aufbau = GleichmaessigerAufbau(2, 0.2f, 35, 35);
    const auto gang = SpulenFrequenzgang(Standardspule(), aufbau);
    const auto spule = Spulenumgebung::Berechnen(Standardspule(), aufbau);
    ASSERT_TRUE(gang && spule);
    for (const double f : {1e5, 13.56e6}) {
        const Frequenzpunkt luft = gang->Bei(f);
        const Umgebungspunkt p = spule->Bei(f, {});
        EXPECT_EQ(p.Widerstand, luft.Widerstand);
        EXPECT_EQ(p.Induktivitaet, luft.Induktivitaet);
        EXPECT_EQ(p.Guete, luft.Guete);
    }
}

// A copper target approaching: L falls and R rises smoothly with the distance, and dL/dd is the
// slope of the sweep.
TEST(Umgebung, TargetSweepIsSmoothAndItsSlopeMatches) {
    const auto spule = Spulenumgebung::Berechnen(Standardspule(), Lagenaufbau{});
    ASSERT_TRUE(spule);
    const Umgebung ziel{{Metallplatte(Metall::Aluminium, 1e-3, 1e-3)}, {}};
    const auto verlauf = spule->Zielverlauf(1e6, ziel, false, 0.2e-3, 6.2e-3, 31);
    ASSERT_EQ(verlauf.size(), 31u);
    for (std::size_t i = 1; i + 1 < verlauf.size(); ++i) {
        EXPECT_GT(verlauf[i].Induktivitaet, verlauf[i - 1].Induktivitaet) << i;
        EXPECT_LT(verlauf[i].Widerstand, verlauf[i - 1].Widerstand) << i;
        // Curving one way only: a kink or a step would break it.
        const double kruemmung = verlauf[i + 1].Induktivitaet - 2 * verlauf[i].Induktivitaet +
                                 verlauf[i - 1].Induktivitaet;
        EXPECT_LT(kruemmung, 0) << i;
    }
    const double steigung =
        spule->InduktivitaetsSteigung(1e6, MitAbstand(ziel, false, 3.2e-3), false);
    const double sehne = (verlauf[16].Induktivitaet - verlauf[14].Induktivitaet) / 0.4e-3;
    EXPECT_NEAR(steigung, sehne, 0.01 * sehne);
}

// The largest efficiency is that of the best load, found by scanning the circuit: a driven
// resonant primary, the secondary's loss and its load in series with its own resonant loop.
TEST(Umgebung, LinkEfficiencyIsTheBestTheLoadCanReach) {
    struct Fall {
        double K, Q1, Q2;
    };
    for (const Fall& f : {Fall{0.05, 50, 80}, Fall{0.3, 10, 200}, Fall{0.01, 30, 30}}) {
        const double r1 = 0.5, r2 = 0.8, omega = 1;
        const double l1 = f.Q1 * r1 / omega, l2 = f.Q2 * r2 / omega;
        const double m = f.K * std::sqrt(l1 * l2);
        const auto eta = [&](double last) {
            const double reflektiert = omega * omega * m * m / (r2 + last);
            return reflektiert / (r1 + reflektiert) * last / (r2 + last);
        };
        double besteLast = 0, bestesEta = 0;
        for (double last = 1e-3; last < 1e3; last *= 1.0005) {
            if (eta(last) > bestesEta) {
                bestesEta = eta(last);
                besteLast = last;
            }
        }
        EXPECT_NEAR(GroessterWirkungsgrad(f.K, f.Q1, f.Q2), bestesEta, 1e-6);
        EXPECT_NEAR(BesteLast(f.K, f.Q1, f.Q2, r2), besteLast, 1e-3 * besteLast);
    }
}

// Each bad value refused with its side, sheet and reason; the good ones pass.
TEST(Umgebung, BadSheetsAreRefusedWithTheReason) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Schicht gut = Ferritschicht(0.1e-3, 0.2e-3, 100, 5);
    struct Fall {
        Schicht S;
        Schichtwert Wert;
        Schichtmangel Mangel;
        const char* Text;
    };
    const auto mit = [&](auto aendern) {
        Schicht s = gut;
        aendern(s);
        return s;
    };
    const Fall faelle[] = {
        {mit([](Schicht& s) { s.DickeM = -1e-3; }), Schichtwert::Dicke, Schichtmangel::Negativ,
         "thickness must be above 0"},
        {mit([](Schicht& s) { s.DickeM = 0; }), Schichtwert::Dicke, Schichtmangel::Negativ,
         "thickness must be above 0"},
        {mit([&](Schicht& s) { s.AbstandM = nan; }), Schichtwert::Abstand, Schichtmangel::KeineZahl,
         "gap to the coil is not a number"},
        {mit([](Schicht& s) { s.AbstandM = 0; }), Schichtwert::Abstand, Schichtmangel::Negativ,
         "gap to the coil must be above 0"},
        {mit([](Schicht& s) { s.MuReal = 0.5; }), Schichtwert::MuReal, Schichtmangel::MuUnterEins,
         "mu' must be at least 1"},
        {mit([](Schicht& s) { s.MuImag = -1; }), Schichtwert::MuImag, Schichtmangel::Negativ,
         "mu'' must not be negative"},
        {mit([&](Schicht& s) { s.LeitwertSm = inf; }), Schichtwert::Leitwert,
         Schichtmangel::KeineZahl, "conductivity is not a number"},
        {mit([](Schicht& s) { s.MuReal = 1e9; }), Schichtwert::MuReal, Schichtmangel::ZuGross,
         "mu' is beyond any material"},
        {mit([](Schicht& s) { s.Art = Schichtart::Platte; }), Schichtwert::Leitwert,
         Schichtmangel::OhneLeitwert, "conductivity must be above 0 for a metal plate"},
    };
    for (const Fall& f : faelle) {
        const auto fehler = UmgebungPruefen({{Masseflaeche(1e-3, 35e-6)}, {f.S}});
        ASSERT_TRUE(fehler) << f.Text;
        EXPECT_TRUE(fehler->Oben);
        EXPECT_EQ(fehler->Nummer, 0);
        EXPECT_EQ(fehler->Wert, f.Wert);
        EXPECT_EQ(fehler->Mangel, f.Mangel);
        EXPECT_EQ(
            UmgebungsfehlerText(*fehler).rfind(std::string("sheet 1 above the coil: ") + f.Text, 0),
            0u)
            << UmgebungsfehlerText(*fehler);
    }
    // A sheet behind another may touch it.
    Schicht beruehrend = gut;
    beruehrend.AbstandM = 0;
    EXPECT_FALSE(UmgebungPruefen(
        {{Masseflaeche(1e-3, 35e-6), Metallplatte(Metall::Stahl, 0, 1e-3)}, {gut, beruehrend}}));
}

}  // namespace
}  // namespace fw
