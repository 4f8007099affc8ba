#include "elektrik/Teilinduktivitaet.h"

#include <cmath>

#include "elektrik/Bogenkern.h"

namespace fw {

namespace {

// Second antiderivative of 1/√(z² + d²): the double integral of the filament kernel over two
// collinear-parallel intervals is a sum of four of its values.
double stammfunktion(double z, double d) {
    z = std::abs(z);
    const double r = std::sqrt(z * z + d * d);
    return z * std::log((z + r) / d) - r;
}

}  // namespace

double StabSelbstinduktivitaet(double laenge, double gma) {
    if (laenge <= 0) {
        return 0;
    }
    return 2 * kMu0Durch4Pi * (stammfunktion(laenge, gma) + gma);
}

double ParalleleGegeninduktivitaet(double a1, double a2, double b1, double b2, double abstand) {
    const double d = abstand;
    return kMu0Durch4Pi * (stammfunktion(a2 - b1, d) - stammfunktion(a1 - b1, d) -
                           stammfunktion(a2 - b2, d) + stammfunktion(a1 - b2, d));
}

double HalbkreisGegeninduktivitaet(double a, double b, double gma) {
    const double ab = a * b;
    return kMu0Durch4Pi * std::sqrt(ab) * Bogenkern(gma * gma / ab);
}

}  // namespace fw
