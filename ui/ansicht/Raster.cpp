/*
 * Chooses the preview's grid step. The scale is turned into pixels per display unit, and then the
 * smallest step of 1, 2 or 5 times a power of ten, not below a lower limit, is found that keeps
 * the lines at least mindestabstandPixel apart.
 */
#include "ui/ansicht/Raster.h"
#include "model/Einheiten.h"

#include <cmath>
#include <initializer_list>

namespace fw::ui {

namespace {}

Rasterschritt RasterWaehlen(double pixelProMil, bool millimeter, double mindestabstandPixel) {
    const double milProEinheit = millimeter ? kMilJeMm : 1.0;
    const double pixelProEinheit = pixelProMil * milProEinheit;
    Rasterschritt schritt;
    schritt.Millimeter = millimeter;
    // The negated test also catches NaN. A zero, negative, NaN or infinite scale falls back to a
    // step of one display unit.
    if (!(pixelProEinheit > 0) || !std::isfinite(pixelProEinheit)) {
        schritt.Anzeige = 1;
        schritt.Mil = milProEinheit;
        return schritt;
    }
    // Smallest 1-2-5 step that keeps the lines apart; mm steps go down to 1 µm, mil to 0.01 mil.
    const double minimum = mindestabstandPixel / pixelProEinheit;
    // For example, in mil at 2 pixels per mil with 40 pixels apart, the minimum is 20 mil, so the
    // power is 10. 1×10 is too small and 2×10 = 20 is taken, giving a 20 mil step.
    double zehnerpotenz = std::pow(10.0, std::floor(std::log10(minimum)));
    const double untergrenze = millimeter ? 0.001 : 0.01;
    if (zehnerpotenz < untergrenze) {
        zehnerpotenz = untergrenze;
    }
    // When no factor reaches the minimum, the power grows tenfold, so 5×10 falling short leads to
    // 1×100 on the next pass.
    for (;;) {
        for (double faktor : {1.0, 2.0, 5.0}) {
            if (faktor * zehnerpotenz >= minimum) {
                schritt.Anzeige = faktor * zehnerpotenz;
                schritt.Mil = schritt.Anzeige * milProEinheit;
                return schritt;
            }
        }
        zehnerpotenz *= 10;
    }
}

}  // namespace fw::ui
