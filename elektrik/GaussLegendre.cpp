/*
 * Computes n-point Gauss–Legendre nodes and weights by Newton's method on the Legendre polynomial,
 * and keeps each order in a static table filled once under std::call_once, so concurrent callers
 * of GaussLegendre share one rule per order.
 */
#include "elektrik/GaussLegendre.h"

#include <array>
#include <cmath>
#include <mutex>
#include <numbers>
#include <stdexcept>

namespace fw {

namespace {

GaussRegel regelBerechnen(int n) {
    GaussRegel regel;
    regel.Stellen.resize(n);
    regel.Gewichte.resize(n);
    // Roots come in ± pairs, so only the first half is found and mirrored; for odd n the middle
    // pass writes both its node and its weight to one index.
    for (int i = 0; i < (n + 1) / 2; ++i) {
        // Newton from the Chebyshev-like first guess converges in a few steps to full precision.
        double x = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
        double ableitung = 1;
        for (int schritt = 0; schritt < 100; ++schritt) {
            double p0 = 1;
            double p1 = x;
            for (int k = 2; k <= n; ++k) {
                const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            // After the recurrence, p1 holds P_n(x) and p0 holds P_{n−1}(x); this forms P_n′(x)
            // from them.
            ableitung = n * (x * p1 - p0) / (x * x - 1);
            const double dx = p1 / ableitung;
            x -= dx;
            if (std::abs(dx) < 1e-16) {
                break;
            }
        }
        const double gewicht = 2 / ((1 - x * x) * ableitung * ableitung);
        regel.Stellen[i] = -x;
        regel.Stellen[n - 1 - i] = x;
        regel.Gewichte[i] = gewicht;
        regel.Gewichte[n - 1 - i] = gewicht;
    }
    return regel;
}

}  // namespace

const GaussRegel& GaussLegendre(int n) {
    if (n < 1 || n > kGaussHoechstordnung) {
        throw std::out_of_range("Gauss-Legendre order out of range");
    }
    static std::array<GaussRegel, kGaussHoechstordnung + 1> regeln;
    static std::array<std::once_flag, kGaussHoechstordnung + 1> fertig;
    std::call_once(fertig[n], [n] { regeln[n] = regelBerechnen(n); });
    return regeln[n];
}

}  // namespace fw
