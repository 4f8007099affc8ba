#pragma once
// The coil's path as the export formats draw it: the segments of the path generator in
// millimetres around the coil centre, y down, without the pieces that have no length, together
// with the two ends of the conductor, the track width and the area the centre lines cover.

#include <functional>
#include <vector>

#include "export/Millimeter.h"
#include "model/Spulenparameter.h"
#include "pfad/Pfadsegment.h"

namespace fw {

struct Bildstueck {
    bool Halbkreis = false;      // else a straight piece
    bool Uhrzeigersinn = false;  // for a half circle: clockwise as seen from the board's top
    Bildpunkt Anfang;
    Bildpunkt Bogenmitte;  // for a half circle: the point halfway along it
    Bildpunkt Ende;
    double Radius = 0;  // for a half circle: half its diameter
};

struct Bildrechteck {
    double Links = 0;
    double Oben = 0;
    double Rechts = 0;
    double Unten = 0;
    double Breite() const { return Rechts - Links; }
    double Hoehe() const { return Unten - Oben; }
};

struct Spulenbild {
    std::vector<Bildstueck> Stuecke;  // in the order of the path
    Bildpunkt InneresEnde;            // where the path starts
    Bildpunkt AeusseresEnde;          // where it ends
    double Bahnbreite = 0;            // mm
    // The track centre lines, the outward bulge of every half circle included, but not the
    // track width; a path without pieces covers just its two ends.
    Bildrechteck Umriss;
};

Spulenbild SpulenbildErzeugen(const Spulenparameter& spule);

// The same picture with each piece handed to `stueck` as it is formed instead of kept: the result
// has no Stuecke. Memory stays the same for any number of turns.
Spulenbild SpulenbildDurchlaufen(const Spulenparameter& spule,
                                 const std::function<void(const Bildstueck&)>& stueck);

// The picture of any chain of segments in the frame centred on (mitte, mitte); `start` stands for
// both ends when there is no segment.
Spulenbild SpulenbildAusSegmenten(const std::vector<Pfadsegment>& segmente, float mitte,
                                  Bildpunkt start, double bahnbreiteMm);

}  // namespace fw
