#pragma once
// The conductor of a coil as the frequency analysis takes it: branches between the two pins,
// each a chain of pieces in layers, and via barrels that carry the sum of some branches'
// currents. One layer, or layers in series: one branch, every via in it. Layers in parallel:
// one branch per layer, joined by the inner and the outer via, whose barrel between layers k
// and k+1 carries the current of the layers beyond k.

#include <vector>

#include "elektrik/Leiterstueck.h"
#include "frequenz/Eigenkapazitaet.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"

namespace fw {

struct Leiternetz {
    // Pieces in layers, each with its own Breite, Dicke and Z (metres), in each branch in the
    // current's order.
    std::vector<Leiterstueck> Stuecke;
    std::vector<int> Zweig;  // each piece's branch, 0 … Zweige − 1
    int Zweige = 1;
    // Via barrels (Stueckart::Senkrecht: Breite the drill, Dicke the plating), and for each the
    // branches whose current runs through it in its direction.
    std::vector<Leiterstueck> Vias;
    std::vector<std::vector<int>> ViaZweige;
    // The share of the pin voltage along each piece, falling evenly along each branch.
    std::vector<Potentialverlauf> Potentiale;
    Plattenlage Platte;
};

// The drawn coil on its stack, with the track width of `spule` and the stack's copper.
Leiternetz LeiternetzVon(const Spulenparameter& spule, const Lagenaufbau& aufbau);

}  // namespace fw
