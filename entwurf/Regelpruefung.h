#pragma once
// The coil against the board's rules. Its copper lies inside its own net tie, so KiCad's design
// rule check measures neither the gap between its turns nor its track width, and a via's annular
// ring and drill are only reported once the board is checked; here they are named as the coil is
// made.

#include <vector>

#include "elektrik/Elektrik.h"
#include "entwurf/Entwurfsanfrage.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"

namespace fw {

enum class Regelart {
    Breite,      // the track
    Abstand,     // between neighbouring turns
    ViaAbstand,  // a via pad to a track or another via
    Restring,    // a via's (pad − drill) / 2
    Bohrung,     // a via's drill
};

struct Regelverstoss {
    Regelart Art;
    double IstMil = 0;
    double MindestMil = 0;
};

// The rules the coil breaks, in the order of Regelart; the vias only on several layers, ring and
// drill only when the rule names them. `elektrik` is the coil's estimate on `aufbau`.
std::vector<Regelverstoss> RegelnPruefen(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                                         const Elektrik& elektrik, const Fertigungsregel& regel);

}  // namespace fw
