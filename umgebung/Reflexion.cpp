#include "umgebung/Reflexion.h"

#include <cmath>
#include <numbers>

#include "model/Einheiten.h"

namespace fw {

namespace {

// tanh for Re x ≥ 0 without the overflow of cosh and sinh in a thick, well conducting sheet.
std::complex<double> tanhStabil(std::complex<double> x) {
    const std::complex<double> e = std::exp(-2.0 * x);
    return (1.0 - e) / (1.0 + e);
}

}  // namespace

std::complex<double> Reflexion(const std::vector<Schicht>& seite, double k, double frequenz) {
    if (seite.empty()) {
        return 0;
    }
    const double omega = 2 * std::numbers::pi * frequenz;
    // The surface ratio from the outside in: air beyond the last sheet, then each sheet, then
    // the air gap before it (the first gap lies between coil and stack: h counts it).
    std::complex<double> z = k;
    for (std::size_t i = seite.size(); i-- > 0;) {
        const Schicht& s = seite[i];
        const std::complex<double> mu(s.MuReal, -s.MuImag);
        const std::complex<double> gamma =
            std::sqrt(k * k + std::complex<double>(0, omega * kMu0 * s.LeitwertSm) * mu);
        const std::complex<double> g = gamma / mu;
        const std::complex<double> th = tanhStabil(gamma * s.DickeM);
        z = g * (z + g * th) / (g + z * th);
        if (i > 0 && s.AbstandM > 0) {
            const double th0 = std::tanh(k * s.AbstandM);
            z = k * (z + k * th0) / (k + z * th0);
        }
    }
    return (k - z) / (k + z);
}

std::complex<double> Spiegelkern(std::complex<double> rUnten, std::complex<double> rOben, double k,
                                 double h, double hStrich, double d) {
    if (rOben == 0.0) {
        return rUnten * std::exp(-k * (h + hStrich));
    }
    const double g = d - h;
    const double gStrich = d - hStrich;
    if (rUnten == 0.0) {
        return rOben * std::exp(-k * (g + gStrich));
    }
    const std::complex<double> rr = rUnten * rOben;
    const std::complex<double> zaehler =
        rUnten * std::exp(-k * (h + hStrich)) + rOben * std::exp(-k * (g + gStrich)) +
        rr * (std::exp(-k * (2 * d - hStrich + h)) + std::exp(-k * (2 * d + hStrich - h)));
    return zaehler / (1.0 - rr * std::exp(-2 * k * d));
}

}  // namespace fw
