#include "elektrik/Abstandsmittel.h"

#include <cmath>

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

}  // namespace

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
