// Conductors in several layers and pairs of coils: the limits every sound method must keep, the
// building blocks in three dimensions, and field-solver figures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "elektrik/Abstandsmittel.h"
#include "elektrik/GaussLegendre.h"
#include "elektrik/Induktivitaet.h"
#include "elektrik/Lagenneumann.h"
#include "elektrik/Periodensumme.h"
#include "elektrik/Teilinduktivitaet.h"
#include "support/Testspule.h"
#include "tests/elektrik/Lagenstapel.h"

namespace fw {
namespace {

using fw::test::Testspule;
using pruefung::Kupfer;
using pruefung::Stapel;
using pruefung::Versetzt;

constexpr double kPi = std::numbers::pi;

Kupfer kupfer(const Spulenparameter& s) {
    return {0.1 * s.Bahnbreite * kMeterJeMil, 35e-6};
}

double l(const std::vector<Leiterstueck>& stuecke) {
    return *InduktivitaetBerechnen(stuecke);
}

double m(const std::vector<Leiterstueck>& a, const std::vector<Leiterstueck>& b) {
    return *GegeninduktivitaetBerechnen(a, b);
}

// GMD of two rectangles offset (x, z) by plain quadrature of ln r over both, point by point.
// Only where they do not touch.
double gmaDirekt(double x, double z, double wa, double ta, double wb, double tb) {
    const GaussRegel& g = GaussLegendre(12);
    double summe = 0;
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) {
            for (int k = 0; k < 12; ++k) {
                for (int n = 0; n < 12; ++n) {
                    const double u = x + 0.5 * (wb * g.Stellen[k] - wa * g.Stellen[i]);
                    const double v = z + 0.5 * (tb * g.Stellen[n] - ta * g.Stellen[j]);
                    summe += g.Gewichte[i] * g.Gewichte[j] * g.Gewichte[k] * g.Gewichte[n] * 0.5 *
                             std::log(u * u + v * v);
                }
            }
        }
    }
    return std::exp(summe / 16);
}

TEST(Mehrlagen, GmdOfTracksInTwoLayersAndOfViaBarrels) {
    const double w = 0.26e-3;
    const double t = 35e-6;
    // Stacked and diagonally offset tracks, near and far (the corner sum and the series).
    // Stacked, diagonally offset and unequal tracks, near and far (the corner sum and the
    // series).
    struct Fall {
        double x, z, wb, tb;
    };
    for (const Fall& f : {Fall{0.0, 0.2e-3, w, t}, Fall{0.3e-3, 0.1e-3, w, t},
                          Fall{0.5e-3, 0.5e-3, w, t}, Fall{0.0, 2e-3, w, t}, Fall{3e-3, 1e-3, w, t},
                          Fall{0.5e-3, 0.1e-3, 2 * w, 2 * t}, Fall{4e-3, 0.2e-3, 0.5 * w, t}}) {
        EXPECT_NEAR(
            GmaRechtecke(f.x, f.z, w, t, f.wb, f.tb) / gmaDirekt(f.x, f.z, w, t, f.wb, f.tb), 1.0,
            1e-5)
            << f.x << " " << f.z << " " << f.wb;
    }
    // One layer and one track: the side-by-side form.
    EXPECT_NEAR(GmaRechtecke(0.4e-3, 0, w, t, w, t) / GmaNebeneinander(0.4e-3, w, t), 1.0, 1e-12);

    // Tubes: a solid rod a·e^(−1/4), a thin wall its radius; apart, the centre distance; one
    // barrel cut along z has its own GMD by the quadrature too.
    EXPECT_NEAR(GmaRohr(1.0, 0.5) / (0.5 * std::exp(-0.25)), 1.0, 1e-12);
    EXPECT_NEAR(GmaRohr(1.0, 1e-9) / 0.5, 1.0, 1e-6);
    EXPECT_EQ(GmaRohre(2.0, 1.0, 0.1, 0.8, 0.4), 2.0);
    EXPECT_NEAR(GmaRohre(1e-12, 0.3e-3, 25e-6, 0.3e-3, 25e-6) / GmaRohr(0.3e-3, 25e-6), 1.0, 1e-3);
}

TEST(Mehrlagen, ViaBarrelCutIntoPiecesKeepsItsInductance) {
    // Partial inductances add up along a straight conductor: three pieces of one barrel give the
    // whole barrel; two barrels with opposite currents make the two-wire line of their GMDs.
    const Kupfer k{1e-3, 1e-3, 0.3e-3, 25e-6};
    const Leiterstueck ganz = pruefung::Via({0, 0}, 0, 3e-3, k);
    const std::vector<Leiterstueck> teile{pruefung::Via({0, 0}, 0, 1e-3, k),
                                          pruefung::Via({0, 0}, 1e-3, 1.5e-3, k),
                                          pruefung::Via({0, 0}, 1.5e-3, 3e-3, k)};
    EXPECT_NEAR(l(teile) / l({ganz}), 1.0, 1e-3);

    const double laenge = 0.2;
    const double d = 2e-3;
    const std::vector<Leiterstueck> hinUndZurueck{pruefung::Via({0, 0}, 0, laenge, k),
                                                  pruefung::Via({d, 0}, laenge, 0, k)};
    const double g = GmaRohr(k.Via, k.ViaWand);
    const double leitung = 4e-7 * laenge * std::log(d / g);  // (µ0/π)·l·ln(d/g), long lines
    EXPECT_NEAR(l(hinUndZurueck) / leitung, 1.0, 0.02);
}

TEST(Mehrlagen, OneLayerKeepsTheOneLayerFigures) {
    for (const Spulenparameter& s :
         {Testspule({.Steglaenge = 120, .Windungen = 7}),
          Testspule({.Steglaenge = 120, .Windungen = 7, .Rund = true})}) {
        const Kupfer k = kupfer(s);
        const std::vector<Leiterstueck> lage = Stapel(s, k, 1, 0);
        EXPECT_EQ(*InduktivitaetBerechnen(lage), *InduktivitaetBerechnen(lage, k.Breite, k.Dicke));
        // Raising the whole coil changes nothing.
        EXPECT_NEAR(l(Versetzt(lage, 0, 0, 1e-3)) / l(lage), 1.0, 1e-12);
    }
}

// Two identical layers in series: 2·L1 + 2·M with M < L1, so the sum stays below 4·L1 and comes
// close to it as the layers close up (copper touching at a gap of one copper thickness).
TEST(Mehrlagen, TwoLayersApproachButNeverExceedFourTimesOne) {
    for (bool rund : {false, true}) {
        const Spulenparameter s = Testspule({.Windungen = 5, .Rund = rund});
        const Kupfer k = kupfer(s);
        const std::vector<Leiterstueck> eine = Stapel(s, k, 1, 0);
        const double l1 = l(eine);
        double vorher = 0;
        for (double mitten : {3e-3, 1e-3, 0.3e-3, 0.1e-3, k.Dicke}) {
            std::vector<Leiterstueck> zwei = eine;
            const std::vector<Leiterstueck> unten = Versetzt(eine, 0, 0, -mitten);
            zwei.insert(zwei.end(), unten.begin(), unten.end());
            const double verhaeltnis = l(zwei) / (4 * l1);
            EXPECT_LT(verhaeltnis, 1.0) << rund << " " << mitten;
            EXPECT_GT(verhaeltnis, vorher) << rund << " " << mitten;
            vorher = verhaeltnis;
        }
        EXPECT_GT(vorher, 0.97) << rund;
    }
}

TEST(Mehrlagen, MutualInductanceIsSymmetricAndFollowsTheCurrent) {
    const Spulenparameter s = Testspule({.Windungen = 5, .Rund = true});
    const Kupfer k = kupfer(s);
    const std::vector<Leiterstueck> a = Stapel(s, k, 1, 0);
    const std::vector<Leiterstueck> b = Versetzt(Stapel(s, k, 2, 0.4e-3), 3e-3, -2e-3, 4e-3);
    const double mab = m(a, b);
    EXPECT_GT(mab, 0);
    EXPECT_NEAR(m(b, a) / mab, 1.0, 1e-9);
    // The same coil with its current reversed, to the integral's accuracy: its parts are the
    // same, but one lying where the Gauss rule's order changes may take the other order.
    std::vector<Leiterstueck> rueckwaerts = b;
    pruefung::Umkehren(rueckwaerts);
    EXPECT_NEAR(m(a, rueckwaerts) / mab, -1.0, 1e-8);
    // Turned upside down about its own centre, coaxial: the current turns the other way round
    // the common axis.
    const double mitte = s.Startradius * 0.1 * kMeterJeMil;
    const std::vector<Leiterstueck> zentriert =
        Versetzt(a, -a.front().Anfang.X, mitte - a.front().Anfang.Y, 0);
    for (double abstand : {2e-3, 10e-3}) {
        const double gleich = m(zentriert, Versetzt(zentriert, 0, 0, abstand));
        const double gedreht = m(zentriert, Versetzt(zentriert, 0, 0, abstand, true));
        EXPECT_LT(gedreht, 0) << abstand;
        EXPECT_NEAR(-gedreht / gleich, 1.0, 0.05) << abstand;
    }
}

// Neumann's integral over the centre lines with plain 16-point rules on every piece: good
// where the partner is far compared with the pieces.
double neumannGrob(const std::vector<Leiterstueck>& a, const std::vector<Leiterstueck>& b) {
    const GaussRegel& g = GaussLegendre(16);
    double summe = 0;
    for (const Leiterstueck& p : a) {
        for (const Leiterstueck& q : b) {
            for (int i = 0; i < 16; ++i) {
                for (int j = 0; j < 16; ++j) {
                    const double s = 0.5 * p.Laenge * (1 + g.Stellen[i]);
                    const double u = 0.5 * q.Laenge * (1 + g.Stellen[j]);
                    const Punkt pp = p.PunktBei(s);
                    const Punkt pq = q.PunktBei(u);
                    const Punkt rp = p.RichtungBei(s);
                    const Punkt rq = q.RichtungBei(u);
                    const double r =
                        std::sqrt((pp.X - pq.X) * (pp.X - pq.X) + (pp.Y - pq.Y) * (pp.Y - pq.Y) +
                                  (p.Z - q.Z) * (p.Z - q.Z));
                    summe += 0.25 * p.Laenge * q.Laenge * g.Gewichte[i] * g.Gewichte[j] *
                             (rp.X * rq.X + rp.Y * rq.Y) / r;
                }
            }
        }
    }
    return 1e-7 * summe;
}

TEST(Mehrlagen, FarApartPartnersDecouple) {
    // An open spiral carries a net current from one end to the other, so far apart M falls like
    // 1/z and 1/z³ together; it follows the plain integral there and vanishes.
    const Spulenparameter s = Testspule({.Windungen = 5, .Rund = true});
    const std::vector<Leiterstueck> a = Stapel(s, kupfer(s), 1, 0);
    const double d = 0.02;
    double vorher = INFINITY;
    for (double abstand : {2 * d, 5 * d, 20 * d}) {
        const std::vector<Leiterstueck> b = Versetzt(a, 0.3 * d, 0, abstand);
        const double mab = m(a, b);
        EXPECT_NEAR(mab / neumannGrob(a, b), 1.0, 1e-4) << abstand;
        EXPECT_LT(std::abs(mab), vorher);
        vorher = std::abs(mab);
    }
    EXPECT_LT(vorher / l(a), 1e-4);
}

TEST(Mehrlagen, MatrixOfParallelLayersIsSymmetricPositiveDefinite) {
    const Spulenparameter s = Testspule({.Windungen = 6});
    const Kupfer k = kupfer(s);
    std::vector<std::vector<Leiterstueck>> lagen;
    for (int i = 0; i < 4; ++i) {
        lagen.push_back(Versetzt(Stapel(s, k, 1, 0), 0, 0, -i * 0.2e-3));
    }
    const std::vector<std::vector<double>> mat = *InduktivitaetsmatrixBerechnen(lagen);
    ASSERT_EQ(mat.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(mat[i][i] / l(lagen[i]), 1.0, 1e-12);
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_EQ(mat[i][j], mat[j][i]);
            if (i != j) {
                EXPECT_NEAR(mat[i][j] / m(lagen[i], lagen[j]), 1.0, 1e-12);
            }
        }
    }
    // Cholesky succeeds only for a positive definite matrix.
    std::vector<std::vector<double>> c = mat;
    for (std::size_t j = 0; j < 4; ++j) {
        for (std::size_t q = 0; q < j; ++q) {
            c[j][j] -= c[j][q] * c[j][q];
        }
        ASSERT_GT(c[j][j], 0) << j;
        c[j][j] = std::sqrt(c[j][j]);
        for (std::size_t i = j + 1; i < 4; ++i) {
            for (std::size_t q = 0; q < j; ++q) {
                c[i][j] -= c[i][q] * c[j][q];
            }
            c[i][j] /= c[j][j];
        }
    }
}

TEST(Mehrlagen, CrossLayerIntegralMatchesTheConcentricKernelWhereBothHold) {
    // Two half circles on the same side of one axis in two layers: the adaptive integral with
    // the cross-section distance against the concentric kernel at the GMD of the two tracks.
    auto halbkreis = [](double r, double z) {
        return pruefung::Halbkreis({0, 0}, r, -kPi / 2, 1, z, 0.26e-3, 35e-6);
    };
    Lagenneumann rechner;
    for (const auto& [rb, h, toleranz] :
         {std::tuple{6e-3, 2e-3, 5e-5}, std::tuple{5.5e-3, 0.4e-3, 2e-4},
          std::tuple{5e-3, 0.135e-3, 3e-3}}) {
        const Leiterstueck a = halbkreis(5e-3, 0);
        const Leiterstueck b = halbkreis(rb, -h);
        const double kern = HalbkreisGegeninduktivitaet(
            5e-3, rb, GmaRechtecke(rb - 5e-3, h, a.Breite, a.Dicke, b.Breite, b.Dicke));
        EXPECT_NEAR(rechner.Gegeninduktivitaet(a, b) / kern, 1.0, toleranz) << rb << " " << h;
    }
}

// A stack of repeated layers meets the same pairs again (layer 3 over layer 2 is layer 1 over
// layer 2): they are looked up, in either order, but only for the same shape, height difference
// and pair of cross-sections.
TEST(Mehrlagen, CrossLayerPairsAreReusedOnlyWhenTheyAreTheSame) {
    auto halbkreis = [](double mx, double r, double z, double dicke) {
        return pruefung::Halbkreis({mx, 0}, r, -kPi / 2, 1, z, 0.26e-3, dicke);
    };
    const Leiterstueck a = halbkreis(0, 5e-3, 0, 35e-6);
    const Leiterstueck b = halbkreis(0.26e-3, 5.5e-3, -0.2e-3, 35e-6);
    Lagenneumann rechner;
    const double mab = rechner.Gegeninduktivitaet(a, b);
    EXPECT_GT(mab, 0);
    EXPECT_EQ(rechner.Gegeninduktivitaet(b, a), mab);
    // The same pair one layer further down the stack.
    EXPECT_EQ(rechner.Gegeninduktivitaet(Versetzt({a}, 0, 0, -0.4e-3)[0],
                                         Versetzt({b}, 0, 0, -0.4e-3)[0]),
              mab);
    // Another height, another copper thickness, another centre: integrated afresh.
    for (const Leiterstueck& anders :
         {halbkreis(0.26e-3, 5.5e-3, -0.6e-3, 35e-6), halbkreis(0.26e-3, 5.5e-3, -0.2e-3, 70e-6),
          halbkreis(0.13e-3, 5.5e-3, -0.2e-3, 35e-6)}) {
        const double neu = Lagenneumann().Gegeninduktivitaet(a, anders);
        EXPECT_NE(neu, mab);
        EXPECT_EQ(rechner.Gegeninduktivitaet(a, anders), neu);
        EXPECT_EQ(rechner.Gegeninduktivitaet(anders, a), neu);
    }
}

// The halves through the copper in one pass: each value as the halves integrated one at a time,
// the nearer half the one facing the other layer whichever lies above, and the pair looked up
// in the other order (or met again) with its halves traded.
TEST(Mehrlagen, HalvesThroughTheCopperInOnePass) {
    auto halbkreis = [](double mx, double r, double z, double dicke) {
        return pruefung::Halbkreis({mx, 0}, r, -kPi / 2, 1, z, 0.26e-3, dicke);
    };
    auto haelfte = [](Leiterstueck s, double richtung, double dicke) {
        s.Z += 0.25 * richtung * dicke;
        s.Dicke = 0.5 * dicke;
        return s;
    };
    for (const double hoehe : {0.2e-3, -0.2e-3}) {
        const Leiterstueck a = halbkreis(0, 5e-3, 0, 35e-6);
        const Leiterstueck b = halbkreis(0.26e-3, 5.2e-3, hoehe, 70e-6);
        const double nachB = hoehe > 0 ? 1 : -1;
        const double einzeln[5] = {
            Lagenneumann().Gegeninduktivitaet(a, b),
            Lagenneumann().Gegeninduktivitaet(haelfte(a, nachB, 35e-6), b),
            Lagenneumann().Gegeninduktivitaet(haelfte(a, -nachB, 35e-6), b),
            Lagenneumann().Gegeninduktivitaet(a, haelfte(b, -nachB, 70e-6)),
            Lagenneumann().Gegeninduktivitaet(a, haelfte(b, nachB, 70e-6))};
        Lagenneumann rechner;
        const std::array<double, 5> ab = rechner.MitHaelften(a, b);
        const std::array<double, 5> ba = rechner.MitHaelften(b, a);
        const std::array<double, 5> wieder = rechner.MitHaelften(a, b);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(ab[i], einzeln[i], 1e-6 * einzeln[0]) << hoehe << " m, value " << i;
            EXPECT_EQ(wieder[i], ab[i]) << i;
        }
        EXPECT_EQ(ba[0], ab[0]);
        EXPECT_EQ(ba[1], ab[3]);
        EXPECT_EQ(ba[2], ab[4]);
        EXPECT_EQ(ba[3], ab[1]);
        EXPECT_EQ(ba[4], ab[2]);
        // The halves facing each other couple more strongly than the far ones.
        EXPECT_GT(ab[1], ab[2]);
        EXPECT_GT(ab[3], ab[4]);
    }
}

TEST(Mehrlagen, PiecesWithoutCrossSectionAreRefused) {
    std::vector<Leiterstueck> lage =
        Stapel(Testspule({.Windungen = 2}), kupfer(Testspule({.Windungen = 2})), 1, 0);
    lage[1].Dicke = 0;
    EXPECT_THROW(InduktivitaetBerechnen(lage), std::invalid_argument);
    lage[1].Dicke = 35e-6;
    lage[2].Breite = 0;
    EXPECT_THROW(GegeninduktivitaetBerechnen(lage, lage), std::invalid_argument);
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// Long spirals are summed along their turns (exact near the start of every diagonal, cubic
// between samples beyond); the stated error is 1e-4 of the exact pair-by-pair sum, held here
// to 0.1 % over shapes, tiny and large start radii and runs that begin after a lead-in.
TEST(Periodensumme, AlongTheTurnsAgreesWithThePairByPairSum) {
    struct Fall {
        bool rund;
        bool links;
        int windungen;
        float startradius;  // tenth-mil
        float steg;         // mil
    };
    for (const Fall& f : {Fall{false, false, 260, 2000, 0}, Fall{true, false, 450, 100, 0},
                          Fall{true, true, 420, 2000, 0}, Fall{true, false, 210, 2000, 300},
                          Fall{false, true, 240, 30000, 500}}) {
        const Spulenparameter s = Testspule({.Startradius = f.startradius,
                                             .Steglaenge = f.steg,
                                             .Windungen = f.windungen,
                                             .Rund = f.rund,
                                             .Linksdrehend = f.links});
        const std::vector<Leiterstueck> lage = Stapel(s, kupfer(s), 1, 0);
        ASSERT_GE(lage.size(), kPeriodenlaufMindestens);
        const double schnell = *InduktivitaetBerechnen(lage);
        const double paarweise = *InduktivitaetPaarweise(lage);
        EXPECT_NEAR(schnell / paarweise, 1.0, 1e-4) << f.rund << " " << f.windungen;
        EXPECT_NE(schnell, paarweise) << "the shortcut was not taken";
    }
}

TEST(Periodensumme, FindsTheRepeatingRunAndNothingInIrregularPieces) {
    const Spulenparameter s = Testspule({.Steglaenge = 300,
                                         .Windungen = 420,
                                         .Rund = true});  // half circle, straight, half circle, ...
    std::vector<Leiterstueck> lage = Stapel(s, kupfer(s), 1, 0);
    const std::optional<Periodenlauf> lauf = PeriodenlaufFinden(lage, 0, lage.size());
    ASSERT_TRUE(lauf);
    EXPECT_EQ(lauf->Periode, 4u);
    EXPECT_LE(lauf->Anfang, 1u);
    EXPECT_GE(lauf->Ende, lage.size() - 1);
    // A piece out of line in the middle splits the run; the longer half remains.
    lage[lage.size() / 3].Ende.X += 1e-4;
    const std::optional<Periodenlauf> geteilt = PeriodenlaufFinden(lage, 0, lage.size());
    ASSERT_TRUE(geteilt);
    EXPECT_GT(geteilt->Anfang, lage.size() / 3);
    EXPECT_NEAR(*InduktivitaetBerechnen(lage) / *InduktivitaetPaarweise(lage), 1.0, 1e-4);
}

// Between the layers of a stack the pairs of two long runs are summed along the turns as well,
// whichever way each layer runs; held to 1e-4 of the pair-by-pair sum (5e-5 stated). In
// parallel, each layer its own branch, the same sum fills the matrix off its diagonal.
TEST(Periodensumme, BetweenLayersAgreesWithThePairByPairSum) {
    struct Fall {
        bool rund;
        bool links;
        int windungen;
        float steg;  // mil
        int lagen;
        double spalt;  // m, copper face to copper face
    };
    for (const Fall& f :
         {Fall{true, false, 34, 0, 2, 0.1e-3}, Fall{false, true, 17, 0, 3, 1.6e-3},
          Fall{true, true, 20, 300, 2, 0.4e-3}, Fall{false, false, 20, 300, 2, 0.1e-3},
          Fall{true, false, 50, 0, 4, 0.2e-3}, Fall{true, false, 50, 300, 2, 1.6e-3}}) {
        const Spulenparameter s = Testspule({.Steglaenge = f.steg,
                                             .Windungen = f.windungen,
                                             .Rund = f.rund,
                                             .Linksdrehend = f.links});
        const Kupfer k = kupfer(s);
        const std::vector<Leiterstueck> stapel = Stapel(s, k, f.lagen, f.spalt + k.Dicke);
        const double schnell = *InduktivitaetBerechnen(stapel);
        const double paarweise = *InduktivitaetPaarweise(stapel);
        EXPECT_NEAR(schnell / paarweise, 1.0, 1e-4) << f.rund << " " << f.lagen << " layers";
        EXPECT_NE(schnell, paarweise) << "the shortcut was not taken";
    }
    const Spulenparameter s = Testspule({.Windungen = 34, .Rund = true});
    const Kupfer k = kupfer(s);
    const std::vector<Leiterstueck> oben = Stapel(s, k, 1, 0);
    const std::vector<Leiterstueck> unten = Versetzt(oben, 0, 0, -0.3e-3);
    const auto m = *InduktivitaetsmatrixBerechnen({oben, unten});
    const double paarweise = *GegeninduktivitaetBerechnen(oben, unten);
    EXPECT_NEAR(m[0][1] / paarweise, 1.0, 1e-4);
    EXPECT_NE(m[0][1], paarweise);
}

// Two layers summed the other way round (b over a) ask for the same samples as a over b, so a
// layer pair that mirrors another one (layer 4 over 3 as layer 1 over 2) finds every pair
// integrated already: the two sums agree to rounding, not merely to the interpolation's 1e-5.
TEST(Periodensumme, BetweenLayersTheSameSumEitherWayRound) {
    for (const bool rund : {true, false}) {
        const Spulenparameter s = Testspule({.Windungen = 40, .Rund = rund});
        const Kupfer k = kupfer(s);
        const std::vector<Leiterstueck> stapel = Stapel(s, k, 2, 0.2e-3 + k.Dicke);
        std::size_t via = 0;
        while (stapel[via].Art != Stueckart::Senkrecht) {
            ++via;
        }
        const auto oben = PeriodenlaufFinden(stapel, 0, via, 16);
        const auto unten = PeriodenlaufFinden(stapel, via + 1, stapel.size(), 16);
        ASSERT_TRUE(oben && unten) << rund;
        Lagenneumann rechner;
        auto gegen = [&](std::size_t i, std::size_t j) {
            return rechner.Gegeninduktivitaet(stapel[i], stapel[j]);
        };
        const double hin = *PeriodenKreuzsumme(stapel, *oben, *unten, gegen, {});
        const double her = *PeriodenKreuzsumme(stapel, *unten, *oben, gegen, {});
        EXPECT_NEAR(her / hin, 1.0, 1e-12) << rund;
    }
}

}  // namespace
}  // namespace fw
