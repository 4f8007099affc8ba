#pragma once
// The coil on several layers as the export formats draw it: each layer's pieces (connecting
// pieces included) in millimetres about the coil centre with y down, the vias, the two pads and
// the area everything covers.

#include <vector>

#include "export/Spulenbild.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"

namespace fw {

struct Viabild {
    Bildpunkt Ort;
    int VonLage = 1;
    int BisLage = 2;
};

struct Lagenbild {
    std::vector<Spulenbild> Lagen;  // layer 1 first; each one's ends are its chain's ends
    std::vector<Viabild> Vias;
    Bildpunkt Pad1;  // on layer 1
    Bildpunkt Pad2;
    int Pad2Lage = 1;
    double Bahnbreite = 0;  // mm
    double ViaPad = 0;      // mm
    double Bohrung = 0;     // mm
    // Track centre lines of every layer, and the via pads shrunk by half a track width, so that
    // growing it by half a track width covers all copper.
    Bildrechteck Umriss;
};

Lagenbild LagenbildErzeugen(const Spulenparameter& spule, const Lagenaufbau& aufbau);

}  // namespace fw
