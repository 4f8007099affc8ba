#pragma once
// Conductor length, coil width and coil length of a coil, and the three result lines the window
// shows. The conductor length is summed turn by turn with a float store at every step, so long
// coils carry the same rounding as the drawn path.

#include <array>
#include <cstdint>
#include <string>

#include "model/Spulenparameter.h"

namespace fw {

struct Spulengroessen {
    float Leitungslaenge = 0;  // mil, length of the track's centre line
    float Spulenbreite = 0;    // tenth-mil, extent of the centre lines across the straight pieces
    float Spulenlaenge = 0;    // tenth-mil, extent along the straight pieces
};

// The calculation's state: the last results and whether a calculation ran since it was cleared.
struct Berechnung {
    Spulengroessen Ergebnis;
    std::int32_t Berechnet = 0;
    // "Leitungslänge = …", "Spulenbreite = …", "Spulenlänge = …" as UTF-8.
    std::array<std::string, 3> Zeilen;
};

// The sizes alone; reads Startradius, Schrittweite, Steglaenge, Windungen and Rund.
Spulengroessen GroessenBerechnen(const Spulenparameter& spule);

// The three result lines of `groessen`, in the unit that `millimeter` selects.
std::array<std::string, 3> Ergebniszeilen(const Spulengroessen& groessen, bool millimeter);

// Runs the whole calculation into `berechnung` and sets Berechnet.
void Rechnen(const Spulenparameter& spule, Berechnung& berechnung);

}  // namespace fw
