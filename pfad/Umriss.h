#pragma once
// The outer extent of a coil's path in mil (y up): the smallest upright rectangle that holds the
// track centre lines, or the copper once grown by half the track width (and the via pads). A half
// circle counts with its ends and with every point where it reaches furthest along an axis,
// where the arc passes one. The estimates' outer size, the preview and the export formats' frame
// all take it from here.

#include <limits>

#include "pfad/Lagenpfad.h"
#include "pfad/Pfadsegment.h"

namespace fw {

struct Umriss {
    double MinX = std::numeric_limits<double>::infinity();
    double MaxX = -std::numeric_limits<double>::infinity();
    double MinY = std::numeric_limits<double>::infinity();
    double MaxY = -std::numeric_limits<double>::infinity();

    // Nothing held yet: a path without segments.
    bool Leer() const { return MinX > MaxX; }
    double Breite() const { return MaxX - MinX; }
    double Hoehe() const { return MaxY - MinY; }

    void Einschliessen(double x, double y);
    void Einschliessen(const Umriss& anderer);
    // Every side moved outwards by `rand`; an empty extent stays empty.
    Umriss Erweitert(double rand) const;
};

// The centre line of one segment.
Umriss SegmentUmriss(const Pfadsegment& segment);

// Collects the centre lines of the segments handed to it.
class Umrissempfaenger : public Pfadempfaenger {
  public:
    void Segment(const Pfadsegment& segment) override;
    const Umriss& Mittellinien() const { return mittellinien_; }

  private:
    Umriss mittellinien_;
};

// The copper of a coil on several layers: the centre lines of every layer (connecting pieces
// included) grown by half the track width, and every via's pad.
Umriss LagenUmriss(const Lagenpfad& pfad, double bahnbreiteMil, double viaPadMil);

}  // namespace fw
