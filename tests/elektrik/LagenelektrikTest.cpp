// Estimates of coils on several layers and of coil pairs, pinned by limits the physics sets:
// two series layers pressed together approach but never exceed four times one layer; layers in
// series always add; identical layers in parallel halve (quarter) the resistance and keep one
// layer's inductance; a far partner does not couple, a turned-over one couples with the other
// sign; one layer is exactly the single-layer estimate.
#include <gtest/gtest.h>

#include <cmath>

#include "elektrik/Elektrik.h"
#include "elektrik/Elektriktext.h"
#include "elektrik/Kopplung.h"
#include "elektrik/Lagenelektrik.h"
#include "model/Lagenaufbau.h"
#include "support/Testspule.h"

namespace {

using fw::Elektrik;
using fw::Lagenaufbau;
using fw::Spulenparameter;
using fw::Verschaltung;
using fw::test::Testspule;

Lagenaufbau stapel(int lagen, double lueckeMm, Verschaltung schaltung = Verschaltung::Reihe) {
    Lagenaufbau a = fw::GleichmaessigerAufbau(lagen, static_cast<float>(lueckeMm), 35, 35);
    a.Schaltung = schaltung;
    return a;
}

double induktivitaet(const Spulenparameter& s, const Lagenaufbau& a) {
    const Elektrik e = fw::ElektrikAbschaetzen(s, a);
    EXPECT_EQ(e.Stand, fw::Induktivitaetsstand::Berechnet);
    return e.Induktivitaet;
}

TEST(Lagenelektrik, OneLayerIsTheSingleLayerEstimate) {
    for (const bool rund : {false, true}) {
        const Elektrik alt = fw::ElektrikAbschaetzen(Testspule({.Rund = rund}), 35);
        const Elektrik neu = fw::ElektrikAbschaetzen(Testspule({.Rund = rund}), stapel(1, 0));
        EXPECT_EQ(neu.Induktivitaet, alt.Induktivitaet);
        EXPECT_EQ(neu.Widerstand, alt.Widerstand);
        EXPECT_EQ(neu.AussenBreiteMil, alt.AussenBreiteMil);
        EXPECT_EQ(neu.Hinweise, alt.Hinweise);
        EXPECT_TRUE(fw::ElektriktexteVon(neu, false).Aufbau.empty());
    }
}

// The stacks and connections with the limits that pin them, against one layer's L1 and R1.
struct Grenzfall {
    const char* name;
    int lagen;
    double lueckeMm;
    Verschaltung schaltung;
    double lMin, lMax;  // L / L1
    double rMin, rMax;  // R / R1
};

class Grenzen : public testing::TestWithParam<Grenzfall> {};

TEST_P(Grenzen, InductanceAndResistanceStayWithinThePhysicalLimits) {
    const Grenzfall& f = GetParam();
    for (const bool rund : {false, true}) {
        SCOPED_TRACE(rund ? "rund" : "quadratisch");
        const double l1 = fw::ElektrikAbschaetzen(Testspule({.Rund = rund}), 35).Induktivitaet;
        const double r1 = fw::SchnelleWerte(Testspule({.Rund = rund}), 35).Widerstand;
        const Lagenaufbau a = stapel(f.lagen, f.lueckeMm, f.schaltung);
        const double l = induktivitaet(Testspule({.Rund = rund}), a);
        const double r = fw::SchnelleWerte(Testspule({.Rund = rund}), a).Widerstand;
        EXPECT_GE(l / l1, f.lMin);
        EXPECT_LE(l / l1, f.lMax);
        EXPECT_GE(r / r1, f.rMin);
        EXPECT_LE(r / r1, f.rMax);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stapel, Grenzen,
    testing::Values(
        // Pressed together, two layers in series are one conductor of twice the turns: 4·L1,
        // less the little the copper thickness keeps them apart; never more.
        Grenzfall{"ZweiInReiheAufEinemMikrometer", 2, 0.001, Verschaltung::Reihe, 3.8, 4.0, 2.0,
                  2.1},
        // Further apart they couple less, but their fields still add: 10 mm apart, half the
        // coil's width, about a tenth.
        Grenzfall{"ZweiInReiheAufEinerPlatte", 2, 1.53, Verschaltung::Reihe, 2.2, 3.85, 2.0, 2.1},
        Grenzfall{"ZweiInReiheWeitAuseinander", 2, 10, Verschaltung::Reihe, 2.1, 2.4, 2.0, 2.1},
        // Four layers close together: up to 16·L1.
        Grenzfall{"VierInReiheDicht", 4, 0.01, Verschaltung::Reihe, 14.5, 16.0, 4.0, 4.2},
        // Identical layers in parallel: the current splits evenly, R1/n, and pressed together
        // they act as one layer.
        Grenzfall{"ZweiParallelDicht", 2, 0.001, Verschaltung::Parallel, 0.95, 1.0, 0.5, 0.505},
        Grenzfall{"VierParallel", 4, 0.2, Verschaltung::Parallel, 0.5, 1.0, 0.25, 0.255}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lagenelektrik, ParallelCurrentFollowsTheCopperOfEachLayer) {
    Lagenaufbau a = stapel(4, 0.2, Verschaltung::Parallel);
    a.InnenKupferUm = 18;
    const fw::Lagenpfad pfad = fw::LagenpfadErzeugen(Testspule(), a);
    const fw::Gleichstromteilung t = fw::GleichstromTeilen(pfad, Testspule(), a);
    double summe = 0;
    for (const double anteil : t.Lagenanteil) {
        summe += anteil;
    }
    EXPECT_NEAR(summe, 1, 1e-12);
    // The vias barely matter: the shares go with the copper, 35 : 18 : 18 : 35.
    EXPECT_NEAR(t.Lagenanteil[0] / t.Lagenanteil[1], 35.0 / 18.0, 0.01);
    EXPECT_NEAR(t.Lagenanteil[0], t.Lagenanteil[3], 1e-3);
    // The current into layers 2 … 4 passes the first inner via barrel.
    EXPECT_NEAR(t.InnenViaanteil[0], 1 - t.Lagenanteil[0], 1e-9);
}

TEST(Lagenelektrik, SeriesResistanceCountsTheViasAndEachLayersCopper) {
    Lagenaufbau a = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("4x1.6"));
    const double r1 = fw::SchnelleWerte(Testspule(), 35).Widerstand;
    const double r = fw::SchnelleWerte(Testspule(), a).Widerstand;
    // Two layers of 35 µm and two of 18 µm, plus the connecting pieces and three vias.
    const double lagen = r1 * (2 + 2 * 35.0 / 18.0);
    EXPECT_GT(r, lagen);
    EXPECT_LT(r, 1.05 * lagen);
    // A via barrel through 0.2 mm of prepreg with 25 µm plating in a 0.3 mm hole: about 0.2 mΩ.
    EXPECT_NEAR(
        fw::ViaWiderstand(a, 1, 2),
        1.7241e-8 * (0.21e-3 + 26.5e-6) / (M_PI * (0.15e-3 * 0.15e-3 - 0.125e-3 * 0.125e-3)), 1e-9);
}

// Pad 1 outside runs every layer the other way round the same turns: only the connecting
// pieces change, from the outer ends to a via above the coil and from the inner ends to one in
// the centre, so L and R stay within those pieces' share.
TEST(Lagenelektrik, PadOneOutsideKeepsInductanceAndResistance) {
    for (const bool rund : {false, true}) {
        for (const int n : {2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << n << (rund ? " round" : " square"));
            const Spulenparameter s = Testspule({.Rund = rund});
            Lagenaufbau innen = stapel(n, 0.2);
            innen.Pad1 = fw::Pad1Ende::Innen;
            Lagenaufbau aussen = innen;
            aussen.Pad1 = fw::Pad1Ende::Aussen;
            const Elektrik a = fw::ElektrikAbschaetzen(s, innen);
            const Elektrik b = fw::ElektrikAbschaetzen(s, aussen);
            EXPECT_NEAR(b.Induktivitaet / a.Induktivitaet, 1, 0.005);
            EXPECT_NEAR(b.Widerstand / a.Widerstand, 1, 0.02);
            // An odd count is the same chain run backwards; an even one has other pieces.
            if (n % 2 == 0) {
                EXPECT_NE(b.Widerstand, a.Widerstand);
            }
        }
    }
}

TEST(Lagenelektrik, ViaTooCloseToATurnIsWarned) {
    Spulenparameter s = Testspule();
    EXPECT_FALSE(fw::SchnelleWerte(s, stapel(4, 0.2)).Hinweise.Enthaelt(fw::Warnung::ViaZuNah));
    // A small free centre leaves no room for the inner vias.
    s.Startradius = 300;
    const Elektrik e = fw::SchnelleWerte(s, stapel(4, 0.2));
    EXPECT_TRUE(e.Hinweise.Enthaelt(fw::Warnung::ViaZuNah));
    EXPECT_LT(e.ViaFreiraumMil, 5);
    EXPECT_EQ(fw::ElektriktexteVon(e, false).Warnungen.back(),
              "Warnung: Ein Via-Pad kommt einer Bahn oder einem anderen Via näher als 5 Mil.");
    // In parallel a via pad as wide as a pitch touches the neighbouring turn at the ends.
    Lagenaufbau breit = stapel(2, 0.2, Verschaltung::Parallel);
    breit.ViaPadMm = 2.2f;
    breit.BohrungMm = 1;
    EXPECT_TRUE(fw::SchnelleWerte(Testspule(), breit).Hinweise.Enthaelt(fw::Warnung::ViaZuNah));
}

// The connecting pieces from a layer's end to its vias are copper like the turns: one running
// past another via's pad is as close to it as a turn would be.
TEST(Lagenelektrik, ViaClearanceCountsTheConnectingPieces) {
    const Spulenparameter s = Testspule();
    const Lagenaufbau a = stapel(4, 0.2);
    fw::Lagenpfad pfad = fw::LagenpfadErzeugen(s, a);
    ASSERT_EQ(pfad.Vias.size(), 3u);
    EXPECT_GE(fw::ViaFreiraumMil(pfad, s, a), 5);
    // Layers 3 and 4 meet beyond the via of layers 1 and 2, seen from the outer end that layers
    // 1 and 3 share: layer 3's connecting piece now runs across that via's pad.
    const fw::Pfadpunkt erste = pfad.Vias[0].Ort;
    fw::Pfadsegment& hin = pfad.Lagen[2].Segmente.back();
    const fw::Pfadpunkt neu{2 * erste.X - hin.X1, 2 * erste.Y - hin.Y1};
    hin.X2 = neu.X;
    hin.Y2 = neu.Y;
    pfad.Lagen[3].Segmente.front().X1 = neu.X;
    pfad.Lagen[3].Segmente.front().Y1 = neu.Y;
    pfad.Vias[2].Ort = neu;
    EXPECT_LT(fw::ViaFreiraumMil(pfad, s, a), 0);
}

TEST(Lagenelektrik, OuterSizeCoversEveryLayerAndTheViaPads) {
    const Elektrik eine = fw::SchnelleWerte(Testspule(), 35);
    const Elektrik vier = fw::SchnelleWerte(Testspule(), stapel(4, 0.2));
    // The outer vias stand above the coil.
    EXPECT_GE(vier.AussenBreiteMil, eine.AussenBreiteMil - 1e-9);
    EXPECT_GT(vier.AussenHoeheMil, eine.AussenHoeheMil);
}

struct Kopplungsfall {
    const char* name;
    int lagen;
    Verschaltung schaltung;
};

class Kopplungen : public testing::TestWithParam<Kopplungsfall> {};

TEST_P(Kopplungen, PartnerCouplesByDistanceOffsetAndSide) {
    const Kopplungsfall& f = GetParam();
    const Lagenaufbau a = stapel(f.lagen, 0.2, f.schaltung);
    const Spulenparameter s = Testspule();
    const auto kopplung = [&](double abstandMm, double xMm, bool gewendet) {
        const fw::Kopplung k =
            fw::KopplungAbschaetzen(s, a, s, a, {abstandMm * 1e-3, xMm * 1e-3, 0, gewendet});
        EXPECT_EQ(k.Stand, fw::Induktivitaetsstand::Berechnet);
        return k;
    };
    const fw::Kopplung nah = kopplung(2, 0, false);
    const double l = induktivitaet(s, a);
    EXPECT_NEAR(nah.L1, l, 1e-6 * l);
    EXPECT_NEAR(nah.L2, l, 1e-6 * l);
    EXPECT_GT(nah.M, 0);
    EXPECT_LT(nah.K, 1);
    EXPECT_NEAR(nah.K, nah.M / l, 1e-12);
    // Further away less, and far away nothing.
    const fw::Kopplung weiter = kopplung(10, 0, false);
    EXPECT_LT(weiter.M, nah.M);
    EXPECT_GT(weiter.M, 0);
    EXPECT_LT(std::abs(kopplung(1000, 0, false).K), 1e-4);
    // Turned over, the partner's current turns the other way: the sign reverses.
    const fw::Kopplung gewendet = kopplung(2, 0, true);
    EXPECT_LT(gewendet.M, 0);
    EXPECT_NEAR(-gewendet.M / nah.M, 1, 0.15);
    // Beside each other, the partner sits in the return field: negative, small.
    const fw::Kopplung daneben = kopplung(0.5, 30, false);
    EXPECT_LT(daneben.M, 0);
    EXPECT_LT(std::abs(daneben.K), 0.1);
}

INSTANTIATE_TEST_SUITE_P(Paare, Kopplungen,
                         testing::Values(Kopplungsfall{"EineLage", 1, Verschaltung::Reihe},
                                         Kopplungsfall{"ZweiInReihe", 2, Verschaltung::Reihe},
                                         Kopplungsfall{"ZweiParallel", 2, Verschaltung::Parallel}),
                         [](const auto& info) { return std::string(info.param.name); });

// Copper of the partner in one of our planes and over our copper is one conductor, not two
// coupled coils: neither M nor k is computed. Beside ours, or a copper thickness away, it is.
TEST(Lagenelektrik, PartnerOverOurCopperInOurPlaneIsNotCoupled) {
    const Spulenparameter s = Testspule();
    const Lagenaufbau eine = stapel(1, 0.2, Verschaltung::Reihe);
    const Lagenaufbau zwei = stapel(2, 0.2, Verschaltung::Reihe);
    const double h2 = zwei.HoeheM(2);
    struct Fall {
        const Lagenaufbau& aufbau;
        fw::Partnerlage lage;
        bool ueberdeckt;
    };
    const Fall faelle[] = {
        {eine, {0, 0, 0, false}, true},      {eine, {34e-6, 5e-3, 0, false}, true},
        {eine, {35e-6, 0, 0, false}, false},  // one copper thickness: the faces touch only
        {eine, {0, 30e-3, 0, false}, false},  // beside ours
        {zwei, {h2, 0, 0, false}, true},      // its layer 2 in our layer 1's plane
        {zwei, {h2, 0, 0, true}, false},      // turned over, its stack runs away from ours
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(fw::PartnerUeberdeckt(s, f.aufbau, s, f.aufbau, f.lage), f.ueberdeckt)
            << f.lage.AbstandM << " " << f.lage.VersatzXM << " " << f.aufbau.Lagen;
    }
    const fw::Kopplung k = fw::KopplungAbschaetzen(s, eine, s, eine, {0, 0, 0, false});
    EXPECT_EQ(k.Stand, fw::Induktivitaetsstand::Ueberdeckt);
    EXPECT_EQ(fw::Kopplungstexte(k),
              std::vector<std::string>{
                  "Gegeninduktivität: nicht berechnet, das Kupfer der Partnerspule liegt in "
                  "derselben Ebene auf dem dieser Spule (Abstand oder Versatz vergrößern)"});
}

TEST(Lagenelektrik, CouplingTexts) {
    fw::Kopplung k;
    k.Stand = fw::Induktivitaetsstand::Berechnet;
    k.L2 = 611.1e-9;
    k.M = -123.45e-9;
    k.K = -0.20201;
    const auto zeilen = fw::Kopplungstexte(k);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0], "Induktivität der Partnerspule ≈ 611.1 nH");
    EXPECT_EQ(zeilen[1], "Gegeninduktivität M ≈ -123.5 nH");
    EXPECT_EQ(zeilen[2], "Kopplungsfaktor k = -0.2020");
}

}  // namespace
