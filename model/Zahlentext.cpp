/*
 * Formats numbers as printf does in the "C" locale by way of std::to_chars, which reads no locale;
 * Festkomma returns in a new string what FestkommaAnhaengen appends.
 */
#include "model/Zahlentext.h"

#include <array>
#include <charconv>
#include <system_error>

namespace fw {

void FestkommaAnhaengen(std::string& ziel, double wert, int breite, int stellen) {
    // to_chars in fixed form is exact and locale-free; the largest double has 309 integer digits.
    std::array<char, 400> puffer;
    const auto [ende, fehler] = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert,
                                              std::chars_format::fixed, stellen);
    // A failed conversion counts as length 0, so only the padding is appended.
    const auto laenge = fehler == std::errc{} ? static_cast<int>(ende - puffer.data()) : 0;
    // E.g. 3.14159 with breite 8 and stellen 2 gives "3.14", four characters, after four blanks; a
    // longer text is never cut.
    if (laenge < breite) {
        ziel.append(static_cast<std::size_t>(breite - laenge), ' ');
    }
    ziel.append(puffer.data(), static_cast<std::size_t>(laenge));
}

std::string Festkomma(double wert, int breite, int stellen) {
    std::string text;
    FestkommaAnhaengen(text, wert, breite, stellen);
    return text;
}

std::string Ganzzahl(std::int64_t wert) {
    std::array<char, 24> puffer;
    const auto [ende, fehler] = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert);
    (void)fehler;  // 24 characters hold every 64-bit number
    return std::string(puffer.data(), ende);
}

}  // namespace fw
