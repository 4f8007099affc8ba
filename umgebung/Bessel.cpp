/*
 * Evaluates J0 with one of two polynomial fits, chosen by |x|, so the result is even in x.
 */
#include "umgebung/Bessel.h"

#include <cmath>

namespace fw {

double BesselJ0(double x) {
    const double ax = std::abs(x);
    // Up to 3 the result is a polynomial in (x/3)², which gives exactly 1 at x = 0.
    if (ax <= 3.0) {
        const double y = (ax / 3.0) * (ax / 3.0);
        return 1.0 +
               y * (-2.2499997 +
                    y * (1.2656208 +
                         y * (-0.3163866 + y * (0.0444479 + y * (-0.0039444 + y * 0.0002100)))));
    }
    // Beyond 3 an amplitude and a phase, each a polynomial in 3/|x|, give a decaying cosine; the
    // square root never sees 0 here.
    const double y = 3.0 / ax;
    const double f =
        0.79788456 +
        y * (-0.00000077 +
             y * (-0.00552740 +
                  y * (-0.00009512 + y * (0.00137237 + y * (-0.00072805 + y * 0.00014476)))));
    const double theta =
        ax - 0.78539816 +
        y * (-0.04166397 +
             y * (-0.00003954 +
                  y * (0.00262573 + y * (-0.00054125 + y * (-0.00029333 + y * 0.00013558)))));
    return f * std::cos(theta) / std::sqrt(ax);
}

}  // namespace fw
