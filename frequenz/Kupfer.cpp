#include "frequenz/Kupfer.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace fw {

namespace {

constexpr double kMu0 = 4e-7 * std::numbers::pi;

}  // namespace

double Kupfer::Eindringtiefe(double frequenz) const {
    if (frequenz <= 0) {
        return std::numeric_limits<double>::infinity();
    }
    return std::sqrt(2 * Rho() / (2 * std::numbers::pi * frequenz * kMu0));
}

std::complex<double> Flaechenimpedanz(const Kupfer& kupfer, double dicke, double frequenz) {
    const double rho = kupfer.Rho();
    const double gleich = rho / dicke;
    if (frequenz <= 0) {
        return gleich;
    }
    const double delta = kupfer.Eindringtiefe(frequenz);
    const double x = dicke / delta;  // γt/2 = (1 + j)·x/2
    const double innen = 2 * std::numbers::pi * frequenz * kMu0 * dicke / 12;
    if (x < 0.5) {
        // a·coth(a) = 1 + a²/3 − a⁴/45 + 2a⁶/945 − …, a = γt/2, a² = j·x²/2: the closed form
        // cancels digits here.
        const std::complex<double> a2(0, 0.5 * x * x);
        const std::complex<double> reihe =
            1.0 + a2 / 3.0 - a2 * a2 / 45.0 + 2.0 * a2 * a2 * a2 / 945.0;
        return gleich * reihe - std::complex<double>(0, innen);
    }
    const std::complex<double> gamma(1 / delta, 1 / delta);
    const std::complex<double> a = gamma * (0.5 * dicke);
    // coth(a) = (1 + e^(−2a))/(1 − e^(−2a)) stays finite for thick copper.
    const std::complex<double> e = std::exp(-2.0 * a);
    const std::complex<double> coth = (1.0 + e) / (1.0 - e);
    return gamma * rho * 0.5 * coth - std::complex<double>(0, innen);
}

}  // namespace fw
