// The building blocks against exact results: GMDs of rectangles, a single bar, two parallel
// bars, and half circles against a whole ring and against each other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "elektrik/Abstandsmittel.h"
#include "elektrik/Bogenkern.h"
#include "elektrik/GaussLegendre.h"
#include "elektrik/Leiterstueck.h"
#include "elektrik/Neumann.h"
#include "elektrik/Teilinduktivitaet.h"
#include "tests/elektrik/Lagenstapel.h"

namespace fw {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMu0 = 4e-7 * kPi;

// Composite Gauss–Legendre, independent of the code under test's node placement.
double integral(const std::function<double(double)>& f, double a, double b, int teile = 200) {
    const GaussRegel& g = GaussLegendre(16);
    double summe = 0;
    const double h = (b - a) / teile;
    for (int k = 0; k < teile; ++k) {
        for (int i = 0; i < 16; ++i) {
            summe += g.Gewichte[i] * f(a + h * (k + 0.5 + 0.5 * g.Stellen[i]));
        }
    }
    return 0.5 * h * summe;
}

// Maxwell's closed form for the GMD of an α × β rectangle from itself.
double maxwell(double a, double b) {
    const double a2 = a * a;
    const double b2 = b * b;
    return std::exp(0.5 * std::log(a2 + b2) - a2 / (6 * b2) * 0.5 * std::log(1 + b2 / a2) -
                    b2 / (6 * a2) * 0.5 * std::log(1 + a2 / b2) +
                    2 * a / (3 * b) * std::atan(b / a) + 2 * b / (3 * a) * std::atan(a / b) -
                    25.0 / 12);
}

TEST(Abstandsmittel, OwnGmdFollowsMaxwellForEveryAspectRatio) {
    EXPECT_NEAR(GmaSelbst(1.0, 1.0), 0.447049, 1e-6);  // the square's 0.44705·a
    for (double dicke : {1.0, 0.13, 0.01, 0.0034, 7.0, 200.0}) {
        EXPECT_NEAR(GmaSelbst(1.0, dicke) / maxwell(1.0, dicke), 1.0, 1e-9) << dicke;
    }
}

// ln GMD of two w × t rectangles side by side, d apart, as the mean of ln r over the differences
// of two uniform points (triangular densities), by plain quadrature; only where the rectangles
// do not touch, so the logarithm stays smooth.
double gmaDirekt(double d, double w, double t) {
    auto dreieck = [](double x, double a) { return (a - std::abs(x)) / (a * a); };
    const double mittel = integral(
        [&](double x) {
            return dreieck(x, w) * integral(
                                       [&](double z) {
                                           return dreieck(z, t) * 0.5 *
                                                  std::log((d + x) * (d + x) + z * z);
                                       },
                                       -t, t, 8);
        },
        -w, w, 8);
    return std::exp(mittel);
}

TEST(Abstandsmittel, SideBySideFollowsDirectAverageNearAndFar) {
    const double w = 1.0;
    const double t = 0.13;
    for (double d : {1.3, 2.5, 4.0, 6.0, 20.0}) {
        EXPECT_NEAR(GmaNebeneinander(d, w, t) / gmaDirekt(d, w, t), 1.0, 1e-6) << d;
    }
    // The exact corner sum and the far series meet at 4·(w + t) without a step.
    const double grenze = 4 * (w + t);
    EXPECT_NEAR(
        GmaNebeneinander(grenze * (1 - 1e-9), w, t) / GmaNebeneinander(grenze * (1 + 1e-9), w, t),
        1.0, 1e-6);
    // Touching thin strips: 4·e^(−3/2)·w; at zero distance the track's own GMD.
    EXPECT_NEAR(GmaNebeneinander(1.0, w, 1e-3), 4 * std::exp(-1.5), 5e-4);
    EXPECT_DOUBLE_EQ(GmaNebeneinander(0.0, w, t), GmaSelbst(w, t));
}

TEST(Teilinduktivitaet, LongBarMatchesGroversFormula) {
    const double w = 0.25e-3;
    const double t = 35e-6;
    // Grover: L = (µ0/2π)·l·[ln(2l/g) − 1 + (w + t)/(3l)] with the GMD g of the cross-section,
    // exact for long bars (his 0.50049 is the thin strip's −1 − ln 0.2231). The bar here ends in
    // g instead of the mean distance (w + t)/3, a constant 0.11·(w + t) that keeps the sum
    // unchanged when a bar is cut into pieces; it shows at a few 1e-4 from 100·w.
    const double g = maxwell(w, t);
    for (double l : {100 * w, 1000 * w, 10000 * w}) {
        const double grover = 2e-7 * l * (std::log(2 * l / g) - 1 + (w + t) / (3 * l));
        EXPECT_NEAR(StabSelbstinduktivitaet(l, GmaSelbst(w, t)) / grover, 1.0, 3e-4) << l;
    }
    EXPECT_EQ(StabSelbstinduktivitaet(0, GmaSelbst(w, t)), 0.0);
}

TEST(Teilinduktivitaet, ParallelBarsMatchTextbookAndDirectIntegral) {
    // Equal, aligned filaments: M = (µ0/2π)·l·[asinh(l/d) − √(1 + d²/l²) + d/l].
    const double l = 0.01;
    const double d = 0.001;
    const double lehrbuch = 2e-7 * l * (std::asinh(l / d) - std::sqrt(1 + d * d / (l * l)) + d / l);
    EXPECT_NEAR(ParalleleGegeninduktivitaet(0, l, 0, l, d) / lehrbuch, 1.0, 1e-12);

    // Offset and unequal lengths, overlapping or not: the double integral of 1/r directly.
    struct Fall {
        double a1, a2, b1, b2, d;
    };
    for (const Fall& f : {Fall{0, 0.01, 0.004, 0.03, 0.002}, Fall{0, 0.01, 0.015, 0.02, 0.001},
                          Fall{0, 0.02, -0.01, 0.005, 0.0005}}) {
        const double direkt =
            1e-7 * integral(
                       [&](double x) {
                           return integral([&](double y) { return 1 / std::hypot(x - y, f.d); },
                                           f.b1, f.b2);
                       },
                       f.a1, f.a2, 50);
        EXPECT_NEAR(ParalleleGegeninduktivitaet(f.a1, f.a2, f.b1, f.b2, f.d) / direkt, 1.0, 1e-7);
    }
}

Leiterstueck halbkreis(double mx, double my, double r, double anfangswinkel, double drehsinn) {
    return pruefung::Halbkreis({mx, my}, r, anfangswinkel, drehsinn);
}

TEST(Teilinduktivitaet, TwoHalfCirclesMakeTheRingOfMaxwell) {
    // A closed ring of radius a and GMD g: L = µ0·a·[ln(8a/g) − 2]. Summed from its two halves,
    // which touch at both ends: this checks the half circle's self term and the crowding of
    // Neumann's integral at touching ends.
    const double a = 0.01;
    const double g = 1e-5;
    const Leiterstueck oben = halbkreis(0, 0, a, 0, 1);
    const Leiterstueck unten = halbkreis(0, 0, a, kPi, 1);
    const double selbst = HalbkreisGegeninduktivitaet(a, a, g);
    const double ring = 2 * selbst + 2 * Neumannrechner::Einzeln(oben, unten);
    EXPECT_NEAR(ring / (kMu0 * a * (std::log(8 * a / g) - 2)), 1.0, 1e-4);
}

TEST(Teilinduktivitaet, ConcentricKernelAgreesWithNeumannIntegral) {
    // Two half circles on the same side of one centre, radii 1:2 and 1:3: the table kernel
    // against the general numerical integral; and opposite currents change the sign.
    for (double b : {0.02, 0.03}) {
        const Leiterstueck innen = halbkreis(0, 0, 0.01, -kPi / 2, 1);
        const Leiterstueck aussen = halbkreis(0, 0, b, -kPi / 2, 1);
        const Leiterstueck zurueck = halbkreis(0, 0, b, kPi / 2, -1);
        const double tabelle = HalbkreisGegeninduktivitaet(0.01, b, b - 0.01);
        EXPECT_NEAR(Neumannrechner::Einzeln(innen, aussen) / tabelle, 1.0, 1e-4) << b;
        EXPECT_NEAR(Neumannrechner::Einzeln(innen, zurueck) / tabelle, -1.0, 1e-4) << b;
    }
}

TEST(Bogenkern, TableFollowsDirectQuadratureOverTheWholeRange) {
    for (double x = -46; x < 46; x += 0.37) {
        const double q = std::exp(x);
        EXPECT_NEAR(Bogenkern(q) / BogenkernDirekt(q), 1.0, 1e-7) << q;
    }
}

}  // namespace
}  // namespace fw
