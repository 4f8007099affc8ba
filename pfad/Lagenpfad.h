#pragma once
// The conductor of a coil on several copper layers: every layer's path, the vias between layers
// and the short connecting pieces from a layer's path to its vias, all in the path's mil
// coordinates (the frame of layer 1).
//
// Series connection, pad 1 inside (Pad1Ende::Innen): layer 1 is the single-layer path, inner
// end (pad 1) outwards. An even layer is layer 1 mirrored about the vertical line through the
// coil's middle and run from its outer end inwards, so its current turns the same way round as on
// layer 1 and the layers' fields add; an odd layer above 1 is layer 1 again. Consecutive layers
// meet alternately at the outside (1–2, 3–4, …) and in the free centre (2–3, 4–5, …). Pad 2 is
// the end of layer N: the outer end for odd N, the inner end for even N.
// Pad 1 outside (Pad1Ende::Aussen, the default for even N): every layer runs the other way, layer
// 1 from its outer end (pad 1) inwards, so the layers meet first in the centre (1–2, 3–4, …) and
// then outside (2–3, …), and pad 2 is the outer end for even N: both pads outside, where a board
// of exactly N layers reaches them.
// Every layer has copper at the same points where layers meet, and a via is drilled through the
// whole board, so no via may sit on a path's end: each junction has its own via, off every path,
// and each of the two layers runs a straight connecting piece from its path's end to it. The
// inner vias stand in a row across the middle of the free centre; the outer ones in a fan above
// the coil's top, where the outer ends lie.

// Parallel connection: the single-layer path on every layer, joined by one via at the inner end
// and one at the outer end; pads 1 and 2 on layer 1 at the two ends.
//
// One layer is the single-layer coil exactly: its segments, no via.

#include <cstddef>
#include <vector>

#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "pfad/Pfadsegment.h"

namespace fw {

struct Pfadpunkt {
    float X = 0;  // mil
    float Y = 0;
    bool operator==(const Pfadpunkt&) const = default;
};

struct Pfadlage {
    int Lage = 1;  // the coil's layer, 1 … N
    // In the current's direction (pad 1 towards pad 2; in parallel every layer from the inner end
    // outwards): a connecting piece from the via the current arrives by, the spiral, a connecting
    // piece to the via it leaves by. Segmente[SpiraleAnfang, SpiraleEnde) are the spiral.
    std::vector<Pfadsegment> Segmente;
    std::size_t SpiraleAnfang = 0;
    std::size_t SpiraleEnde = 0;
    bool Einwaerts = false;  // the spiral runs from its outer end inwards
};

struct Durchkontaktierung {
    Pfadpunkt Ort;
    // The layers it joins, from the layer the current comes from; the hole runs through all.
    int VonLage = 1;
    int BisLage = 2;
};

struct Lagenpfad {
    std::vector<Pfadlage> Lagen;  // layer 1 first
    std::vector<Durchkontaktierung> Vias;
    Pfadpunkt Pad1;  // on layer 1
    Pfadpunkt Pad2;
    int Pad2Lage = 1;
    float Mitte = 0;  // the frame's centre (Mitte, Mitte), the footprint's origin
};

// The spacing of neighbouring vias, centre to centre, mil: a pad, a track and 10 mil between.
double ViaAbstandMil(const Spulenparameter& spule, const Lagenaufbau& aufbau);

Lagenpfad LagenpfadErzeugen(const Spulenparameter& spule, const Lagenaufbau& aufbau);

}  // namespace fw
