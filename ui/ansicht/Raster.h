#pragma once
// The grid of the preview: a round step in the display unit (1, 2 or 5 times a power of ten, in mm
// or mil) whose lines stand at least a given number of pixels apart.

namespace fw::ui {

struct Rasterschritt {
    double Mil = 0;      // the step in mil, the unit of the drawing
    double Anzeige = 0;  // the same step in the display unit
    bool Millimeter = false;
};

Rasterschritt RasterWaehlen(double pixelProMil, bool millimeter, double mindestabstandPixel);

}  // namespace fw::ui
