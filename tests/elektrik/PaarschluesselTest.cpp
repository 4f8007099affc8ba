// The look-up key of pairs in two layers: one key for every copy of a pair's shape (moved,
// turned, mirrored, named the other way round, both currents reversed), another for every other
// shape; and a stack whose pairs are looked up sums to what they give one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "elektrik/Elektrik.h"
#include "elektrik/Induktivitaet.h"
#include "elektrik/Lagenelektrik.h"
#include "elektrik/Lagenneumann.h"
#include "elektrik/Paarschluessel.h"
#include "model/Lagenaufbau.h"
#include "pfad/Lagenpfad.h"
#include "support/Testspule.h"
#include "tests/elektrik/Lagenstapel.h"

namespace fw {
namespace {

using fw::test::Testspule;

constexpr double kPi = std::numbers::pi;

Leiterstueck halbkreis(Punkt mitte, double r, double anfangswinkel, double drehsinn, double z,
                       double dicke) {
    return pruefung::Halbkreis(mitte, r, anfangswinkel, drehsinn, z, 0.26e-3, dicke);
}

Leiterstueck gerade(Punkt anfang, Punkt ende, double z, double dicke) {
    Leiterstueck s;
    s.Anfang = anfang;
    s.Ende = ende;
    s.Laenge = std::hypot(ende.X - anfang.X, ende.Y - anfang.Y);
    s.Z = z;
    s.Breite = 0.26e-3;
    s.Dicke = dicke;
    return s;
}

// A plane isometry: mirrored in x (with `spiegeln`), turned by `winkel` about the origin, moved
// by (dx, dy).
struct Bewegung {
    bool spiegeln;
    double winkel;
    double dx;
    double dy;
};

Leiterstueck bewegt(const Leiterstueck& s, const Bewegung& b) {
    const double c = std::cos(b.winkel);
    const double n = std::sin(b.winkel);
    auto punkt = [&](Punkt p) {
        const double x = b.spiegeln ? -p.X : p.X;
        return Punkt{c * x - n * p.Y + b.dx, n * x + c * p.Y + b.dy};
    };
    Leiterstueck t = s;
    t.Anfang = punkt(s.Anfang);
    t.Ende = punkt(s.Ende);
    t.Mitte = punkt(s.Mitte);
    if (b.spiegeln) {
        t.Anfangswinkel = kPi - s.Anfangswinkel;
        t.Drehsinn = -s.Drehsinn;
    }
    t.Anfangswinkel += b.winkel;
    return t;
}

Leiterstueck umgekehrt(const Leiterstueck& s) {
    Leiterstueck u = s;
    std::swap(u.Anfang, u.Ende);
    if (s.Art == Stueckart::Halbkreis) {
        u.Anfangswinkel = s.Anfangswinkel + s.Drehsinn * kPi;
        u.Drehsinn = -s.Drehsinn;
    }
    return u;
}

Paarschluessel schluessel(const std::pair<Leiterstueck, Leiterstueck>& p) {
    return PaarschluesselVon(p.first, p.second);
}

// Layer 1 over layer 2 of a round coil, near one another, thicker copper above: two half circles
// whose centres lie apart, a half circle across a straight piece, two straight pieces at an
// angle.
std::vector<std::pair<Leiterstueck, Leiterstueck>> paare() {
    const double z = -0.25e-3;
    return {{halbkreis({0, 0}, 5e-3, -kPi / 2, 1, 0, 35e-6),
             halbkreis({0.3e-3, 0.1e-3}, 5.2e-3, kPi / 2, -1, z, 18e-6)},
            {halbkreis({0, 0}, 5e-3, -kPi / 2, 1, 0, 35e-6),
             gerade({-2e-3, -6e-3}, {4e-3, 3e-3}, z, 18e-6)},
            {gerade({0, 0}, {5e-3, 0}, 0, 35e-6), gerade({1e-3, -2e-3}, {3e-3, 3e-3}, z, 18e-6)}};
}

TEST(Paarschluessel, EveryCopyOfAPairHasItsKeyAndItsInductance) {
    struct Kopie {
        const char* name;
        Bewegung bewegung;
        bool tauschen;
        bool umkehren;
        bool querschnitteTauschen = false;
    };
    const Kopie kopien[] = {
        {"moved", {false, 0, 3e-3, -7e-3}, false, false},
        {"turned", {false, 0.7, 0, 0}, false, false},
        {"turned a quarter and moved", {false, kPi / 2, -1e-3, 2e-3}, false, false},
        {"mirrored", {true, 0, 0, 0}, false, false},
        {"mirrored, turned and moved", {true, 2.1, 4e-3, 1e-3}, false, false},
        {"swapped", {false, 0, 0, 0}, true, false},
        {"both reversed", {false, 0, 0, 0}, false, true},
        {"everything at once", {true, -1.3, -5e-3, 6e-3}, true, true},
        // The integral sees the two cross-sections only as a pair (their GMD and moments).
        {"cross-sections traded between the pieces", {false, 0, 0, 0}, false, false, true},
        {"traded, mirrored and moved", {true, 0.4, 2e-3, 0}, false, false, true},
    };
    for (const auto& paar : paare()) {
        const double m = Lagenneumann().Gegeninduktivitaet(paar.first, paar.second);
        for (const Kopie& k : kopien) {
            SCOPED_TRACE(k.name);
            Leiterstueck a = bewegt(paar.first, k.bewegung);
            Leiterstueck b = bewegt(paar.second, k.bewegung);
            if (k.umkehren) {
                a = umgekehrt(a);
                b = umgekehrt(b);
            }
            if (k.tauschen) {
                std::swap(a, b);
            }
            if (k.querschnitteTauschen) {
                std::swap(a.Breite, b.Breite);
                std::swap(a.Dicke, b.Dicke);
            }
            EXPECT_EQ(schluessel({a, b}), schluessel(paar));
            EXPECT_NEAR(Lagenneumann().Gegeninduktivitaet(a, b) / m, 1.0, 1e-9);
        }
    }
}

TEST(Paarschluessel, PairsOfAnotherShapeHaveAnotherKey) {
    const std::vector<std::pair<Leiterstueck, Leiterstueck>> p = paare();
    auto geaendert = [](std::pair<Leiterstueck, Leiterstueck> paar, auto aendern) {
        aendern(paar.first, paar.second);
        return paar;
    };
    // A half circle mirrored about its own diameter: the same ends and centre, the other side.
    auto andereSeite = [](Leiterstueck& s) { s.Drehsinn = -s.Drehsinn; };
    struct Fall {
        const char* name;
        std::pair<Leiterstueck, Leiterstueck> paar;
        std::pair<Leiterstueck, Leiterstueck> anders;
    };
    const Fall faelle[] = {
        {"one current reversed", p[0],
         geaendert(p[0], [](Leiterstueck&, Leiterstueck& b) { b = umgekehrt(b); })},
        {"one current reversed, half circle and line", p[1],
         geaendert(p[1], [](Leiterstueck& a, Leiterstueck&) { a = umgekehrt(a); })},
        {"one half circle on the other side", p[0],
         geaendert(p[0], [&](Leiterstueck& a, Leiterstueck&) { andereSeite(a); })},
        {"the half circle across the line on the other side", p[1],
         geaendert(p[1], [&](Leiterstueck& a, Leiterstueck&) { andereSeite(a); })},
        {"one half circle mirrored about its tangent at its middle", p[0],
         geaendert(p[0],
                   [](Leiterstueck& a, Leiterstueck&) {
                       a = bewegt(a, {true, 0, 10e-3, 0});
                   })},
        {"another height", p[0],
         geaendert(p[0], [](Leiterstueck&, Leiterstueck& b) { b.Z -= 0.1e-3; })},
        {"one piece 2 nm aside", p[2],
         geaendert(p[2],
                   [](Leiterstueck&, Leiterstueck& b) {
                       b = bewegt(b, {false, 0, 2e-9, 0});
                   })},
    };
    for (const Fall& f : faelle) {
        EXPECT_NE(schluessel(f.anders), schluessel(f.paar)) << f.name;
    }
    // Another width or thickness on one piece only.
    for (const bool zweites : {false, true}) {
        for (double Leiterstueck::*mass : {&Leiterstueck::Breite, &Leiterstueck::Dicke}) {
            std::pair<Leiterstueck, Leiterstueck> anders = p[1];
            Leiterstueck& stueck = zweites ? anders.second : anders.first;
            stueck.*mass *= 1.5;
            EXPECT_NE(schluessel(anders), schluessel(p[1])) << zweites;
        }
    }
}

// Every pair integrated by itself, nothing looked up.
double einzeln(const std::vector<Leiterstueck>& stuecke) {
    double summe = 0;
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        summe += *InduktivitaetBerechnen({stuecke[i]});
        for (std::size_t j = i + 1; j < stuecke.size(); ++j) {
            summe += 2 * *GegeninduktivitaetBerechnen({stuecke[i]}, {stuecke[j]});
        }
    }
    return summe;
}

// The four-layer preset as the window builds it: layer 3 repeats layer 1, layer 4 layer 2, the
// even layers are the odd ones mirrored, with two copper thicknesses: about half the pairs
// between layers are copies looked up.
TEST(Paarschluessel, StackWithLookedUpPairsSumsAsPairByPair) {
    const Lagenaufbau aufbau = AufbauAusVorlage(*AufbauvorlageNamens("4x1.6"));
    for (const Spulenparameter& s :
         {Testspule({.Windungen = 8, .Rund = true}),
          Testspule({.Steglaenge = 150, .Windungen = 6, .Rund = true})}) {
        const std::vector<Stromzweig> zweige = Stromzweige(LagenpfadErzeugen(s, aufbau), s, aufbau);
        ASSERT_EQ(zweige.size(), 1u);
        const double paarweise = einzeln(zweige.front().Stuecke);
        EXPECT_NEAR(*InduktivitaetPaarweise(zweige.front().Stuecke) / paarweise, 1.0, 1e-9);
        EXPECT_NEAR(ElektrikAbschaetzen(s, aufbau).Induktivitaet / paarweise, 1.0, 1e-4);
    }
}

}  // namespace
}  // namespace fw
