#pragma once
// Number texts exactly as C printf writes them in the "C" locale, whatever locale the process
// has: a point as decimal separator, no grouping, the last digit rounded on the exact binary
// value with ties to even, and the field width as a minimum, padded with blanks on the left.

#include <cstdint>
#include <string>

namespace fw {

// Appends printf("%<breite>.<stellen>f", wert).
void FestkommaAnhaengen(std::string& ziel, double wert, int breite, int stellen);

// printf("%<breite>.<stellen>f", wert).
std::string Festkomma(double wert, int breite, int stellen);

// printf("%d", wert).
std::string Ganzzahl(std::int64_t wert);

}  // namespace fw
