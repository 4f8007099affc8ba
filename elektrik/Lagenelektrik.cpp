/*
 * Computes a coil's quick electrical values (DC resistance, path length, outer size, spacing
 * warnings) and its inductance, for one layer or a stack. Each segment goes through a
 * Pfaddurchlauf, which feeds both a Stuecksammler and an outline collector. A single layer is
 * streamed straight from the path generator; a stack is built as a whole Lagenpfad first and kept
 * for the DC network and the current branches. In parallel, GleichstromTeilen solves the ladder of
 * layers and via barrels, Stromzweige turns its shares into weighted branches, and
 * ZweigInduktivitaet sums their inductance matrix. ElektrikAbschaetzen runs schnelleWerte first
 * and goes on to the inductance only while the state is still Ausstehend and the size bound is not
 * exceeded.
 */
#include "elektrik/Lagenelektrik.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "elektrik/Freiraum.h"
#include "elektrik/Induktivitaet.h"
#include "model/Einheiten.h"
#include "model/Windungszahl.h"
#include "pfad/Spiralpfad.h"
#include "pfad/Umriss.h"

namespace fw {

namespace {

// Steps of 0.2083333 tenth-mil never give exactly 5 mil: 240 steps make 4.9999992 mil, which
// reads 5.0000 and counts as the minimum.
constexpr double kAnzeigeschaerfeMil = 1e-4;

// Bahnbreite is held in tenths of a mil, so 100 becomes 10 mil before the conversion to metres.
double bahnbreiteM(const Spulenparameter& spule) {
    return 0.1 * static_cast<double>(spule.Bahnbreite) * kMeterJeMil;
}

// The collector is built with false, so it keeps no pieces and only sums the length.
double lagenlaenge(const Pfadlage& lage) {
    Stuecksammler sammler(false);
    for (const Pfadsegment& s : lage.Segmente) {
        sammler.Segment(s);
    }
    return sammler.Pfadlaenge;
}

// Solves a·x = b by Gaussian elimination with partial pivoting (a few dozen unknowns).
std::vector<double> loesen(std::vector<std::vector<double>> a, std::vector<double> b) {
    // `a` and `b` are taken by value, so the caller's matrix is left untouched. Each column's
    // pivot is the remaining row with the largest magnitude, swapped into place together with its
    // right-hand side.
    const std::size_t n = b.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t p = i;
        for (std::size_t r = i + 1; r < n; ++r) {
            if (std::abs(a[r][i]) > std::abs(a[p][i])) {
                p = r;
            }
        }
        std::swap(a[i], a[p]);
        std::swap(b[i], b[p]);
        for (std::size_t r = i + 1; r < n; ++r) {
            const double f = a[r][i] / a[i][i];
            for (std::size_t c = i; c < n; ++c) {
                a[r][c] -= f * a[i][c];
            }
            b[r] -= f * b[i];
        }
    }
    std::vector<double> x(n);
    // Back substitution runs from the last row upwards; `i-- > 0` lets the unsigned index stop
    // after row 0.
    for (std::size_t i = n; i-- > 0;) {
        double summe = b[i];
        for (std::size_t c = i + 1; c < n; ++c) {
            summe -= a[i][c] * x[c];
        }
        x[i] = summe / a[i][i];
    }
    return x;
}

// Distance in mil from (px, py) to the centre line of a segment.
double abstandZuSegment(double px, double py, const Pfadsegment& s) {
    const double x1 = s.X1;
    const double y1 = s.Y1;
    const double x2 = s.X2;
    const double y2 = s.Y2;
    // On a straight segment the foot of the perpendicular is clamped to the ends; a zero-length
    // segment takes t = 0, giving the distance to its one point.
    if (s.Art == Segmentart::Gerade) {
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        const double l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / l2, 0.0, 1.0) : 0;
        return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
    }
    // A half circle has its two ends as a diameter. A point whose angle lies within the swept half
    // projects onto the arc, so its distance is |ρ − r|; any other point is nearest to an end. For
    // an anticlockwise half circle from (0,0) to (2,0), the point (1,−3) gives an angle of π/2 and
    // a distance of |3 − 1| = 2, while (1,3) gives 3π/2 and the end distance √10.
    const double mx = (x1 + x2) / 2;
    const double my = (y1 + y2) / 2;
    const double r = std::hypot(x1 - mx, y1 - my);
    const double ax = x1 - mx;
    const double ay = y1 - my;
    const double bx = px - mx;
    const double by = py - my;
    // The angle from the first point to the point, in the half circle's sense.
    double winkel = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    if (s.Art == Segmentart::HalbkreisCW) {
        winkel = -winkel;
    }
    if (winkel < 0) {
        winkel += 2 * std::numbers::pi;
    }
    if (winkel <= std::numbers::pi) {
        return std::abs(std::hypot(bx, by) - r);
    }
    return std::min(std::hypot(px - x1, py - y1), std::hypot(px - x2, py - y2));
}

// Needs an exact match of either end, with no tolerance.
bool endetAuf(const Pfadsegment& s, Pfadpunkt p) {
    return (s.X1 == p.X && s.Y1 == p.Y) || (s.X2 == p.X && s.Y2 == p.Y);
}

}  // namespace

double ViaWiderstand(const Lagenaufbau& aufbau, int von, int bis) {
    // The barrel is a tube: the outer radius is half the drill (mm to m), and the inner radius is
    // smaller by the plating (µm to m), clamped at 0. With a 0.3 mm drill and 25 µm plating, the
    // radii are 0.15 mm and 0.125 mm, giving an area of π·6.875e-9 ≈ 2.16e-8 m². Its length is the
    // distance between the two layers' heights, so von == bis gives 0 Ω.
    const double aussen = 0.5e-3 * aufbau.BohrungMm;
    const double innen = std::max(0.0, aussen - 1e-6 * aufbau.HuelseUm);
    const double flaeche = std::numbers::pi * (aussen * aussen - innen * innen);
    return kKupferRho20 * std::abs(aufbau.HoeheM(bis) - aufbau.HoeheM(von)) / flaeche;
}

Gleichstromteilung GleichstromTeilen(const Lagenpfad& pfad, const Spulenparameter& spule,
                                     const Lagenaufbau& aufbau) {
    const int n = aufbau.Lagen;
    const double breite = bahnbreiteM(spule);
    std::vector<double> r(static_cast<std::size_t>(n));
    // Each layer's resistance is ρ·length/(track width·that layer's copper).
    for (int k = 1; k <= n; ++k) {
        r[static_cast<std::size_t>(k - 1)] =
            kKupferRho20 * lagenlaenge(pfad.Lagen.at(static_cast<std::size_t>(k - 1))) /
            (breite * 1e-6 * aufbau.KupferUm(k));
    }
    Gleichstromteilung teilung;
    // In series, or on a single layer, every part carries the full ampere, so the shares are all 1
    // and the resistance is the sum of every layer and every via in the path.
    if (n == 1 || aufbau.Schaltung == Verschaltung::Reihe) {
        teilung.Lagenanteil.assign(static_cast<std::size_t>(n), 1.0);
        for (const double rk : r) {
            teilung.Widerstand += rk;
        }
        for (const Durchkontaktierung& via : pfad.Vias) {
            teilung.Widerstand += ViaWiderstand(aufbau, via.VonLage, via.BisLage);
        }
        return teilung;
    }
    // The ladder: node A_k is the inner end on layer k, B_k the outer end; the layer joins A_k to
    // B_k, via barrels join A_k to A_k+1 and B_k to B_k+1. One ampere enters at A_1 and leaves
    // at B_1, whose potential is 0. Unknowns: A_1 … A_n, B_2 … B_n.
    const auto a = [](int k) { return static_cast<std::size_t>(k - 1); };
    // B_2 … B_n follow the A nodes. For n = 2: A_1 → 0, A_2 → 1, B_2 → 2, and m = 3.
    const auto b = [n](int k) { return static_cast<std::size_t>(n + k - 2); };
    const std::size_t m = static_cast<std::size_t>(2 * n - 1);
    std::vector<std::vector<double>> g(m, std::vector<double>(m, 0.0));
    std::vector<double> strom(m, 0.0);
    // Stamps a conductance y between nodes i and j. An end that is not free is the grounded B_1:
    // it adds only to the other node's diagonal, and the index passed for it is ignored.
    const auto leitwert = [&](std::size_t i, bool iFrei, std::size_t j, bool jFrei, double y) {
        if (iFrei) {
            g[i][i] += y;
        }
        if (jFrei) {
            g[j][j] += y;
        }
        if (iFrei && jFrei) {
            g[i][j] -= y;
            g[j][i] -= y;
        }
    };
    std::vector<double> via(static_cast<std::size_t>(n - 1));
    for (int k = 1; k <= n; ++k) {
        // The layer joins A_k to B_k; on layer 1 that B is ground.
        leitwert(a(k), true, k > 1 ? b(k) : 0, k > 1, 1 / r[a(k)]);
        if (k < n) {
            via[a(k)] = ViaWiderstand(aufbau, k, k + 1);
            leitwert(a(k), true, a(k + 1), true, 1 / via[a(k)]);
            leitwert(k > 1 ? b(k) : 0, k > 1, b(k + 1), true, 1 / via[a(k)]);
        }
    }
    // One ampere is injected at A_1 against ground at B_1, so A_1's potential in volts equals the
    // resistance in ohms.
    strom[a(1)] = 1;
    const std::vector<double> u = loesen(g, strom);
    const auto ua = [&](int k) { return u[a(k)]; };
    const auto ub = [&](int k) { return k == 1 ? 0.0 : u[b(k)]; };
    teilung.Widerstand = ua(1);
    for (int k = 1; k <= n; ++k) {
        // Each share is a branch's voltage drop over its resistance. The inner via counts positive
        // from k to k+1, the outer from k+1 to k.
        teilung.Lagenanteil.push_back((ua(k) - ub(k)) / r[a(k)]);
        if (k < n) {
            teilung.InnenViaanteil.push_back((ua(k) - ua(k + 1)) / via[a(k)]);
            teilung.AussenViaanteil.push_back((ub(k + 1) - ub(k)) / via[a(k)]);
        }
    }
    return teilung;
}

std::vector<Stromzweig> Stromzweige(const Lagenpfad& pfad, const Spulenparameter& spule,
                                    const Lagenaufbau& aufbau) {
    const double breite = bahnbreiteM(spule);
    // Gives each piece of a layer that layer's height, the track width and the layer's copper
    // thickness, all in metres.
    const auto lagenstuecke = [&](const Pfadlage& lage, std::vector<Leiterstueck>& ziel) {
        Stuecksammler sammler;
        for (const Pfadsegment& s : lage.Segmente) {
            sammler.Segment(s);
        }
        for (Leiterstueck& stueck : sammler.Stuecke) {
            stueck.Z = aufbau.HoeheM(lage.Lage);
            stueck.Breite = breite;
            stueck.Dicke = 1e-6 * aufbau.KupferUm(lage.Lage);
            ziel.push_back(stueck);
        }
    };
    // A via becomes a vertical piece at its location (mil to m) from one layer's height to the
    // other's, with the drill as its width and the plating as its thickness.
    const auto viastueck = [&](Pfadpunkt ort, int von, int bis) {
        Leiterstueck v;
        v.Art = Stueckart::Senkrecht;
        v.Anfang = v.Ende = {ort.X * kMeterJeMil, ort.Y * kMeterJeMil};
        v.Z = aufbau.HoeheM(von);
        v.ZEnde = aufbau.HoeheM(bis);
        v.Laenge = std::abs(v.ZEnde - v.Z);
        v.Breite = 1e-3 * aufbau.BohrungMm;
        v.Dicke = 1e-6 * aufbau.HuelseUm;
        return v;
    };
    std::vector<Stromzweig> zweige;
    if (aufbau.Lagen == 1 || aufbau.Schaltung == Verschaltung::Reihe) {
        Stromzweig kette;
        // Series order: layer k, then via k when there is one, so the chain follows the current.
        for (std::size_t k = 0; k < pfad.Lagen.size(); ++k) {
            lagenstuecke(pfad.Lagen[k], kette.Stuecke);
            if (k < pfad.Vias.size()) {
                const Durchkontaktierung& via = pfad.Vias[k];
                kette.Stuecke.push_back(viastueck(via.Ort, via.VonLage, via.BisLage));
            }
        }
        zweige.push_back(std::move(kette));
        return zweige;
    }
    const Gleichstromteilung teilung = GleichstromTeilen(pfad, spule, aufbau);
    for (std::size_t k = 0; k < pfad.Lagen.size(); ++k) {
        Stromzweig lage;
        lage.Anteil = teilung.Lagenanteil[k];
        lagenstuecke(pfad.Lagen[k], lage.Stuecke);
        zweige.push_back(std::move(lage));
    }
    const int n = aufbau.Lagen;
    for (int k = 1; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        // Every layer pair uses Vias[0] as the inner barrel and Vias[1] as the outer one, so this
        // needs at least two vias. The outer piece runs from k+1 to k, the sense its share is
        // counted in.
        zweige.push_back({{viastueck(pfad.Vias[0].Ort, k, k + 1)}, teilung.InnenViaanteil[i]});
        zweige.push_back({{viastueck(pfad.Vias[1].Ort, k + 1, k)}, teilung.AussenViaanteil[i]});
    }
    return zweige;
}

std::optional<double> ZweigInduktivitaet(const std::vector<Stromzweig>& zweige,
                                         std::stop_token stopp) {
    // A single branch needs no matrix: a²·L.
    if (zweige.size() == 1) {
        const double a = zweige.front().Anteil;
        const auto l = InduktivitaetBerechnen(zweige.front().Stuecke, stopp);
        return l ? std::optional<double>(a * a * *l) : std::nullopt;
    }
    std::vector<std::vector<Leiterstueck>> stuecke;
    stuecke.reserve(zweige.size());
    for (const Stromzweig& z : zweige) {
        stuecke.push_back(z.Stuecke);
    }
    const auto matrix = InduktivitaetsmatrixBerechnen(stuecke, stopp);
    if (!matrix) {
        return std::nullopt;
    }
    // The quadratic form Σ aᵢ·aⱼ·Mᵢⱼ. Two branches with shares 0.5, self inductance L and mutual M
    // give 0.25·(2L + 2M) = (L + M)/2.
    double summe = 0;
    for (std::size_t i = 0; i < zweige.size(); ++i) {
        for (std::size_t j = 0; j < zweige.size(); ++j) {
            summe += zweige[i].Anteil * zweige[j].Anteil * (*matrix)[i][j];
        }
    }
    return summe;
}

double ViaFreiraumMil(const Lagenpfad& pfad, const Spulenparameter& spule,
                      const Lagenaufbau& aufbau) {
    const double pad = aufbau.ViaPadMm * kMilJeMm;
    const double bahn = 0.1 * static_cast<double>(spule.Bahnbreite);
    double frei = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < pfad.Vias.size(); ++i) {
        const Pfadpunkt ort = pfad.Vias[i].Ort;
        for (const Pfadlage& lage : pfad.Lagen) {
            for (const Pfadsegment& s : lage.Segmente) {
                if (!endetAuf(s, ort)) {
                    // The gap is centre to centreline, less the pad radius and half the track. A
                    // via 30 mil from a track with a 20 mil pad and a 10 mil track leaves 30 − 10
                    // − 5 = 15 mil. Pieces ending on the via are skipped, because they connect to
                    // it.
                    frei = std::min(frei, abstandZuSegment(ort.X, ort.Y, s) - pad / 2 - bahn / 2);
                }
            }
        }
        for (std::size_t j = i + 1; j < pfad.Vias.size(); ++j) {
            const Pfadpunkt andere = pfad.Vias[j].Ort;
            // Two pads are kept apart by their centre distance less one full pad, which is the two
            // radii.
            frei = std::min(frei, std::hypot(static_cast<double>(ort.X) - andere.X,
                                             static_cast<double>(ort.Y) - andere.Y) -
                                      pad);
        }
    }
    return frei;
}

namespace {

// One walk along the path gives the pieces, the length and the outline.
struct Pfaddurchlauf : Pfadempfaenger {
    Stuecksammler Sammler;
    Umrissempfaenger Umrisse;
    explicit Pfaddurchlauf(bool stueckeBehalten) : Sammler(stueckeBehalten) {}
    // Each segment reaches both collectors in the same pass, so the path is walked once.
    void Segment(const Pfadsegment& segment) override {
        Sammler.Segment(segment);
        Umrisse.Segment(segment);
    }
};

// The one way to the quick values, for one layer and for several. One layer is streamed through
// `durchlauf` (any number of turns, nothing stored unless it keeps the pieces); several layers
// come from their path, handed back in `pfad` for the inductance.
Elektrik schnelleWerte(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                       Pfaddurchlauf& durchlauf, std::optional<Lagenpfad>& pfad) {
    // Inner copper is checked only when the stack has inner layers.
    if (aufbau.AussenKupferUm <= 0 || (aufbau.Lagen > 1 && aufbau.InnenKupferUm <= 0)) {
        throw std::invalid_argument("copper thickness must be positive");
    }
    Elektrik e;
    e.KupferUm = aufbau.AussenKupferUm;
    if (aufbau.Lagen == 1) {
        SpulenpfadErzeugen(spule, durchlauf);
    } else {
        pfad = LagenpfadErzeugen(spule, aufbau);
        e.Lagen = aufbau.Lagen;
        e.Parallel = aufbau.Schaltung == Verschaltung::Parallel;
        e.InnenKupferUm = aufbau.InnenKupferUm;
        e.DickeMm = aufbau.DickeMm();
        for (const Pfadlage& lage : pfad->Lagen) {
            for (const Pfadsegment& s : lage.Segmente) {
                durchlauf.Segment(s);
            }
        }
    }
    e.Pfadlaenge = durchlauf.Sammler.Pfadlaenge;
    const double breiteMil = ZehntelmilInMil(spule.Bahnbreite);
    if (breiteMil > 0) {
        // A stack's resistance comes from its DC network. One layer uses ρ·L/(w·t) with the outer
        // copper.
        e.Widerstand = pfad ? GleichstromTeilen(*pfad, spule, aufbau).Widerstand
                            : kKupferRho20 * e.Pfadlaenge /
                                  (breiteMil * kMeterJeMil * (aufbau.AussenKupferUm * 1e-6));
    } else {
        // A width of zero leaves no cross-section. The resistance becomes infinite, and the
        // Ungueltig state keeps the inductance from being computed.
        e.Widerstand = std::numeric_limits<double>::infinity();
        e.Stand = Induktivitaetsstand::Ungueltig;
    }
    e.BahnabstandMil = Bahnabstand(spule);
    e.InnenabstandMil = Innenabstand(spule);
    // The copper reaches half a track beyond the centre lines on either side, and half a pad
    // around each via.
    if (pfad) {
        if (const Umriss kupfer = LagenUmriss(*pfad, breiteMil, aufbau.ViaPadMm * kMilJeMm);
            !kupfer.Leer()) {
            e.AussenBreiteMil = kupfer.Breite();
            e.AussenHoeheMil = kupfer.Hoehe();
        }
    } else if (const Umriss& mitte = durchlauf.Umrisse.Mittellinien(); !mitte.Leer()) {
        // The centre-line box grows by one full track width: half a track on each side.
        e.AussenBreiteMil = mitte.Breite() + breiteMil;
        e.AussenHoeheMil = mitte.Hoehe() + breiteMil;
    }
    // Neighbouring copper exists from the first turn on: the end of the first turn runs a pitch
    // outside its start.
    if (WirksameWindungen(spule.Windungen) > 0) {
        if (e.BahnabstandMil <= 0) {
            e.Hinweise.Setzen(Warnung::Kurzschluss);
            // The state is set only while still Ausstehend, so an earlier Ungueltig is kept.
            if (e.Stand == Induktivitaetsstand::Ausstehend) {
                e.Stand = Induktivitaetsstand::Ueberlappend;
            }
        } else if (e.BahnabstandMil < kMindestabstandMil - kAnzeigeschaerfeMil) {
            e.Hinweise.Setzen(Warnung::UnterMindestabstand);
        }
        if (e.InnenabstandMil <= 0) {
            e.Hinweise.Setzen(Warnung::StartradiusZuKlein);
        }
    }
    // Via clearance exists only for stacks, since only they carry a path with vias.
    if (pfad) {
        e.ViaFreiraumMil = ViaFreiraumMil(*pfad, spule, aufbau);
        if (e.ViaFreiraumMil < kMindestabstandMil - kAnzeigeschaerfeMil) {
            e.Hinweise.Setzen(Warnung::ViaZuNah);
        }
    }
    return e;
}

}  // namespace

Elektrik SchnelleWerte(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    Pfaddurchlauf durchlauf(false);
    std::optional<Lagenpfad> pfad;
    return schnelleWerte(spule, aufbau, durchlauf, pfad);
}

bool InduktivitaetZuGross(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    // The product is formed in 64 bits, so it cannot overflow. Zero or negative layers count as
    // one. 300 turns on 4 layers count as 1200.
    return std::uint64_t{WirksameWindungen(spule.Windungen)} *
               static_cast<std::uint64_t>(std::max(aufbau.Lagen, 1)) >
           kWindungenInduktivitaetHoechstzahl;
}

Elektrik ElektrikAbschaetzen(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                             std::stop_token stopp) {
    const bool zuGross = InduktivitaetZuGross(spule, aufbau);
    // One layer keeps its pieces only for a sum that will be run: 100000 turns would hold
    // 400000.
    Pfaddurchlauf durchlauf(aufbau.Lagen == 1 && !zuGross);
    if (aufbau.Lagen == 1 && !zuGross) {
        // Four pieces a turn at most: the vector is not moved as it grows.
        durchlauf.Sammler.Stuecke.reserve(
            4 * static_cast<std::size_t>(std::max(spule.Windungen, 0)) + 8);
    }
    std::optional<Lagenpfad> pfad;
    Elektrik e = schnelleWerte(spule, aufbau, durchlauf, pfad);
    // Any state already set by the quick values (Ungueltig, Ueberlappend) ends the estimate before
    // the costly sum.
    if (e.Stand != Induktivitaetsstand::Ausstehend) {
        return e;
    }
    if (zuGross) {
        e.Stand = Induktivitaetsstand::ZuGross;
        return e;
    }
    if (!pfad) {
        // The one layer's track, given its cross-section where the pieces lie (they are ours).
        for (Leiterstueck& s : durchlauf.Sammler.Stuecke) {
            s.Breite = ZehntelmilInMil(spule.Bahnbreite) * kMeterJeMil;
            s.Dicke = aufbau.AussenKupferUm * 1e-6;
        }
    }
    const std::optional<double> l =
        pfad ? ZweigInduktivitaet(Stromzweige(*pfad, spule, aufbau), stopp)
             : InduktivitaetBerechnen(durchlauf.Sammler.Stuecke, stopp);
    // No value means `stopp` asked to stop. The quick values are still returned, marked
    // Abgebrochen.
    if (!l) {
        e.Stand = Induktivitaetsstand::Abgebrochen;
        return e;
    }
    e.Stand = Induktivitaetsstand::Berechnet;
    e.Induktivitaet = *l;
    return e;
}

}  // namespace fw
