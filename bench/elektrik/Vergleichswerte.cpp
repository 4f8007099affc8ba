// Prints our figures for the coils of the field-solver comparison in README.md (Electrical
// estimates): single layers, layers in series joined by vias, and pairs of coils. The coils are
// built as in tests/elektrik/Lagenstapel.h; gaps are copper face to copper face.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "elektrik/Induktivitaet.h"
#include "tests/elektrik/Lagenstapel.h"

namespace {

using fw::Leiterstueck;
using fw::pruefung::Kupfer;

std::string zahl(double wert) {
    char text[32];
    const auto ende = std::to_chars(text, text + sizeof text, wert, std::chars_format::general, 6);
    return std::string(text, ende.ptr);
}

fw::Spulenparameter spule(bool rund, int windungen, float steg = 0) {
    fw::Spulenparameter s = fw::Standardspule();
    s.Rund = rund;
    s.Windungen = windungen;
    s.Steglaenge = steg;
    return s;
}

Kupfer kupfer(const fw::Spulenparameter& s) {
    return {0.1 * s.Bahnbreite * fw::kMeterJeMil, 35e-6};
}

void lagen(const char* name, const fw::Spulenparameter& s, int anzahl, double spalt) {
    const Kupfer k = kupfer(s);
    const auto stuecke = fw::pruefung::Stapel(s, k, anzahl, spalt + k.Dicke);
    std::printf("%-24s L = %s H\n", name, zahl(*fw::InduktivitaetBerechnen(stuecke)).c_str());
}

// The partner is the same coil, centred, `abstand` coil diameters above and `versatz` aside.
void paar(const char* name, const fw::Spulenparameter& s, double abstand, double versatz,
          bool umgedreht) {
    const Kupfer k = kupfer(s);
    const auto a = fw::pruefung::Stapel(s, k, 1, 0);
    double links = 1e9;
    double rechts = -1e9;
    for (const Leiterstueck& p : a) {
        const bool bogen = p.Art == fw::Stueckart::Halbkreis;
        links = std::min({links, p.Anfang.X, p.Ende.X, bogen ? p.Mitte.X - p.Radius : 1e9});
        rechts = std::max({rechts, p.Anfang.X, p.Ende.X, bogen ? p.Mitte.X + p.Radius : -1e9});
    }
    const double d = rechts - links + k.Breite;
    const double mitteY = a.front().Anfang.Y - 0.1 * s.Startradius * fw::kMeterJeMil;
    const auto mittig = fw::pruefung::Versetzt(a, -0.5 * (links + rechts), -mitteY, 0);
    const auto b = fw::pruefung::Versetzt(mittig, versatz * d, 0, abstand * d, umgedreht);
    const double m = *fw::GegeninduktivitaetBerechnen(mittig, b);
    const double l1 = *fw::InduktivitaetBerechnen(mittig);
    const double l2 = *fw::InduktivitaetBerechnen(b);
    std::printf("%-24s M = %s H, k = %s\n", name, zahl(m).c_str(),
                zahl(m / std::sqrt(l1 * l2)).c_str());
}

}  // namespace

int main() {
    lagen("square 5", spule(false, 5), 1, 0);
    lagen("round 5", spule(true, 5), 1, 0);
    lagen("square 20", spule(false, 20), 1, 0);
    lagen("round 12", spule(true, 12), 1, 0);
    lagen("oval 5", spule(true, 5, 300), 1, 0);
    for (const double spalt : {0.1e-3, 0.4e-3, 1.6e-3}) {
        for (const int anzahl : {2, 4, 8}) {
            for (const bool rund : {false, true}) {
                const std::string name = std::string(rund ? "round" : "square") + " 5, " +
                                         std::to_string(anzahl) + " layers, " + zahl(spalt * 1e3) +
                                         " mm";
                lagen(name.c_str(), spule(rund, 5), anzahl, spalt);
            }
        }
    }
    lagen("oval 5, 2 layers, 0.4 mm", spule(true, 5, 300), 2, 0.4e-3);
    for (const bool rund : {false, true}) {
        for (const double abstand : {0.2, 0.5, 1.0, 2.0}) {
            for (const double versatz : {0.0, 0.5, 1.0}) {
                const std::string name = std::string(rund ? "M round" : "M square") + " " +
                                         zahl(abstand) + " D, " + zahl(versatz) + " D aside";
                paar(name.c_str(), spule(rund, 5), abstand, versatz, false);
            }
        }
    }
    paar("M round 0.2 D, upside down", spule(true, 5), 0.2, 0.0, true);
    paar("M square 0.5 D, 0.5 aside, upside down", spule(false, 5), 0.5, 0.5, true);
}
