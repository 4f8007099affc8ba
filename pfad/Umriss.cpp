#include "pfad/Umriss.h"

#include <algorithm>
#include <cmath>

namespace fw {

void Umriss::Einschliessen(double x, double y) {
    MinX = std::min(MinX, x);
    MaxX = std::max(MaxX, x);
    MinY = std::min(MinY, y);
    MaxY = std::max(MaxY, y);
}

void Umriss::Einschliessen(const Umriss& anderer) {
    MinX = std::min(MinX, anderer.MinX);
    MaxX = std::max(MaxX, anderer.MaxX);
    MinY = std::min(MinY, anderer.MinY);
    MaxY = std::max(MaxY, anderer.MaxY);
}

Umriss Umriss::Erweitert(double rand) const {
    if (Leer()) {
        return *this;
    }
    return {MinX - rand, MaxX + rand, MinY - rand, MaxY + rand};
}

Umriss SegmentUmriss(const Pfadsegment& s) {
    Umriss u;
    u.Einschliessen(s.X1, s.Y1);
    u.Einschliessen(s.X2, s.Y2);
    if (s.Art == Segmentart::Gerade) {
        return u;
    }
    // The arc runs half a turn from the first point about the middle of the diameter. Turning
    // counter-clockwise from v it passes the directions d with v × d ≥ 0, clockwise those with
    // v × d ≤ 0. The axis points are taken as middle ± radius, without any angle, so that for
    // the upright diameters the generators form they are exactly the diameter's ends and the
    // sideways bulge of the stored coordinates.
    const double mx = (double{s.X1} + s.X2) / 2;
    const double my = (double{s.Y1} + s.Y2) / 2;
    const double dx = double{s.X2} - s.X1;
    const double dy = double{s.Y2} - s.Y1;
    const double r = std::sqrt(dx * dx + dy * dy) / 2;
    const double vx = s.X1 - mx;
    const double vy = s.Y1 - my;
    const double sinn = s.Art == Segmentart::HalbkreisCCW ? 1 : -1;
    if (sinn * -vy >= 0) {  // v × (1, 0)
        u.Einschliessen(mx + r, my);
    }
    if (sinn * vy >= 0) {  // v × (−1, 0)
        u.Einschliessen(mx - r, my);
    }
    if (sinn * vx >= 0) {  // v × (0, 1)
        u.Einschliessen(mx, my + r);
    }
    if (sinn * -vx >= 0) {  // v × (0, −1)
        u.Einschliessen(mx, my - r);
    }
    return u;
}

void Umrissempfaenger::Segment(const Pfadsegment& segment) {
    mittellinien_.Einschliessen(SegmentUmriss(segment));
}

Umriss LagenUmriss(const Lagenpfad& pfad, double bahnbreiteMil, double viaPadMil) {
    Umrissempfaenger empfaenger;
    for (const Pfadlage& lage : pfad.Lagen) {
        for (const Pfadsegment& s : lage.Segmente) {
            empfaenger.Segment(s);
        }
    }
    Umriss u = empfaenger.Mittellinien().Erweitert(bahnbreiteMil / 2);
    for (const Durchkontaktierung& via : pfad.Vias) {
        u.Einschliessen(via.Ort.X - viaPadMil / 2, via.Ort.Y - viaPadMil / 2);
        u.Einschliessen(via.Ort.X + viaPadMil / 2, via.Ort.Y + viaPadMil / 2);
    }
    return u;
}

}  // namespace fw
