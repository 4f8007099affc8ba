#pragma once
// The two path generators: the round/oval and the square/rectangular spiral. Both start at
// (Mitte, Mitte + Radius0), the inner end of the conductor, and wind outwards, clockwise or
// counter-clockwise.

#include <cstdint>
#include <vector>

#include "model/Spulenparameter.h"
#include "model/Spulenrahmen.h"
#include "pfad/Pfadsegment.h"

namespace fw {

// What a path generator reads of the coil.
struct Pfadeingabe {
    Spulenrahmen Rahmen;
    float Startradius = 0;   // tenth-mil
    float Schrittweite = 0;  // tenth-mil
    float Steglaenge = 0;    // mil
    std::uint32_t Windungen = 0;
    bool Linksdrehend = false;
};

// Half circles joined by straight pieces of Steglaenge; counter-clockwise with a lead-in of half
// a pitch. 4·W segments clockwise, 1 + 4·W counter-clockwise.
void RundspiraleSchreiben(const Pfadeingabe& eingabe, Pfadempfaenger& empfaenger);

// Four straight lines a turn and a closing piece back above the start: 4·W + 1 segments.
void QuadratspiraleSchreiben(const Pfadeingabe& eingabe, Pfadempfaenger& empfaenger);

// The frame and the path inputs of a coil, with its turns counted through WirksameWindungen.
Pfadeingabe PfadeingabeVon(const Spulenparameter& spule);

// Hands every segment of the coil's path, round or square as `spule.Rund` says, to `empfaenger`.
void SpulenpfadErzeugen(const Spulenparameter& spule, Pfadempfaenger& empfaenger);

// The same segments collected in order.
std::vector<Pfadsegment> SpulenpfadSegmente(const Spulenparameter& spule);

}  // namespace fw
