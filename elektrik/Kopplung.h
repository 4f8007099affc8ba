#pragma once
// The coupling of two coils lying parallel to each other: the partner's first copper layer at an
// axial distance from ours (copper mid-plane to mid-plane), on the side away from our other
// layers, its centre moved across by (x, y) from ours; facing the same way, or turned over (its
// x mirrored about its centre and its stack running the other way). M is positive when currents
// entering both pads 1 make their fluxes add.

#include <optional>
#include <stop_token>
#include <vector>

#include "elektrik/Elektrik.h"
#include "elektrik/Lagenelektrik.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"

namespace fw {

struct Partnerlage {
    double AbstandM = 0;
    double VersatzXM = 0;
    double VersatzYM = 0;
    bool Gewendet = false;
};

struct Kopplung {
    Induktivitaetsstand Stand = Induktivitaetsstand::Ausstehend;
    double L1 = 0;  // H
    double L2 = 0;  // H
    double M = 0;   // H
    double K = 0;   // M / √(L1·L2)
};

// Whether a layer of the partner lies in the plane of one of ours (their copper mid-planes
// closer than half the two copper thicknesses) with the outlines of the two coils' copper
// overlapping: the copper of the two would be one, and M and k describe nothing that can be made.
// Quick for any number of turns.
bool PartnerUeberdeckt(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                       const Spulenparameter& partner, const Lagenaufbau& partneraufbau,
                       const Partnerlage& lage);

// The current branches of both coils in our frame (m): ours as drawn, the partner's moved by
// `lage` — its centre onto ours plus the offset, its layer 1 at z = −abstand and its stack growing
// towards +z as ours does; turned over, its stack grows towards −z and x is mirrored about its
// centre. Every estimate of the pair (in air, or between sheets) places the partner through this.
struct Paarzweige {
    std::vector<Stromzweig> Eigene;
    std::vector<Stromzweig> Andere;
};
Paarzweige PaarzweigeErzeugen(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                              const Spulenparameter& partner, const Lagenaufbau& partneraufbau,
                              const Partnerlage& lage);

Kopplung KopplungAbschaetzen(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                             const Spulenparameter& partner, const Lagenaufbau& partneraufbau,
                             const Partnerlage& lage, std::stop_token stopp = {});

}  // namespace fw
