#include "cli/Schrittraster.h"

#include <cmath>
#include <numeric>

#include "model/Einheiten.h"

namespace fw::cli {

namespace {

// Exact comparisons between the typed decimal and the stored floats. Every step value is a whole
// number or a float of at least 0.2 with a 24-bit significand, so it has no bits below 2^-26 and
// times 2^27 is a whole number, as are the sums of two of them. The products stay below 2^118.
using Ganz = __int128;
constexpr int kSkalenbits = 27;

struct Bruch {
    Ganz zaehler;
    Ganz nenner;  // > 0
};

Ganz skaliert(float wert) {
    return static_cast<Ganz>(std::ldexp(static_cast<double>(wert), kSkalenbits));
}

// The typed length in the unit the coil holds the value in: tenth-mil, mil for Steglaenge.
Bruch inRastereinheit(const Laengenangabe& laenge, Wert wert) {
    Bruch x{static_cast<Ganz>(laenge.Mantisse), 1};
    for (int i = 0; i < laenge.Nachkommastellen; ++i) {
        x.nenner *= 10;
    }
    if (laenge.Einheit == Laengeneinheit::Mil) {
        x.zaehler *= 10;
    } else {
        // 1 mm = 10^6 nm, in lowest terms (50000 / 127 tenth-mil) to keep the products small.
        constexpr long long kNmJeMm = 1000000;
        constexpr long long kTeiler = std::gcd(kNmJeMm, kNanometerJeZehntelmil);
        x.zaehler *= kNmJeMm / kTeiler;
        x.nenner *= kNanometerJeZehntelmil / kTeiler;
    }
    if (wert == Wert::Steglaenge) {
        x.nenner *= 10;
    }
    if (laenge.Negativ) {
        x.zaehler = -x.zaehler;
    }
    return x;
}

// x >= a, with a scaled by 2^27.
bool mindestens(const Bruch& x, Ganz a) {
    return (x.zaehler << kSkalenbits) >= a * x.nenner;
}

// x >= (a + b) / 2, with a and b scaled by 2^27: at the midpoint the larger step wins.
bool mindestensMitte(const Bruch& x, Ganz a, Ganz b) {
    return (x.zaehler << (kSkalenbits + 1)) >= (a + b) * x.nenner;
}

std::string zahlAus(const std::string& anzeigetext) {
    const auto anfang = anzeigetext.find_first_not_of(' ');
    const auto ende = anzeigetext.find(' ', anfang);
    return anzeigetext.substr(anfang, ende - anfang);
}

}  // namespace

std::optional<Stufenschritt> Einrasten(const Schrittraster& raster, const Laengenangabe& laenge) {
    const Bruch x = inRastereinheit(laenge, raster.Wert);
    if (x.zaehler < 0) {
        return std::nullopt;
    }
    const auto stufe = [&](int index) { return skaliert(WertAn(raster, index)); };
    const int letzter = Schrittzahl(raster) - 1;

    if (!mindestens(x, stufe(0))) {
        // The step before the first, one step further down, decides where the range begins.
        const Ganz davor = 2 * stufe(0) - stufe(1);
        if (mindestensMitte(x, davor, stufe(0))) {
            return SchrittAn(raster, 0);
        }
        return std::nullopt;
    }
    // The last step whose value is not above x.
    int unten = 0;
    int oben = letzter;
    while (unten < oben) {
        const int mitte = unten + (oben - unten + 1) / 2;
        if (mindestens(x, stufe(mitte))) {
            unten = mitte;
        } else {
            oben = mitte - 1;
        }
    }
    if (unten == letzter) {
        const Ganz danach = 2 * stufe(letzter) - stufe(letzter - 1);
        if (mindestensMitte(x, stufe(letzter), danach)) {
            return std::nullopt;
        }
        return SchrittAn(raster, letzter);
    }
    const bool hoeher = mindestensMitte(x, stufe(unten), stufe(unten + 1));
    return SchrittAn(raster, hoeher ? unten + 1 : unten);
}

std::string Bereichstext(const Schrittraster& raster) {
    Spulenparameter erste;
    Spulenparameter letzte;
    const Stufenschritt a = SchrittAn(raster, 0);
    const Stufenschritt b = SchrittAn(raster, Schrittzahl(raster) - 1);
    WertAusPosition(erste, raster.Wert, a.Stufe, a.Position);
    WertAusPosition(letzte, raster.Wert, b.Stufe, b.Position);
    return zahlAus(Anzeigetext(erste, raster.Wert, false)) + " to " +
           zahlAus(Anzeigetext(letzte, raster.Wert, false)) + " mil (" +
           zahlAus(Anzeigetext(erste, raster.Wert, true)) + " to " +
           zahlAus(Anzeigetext(letzte, raster.Wert, true)) + " mm)";
}

}  // namespace fw::cli
