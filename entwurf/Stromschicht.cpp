/*
 * Estimates a planar spiral's inductance from its inner and outer centre-line diameters and its
 * turn count, and also a spiral's centre-line length; both treat the straight pieces as a widening
 * of a square or circle.
 */
#include "entwurf/Stromschicht.h"

#include <cmath>
#include <numbers>

#include "model/Einheiten.h"

namespace fw {

double StromschichtInduktivitaet(bool rund, double innenMil, double aussenMil, double stegMil,
                                 int windungen) {
    // Straight pieces lengthen every turn by 2·St: the same perimeter as a circle π·St/… wider.
    const double zuschlag = rund ? 2 * stegMil / std::numbers::pi : stegMil / 2;
    const double din = innenMil + zuschlag;
    const double dout = aussenMil + zuschlag;
    // No turns or no outer size gives 0 rather than a meaningless logarithm.
    if (dout <= 0 || windungen <= 0) {
        return 0;
    }
    const double c1 = rund ? 1.00 : 1.27;
    const double c2 = rund ? 2.46 : 2.07;
    const double c3 = rund ? 0.00 : 0.18;
    const double c4 = rund ? 0.20 : 0.13;
    // E.g. din 100, dout 300 mil: rho 0.5, davg 200 mil; equal diameters clamp rho so the log
    // stays finite.
    const double rho = (dout - din) / (dout + din);
    const double davg = (dout + din) / 2 * kMeterJeMil;
    const double n = windungen;
    return kMu0 * n * n * davg * c1 / 2 *
           (std::log(c2 / std::max(rho, 1e-6)) + c3 * rho + c4 * rho * rho);
}

double Spirallaenge(bool rund, double r0Mil, double schrittMil, double stegMil, int windungen) {
    const double n = windungen;
    const double mittel = r0Mil + n * schrittMil / 2;
    return n * ((rund ? 2 * std::numbers::pi : 8.0) * mittel + 2 * stegMil);
}

}  // namespace fw
