/*
 * Converts path points given in mil with y up into millimetre picture points about the centre. It
 * also writes millimetre values as fixed-point text with six decimals and trailing zeros trimmed.
 */
#include "export/Millimeter.h"

#include "model/Zahlentext.h"

namespace fw {

Bildpunkt ImBild(double xMil, double yMil, double mitte) {
    return {(xMil - mitte) * kMmJeMil, (mitte - yMil) * kMmJeMil};
}

void MmTextAnhaengen(std::string& ziel, double mm) {
    const auto anfang = ziel.size();
    FestkommaAnhaengen(ziel, mm, 0, 6);
    while (ziel.back() == '0') {
        ziel.pop_back();
    }
    if (ziel.back() == '.') {
        ziel.pop_back();
    }
    // Trimming can leave a bare minus: -0.0000001 gives "-0.000000", then "-0", and the minus is
    // dropped here.
    if (ziel.compare(anfang, std::string::npos, "-0") == 0) {
        ziel.erase(anfang, 1);
    }
}

std::string MmText(double mm) {
    std::string text;
    MmTextAnhaengen(text, mm);
    return text;
}

}  // namespace fw
