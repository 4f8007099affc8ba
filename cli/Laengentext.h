#pragma once
// Reading a length as typed on the command line: a decimal number with an optional unit, "mil"
// or "mm" (mil when none is given), kept exactly as typed so that a value halfway between two
// steps is recognised as such and not blurred by a binary conversion.

#include <cstdint>
#include <string>
#include <string_view>

namespace fw::cli {

enum class Laengeneinheit { Mil, Millimeter };

// sign × Mantisse × 10^-Nachkommastellen, in `Einheit`.
struct Laengenangabe {
    bool Negativ = false;
    std::uint64_t Mantisse = 0;
    int Nachkommastellen = 0;
    Laengeneinheit Einheit = Laengeneinheit::Mil;
};

enum class Lesestatus {
    Gelesen,
    KeineZahl,          // no digits, a comma, an exponent, blanks, "nan", "inf", ...
    ZuVieleStellen,     // more significant digits than are kept exactly
    UnbekannteEinheit,  // a number followed by letters that are no known unit
};

struct Laengenlesung {
    Lesestatus Status = Lesestatus::KeineZahl;
    Laengenangabe Laenge;
    std::string Einheit;  // the letters after the number, for the message on an unknown unit
};

// Enough for a tenth of a micrometre on a metre; more digits are refused rather than cut.
inline constexpr int kHoechstStellen = 18;

// Grammar: [+|-] digits [. digits] unit, or [+|-] . digits unit, with unit empty, "mil" or "mm"
// (any case) and nothing in between or around. No exponent, no thousands separator.
Laengenlesung LaengeLesen(std::string_view text);

}  // namespace fw::cli
