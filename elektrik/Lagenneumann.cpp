#include "elektrik/Lagenneumann.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "elektrik/Abstandsmittel.h"
#include "elektrik/GaussLegendre.h"
#include "elektrik/Teilinduktivitaet.h"

namespace fw {

namespace {

constexpr int kTafelpunkte = 512;
constexpr int kOrdnung = 5;
constexpr int kTiefe = 40;

struct Knoten {
    double x, y, tx, ty, w;
};

// The Gauss nodes of the parts of one piece. Parts are halves of halves, so on a half circle
// the nodes of every part of one depth lie at the same angles from the part's middle: those
// turns are worked out once per depth, and a part costs the sine and cosine of its middle
// instead of one for every node.
class Teilknoten {
  public:
    explicit Teilknoten(const Leiterstueck& s) : s_(s) {}

    // The nodes of the part [s0, s1] of depth `tiefe` (its length the piece's over 2^tiefe):
    // positions, and direction times weight.
    void Berechnen(double s0, double s1, int tiefe, Knoten (&k)[kOrdnung]) {
        const GaussRegel& g = GaussLegendre(kOrdnung);
        const double halb = 0.5 * (s1 - s0);
        if (s_.Art != Stueckart::Halbkreis) {
            for (int i = 0; i < kOrdnung; ++i) {
                Punkt p;
                Punkt r;
                s_.PunktUndRichtung(s0 + halb * (1 + g.Stellen[i]), p, r);
                k[i] = {p.X, p.Y, r.X, r.Y, halb * g.Gewichte[i]};
            }
            return;
        }
        while (static_cast<int>(drehungen_.size()) <= tiefe) {
            const double teilhalb = 0.5 * s_.Laenge / static_cast<double>(1ull << drehungen_.size());
            std::array<Punkt, kOrdnung> d;
            for (int i = 0; i < kOrdnung; ++i) {
                const double winkel = s_.Drehsinn * teilhalb * g.Stellen[i] / s_.Radius;
                d[i] = {std::cos(winkel), std::sin(winkel)};
            }
            drehungen_.push_back(d);
        }
        const double mitte = s_.Anfangswinkel + s_.Drehsinn * (s0 + halb) / s_.Radius;
        const double c = std::cos(mitte);
        const double n = std::sin(mitte);
        const std::array<Punkt, kOrdnung>& d = drehungen_[tiefe];
        for (int i = 0; i < kOrdnung; ++i) {
            const double ci = c * d[i].X - n * d[i].Y;
            const double ni = n * d[i].X + c * d[i].Y;
            k[i] = {s_.Mitte.X + s_.Radius * ci, s_.Mitte.Y + s_.Radius * ni, -s_.Drehsinn * ni,
                    s_.Drehsinn * ci, halb * g.Gewichte[i]};
        }
    }

  private:
    const Leiterstueck& s_;
    std::vector<std::array<Punkt, kOrdnung>> drehungen_;
};

// A piece's exact geometry and cross-section in the plane, for the look-up of pairs.
std::array<double, 12> lage(const Leiterstueck& s) {
    return {static_cast<double>(s.Art),
            s.Anfang.X,
            s.Anfang.Y,
            s.Ende.X,
            s.Ende.Y,
            s.Mitte.X,
            s.Mitte.Y,
            s.Radius,
            s.Anfangswinkel,
            s.Drehsinn,
            s.Breite,
            s.Dicke};
}

}  // namespace

double Lagenneumann::Abstandstafel::Quadrat(double quer2) const {
    const double quer = std::sqrt(quer2);
    if (quer >= Reichweite) {
        // The far series of the GMD (see Abstandsmittel): ln g = ln r + δ.
        const double r2 = quer2 + Hoehe2;
        const double r4 = r2 * r2;
        const double re2 = (quer2 - Hoehe2) / r4;
        const double re4 = (quer2 * quer2 - 6 * quer2 * Hoehe2 + Hoehe2 * Hoehe2) / (r4 * r4);
        const double delta = -0.5 * (Sx - Sz) * re2 - 0.25 * Qxz * re4;
        return r2 * std::exp(2 * delta);
    }
    const double lage = quer / Schritt;
    const int i = std::min(static_cast<int>(lage), kTafelpunkte - 2);
    const double f = lage - i;
    return GmaQuadrat[i] + f * (GmaQuadrat[i + 1] - GmaQuadrat[i]);
}

const Lagenneumann::Abstandstafel& Lagenneumann::tafel(const Leiterstueck& a,
                                                       const Leiterstueck& b) {
    const double hoehe = std::abs(a.Z - b.Z);
    const auto schluessel = std::make_tuple(hoehe, a.Breite, a.Dicke, b.Breite, b.Dicke);
    auto gefunden = tafeln_.find(schluessel);
    if (gefunden != tafeln_.end()) {
        return gefunden->second;
    }
    Abstandstafel t;
    // GmaRechtecke switches to its series at four times the sizes; the table reaches past it.
    t.Reichweite = 5 * (std::max(a.Breite, b.Breite) + std::max(a.Dicke, b.Dicke));
    t.Schritt = t.Reichweite / (kTafelpunkte - 2);
    t.GmaQuadrat.resize(kTafelpunkte);
    for (int i = 0; i < kTafelpunkte; ++i) {
        const double g = GmaRechtecke(i * t.Schritt, hoehe, a.Breite, a.Dicke, b.Breite, b.Dicke);
        t.GmaQuadrat[i] = g * g;
    }
    t.Hoehe2 = hoehe * hoehe;
    t.Sx = (a.Breite * a.Breite + b.Breite * b.Breite) / 12;
    t.Sz = (a.Dicke * a.Dicke + b.Dicke * b.Dicke) / 12;
    auto vierte = [](double p, double q) {
        return (p * p * p * p + q * q * q * q) / 80 + p * p * q * q / 24;
    };
    t.Qxz = vierte(a.Breite, b.Breite) - 6 * t.Sx * t.Sz + vierte(a.Dicke, b.Dicke);
    return tafeln_.emplace(schluessel, std::move(t)).first->second;
}

std::size_t Lagenneumann::Streuung::operator()(const Paarschluessel& k) const {
    std::uint64_t h = 1469598103934665603ull;
    for (double x : k) {
        h = (h ^ std::bit_cast<std::uint64_t>(x)) * 1099511628211ull;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
}

double Lagenneumann::Gegeninduktivitaet(const Leiterstueck& a, const Leiterstueck& b) {
    // In a fixed order, so that (a, b) and (b, a) meet in one entry and give the same bits.
    const std::array<double, 12> la = lage(a);
    const std::array<double, 12> lb = lage(b);
    const bool getauscht = lb < la;
    Paarschluessel k;
    std::copy(la.begin(), la.end(), k.begin() + (getauscht ? 12 : 0));
    std::copy(lb.begin(), lb.end(), k.begin() + (getauscht ? 0 : 12));
    k[24] = std::abs(a.Z - b.Z);
    const Leiterstueck& erstes = getauscht ? b : a;
    const Leiterstueck& zweites = getauscht ? a : b;
    const auto [eintrag, neu] = bekannt_.try_emplace(k, 0.0);
    if (neu) {
        eintrag->second = integral(erstes, zweites);
    }
    return eintrag->second;
}

double Lagenneumann::integral(const Leiterstueck& a, const Leiterstueck& b) {
    const Abstandstafel& t = tafel(a, b);
    double summe = 0;
    // Parts as (start, end) on each piece; a stack instead of recursion.
    struct Teilpaar {
        double a0, a1, b0, b1;
        int tiefe;
        int tiefeA, tiefeB;
    };
    std::vector<Teilpaar> stapel{{0, a.Laenge, 0, b.Laenge, 0, 0, 0}};
    Teilknoten teileA(a);
    Teilknoten teileB(b);
    Knoten ka[kOrdnung];
    Knoten kb[kOrdnung];
    while (!stapel.empty()) {
        const Teilpaar p = stapel.back();
        stapel.pop_back();
        const double la = p.a1 - p.a0;
        const double lb = p.b1 - p.b0;
        const Punkt ma = a.PunktBei(0.5 * (p.a0 + p.a1));
        const Punkt mb = b.PunktBei(0.5 * (p.b0 + p.b1));
        const double mitten =
            std::sqrt((ma.X - mb.X) * (ma.X - mb.X) + (ma.Y - mb.Y) * (ma.Y - mb.Y) + t.Hoehe2);
        // The parts' points lie within half their length of their middles.
        const double spalt = mitten - 0.5 * (la + lb);
        if (spalt >= 0.6 * std::max(la, lb) || p.tiefe >= kTiefe) {
            teileA.Berechnen(p.a0, p.a1, p.tiefeA, ka);
            teileB.Berechnen(p.b0, p.b1, p.tiefeB, kb);
            for (const Knoten& u : ka) {
                for (const Knoten& v : kb) {
                    const double dx = u.x - v.x;
                    const double dy = u.y - v.y;
                    const double richtungen = u.tx * v.tx + u.ty * v.ty;
                    // Along and across the two tracks' mean direction m = u ± v, |m|² =
                    // 2 + 2·|u·v|: the offset across from the cross product with m, along from
                    // the rest of the distance.
                    const double sinn = richtungen < 0 ? -1.0 : 1.0;
                    const double mx = u.tx + sinn * v.tx;
                    const double my = u.ty + sinn * v.ty;
                    const double kreuz = dx * my - dy * mx;
                    const double quer2 = kreuz * kreuz / (2 + 2 * std::abs(richtungen));
                    const double laengs2 = std::max(dx * dx + dy * dy - quer2, 0.0);
                    summe += richtungen * u.w * v.w / std::sqrt(laengs2 + t.Quadrat(quer2));
                }
            }
            continue;
        }
        if (la >= lb) {
            const double m = 0.5 * (p.a0 + p.a1);
            stapel.push_back({p.a0, m, p.b0, p.b1, p.tiefe + 1, p.tiefeA + 1, p.tiefeB});
            stapel.push_back({m, p.a1, p.b0, p.b1, p.tiefe + 1, p.tiefeA + 1, p.tiefeB});
        } else {
            const double m = 0.5 * (p.b0 + p.b1);
            stapel.push_back({p.a0, p.a1, p.b0, m, p.tiefe + 1, p.tiefeA, p.tiefeB + 1});
            stapel.push_back({p.a0, p.a1, m, p.b1, p.tiefe + 1, p.tiefeA, p.tiefeB + 1});
        }
    }
    return kMu0Durch4Pi * summe;
}

}  // namespace fw
