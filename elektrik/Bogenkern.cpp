#include "elektrik/Bogenkern.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "elektrik/GaussLegendre.h"

namespace fw {

namespace {

constexpr double kPi = std::numbers::pi;

// Composite 20-point Gauss–Legendre of f over [a, b] in `teile` equal panels.
template <class F>
double integrieren(F f, double a, double b, int teile) {
    const GaussRegel& g = GaussLegendre(20);
    const double breite = (b - a) / teile;
    double summe = 0;
    for (int k = 0; k < teile; ++k) {
        const double mitte = a + (k + 0.5) * breite;
        for (std::size_t i = 0; i < g.Stellen.size(); ++i) {
            summe += g.Gewichte[i] * f(mitte + 0.5 * breite * g.Stellen[i]);
        }
    }
    return summe * 0.5 * breite;
}

// The table holds H(x) = F(eˣ) + π·ln(q/(1 + q)), which is smooth and bounded: the logarithm
// takes up F's growth −π·ln q for small q, and both vanish for large q.
constexpr double kXMin = -48;
constexpr double kXMax = 48;
constexpr double kSchritt = 1.0 / 16;
constexpr int kPunkte = static_cast<int>((kXMax - kXMin) / kSchritt) + 1;

double glatt(double q, double f) {
    return f + kPi * std::log(q / (1 + q));
}

struct Tabelle {
    std::array<double, kPunkte + 2> h{};  // one extra point on each side for the cubic
    Tabelle() {
        for (int i = 0; i < kPunkte + 2; ++i) {
            const double q = std::exp(kXMin + (i - 1) * kSchritt);
            h[i] = glatt(q, BogenkernDirekt(q));
        }
    }
};

const Tabelle& tabelle() {
    static const Tabelle t;
    return t;
}

}  // namespace

double BogenkernDirekt(double q) {
    auto kern = [q](double u) {
        const double s = std::sin(0.5 * u);
        return (kPi - u) * std::cos(u) / std::sqrt(q + 4 * s * s);
    };
    if (q >= 1) {
        return 2 * integrieren(kern, 0, kPi, 4);
    }
    // Near u = 0 the kernel peaks like 1/√(q + u²); u = √q·sinh τ flattens the peak.
    const double wq = std::sqrt(q);
    const double tauEnde = std::asinh(1 / wq);
    auto gestreckt = [&](double tau) {
        const double u = wq * std::sinh(tau);
        return kern(u) * wq * std::cosh(tau);
    };
    const int teile = static_cast<int>(std::ceil(tauEnde)) + 1;
    return 2 * (integrieren(gestreckt, 0, tauEnde, teile) + integrieren(kern, 1, kPi, 3));
}

double Bogenkern(double q) {
    // q comes from the radii: a filament turned inside out (negative radius) makes it NaN or
    // negative, and its logarithm would index the table anywhere.
    if (!(q > 0)) {
        throw std::domain_error("half circle kernel: radii must be positive");
    }
    const double x = std::log(q);
    if (x >= kXMax) {
        return 4 / std::sqrt(q);  // far apart: the arcs see each other as small loops
    }
    const Tabelle& t = tabelle();
    double h;
    if (x <= kXMin) {
        h = t.h[1];  // H is flat there to far below the table's error
    } else {
        const double lage = (x - kXMin) / kSchritt;
        const int i = static_cast<int>(lage);
        const double f = lage - i;
        const double p0 = t.h[i];
        const double p1 = t.h[i + 1];
        const double p2 = t.h[i + 2];
        const double p3 = t.h[i + 3];
        // Cubic Lagrange through the points i-1 .. i+2 (table index shifted by one).
        const double a = -f * (f - 1) * (f - 2) / 6;
        const double b = (f + 1) * (f - 1) * (f - 2) / 2;
        const double c = -(f + 1) * f * (f - 2) / 2;
        const double d = (f + 1) * f * (f - 1) / 6;
        h = a * p0 + b * p1 + c * p2 + d * p3;
    }
    return h - kPi * std::log(q / (1 + q));
}

}  // namespace fw
