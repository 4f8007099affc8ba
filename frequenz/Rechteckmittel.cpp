#include "frequenz/Rechteckmittel.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// Fourth antiderivative Φ with ∂²/∂x² ∂²/∂z² Φ = ln(x² + z²), even in x and z.
double phi(double x, double z) {
    x = std::abs(x);
    z = std::abs(z);
    const double x2 = x * x;
    const double z2 = z * z;
    const double r2 = x2 + z2;
    if (r2 == 0) {
        return 0;
    }
    const double lnR2 = std::log(r2);
    double winkel = 0;
    if (x > 0 && z > 0) {
        winkel = (x2 * x * z * std::atan(z / x) + x * z2 * z * std::atan(x / z)) / 3;
    }
    return -(x2 * x2 + z2 * z2) / 24 * lnR2 + x2 * z2 / 4 * lnR2 + winkel - 25.0 / 24 * x2 * z2;
}

}  // namespace

double GmaRechtecke(const Rechteck& a, const Rechteck& b) {
    const double breiteA = a.X1 - a.X0;
    const double breiteB = b.X1 - b.X0;
    const double dickeA = a.Z1 - a.Z0;
    const double dickeB = b.Z1 - b.Z0;
    const double dx = 0.5 * (b.X0 + b.X1 - a.X0 - a.X1);
    const double dz = 0.5 * (b.Z0 + b.Z1 - a.Z0 - a.Z1);
    const double mitten = std::hypot(dx, dz);
    const double groesse = std::max({breiteA, breiteB, dickeA, dickeB});
    if (mitten > 6 * groesse) {
        // ln GMD = ln d − (second moments)/(2d²)·…: below 1e-3 relative here, and the corner
        // sum would lose digits.
        const double d2 = mitten * mitten;
        const double sx = (breiteA * breiteA + breiteB * breiteB) / 12;
        const double sz = (dickeA * dickeA + dickeB * dickeB) / 12;
        const double c2 = (dx * dx - dz * dz) / d2;
        return mitten * std::exp(-(sx - sz) * c2 / (2 * d2));
    }
    // ∬ g(x1 − x2) over [a0, a1] × [b0, b1] = G(a1 − b0) − G(a0 − b0) − G(a1 − b1) + G(a0 − b1)
    // with G'' = g, in x and in z alike.
    const double xs[4] = {a.X1 - b.X0, a.X0 - b.X0, a.X1 - b.X1, a.X0 - b.X1};
    const double zs[4] = {a.Z1 - b.Z0, a.Z0 - b.Z0, a.Z1 - b.Z1, a.Z0 - b.Z1};
    const double vz[4] = {1, -1, -1, 1};
    double summe = 0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            summe += vz[i] * vz[j] * phi(xs[i], zs[j]);
        }
    }
    return std::exp(summe / (2 * breiteA * breiteB * dickeA * dickeB));
}

}  // namespace fw
