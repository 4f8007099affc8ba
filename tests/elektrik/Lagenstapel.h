#pragma once
// Coils of several layers in series and partner coils, built from today's one-layer path for the
// tests and the validation figures. Layer 1 (z = 0) is the path as drawn, inner end to outer end.
// Layer 2 lies `lagenabstand` lower (copper centre to copper centre): the path mirrored in x about
// the inner end, run from its outer end inwards, so its current turns the same way round as
// layer 1's; a via joins the two outer ends, which coincide for a clockwise coil. Layer 3 repeats
// layer 1 from a via at the inner ends, and so on.

#include <cmath>
#include <vector>

#include "elektrik/Leiterstueck.h"
#include "model/Spulenparameter.h"
#include "pfad/Spiralpfad.h"

namespace fw::pruefung {

struct Kupfer {
    double Breite;           // m
    double Dicke;            // m
    double Via = 0.3e-3;     // barrel outer diameter, m
    double ViaWand = 25e-6;  // plating, m
};

inline std::vector<Leiterstueck> Lage(const Spulenparameter& spule, const Kupfer& k, double z,
                                      bool gespiegelt, double achseX) {
    Stuecksammler sammler;
    for (Pfadsegment s : SpulenpfadSegmente(spule)) {
        if (gespiegelt) {
            s.X1 = static_cast<float>(2 * achseX - s.X1);
            s.X2 = static_cast<float>(2 * achseX - s.X2);
            if (s.Art != Segmentart::Gerade) {
                s.Art = s.Art == Segmentart::HalbkreisCW ? Segmentart::HalbkreisCCW
                                                         : Segmentart::HalbkreisCW;
            }
        }
        sammler.Segment(s);
    }
    for (Leiterstueck& s : sammler.Stuecke) {
        s.Z = z;
        s.Breite = k.Breite;
        s.Dicke = k.Dicke;
    }
    return sammler.Stuecke;
}

// The pieces run the other way: from the outer end to the inner end.
inline void Umkehren(std::vector<Leiterstueck>& stuecke) {
    std::vector<Leiterstueck> umgekehrt(stuecke.rbegin(), stuecke.rend());
    for (Leiterstueck& s : umgekehrt) {
        std::swap(s.Anfang, s.Ende);
        if (s.Art == Stueckart::Halbkreis) {
            s.Anfangswinkel += s.Drehsinn * M_PI;
            s.Drehsinn = -s.Drehsinn;
        }
    }
    stuecke = umgekehrt;
}

// A half circle about `mitte` from the angle `anfangswinkel`, turning `drehsinn` (+1
// counter-clockwise), at the height z with the track breite × dicke.
inline Leiterstueck Halbkreis(Punkt mitte, double r, double anfangswinkel, double drehsinn,
                              double z = 0, double breite = 0, double dicke = 0) {
    Leiterstueck s;
    s.Art = Stueckart::Halbkreis;
    s.Mitte = mitte;
    s.Radius = r;
    s.Anfangswinkel = anfangswinkel;
    s.Drehsinn = drehsinn;
    s.Laenge = M_PI * r;
    s.Anfang = s.PunktBei(0);
    s.Ende = s.PunktBei(s.Laenge);
    s.Z = z;
    s.Breite = breite;
    s.Dicke = dicke;
    return s;
}

inline Leiterstueck Via(Punkt ort, double von, double bis, const Kupfer& k) {
    Leiterstueck v;
    v.Art = Stueckart::Senkrecht;
    v.Anfang = v.Ende = ort;
    v.Z = von;
    v.ZEnde = bis;
    v.Laenge = std::abs(bis - von);
    v.Breite = k.Via;
    v.Dicke = k.ViaWand;
    return v;
}

// `lagen` layers in series, each `lagenabstand` below the one before, joined by vias.
inline std::vector<Leiterstueck> Stapel(const Spulenparameter& spule, const Kupfer& k, int lagen,
                                        double lagenabstand) {
    const double achse = SpulenpfadSegmente(spule).front().X1 * kMeterJeMil;
    std::vector<Leiterstueck> alle;
    for (int i = 0; i < lagen; ++i) {
        const double z = -i * lagenabstand;
        std::vector<Leiterstueck> lage = Lage(spule, k, z, i % 2 == 1, achse / kMeterJeMil);
        if (i % 2 == 1) {
            Umkehren(lage);
        }
        if (i > 0) {
            alle.push_back(Via(alle.back().Ende, z + lagenabstand, z, k));
        }
        alle.insert(alle.end(), lage.begin(), lage.end());
    }
    return alle;
}

// Moves the pieces by (dx, dy, dz); `umgedreht` turns the coil upside down first (mirrored in
// y and z about its own plane), which reverses the sense its current turns in seen from above.
inline std::vector<Leiterstueck> Versetzt(std::vector<Leiterstueck> stuecke, double dx, double dy,
                                          double dz, bool umgedreht = false) {
    for (Leiterstueck& s : stuecke) {
        if (umgedreht) {
            s.Anfang.Y = -s.Anfang.Y;
            s.Ende.Y = -s.Ende.Y;
            s.Mitte.Y = -s.Mitte.Y;
            s.Anfangswinkel = -s.Anfangswinkel;
            s.Drehsinn = -s.Drehsinn;
            s.Z = -s.Z;
            s.ZEnde = -s.ZEnde;
        }
        s.Anfang = {s.Anfang.X + dx, s.Anfang.Y + dy};
        s.Ende = {s.Ende.X + dx, s.Ende.Y + dy};
        s.Mitte = {s.Mitte.X + dx, s.Mitte.Y + dy};
        s.Z += dz;
        s.ZEnde += dz;
    }
    return stuecke;
}

}  // namespace fw::pruefung
