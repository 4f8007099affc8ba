#pragma once
// One piece of the conductor as a path generator forms it: a straight piece or a half circle
// from (x1, y1) to (x2, y2), the points being the generator's stored float coordinates in mil.
// A half circle has the line between its two points as its diameter and turns clockwise or
// counter-clockwise from the first point to the second.

namespace fw {

enum class Segmentart { Gerade, HalbkreisCW, HalbkreisCCW };

struct Pfadsegment {
    Segmentart Art = Segmentart::Gerade;
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
};

// Receives the segments of a path in order, each as soon as it is formed. The script writer,
// the preview and the other export formats all draw from the same segments.
class Pfadempfaenger {
  public:
    virtual ~Pfadempfaenger() = default;
    virtual void Segment(const Pfadsegment& segment) = 0;
};

}  // namespace fw
