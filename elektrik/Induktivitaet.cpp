#include "elektrik/Induktivitaet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "elektrik/Abstandsmittel.h"
#include "elektrik/Neumann.h"
#include "elektrik/Teilinduktivitaet.h"

namespace fw {

namespace {

struct Querschnitt {
    double breite;
    double dicke;
    double gmaSelbst;
};

double kreuz(Punkt a, Punkt b) {
    return a.X * b.Y - a.Y * b.X;
}

double skalar(Punkt a, Punkt b) {
    return a.X * b.X + a.Y * b.Y;
}

Punkt richtung(const Leiterstueck& s) {
    return {(s.Ende.X - s.Anfang.X) / s.Laenge, (s.Ende.Y - s.Anfang.Y) / s.Laenge};
}

// Directions closer than this (sine or cosine of the angle between them) count as parallel or
// perpendicular: the path generators draw axis-parallel pieces, rounded to float.
constexpr double kWinkeltoleranz = 1e-9;

enum class Paarart { Parallel, Senkrecht, Konzentrisch, Numerisch };

Paarart paarart(const Leiterstueck& a, const Leiterstueck& b) {
    if (a.Art == Stueckart::Gerade && b.Art == Stueckart::Gerade) {
        const Punkt u = richtung(a);
        const Punkt v = richtung(b);
        if (std::abs(kreuz(u, v)) < kWinkeltoleranz) {
            return Paarart::Parallel;
        }
        if (std::abs(skalar(u, v)) < kWinkeltoleranz) {
            return Paarart::Senkrecht;
        }
        return Paarart::Numerisch;
    }
    if (a.Art == Stueckart::Halbkreis && b.Art == Stueckart::Halbkreis) {
        // The float steps of the path put the centres of one side's half circles apart by a
        // few units in the last place, in coils of thousands of turns by a fraction of a mil.
        // An offset δ between two circles a gap d apart changes the mean of ln(gap) only by
        // about (δ/d)²/4, so up to 5 % of the gap they count as concentric.
        const double versatz = std::hypot(a.Mitte.X - b.Mitte.X, a.Mitte.Y - b.Mitte.Y);
        const double spalt = std::max(std::abs(a.Radius - b.Radius), 1e-3 * a.Radius);
        const double mitteA = a.Anfangswinkel + a.Drehsinn * 0.5 * std::numbers::pi;
        const double mitteB = b.Anfangswinkel + b.Drehsinn * 0.5 * std::numbers::pi;
        const double seite = std::remainder(mitteA - mitteB, 2 * std::numbers::pi);
        if (versatz < 0.05 * spalt && std::abs(seite) < 1e-6) {
            return Paarart::Konzentrisch;
        }
    }
    return Paarart::Numerisch;
}

double parallel(const Leiterstueck& a, const Leiterstueck& b, const Querschnitt& q) {
    const Punkt u = richtung(a);
    const Punkt zuAnfang{b.Anfang.X - a.Anfang.X, b.Anfang.Y - a.Anfang.Y};
    const Punkt zuEnde{b.Ende.X - a.Anfang.X, b.Ende.Y - a.Anfang.Y};
    const double b1 = skalar(zuAnfang, u);
    const double b2 = skalar(zuEnde, u);
    const double abstand = std::abs(kreuz(u, zuAnfang));
    const double gma = GmaNebeneinander(abstand, q.breite, q.dicke);
    const double vorzeichen = skalar(u, richtung(b)) > 0 ? 1.0 : -1.0;
    return vorzeichen *
           ParalleleGegeninduktivitaet(0, a.Laenge, std::min(b1, b2), std::max(b1, b2), gma);
}

double konzentrisch(const Leiterstueck& a, const Leiterstueck& b, const Querschnitt& q) {
    const double gma = GmaNebeneinander(a.Radius - b.Radius, q.breite, q.dicke);
    const double vorzeichen = a.Drehsinn == b.Drehsinn ? 1.0 : -1.0;
    return vorzeichen * HalbkreisGegeninduktivitaet(a.Radius, b.Radius, gma);
}

double selbst(const Leiterstueck& s, const Querschnitt& q) {
    if (s.Art == Stueckart::Gerade) {
        return StabSelbstinduktivitaet(s.Laenge, q.gmaSelbst);
    }
    return HalbkreisGegeninduktivitaet(s.Radius, s.Radius, q.gmaSelbst);
}

}  // namespace

std::optional<double> InduktivitaetBerechnen(const std::vector<Leiterstueck>& stuecke,
                                             double breite, double dicke, std::stop_token stopp) {
    const Querschnitt q{breite, dicke, GmaSelbst(breite, dicke)};
    Neumannrechner neumann(stuecke);
    double summe = 0;
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        if (stopp.stop_requested()) {
            return std::nullopt;
        }
        const Leiterstueck& a = stuecke[i];
        double gegen = 0;
        for (std::size_t j = i + 1; j < stuecke.size(); ++j) {
            const Leiterstueck& b = stuecke[j];
            switch (paarart(a, b)) {
                case Paarart::Parallel:
                    gegen += parallel(a, b, q);
                    break;
                case Paarart::Senkrecht:
                    break;
                case Paarart::Konzentrisch:
                    gegen += konzentrisch(a, b, q);
                    break;
                case Paarart::Numerisch:
                    gegen += neumann.Gegeninduktivitaet(i, j);
                    break;
            }
        }
        summe += selbst(a, q) + 2 * gegen;
    }
    return summe;
}

}  // namespace fw
