// Writes a FastHenry deck of a drawn coil from the library's own copper: every layer's pieces in
// the current's order (straight pieces one segment each, half circles as chords) and the via
// barrels as square bars of the plating's area, all in series between the two pins. The
// cross-section is split into filaments across × through, graded 2:1 towards the edges and
// faces, so that refining --chords and --filaments shows where the solver has converged.
//
//     henrynetz --turns 10 --layers 2 --gap 0.2 --filaments 9x5 --freq 6.78e6,13.56e6 > coil.inp
//     fasthenry -m direct -a off coil.inp
//
// Lengths in mm; without --layers one layer. FastHenry writes Zc.mat: R = Re Z, L = Im Z / ω.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "elektrik/Lagenelektrik.h"
#include "frequenz/Kupfer.h"
#include "model/Einheiten.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "pfad/Lagenpfad.h"

namespace {

// Succeeds only when the whole text is one finite number: "1e6" passes, while "1e6x", an empty
// text and "inf" fail.
bool zahl(std::string_view text, double& wert) {
    const char* ende = text.data() + text.size();
    const auto [stelle, fehler] = std::from_chars(text.data(), ende, wert);
    return fehler == std::errc{} && stelle == ende && std::isfinite(wert);
}

// The whole text must be one int with no sign but a minus; a value beyond int's range fails.
bool ganzzahl(std::string_view text, int& wert) {
    const char* ende = text.data() + text.size();
    const auto [stelle, fehler] = std::from_chars(text.data(), ende, wert);
    return fehler == std::errc{} && stelle == ende;
}

// Reports on standard error and yields exit status 2, which main returns for every bad option and
// for a path it cannot write.
int falsch(const std::string& zeile) {
    std::fprintf(stderr, "henrynetz: %s\n", zeile.c_str());
    return 2;
}

// A node position, printed in order as N1, N2, … before the edges that name it.
struct Knoten {
    double X, Y, Z;
};

}  // namespace

int main(int argc, char** argv) {
    fw::Spulenparameter spule = fw::Standardspule();
    int lagen = 1;
    double spalt = 1.6;
    int kupfer = 35;
    int sehnen = 16;
    int quer = 9;
    int durch = 5;
    std::vector<double> frequenzen{13.56e6};
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--round") {
            spule.Rund = true;
            continue;
        }
        // --round is the only switch; every other option takes the next argument as its value,
        // even one that starts with "--".
        if (i + 1 >= argc) {
            return falsch("missing value after " + std::string(name));
        }
        const std::string_view wert = argv[++i];
        double d = 0;
        int n = 0;
        bool gut = true;
        if (name == "--turns") {
            gut = ganzzahl(wert, n) && n >= 1 && n <= 200;
            spule.Windungen = n;
        } else if (name == "--layers") {
            gut = ganzzahl(wert, lagen) && lagen >= 1 && lagen <= 16;
        } else if (name == "--gap") {
            gut = zahl(wert, spalt) && spalt >= 0.01 && spalt <= 10;
        } else if (name == "--copper-um") {
            gut = ganzzahl(wert, kupfer) && kupfer >= 5 && kupfer <= 500;
        } else if (name == "--chords") {
            gut = ganzzahl(wert, sehnen) && sehnen >= 2 && sehnen <= 256;
        } else if (name == "--filaments") {
            const std::size_t x = wert.find('x');
            gut = x != std::string_view::npos && ganzzahl(wert.substr(0, x), quer) &&
                  ganzzahl(wert.substr(x + 1), durch) && quer >= 1 && quer <= 99 && durch >= 1 &&
                  durch <= 99;
        } else if (name == "--freq") {
            // Each --freq replaces the list: "6.78e6,13.56e6" yields two entries, and an empty
            // piece such as a trailing comma fails the whole option.
            frequenzen.clear();
            std::size_t anfang = 0;
            while (gut && anfang <= wert.size()) {
                // min maps npos to the end, so the last piece runs to the end of the text, and
                // anfang then passes size(), which ends the loop.
                const std::size_t komma = std::min(wert.find(',', anfang), wert.size());
                gut = zahl(wert.substr(anfang, komma - anfang), d) && d > 0 && d <= 1e10;
                frequenzen.push_back(d);
                anfang = komma + 1;
            }
        } else if (name == "--width") {
            gut = zahl(wert, d) && d > 0 && d <= 10;
            // The width is converted from mm to mil and the result multiplied by ten before it is
            // stored.
            spule.Bahnbreite = static_cast<float>(10 * d * fw::kMilJeMm);
        } else if (name == "--pitch") {
            gut = zahl(wert, d) && d > 0 && d <= 10;
            spule.Schrittweite = static_cast<float>(10 * d * fw::kMilJeMm);
        } else {
            return falsch("unknown option " + std::string(name));
        }
        if (!gut) {
            return falsch("bad value for " + std::string(name) + ": " + std::string(wert));
        }
    }
    const fw::Lagenaufbau aufbau =
        fw::GleichmaessigerAufbau(lagen, static_cast<float>(spalt), kupfer, kupfer);
    const std::vector<fw::Stromzweig> zweige =
        fw::Stromzweige(fw::LagenpfadErzeugen(spule, aufbau), spule, aufbau);
    if (zweige.size() != 1) {
        return falsch("only coils in series");
    }

    std::vector<Knoten> knoten;
    std::string kanten;
    // Returns the 1-based node number FastHenry uses. A point within 1e-9 of the last node reuses
    // that node, so consecutive pieces share their joint and no zero-length edge is written; only
    // the last node is compared.
    auto knotenBei = [&](double x, double y, double z) {
        if (!knoten.empty()) {
            const Knoten& k = knoten.back();
            if (std::hypot(k.X - x, k.Y - y, k.Z - z) < 1e-9) {
                return knoten.size();
            }
        }
        knoten.push_back({x, y, z});
        return knoten.size();
    };
    char zeile[256];
    std::size_t nummer = 0;
    // Numbers edges E1, E2, … and collects them in kanten, because all nodes must be printed
    // before the first edge. nwinc and nhinc take the filament counts from --filaments. The wx
    // setting gives a bar along z a width direction, since the default width direction lies in the
    // x–y plane across the segment.
    auto segment = [&](std::size_t a, std::size_t b, double breite, double hoehe, bool senkrecht) {
        std::snprintf(zeile, sizeof zeile,
                      "E%zu N%zu N%zu w=%.9g h=%.9g nwinc=%d nhinc=%d rw=2 rh=2%s\n", ++nummer, a,
                      b, breite, hoehe, quer, durch, senkrecht ? " wx=1 wy=0 wz=0" : "");
        kanten += zeile;
    };
    // The number of the path's last node; it stays 0 until the first piece places one.
    std::size_t vorige = 0;
    for (const fw::Leiterstueck& s : zweige.front().Stuecke) {
        if (s.Art == fw::Stueckart::Senkrecht) {
            // A barrel of the plating's area as a square bar.
            const double seite = std::sqrt(std::numbers::pi * (s.Breite - s.Dicke) * s.Dicke);
            // A via starts at the node where the previous piece ended; only a via that comes first
            // creates its own start node.
            const std::size_t a = vorige ? vorige : knotenBei(s.Anfang.X, s.Anfang.Y, s.Z);
            const std::size_t b = knotenBei(s.Anfang.X, s.Anfang.Y, s.ZEnde);
            segment(a, b, seite, seite, true);
            vorige = b;
            continue;
        }
        // Only the x–y position of a drawn piece's start is compared with the last node. A
        // mismatch means the pieces do not join, and the deck is refused.
        if (vorige && std::hypot(knoten[vorige - 1].X - s.Anfang.X,
                                 knoten[vorige - 1].Y - s.Anfang.Y) > 1e-9) {
            return falsch("the path has a gap");
        }
        // With --chords 16, for example, a half circle becomes 16 chords whose end points lie at
        // Laenge·k/16 along the arc; a straight piece is one segment.
        const int teile = s.Art == fw::Stueckart::Halbkreis ? sehnen : 1;
        std::size_t a = vorige ? vorige : knotenBei(s.Anfang.X, s.Anfang.Y, s.Z);
        for (int k = 1; k <= teile; ++k) {
            const fw::Punkt p = s.PunktBei(s.Laenge * k / teile);
            const std::size_t b = knotenBei(p.X, p.Y, s.Z);
            segment(a, b, s.Breite, s.Dicke, false);
            a = b;
        }
        vorige = a;
    }
    std::printf(
        "* Flachwickel coil: %d turns%s, %d layer(s) %.4g mm apart, %d um, %d chords, %dx%d\n",
        spule.Windungen, spule.Rund ? " round" : "", lagen, spalt, kupfer, sehnen, quer, durch);
    // The conductivity is the reciprocal of the library's copper resistivity.
    std::printf(".units m\n.default sigma=%.9g\n", 1 / fw::Kupfer{}.Rho());
    for (std::size_t i = 0; i < knoten.size(); ++i) {
        std::printf("N%zu x=%.12g y=%.12g z=%.12g\n", i + 1, knoten[i].X, knoten[i].Y, knoten[i].Z);
    }
    std::fputs(kanten.c_str(), stdout);
    // The port runs from the first node to the last node of the series path.
    std::printf(".external N1 N%zu\n", vorige);
    for (const double f : frequenzen) {
        // One sweep line per requested frequency, each with fmin equal to fmax.
        std::printf(".freq fmin=%.9g fmax=%.9g ndec=1\n", f, f);
    }
    std::printf(".end\n");
    return 0;
}
