/*
 * Computes copper's skin depth and, from it, the internal impedances of a flat slab.
 * Flaechenimpedanz covers current on both faces and Wirbelimpedanz the opposing half-currents.
 * InnenanteilVerbleibend divides Flaechenimpedanz's reactance by its DC limit. Copper thinner than
 * half a skin depth takes power series; thicker copper takes closed forms built on e^(−2a), which
 * stay bounded.
 */
#include "frequenz/Kupfer.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "model/Einheiten.h"

namespace fw {

double Kupfer::Eindringtiefe(double frequenz) const {
    if (frequenz <= 0) {
        return std::numeric_limits<double>::infinity();
    }
    // With kMu0 as µ0 and ρ at 20 °C, 1 MHz gives δ ≈ 66 µm and 100 kHz about 209 µm.
    return std::sqrt(2 * Rho() / (2 * std::numbers::pi * frequenz * kMu0));
}

double InnenanteilVerbleibend(const Kupfer& kupfer, double dicke, double frequenz) {
    if (frequenz <= 0) {
        return 1;
    }
    // ωµ0·t/12 is the slab's DC internal reactance per unit width. The series in Flaechenimpedanz
    // approaches it as f falls, so the ratio tends to 1.
    const double gleichstrom = 2 * std::numbers::pi * frequenz * kMu0 * dicke / 12;
    return Flaechenimpedanz(kupfer, dicke, frequenz).imag() / gleichstrom;
}

std::complex<double> Flaechenimpedanz(const Kupfer& kupfer, double dicke, double frequenz) {
    const double rho = kupfer.Rho();
    const double gleich = rho / dicke;
    if (frequenz <= 0) {
        return gleich;
    }
    const double delta = kupfer.Eindringtiefe(frequenz);
    const double x = dicke / delta;  // γt/2 = (1 + j)·x/2
    // For 35 µm of copper, x ≈ 0.17 at 100 kHz takes the series and x ≈ 0.53 at 1 MHz the closed
    // form.
    if (x < 0.5) {
        // a·coth(a) = 1 + a²/3 − a⁴/45 + 2a⁶/945 − a⁸/4725 + 2a¹⁰/93555 − …, a = γt/2,
        // a² = j·x²/2: the closed form cancels digits here.
        const std::complex<double> a2(0, 0.5 * x * x);
        const std::complex<double> reihe =
            1.0 +
            a2 * (1.0 / 3 +
                  a2 * (-1.0 / 45 + a2 * (2.0 / 945 + a2 * (-1.0 / 4725 + a2 * (2.0 / 93555)))));
        return gleich * reihe;
    }
    const std::complex<double> gamma(1 / delta, 1 / delta);
    const std::complex<double> a = gamma * (0.5 * dicke);
    // coth(a) = (1 + e^(−2a))/(1 − e^(−2a)) stays finite for thick copper.
    const std::complex<double> e = std::exp(-2.0 * a);
    const std::complex<double> coth = (1.0 + e) / (1.0 - e);
    return gamma * rho * 0.5 * coth;
}

std::complex<double> Wirbelimpedanz(const Kupfer& kupfer, double dicke, double frequenz) {
    const double rho = kupfer.Rho();
    const double gleich = rho / dicke;
    if (frequenz <= 0) {
        return 3 * gleich;
    }
    const double delta = kupfer.Eindringtiefe(frequenz);
    const double x = dicke / delta;
    if (x < 0.5) {
        // (a − tanh a)/a³ = 1/3 − 2a²/15 + 17a⁴/315 − 62a⁶/2835 + 1382a⁸/155925 − …, a² = j·x²/2:
        // the closed form cancels digits here.
        const std::complex<double> a2(0, 0.5 * x * x);
        const std::complex<double> reihe =
            1.0 / 3 +
            a2 * (-2.0 / 15 + a2 * (17.0 / 315 + a2 * (-62.0 / 2835 + a2 * (1382.0 / 155925))));
        // At DC the series is 1/3, giving 3ρ/t, the same value as the frequenz ≤ 0 branch.
        return gleich / reihe;
    }
    const std::complex<double> gamma(1 / delta, 1 / delta);
    const std::complex<double> a = gamma * (0.5 * dicke);
    const std::complex<double> e = std::exp(-2.0 * a);
    // tanh(a) is built from the same decaying e^(−2a) as coth in Flaechenimpedanz, so thick copper
    // cannot overflow.
    const std::complex<double> tanh = (1.0 - e) / (1.0 + e);
    return rho * gamma * gamma * gamma * dicke * dicke / (8.0 * (a - tanh));
}

}  // namespace fw
