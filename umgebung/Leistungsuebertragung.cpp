/*
 * Evaluates both of the header's formulas through the shared product k²Q1Q2; with k = 0 the
 * efficiency is 0 and the best load is R2 itself.
 */
#include "umgebung/Leistungsuebertragung.h"

#include <cmath>

namespace fw {

double GroessterWirkungsgrad(double k, double q1, double q2) {
    const double x = k * k * q1 * q2;
    const double nenner = 1 + std::sqrt(1 + x);
    return x / (nenner * nenner);
}

double BesteLast(double k, double q1, double q2, double r2) {
    return r2 * std::sqrt(1 + k * k * q1 * q2);
}

}  // namespace fw
