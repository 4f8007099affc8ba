#pragma once
// The coil the user designs: five values and four options, the rules between step positions,
// values and display texts, and the default coil.
//
// Units: Startradius, Schrittweite and Bahnbreite in tenth-mil (0.1 mil = 2.54 µm), Steglaenge
// in mil. Schrittweite and Bahnbreite hold the float nearest to a whole position times 0.2083333.

#include <array>
#include <cstdint>
#include <string>

namespace fw {

struct Spulenparameter {
    float Startradius = 0;       // tenth-mil: half the diameter of the free centre
    float Schrittweite = 0;      // tenth-mil: track centre to track centre of neighbouring turns
    float Bahnbreite = 0;        // tenth-mil: width of the copper track
    float Steglaenge = 0;        // mil: straight pieces that make an oval or a rectangle
    std::int32_t Windungen = 0;  // turns; counted through WirksameWindungen
    bool Rund = false;           // round/oval, else square/rectangular
    bool Linksdrehend = false;   // counter-clockwise, else clockwise
    bool Loetseite = false;      // solder side (layer Bottom), else component side (Top)
    bool Millimeter = false;     // display in mm, else in mil
};

enum class Wert { Startradius, Schrittweite, Bahnbreite, Steglaenge, Windungen };

// The three step controls of a value: small, large and (Startradius, Steglaenge) very large step.
enum class Stufe { Klein, Gross, SehrGross };

// Stores the value that the step control `stufe` of `wert` at `position` stands for.
void WertAusPosition(Spulenparameter& spule, Wert wert, Stufe stufe, std::int16_t position);

// The position for the sibling control `geschwister` after the control of `wert` moved to
// `position`; the value is truncated toward zero and the control keeps its low 16 bits.
std::int16_t PositionAusWert(const Spulenparameter& spule, Wert wert, Stufe geschwister,
                             std::int16_t position);

// The display text of a value, beginning with one blank: " 41.6667 Mil", " 1.0583 mm", " 5".
std::string Anzeigetext(const Spulenparameter& spule, Wert wert, bool millimeter);

// The default coil, in the order in which it is loaded, each value through its small step control.
struct Vorgabe {
    fw::Wert Wert;
    std::int16_t Position;
};
inline constexpr std::array<Vorgabe, 5> kStandardspule{{
    {Wert::Startradius, 2000},
    {Wert::Schrittweite, 2000},
    {Wert::Windungen, 5},
    {Wert::Bahnbreite, 500},
    {Wert::Steglaenge, 0},
}};

// The default values loaded into `spule`; its options stay as they are.
void StandardwerteLaden(Spulenparameter& spule);

// The default coil with default options: square, clockwise, solder side, mil.
Spulenparameter Standardspule();

}  // namespace fw
