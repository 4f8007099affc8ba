#include "elektrik/Abstandsmittel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "elektrik/GaussLegendre.h"

namespace fw {

namespace {

// Fourth antiderivative Φ with ∂²/∂x² ∂²/∂z² Φ = ln(x² + z²): summed over the corners of two
// rectangles it gives the mean of ln r² exactly.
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

// Mean of ln r between two rectangles breite × dicke, offset by `abstand` across the width.
double mittlererLogAbstand(double abstand, double breite, double dicke) {
    const double xs[3] = {abstand + breite, abstand, abstand - breite};
    const double zs[3] = {dicke, 0, -dicke};
    const double gewicht[3] = {1, -2, 1};
    double summe = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            summe += gewicht[i] * gewicht[j] * phi(xs[i], zs[j]);
        }
    }
    const double fl = breite * breite * dicke * dicke;
    return summe / (2 * fl);
}

// The corner sum loses digits far from the tracks; there the moments of the two uniform
// distributions give ln(GMD/abstand) = δ to better than 1e-6, |δ| < 0.01, and e^δ by its series.
double reiheAbstand(double abstand, double breite, double dicke) {
    const double d2 = abstand * abstand;
    const double w2 = breite * breite;
    const double t2 = dicke * dicke;
    const double viert = (w2 * w2 / 15 - w2 * t2 / 6 + t2 * t2 / 15) / (4 * d2 * d2);
    const double delta = -(w2 - t2) / (12 * d2) - viert;
    return abstand * (1 + delta * (1 + delta * (0.5 + delta / 6)));
}

// The corner points of the convolution of two uniform distributions of widths a and b centred
// `mitte` apart, with their weights: its second derivative is ±1/(ab) at these points.
struct Ecken {
    double stelle[4];
    double gewicht[4];
    int anzahl;
};

Ecken ecken(double mitte, double a, double b) {
    if (a == b) {
        return {{mitte + a, mitte, mitte - a, 0}, {1, -2, 1, 0}, 3};
    }
    const double summe = 0.5 * (a + b);
    const double differenz = 0.5 * (a - b);
    return {
        {mitte + summe, mitte + differenz, mitte - differenz, mitte - summe}, {1, -1, -1, 1}, 4};
}

// Mean of ln r between two rectangles, exact by the corner sum.
double mittlererLogAbstand(double quer, double hoch, double breiteA, double dickeA, double breiteB,
                           double dickeB) {
    const Ecken x = ecken(quer, breiteA, breiteB);
    const Ecken z = ecken(hoch, dickeA, dickeB);
    double summe = 0;
    for (int i = 0; i < x.anzahl; ++i) {
        for (int j = 0; j < z.anzahl; ++j) {
            summe += x.gewicht[i] * z.gewicht[j] * phi(x.stelle[i], z.stelle[j]);
        }
    }
    return summe / (2 * breiteA * breiteB * dickeA * dickeB);
}

// Far apart: ln|r + u| averaged over the difference u of two uniform points, u and r taken as
// complex numbers (across + i·height): ln|r| − Re(E[u²]/r²)/2 − Re(E[u⁴]/r⁴)/4, the odd moments
// vanishing; the next term is below 1e-6 from four times the sizes on.
double reiheRechtecke(double quer, double hoch, double breiteA, double dickeA, double breiteB,
                      double dickeB) {
    const double sx = (breiteA * breiteA + breiteB * breiteB) / 12;
    const double sz = (dickeA * dickeA + dickeB * dickeB) / 12;
    auto vierte = [](double a, double b) {
        return (a * a * a * a + b * b * b * b) / 80 + a * a * b * b / 24;
    };
    const double qx = vierte(breiteA, breiteB);
    const double qz = vierte(dickeA, dickeB);
    const double x2 = quer * quer;
    const double z2 = hoch * hoch;
    const double r2 = x2 + z2;
    const double r4 = r2 * r2;
    const double re2 = (x2 - z2) / r4;                                 // Re(1/r²)
    const double re4 = (x2 * x2 - 6 * x2 * z2 + z2 * z2) / (r4 * r4);  // Re(1/r⁴)
    const double delta = -0.5 * (sx - sz) * re2 - 0.25 * (qx - 6 * sx * sz + qz) * re4;
    return std::sqrt(r2) * std::exp(delta);
}

// ln of a ring's GMD over points of radius ρ1 and points of radius ρ2 whose centres are c apart:
// the mean of ln max(ρ1, |c + ρ2·e^{iφ}|) over φ, by Gauss–Legendre on both radii and the angle.
double mittlererLogRohre(double c, double innenA, double aussenA, double innenB, double aussenB) {
    const GaussRegel& g = GaussLegendre(24);
    const GaussRegel& w = GaussLegendre(48);
    auto radius = [&](double innen, double aussen, int i, double& gewicht) {
        innen = std::min(innen, aussen * (1 - 1e-9));  // a wall of zero is a ring
        const double r = innen + 0.5 * (aussen - innen) * (1 + g.Stellen[i]);
        // Density ∝ ρ over the ring's area.
        gewicht = g.Gewichte[i] * r * (aussen - innen) / (aussen * aussen - innen * innen);
        return r;
    };
    double summe = 0;
    for (int i = 0; i < 24; ++i) {
        double gi;
        const double r1 = radius(innenA, aussenA, i, gi);
        for (int j = 0; j < 24; ++j) {
            double gj;
            const double r2 = radius(innenB, aussenB, j, gj);
            double winkel = 0;
            for (int k = 0; k < 48; ++k) {
                const double phi = std::numbers::pi * (1 + w.Stellen[k]);
                const double abstand = std::hypot(c + r2 * std::cos(phi), r2 * std::sin(phi));
                winkel +=
                    w.Gewichte[k] * 0.5 * std::log(std::max(r1, abstand) * std::max(r1, abstand));
            }
            summe += gi * gj * 0.5 * winkel;
        }
    }
    return summe;
}

}  // namespace

double GmaRechtecke(double quer, double hoch, double breiteA, double dickeA, double breiteB,
                    double dickeB) {
    const double r = std::hypot(quer, hoch);
    if (r > 4 * (std::max(breiteA, breiteB) + std::max(dickeA, dickeB))) {
        return reiheRechtecke(quer, hoch, breiteA, dickeA, breiteB, dickeB);
    }
    return std::exp(
        mittlererLogAbstand(std::abs(quer), std::abs(hoch), breiteA, dickeA, breiteB, dickeB));
}

double GmaRohr(double durchmesser, double wand) {
    const double aussen = 0.5 * durchmesser;
    const double innen = std::max(aussen - wand, 0.0);
    const double a2 = aussen * aussen;
    const double i2 = innen * innen;
    if (innen < 1e-6 * aussen) {
        return aussen * std::exp(-0.25);
    }
    if (aussen - innen < 1e-6 * aussen) {
        return aussen;
    }
    // Maxwell's ring: ln g = ln a2 − a1⁴·ln(a2/a1)/(a2² − a1²)² + (3a1² − a2²)/(4(a2² − a1²)).
    const double n = a2 - i2;
    return aussen *
           std::exp(-i2 * i2 * std::log(aussen / innen) / (n * n) + (3 * i2 - a2) / (4 * n));
}

double GmaRohre(double abstand, double durchmesserA, double wandA, double durchmesserB,
                double wandB) {
    const double aussenA = 0.5 * durchmesserA;
    const double aussenB = 0.5 * durchmesserB;
    abstand = std::abs(abstand);
    if (abstand >= aussenA + aussenB) {
        return abstand;
    }
    if (abstand == 0 && durchmesserA == durchmesserB && wandA == wandB) {
        return GmaRohr(durchmesserA, wandA);
    }
    return std::exp(mittlererLogRohre(abstand, std::max(aussenA - wandA, 0.0), aussenA,
                                      std::max(aussenB - wandB, 0.0), aussenB));
}

double GmaSelbst(double breite, double dicke) {
    return GmaNebeneinander(0, breite, dicke);
}

double GmaNebeneinander(double abstand, double breite, double dicke) {
    abstand = std::abs(abstand);
    if (abstand > 4 * (breite + dicke)) {
        return reiheAbstand(abstand, breite, dicke);
    }
    return std::exp(mittlererLogAbstand(abstand, breite, dicke));
}

}  // namespace fw
