#pragma once
// Electrical estimates of a coil on several copper layers, from exactly the pieces the exports
// draw: every layer's path, the connecting pieces and the vias.
//   - resistance at 20 °C: each layer with its own copper, each via barrel as a plated tube
//     (the drill's wall, plating HuelseUm thick) from one layer's mid-plane to the other's; in
//     series the sum, in parallel the network of layers and via barrels solved at DC;
//   - inductance: the pieces at their layers' heights with their layers' copper, the via barrels
//     as vertical pieces; in parallel the branches' inductance matrix weighted with the DC
//     current split;
//   - outer size over all layers and the via pads, and a warning when a via's pad comes closer
//     than 5 mil to copper of any layer that it must not touch.
// One layer is the N = 1 case of the same functions (Elektrik.h calls them): the single-layer
// estimate, streamed for any number of turns.

#include <optional>
#include <stop_token>
#include <vector>

#include "elektrik/Elektrik.h"
#include "elektrik/Leiterstueck.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "pfad/Lagenpfad.h"

namespace fw {

// How a DC current entering pad 1 divides: the resistance between the pads and each part's
// share of the current.
struct Gleichstromteilung {
    double Widerstand = 0;            // Ω
    std::vector<double> Lagenanteil;  // per layer, 1 … N
    // Parallel only: the via barrels between layers k and k+1 at the inner end (current going
    // from layer k to k+1) and at the outer end (current going from layer k+1 to k).
    std::vector<double> InnenViaanteil;
    std::vector<double> AussenViaanteil;
};

// The sum grows with the square of all pieces, and every layer's pieces see every other
// layer's: on a stack kWindungenInduktivitaetHoechstzahl counts the turns of every layer (as the
// frequency analysis counts them), which bounds a stack's sum to seconds.
bool InduktivitaetZuGross(const Spulenparameter& spule, const Lagenaufbau& aufbau);

// Resistance in Ω of a via barrel from layer `von` to layer `bis`.
double ViaWiderstand(const Lagenaufbau& aufbau, int von, int bis);

Gleichstromteilung GleichstromTeilen(const Lagenpfad& pfad, const Spulenparameter& spule,
                                     const Lagenaufbau& aufbau);

// The conductor of the coil as branches that each carry a fixed share of the current entering
// pad 1: in series one branch (all layers, connecting pieces and via barrels in the current's
// order) with share 1; in parallel each layer and each via barrel its own branch with its share
// of the DC split. Pieces in metres in the path's frame, layer 1 at z = 0, the layers below at
// growing z; zero-length pieces left out.
struct Stromzweig {
    std::vector<Leiterstueck> Stuecke;
    double Anteil = 1;
};
std::vector<Stromzweig> Stromzweige(const Lagenpfad& pfad, const Spulenparameter& spule,
                                    const Lagenaufbau& aufbau);

// The inductance of such branches: Σ aᵢ·aⱼ·Mᵢⱼ over their inductance matrix. Nothing when
// `stopp` asks to stop.
std::optional<double> ZweigInduktivitaet(const std::vector<Stromzweig>& zweige,
                                         std::stop_token stopp = {});

// The smallest gap in mil between a via's pad and copper it must not touch: the tracks of every
// layer except the pieces that end on the via, and the other vias' pads. +∞ without vias.
double ViaFreiraumMil(const Lagenpfad& pfad, const Spulenparameter& spule,
                      const Lagenaufbau& aufbau);

// Everything but the inductance.
Elektrik SchnelleWerte(const Spulenparameter& spule, const Lagenaufbau& aufbau);

// All estimates; the inductance polls `stopp`.
Elektrik ElektrikAbschaetzen(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                             std::stop_token stopp = {});

}  // namespace fw
