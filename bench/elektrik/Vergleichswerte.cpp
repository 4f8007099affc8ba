// Prints our figures for the coils of the field-solver comparison in docs/estimates.md (Electrical
// estimates), and with `--fasthenry DIR` also writes each coil's copper as a FastHenry input file
// DIR/<case>.inp, so the other column can be reproduced from the same geometry.
//
// Two families of coils. The first (single layers, series stacks and pairs of 5-turn coils) is
// built as in tests/elektrik/Lagenstapel.h: vias on the path ends, gaps copper face to copper
// face. The second is the conductor the program itself estimates and exports: LagenpfadErzeugen
// with its connecting pieces and via rows, series or parallel, and the partner placed as
// KopplungAbschaetzen places it; its figures are the program's own.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "elektrik/Induktivitaet.h"
#include "elektrik/Kopplung.h"
#include "elektrik/Lagenelektrik.h"
#include "pfad/Lagenpfad.h"
#include "tests/elektrik/Lagenstapel.h"

namespace {

using fw::Leiterstueck;
using fw::pruefung::Kupfer;

std::string zahl(double wert, int stellen = 6) {
    char text[32];
    const auto ende =
        std::to_chars(text, text + sizeof text, wert, std::chars_format::general, stellen);
    return std::string(text, ende.ptr);
}

// The FastHenry input of one or more conductors, each driven at its own port from its first to
// its last point. Every straight piece is one segment, every half circle 72 chords, a via a
// square bar of the barrel's copper area; pieces meeting at a point share its node, so layers
// joined at both ends share the current as the solver finds it. Millimetres, copper at 20 °C,
// 1 kHz (the current spread evenly, as at DC).
class FastHenryDatei {
  public:
    FastHenryDatei(std::string ordner, std::string fall) {
        if (ordner.empty()) {
            return;
        }
        pfad_ = ordner + "/" + fall + ".inp";
        text_ = "* " + fall + "\n.units mm\n";
    }

    // One conductor of pieces; `anfang` and `ende` (metres, with their heights) are its pads.
    void Leiter(const std::vector<std::vector<Leiterstueck>>& teile, fw::Punkt anfang,
                double anfangZ, fw::Punkt ende, double endeZ, int quer) {
        if (pfad_.empty()) {
            return;
        }
        const int port = ++ports_;
        for (const auto& stuecke : teile) {
            for (const Leiterstueck& s : stuecke) {
                stueck(s, port, quer);
            }
        }
        externe_ +=
            ".external " + knoten(anfang, anfangZ, port) + " " + knoten(ende, endeZ, port) + "\n";
    }

    ~FastHenryDatei() {
        if (pfad_.empty()) {
            return;
        }
        std::ofstream(pfad_) << text_ << segmente_ << externe_
                             << ".freq fmin=1e3 fmax=1e3 ndec=1\n.end\n";
    }

  private:
    std::string knoten(fw::Punkt p, double z, int port) {
        const auto schluessel = std::make_tuple(port, std::llround(p.X * 1e9),
                                                std::llround(p.Y * 1e9), std::llround(z * 1e9));
        const auto [it, neu] =
            knoten_.try_emplace(schluessel, "N" + std::to_string(knoten_.size()));
        if (neu) {
            text_ += it->second + " x=" + zahl(p.X * 1e3, 10) + " y=" + zahl(p.Y * 1e3, 10) +
                     " z=" + zahl(z * 1e3, 10) + "\n";
        }
        return it->second;
    }

    void segment(const std::string& a, const std::string& b, double w, double h, int quer,
                 bool senkrecht) {
        if (a == b) {
            return;
        }
        segmente_ += "E" + std::to_string(segmentzahl_++) + " " + a + " " + b +
                     " w=" + zahl(w * 1e3, 8) + " h=" + zahl(h * 1e3, 8) +
                     " sigma=5.8e4 nwinc=" + std::to_string(senkrecht ? 1 : quer) + " nhinc=1" +
                     (senkrecht ? " wx=1 wy=0 wz=0" : "") + "\n";
    }

    void stueck(const Leiterstueck& s, int port, int quer) {
        if (s.Art == fw::Stueckart::Senkrecht) {
            const double aussen = s.Breite / 2;
            const double innen = std::max(0.0, aussen - s.Dicke);
            const double seite = std::sqrt(std::numbers::pi * (aussen * aussen - innen * innen));
            segment(knoten(s.Anfang, s.Z, port), knoten(s.Anfang, s.ZEnde, port), seite, seite, 1,
                    true);
            return;
        }
        if (s.Art == fw::Stueckart::Gerade) {
            segment(knoten(s.Anfang, s.Z, port), knoten(s.Ende, s.Z, port), s.Breite, s.Dicke, quer,
                    false);
            return;
        }
        constexpr int kSehnen = 72;
        std::string vorher = knoten(s.Anfang, s.Z, port);
        for (int i = 1; i <= kSehnen; ++i) {
            const fw::Punkt p = i == kSehnen ? s.Ende : s.PunktBei(s.Laenge * i / kSehnen);
            const std::string jetzt = knoten(p, s.Z, port);
            segment(vorher, jetzt, s.Breite, s.Dicke, quer, false);
            vorher = jetzt;
        }
    }

    std::string pfad_;
    std::string text_;
    std::string segmente_;
    std::string externe_;
    std::map<std::tuple<int, long long, long long, long long>, std::string> knoten_;
    int segmentzahl_ = 0;
    int ports_ = 0;
};

std::string ordner;

// A file name from a case's printed name.
std::string fallname(std::string_view name) {
    std::string f;
    for (const char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '.') {
            f += c;
        } else if (!f.empty() && f.back() != '_') {
            f += '_';
        }
    }
    return f;
}

int quer(const fw::Spulenparameter& s) {
    return s.Rund ? 3 : 5;
}

fw::Spulenparameter spule(bool rund, int windungen, float steg = 0, bool links = false) {
    fw::Spulenparameter s = fw::Standardspule();
    s.Rund = rund;
    s.Windungen = windungen;
    s.Steglaenge = steg;
    s.Linksdrehend = links;
    return s;
}

Kupfer kupfer(const fw::Spulenparameter& s) {
    return {0.1 * s.Bahnbreite * fw::kMeterJeMil, 35e-6};
}

void lagen(const char* name, const fw::Spulenparameter& s, int anzahl, double spalt) {
    const Kupfer k = kupfer(s);
    const auto stuecke = fw::pruefung::Stapel(s, k, anzahl, spalt + k.Dicke);
    std::printf("%-48s L = %s H\n", name, zahl(*fw::InduktivitaetBerechnen(stuecke)).c_str());
    FastHenryDatei(ordner, fallname(name))
        .Leiter({stuecke}, stuecke.front().Anfang, stuecke.front().Z, stuecke.back().Ende,
                stuecke.back().Art == fw::Stueckart::Senkrecht ? stuecke.back().ZEnde
                                                               : stuecke.back().Z,
                quer(s));
}

// The leftmost and rightmost x of the pieces' centre lines.
std::pair<double, double> spannweite(const std::vector<Leiterstueck>& stuecke) {
    double links = 1e9;
    double rechts = -1e9;
    for (const Leiterstueck& p : stuecke) {
        const bool bogen = p.Art == fw::Stueckart::Halbkreis;
        links = std::min({links, p.Anfang.X, p.Ende.X, bogen ? p.Mitte.X - p.Radius : 1e9});
        rechts = std::max({rechts, p.Anfang.X, p.Ende.X, bogen ? p.Mitte.X + p.Radius : -1e9});
    }
    return {links, rechts};
}

// The coil's width in x over its copper: the coil diameter D the pair distances count in.
double durchmesser(const std::vector<Leiterstueck>& stuecke) {
    const auto [links, rechts] = spannweite(stuecke);
    return rechts - links + stuecke.front().Breite;
}

// The partner is the same coil, centred, `abstand` coil diameters above and `versatz` aside.
void paar(const char* name, const fw::Spulenparameter& s, double abstand, double versatz,
          bool umgedreht) {
    const Kupfer k = kupfer(s);
    const auto a = fw::pruefung::Stapel(s, k, 1, 0);
    const auto [links, rechts] = spannweite(a);
    const double d = durchmesser(a);
    const double mitteY = a.front().Anfang.Y - 0.1 * s.Startradius * fw::kMeterJeMil;
    const auto mittig = fw::pruefung::Versetzt(a, -0.5 * (links + rechts), -mitteY, 0);
    const auto b = fw::pruefung::Versetzt(mittig, versatz * d, 0, abstand * d, umgedreht);
    const double m = *fw::GegeninduktivitaetBerechnen(mittig, b);
    const double l1 = *fw::InduktivitaetBerechnen(mittig);
    const double l2 = *fw::InduktivitaetBerechnen(b);
    std::printf("%-48s M = %s H, k = %s\n", name, zahl(m).c_str(),
                zahl(m / std::sqrt(l1 * l2)).c_str());
    FastHenryDatei datei(ordner, fallname(name));
    for (const auto* c : {&mittig, &b}) {
        datei.Leiter({*c}, c->front().Anfang, c->front().Z, c->back().Ende, c->back().Z, quer(s));
    }
}

// The program's own conductor: the stack with `spalt` of dielectric between every two layers,
// 35 µm copper on all, the default vias.
fw::Lagenaufbau aufbau(int anzahl, double spalt, bool parallel) {
    fw::Lagenaufbau a = fw::GleichmaessigerAufbau(anzahl, static_cast<float>(spalt * 1e3), 35, 35);
    a.Schaltung = parallel ? fw::Verschaltung::Parallel : fw::Verschaltung::Reihe;
    return a;
}

struct Programmleiter {
    std::vector<std::vector<Leiterstueck>> Teile;
    fw::Punkt Pad1;
    fw::Punkt Pad2;
    double Pad2Z = 0;
    std::vector<fw::Stromzweig> Zweige;
};

Programmleiter programmleiter(const fw::Spulenparameter& s, const fw::Lagenaufbau& a) {
    const fw::Lagenpfad pfad = fw::LagenpfadErzeugen(s, a);
    Programmleiter l;
    l.Zweige = fw::Stromzweige(pfad, s, a);
    for (const fw::Stromzweig& z : l.Zweige) {
        l.Teile.push_back(z.Stuecke);
    }
    l.Pad1 = {pfad.Pad1.X * fw::kMeterJeMil, pfad.Pad1.Y * fw::kMeterJeMil};
    l.Pad2 = {pfad.Pad2.X * fw::kMeterJeMil, pfad.Pad2.Y * fw::kMeterJeMil};
    l.Pad2Z = a.HoeheM(pfad.Pad2Lage);
    return l;
}

void programmstapel(const char* name, const fw::Spulenparameter& s, int anzahl, double spalt,
                    bool parallel) {
    const fw::Lagenaufbau a = aufbau(anzahl, spalt, parallel);
    const Programmleiter l = programmleiter(s, a);
    std::printf("%-48s L = %s H\n", name, zahl(*fw::ZweigInduktivitaet(l.Zweige)).c_str());
    FastHenryDatei(ordner, fallname(name)).Leiter(l.Teile, l.Pad1, 0, l.Pad2, l.Pad2Z, quer(s));
}

// Two identical coils of the program, the partner `abstand` coil diameters above layer 1 and
// `versatz` aside in x, as KopplungAbschaetzen places it.
void programmpaar(const char* name, const fw::Spulenparameter& s, const fw::Lagenaufbau& a,
                  double abstand, double versatz) {
    Programmleiter l = programmleiter(s, a);
    const double d = durchmesser(programmleiter(s, aufbau(1, 0, false)).Teile.front());
    fw::Partnerlage lage;
    lage.AbstandM = abstand * d;
    lage.VersatzXM = versatz * d;
    const fw::Kopplung k = fw::KopplungAbschaetzen(s, a, s, a, lage);
    std::printf("%-48s M = %s H, k = %s\n", name, zahl(k.M).c_str(), zahl(k.K).c_str());
    FastHenryDatei datei(ordner, fallname(name));
    datei.Leiter(l.Teile, l.Pad1, 0, l.Pad2, l.Pad2Z, quer(s));
    const auto versetzt = [&](fw::Punkt p) { return fw::Punkt{p.X + lage.VersatzXM, p.Y}; };
    for (auto& teil : l.Teile) {
        teil = fw::pruefung::Versetzt(teil, lage.VersatzXM, 0, -lage.AbstandM);
    }
    datei.Leiter(l.Teile, versetzt(l.Pad1), -lage.AbstandM, versetzt(l.Pad2),
                 l.Pad2Z - lage.AbstandM, quer(s));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--fasthenry") {
        ordner = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: elektrik_vergleich [--fasthenry DIR]\n");
        return 2;
    }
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

    // The program's conductor.
    for (const int anzahl : {2, 4}) {
        for (const double spalt : {0.1e-3, 1.6e-3}) {
            for (const bool rund : {false, true}) {
                const std::string name = std::string("program ") + (rund ? "round" : "square") +
                                         " 5, " + std::to_string(anzahl) + " layers parallel, " +
                                         zahl(spalt * 1e3) + " mm";
                programmstapel(name.c_str(), spule(rund, 5), anzahl, spalt, true);
            }
        }
    }
    programmstapel("program square 20, 2 layers, 0.4 mm", spule(false, 20), 2, 0.4e-3, false);
    programmstapel("program round 20, 2 layers, 0.4 mm", spule(true, 20), 2, 0.4e-3, false);
    programmstapel("program square 50, 2 layers, 0.4 mm", spule(false, 50), 2, 0.4e-3, false);
    programmstapel("program round 50, 2 layers, 0.4 mm", spule(true, 50), 2, 0.4e-3, false);
    programmstapel("program square 20, 4 layers, 0.4 mm", spule(false, 20), 4, 0.4e-3, false);
    programmstapel("program square 20, 2 layers parallel, 0.4 mm", spule(false, 20), 2, 0.4e-3,
                   true);
    programmstapel("program square 5 ccw, 2 layers, 0.1 mm", spule(false, 5, 0, true), 2, 0.1e-3,
                   false);
    programmstapel("program round 5 ccw, 4 layers, 0.4 mm", spule(true, 5, 0, true), 4, 0.4e-3,
                   false);
    programmstapel("program square 5, 4 layers, 0.4 mm", spule(false, 5), 4, 0.4e-3, false);
    programmstapel("program rectangle 5 (300 mil), 2 layers, 0.4 mm", spule(false, 5, 300), 2,
                   0.4e-3, false);
    programmstapel("program oval 5 (300 mil) ccw, 4 layers, 1.6 mm", spule(true, 5, 300, true), 4,
                   1.6e-3, false);
    programmstapel("program rectangle 5 (300 mil), 2 layers parallel, 1.6 mm", spule(false, 5, 300),
                   2, 1.6e-3, true);
    programmstapel("program square 5, 8 layers, 0.1 mm", spule(false, 5), 8, 0.1e-3, false);
    programmstapel("program square 5, 8 layers parallel, 0.4 mm", spule(false, 5), 8, 0.4e-3, true);
    programmstapel("program round 12, 4 layers parallel, 0.4 mm", spule(true, 12), 4, 0.4e-3, true);
    for (const bool rund : {false, true}) {
        for (const double abstand : {0.2, 1.0}) {
            const std::string name = std::string("M program ") + (rund ? "round" : "square") +
                                     " 20, " + zahl(abstand) + " D";
            programmpaar(name.c_str(), spule(rund, 20), aufbau(1, 0, false), abstand, 0);
        }
    }
    programmpaar("M program square 5, 2 layers 0.4 mm, 0.2 D", spule(false, 5),
                 aufbau(2, 0.4e-3, false), 0.2, 0);
    programmpaar("M program square 5, 2 layers 0.4 mm, 0.5 D, 0.5 D aside", spule(false, 5),
                 aufbau(2, 0.4e-3, false), 0.5, 0.5);
    programmpaar("M program square 5, 2 layers parallel 0.1 mm, 0.2 D", spule(false, 5),
                 aufbau(2, 0.1e-3, true), 0.2, 0);
    programmpaar("M program round 5, 2 layers 0.4 mm, 0.2 D", spule(true, 5),
                 aufbau(2, 0.4e-3, false), 0.2, 0);
}
