#pragma once
// The conductor as the path generators draw it, in pieces an inductance can be summed over:
// straight pieces and half circles in a copper layer, and via barrels between layers, in metres,
// each in the direction the current runs.

#include <vector>

#include "model/Einheiten.h"
#include "model/Spulenparameter.h"
#include "pfad/Pfadsegment.h"

namespace fw {

// Gerade and Halbkreis lie in a layer at the height Z; Senkrecht is a via barrel along z.
enum class Stueckart { Gerade, Halbkreis, Senkrecht };

struct Punkt {
    double X = 0;
    double Y = 0;
};

struct Leiterstueck {
    Stueckart Art = Stueckart::Gerade;
    Punkt Anfang;
    Punkt Ende;
    double Laenge = 0;
    // Half circles only: centre, radius, the angle of Anfang seen from the centre, and the
    // turning sense, +1 counter-clockwise, −1 clockwise (y axis up).
    Punkt Mitte;
    double Radius = 0;
    double Anfangswinkel = 0;
    double Drehsinn = 1;
    // Height of the copper cross-section's centre (the layer's mid-plane); for Senkrecht the
    // height where the current enters, ZEnde where it leaves (Anfang == Ende in x and y).
    double Z = 0;
    double ZEnde = 0;
    // Track width and copper thickness; for Senkrecht the barrel's outer diameter and its
    // plating wall.
    double Breite = 0;
    double Dicke = 0;

    // The point `s` along the piece from Anfang, and the unit vector of the current there, in the
    // board plane (a Senkrecht piece stays at Anfang and has no direction in the plane).
    Punkt PunktBei(double s) const;
    Punkt RichtungBei(double s) const;
    void PunktUndRichtung(double s, Punkt& punkt, Punkt& richtung) const;
};

// A piece from a drawn segment, coordinates in mil scaled to metres.
Leiterstueck StueckAusSegment(const Pfadsegment& segment);

// Collects a path's segments as pieces. Pieces of zero length carry no current path and are
// left out; `Pfadlaenge` still sums every drawn length (half circles as π·r). Without
// `behalten` only the length is summed.
class Stuecksammler : public Pfadempfaenger {
  public:
    explicit Stuecksammler(bool behalten = true) : behalten_(behalten) {}
    void Segment(const Pfadsegment& segment) override;
    std::vector<Leiterstueck> Stuecke;
    double Pfadlaenge = 0;  // metres

  private:
    bool behalten_;
};

}  // namespace fw
