#pragma once
// The extent of a path's centre lines in mil, together with the path's pieces and length:
// end points, and for half circles the extreme points of the circle that lie on the drawn half.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "elektrik/Leiterstueck.h"
#include "pfad/Pfadsegment.h"

namespace fw {

struct Ausdehnung : Pfadempfaenger {
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxY = maxX;
    Stuecksammler sammler;

    explicit Ausdehnung(bool stueckeBehalten) : sammler(stueckeBehalten) {}

    void punkt(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }

    void Segment(const Pfadsegment& segment) override {
        sammler.Segment(segment);
        punkt(segment.X1, segment.Y1);
        punkt(segment.X2, segment.Y2);
        if (segment.Art == Segmentart::Gerade) {
            return;
        }
        const Leiterstueck s = StueckAusSegment(segment);
        const double r = s.Radius / kMeterJeMil;
        const double mx = s.Mitte.X / kMeterJeMil;
        const double my = s.Mitte.Y / kMeterJeMil;
        // The half turns from Anfangswinkel by π in the sense Drehsinn; an axis direction lies on
        // it when it is reached within that π.
        for (int k = 0; k < 4; ++k) {
            const double achse = k * 0.5 * std::numbers::pi;
            double weg = s.Drehsinn * (achse - s.Anfangswinkel);
            weg = std::fmod(std::fmod(weg, 2 * std::numbers::pi) + 2 * std::numbers::pi,
                            2 * std::numbers::pi);
            if (weg <= std::numbers::pi) {
                punkt(mx + r * std::cos(achse), my + r * std::sin(achse));
            }
        }
    }
};

}  // namespace fw
