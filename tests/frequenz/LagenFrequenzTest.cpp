// The coil on several layers at a frequency: series and parallel connection, vias, the
// capacitance between layers.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "elektrik/Lagenelektrik.h"
#include "frequenz/Frequenzgang.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "pfad/Lagenpfad.h"

namespace fw {
namespace {

Spulenparameter zehnWindungen() {
    Spulenparameter spule = Standardspule();
    spule.Windungen = 10;
    return spule;
}

// One layer through the stack's path is the one-layer analysis; a second layer in series, 1.6 mm
// below, doubles the copper (R a little more for the connecting pieces, the vias and the other
// layer's field), adds between 2·L1 and 4·L1 and is far more capacitive: the facing turns of the
// two layers lie at very different potentials along the series path.
TEST(Lagenfrequenz, TwoLayersInSeriesAgainstOne) {
    const Spulenparameter spule = zehnWindungen();
    const auto eine = SpulenFrequenzgang(spule, 35);
    const auto stapelEins = SpulenFrequenzgang(spule, GleichmaessigerAufbau(1, 0, 35, 35));
    Lagenaufbau zwei = GleichmaessigerAufbau(2, 1.6f, 35, 35);
    const auto reihe = SpulenFrequenzgang(spule, zwei);
    ASSERT_TRUE(eine && stapelEins && reihe);
    EXPECT_NEAR(stapelEins->Eigenkapazitaet(), eine->Eigenkapazitaet(),
                1e-9 * eine->Eigenkapazitaet());
    const Elektrik dc = ElektrikAbschaetzen(spule, zwei);
    for (const double f : {1e5, 1e6, 6.78e6, 13.56e6}) {
        const Frequenzpunkt a = eine->Bei(f);
        EXPECT_NEAR(stapelEins->Bei(f).Widerstand, a.Widerstand, 1e-9 * a.Widerstand);
        const Frequenzpunkt b = reihe->Bei(f);
        EXPECT_GT(b.Widerstand, 2 * a.Widerstand) << f;
        EXPECT_LT(b.Widerstand, 2.2 * a.Widerstand) << f;
        EXPECT_GT(b.Induktivitaet, 2.5 * a.Induktivitaet) << f;
        EXPECT_LT(b.Induktivitaet, 4 * a.Induktivitaet) << f;
        EXPECT_LE(b.Induktivitaet, dc.Induktivitaet * (1 + 1e-4)) << f;
    }
    // At low frequency the DC estimate of elektrik/ with the vias.
    const Frequenzpunkt tief = reihe->Bei(1e3);
    EXPECT_NEAR(tief.Widerstand, dc.Widerstand, 1e-4 * dc.Widerstand);
    EXPECT_NEAR(tief.Induktivitaet, dc.Induktivitaet, 1e-3 * dc.Induktivitaet);
    EXPECT_GT(reihe->Eigenkapazitaet(), 3 * eine->Eigenkapazitaet());
    EXPECT_LT(reihe->Eigenresonanz(), eine->Eigenresonanz() / 3);
}

// Layers in parallel share the current by their impedances; at low frequency that is the DC
// split of elektrik/ (the layers' copper and the via barrels between them), also when the inner
// layers have thinner copper and carry less.
TEST(Lagenfrequenz, ParallelLayersAtLowFrequencyDivideAsAtDc) {
    struct Fall {
        int lagen;
        int innenUm;
    };
    for (const Fall fall : {Fall{2, 35}, Fall{3, 18}}) {
        const Spulenparameter spule = zehnWindungen();
        Lagenaufbau aufbau = GleichmaessigerAufbau(fall.lagen, 0.8f, 35, fall.innenUm);
        aufbau.Schaltung = Verschaltung::Parallel;
        const auto gang = SpulenFrequenzgang(spule, aufbau);
        ASSERT_TRUE(gang);
        const Gleichstromteilung dc =
            GleichstromTeilen(LagenpfadErzeugen(spule, aufbau), spule, aufbau);
        const Frequenzpunkt tief = gang->Bei(1e3);
        EXPECT_NEAR(tief.Widerstand, dc.Widerstand, 1e-4 * dc.Widerstand) << fall.lagen;
        const auto teilung = gang->Stromteilung(1e3);
        ASSERT_EQ(teilung.size(), dc.Lagenanteil.size());
        for (std::size_t k = 0; k < teilung.size(); ++k) {
            EXPECT_NEAR(teilung[k].real(), dc.Lagenanteil[k], 1e-4) << fall.lagen << " " << k;
            EXPECT_NEAR(teilung[k].imag(), 0, 1e-4);
        }
        const double l = ElektrikAbschaetzen(spule, aufbau).Induktivitaet;
        EXPECT_NEAR(tief.Induktivitaet, l, 1e-3 * l) << fall.lagen;
        // Layers in parallel at one potential along their paths screen one another: less
        // capacitance than the same layers in series.
        aufbau.Schaltung = Verschaltung::Reihe;
        const auto reihe = SpulenFrequenzgang(spule, aufbau);
        ASSERT_TRUE(reihe);
        EXPECT_LT(gang->Eigenkapazitaet(), 0.5 * reihe->Eigenkapazitaet());
        // At 13.56 MHz the skin and proximity effect raise R of every layer.
        EXPECT_GT(gang->Bei(13.56e6).Widerstand, 1.3 * tief.Widerstand);
    }
}

TEST(Lagenfrequenz, TheTurnLimitCountsEveryLayer) {
    Spulenparameter spule = Standardspule();
    spule.Windungen = 60;
    const Lagenaufbau vier = GleichmaessigerAufbau(4, 0.2f, 35, 35);
    EXPECT_EQ(FrequenzhindernisVon(spule, GleichmaessigerAufbau(3, 0.2f, 35, 35)),
              Frequenzhindernis::Keines);
    EXPECT_EQ(FrequenzhindernisVon(spule, vier), Frequenzhindernis::ZuVieleWindungen);
    EXPECT_FALSE(SpulenFrequenzgang(spule, vier));
}

}  // namespace
}  // namespace fw
