#include "elektrik/Lagenneumann.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "elektrik/Abstandsmittel.h"
#include "elektrik/GaussLegendre.h"
#include "elektrik/Paarschluessel.h"
#include "elektrik/Teilinduktivitaet.h"

namespace fw {

namespace {

constexpr int kTafelpunkte = 512;
constexpr int kTiefe = 40;

// A part's Gauss rule of n points holds to ~1e-6 (that of five points at 0.6 lengths end to end)
// for every point of the other part outside Bernstein's ellipse about it (semi-axes 2.2 and 1.96
// half-lengths for five points), and so outside the circle of a_n half-lengths:
// ρ_n^(−2n) = ρ₅^(−10), a_n = (ρ_n + 1/ρ_n)/2. Farther parts take fewer points.
constexpr int kOrdnung = 5;
constexpr int kKleinsteOrdnung = 3;
constexpr std::array<double, 3> kReichweite{5.43, 3.05, 2.2};  // a_3, a_4, a_5
static_assert(std::tuple_size_v<decltype(Lagenneumann::Drehstufe::Knoten)> ==
              kOrdnung - kKleinsteOrdnung + 1);

struct Knoten {
    double x, y, tx, ty, w;
};

// A part [s0, s1] of a piece, `tiefe` halvings deep; on a half circle (c, n) is the cosine and
// sine of the angle of its middle.
struct Teil {
    double s0, s1;
    int tiefe;
    double c, n;
};

// The parts of one piece and their Gauss nodes. Parts are halves of halves, so on a half circle
// every part of one depth has its nodes, and its halves their middles, at the same turns from
// its middle: those turns are worked out once per depth (into `stufen`, kept by the caller), and
// parts follow by rotation, without a sine or cosine of their own.
class Teilknoten {
  public:
    using Stufe = Lagenneumann::Drehstufe;

    Teilknoten(const Leiterstueck& s, std::vector<Stufe>& stufen)
        : s_(s),
          stufen_(stufen),
          bogen_(s.Art == Stueckart::Halbkreis),
          g_{&GaussLegendre(3), &GaussLegendre(4), &GaussLegendre(5)} {}

    Teil Ganz() const {
        if (!bogen_) {
            return {0, s_.Laenge, 0, 0, 0};
        }
        const double mitte = s_.Anfangswinkel + s_.Drehsinn * 0.5 * s_.Laenge / s_.Radius;
        return {0, s_.Laenge, 0, std::cos(mitte), std::sin(mitte)};
    }

    Punkt Mitte(const Teil& t) const {
        return bogen_ ? Punkt{s_.Mitte.X + s_.Radius * t.c, s_.Mitte.Y + s_.Radius * t.n}
                      : s_.PunktBei(0.5 * (t.s0 + t.s1));
    }

    // The direction of the current at a part's middle.
    Punkt Richtung(const Teil& t) const {
        return bogen_ ? Punkt{-s_.Drehsinn * t.n, s_.Drehsinn * t.c} : s_.RichtungBei(0);
    }

    // Whether the part turns by more than an eighth of a circle: along it the direction varies
    // too much for fewer than five points, however far the other part.
    bool Gebogen(const Teil& t) const {
        return bogen_ && t.s1 - t.s0 > 0.25 * std::numbers::pi * s_.Radius;
    }

    // How far the part strays from the tangent at its middle: at most (l/2)²/(2r).
    double Abweichung(const Teil& t) const {
        if (!bogen_) {
            return 0;
        }
        const double halb = 0.5 * (t.s1 - t.s0);
        return halb * halb / (2 * s_.Radius);
    }

    void Teilen(const Teil& t, Teil& vorn, Teil& hinten) {
        const double m = 0.5 * (t.s0 + t.s1);
        vorn = {t.s0, m, t.tiefe + 1, 0, 0};
        hinten = {m, t.s1, t.tiefe + 1, 0, 0};
        if (bogen_) {
            const Punkt d = stufe(t.tiefe).Halbenmitte;
            vorn.c = t.c * d.X + t.n * d.Y;
            vorn.n = t.n * d.X - t.c * d.Y;
            hinten.c = t.c * d.X - t.n * d.Y;
            hinten.n = t.n * d.X + t.c * d.Y;
        }
    }

    // Positions, directions and weights of the part's `ordnung` Gauss nodes.
    void Berechnen(const Teil& t, int ordnung, Knoten (&k)[kOrdnung]) {
        const GaussRegel& g = *g_[ordnung - kKleinsteOrdnung];
        const double halb = 0.5 * (t.s1 - t.s0);
        if (!bogen_) {
            for (int i = 0; i < ordnung; ++i) {
                Punkt p;
                Punkt r;
                s_.PunktUndRichtung(t.s0 + halb * (1 + g.Stellen[i]), p, r);
                k[i] = {p.X, p.Y, r.X, r.Y, halb * g.Gewichte[i]};
            }
            return;
        }
        const std::array<Punkt, kOrdnung>& d = stufe(t.tiefe).Knoten[ordnung - kKleinsteOrdnung];
        for (int i = 0; i < ordnung; ++i) {
            const double ci = t.c * d[i].X - t.n * d[i].Y;
            const double ni = t.n * d[i].X + t.c * d[i].Y;
            k[i] = {s_.Mitte.X + s_.Radius * ci, s_.Mitte.Y + s_.Radius * ni, -s_.Drehsinn * ni,
                    s_.Drehsinn * ci, halb * g.Gewichte[i]};
        }
    }

  private:
    const Stufe& stufe(int tiefe) {
        while (static_cast<int>(stufen_.size()) <= tiefe) {
            const double halb = 0.5 * s_.Laenge / static_cast<double>(1ull << stufen_.size());
            auto drehung = [&](double laenge) {
                const double winkel = s_.Drehsinn * laenge / s_.Radius;
                return Punkt{std::cos(winkel), std::sin(winkel)};
            };
            Stufe st;
            for (int n = kKleinsteOrdnung; n <= kOrdnung; ++n) {
                const GaussRegel& g = *g_[n - kKleinsteOrdnung];
                for (int i = 0; i < n; ++i) {
                    st.Knoten[n - kKleinsteOrdnung][i] = drehung(halb * g.Stellen[i]);
                }
            }
            st.Halbenmitte = drehung(0.5 * halb);
            stufen_.push_back(st);
        }
        return stufen_[tiefe];
    }

    const Leiterstueck& s_;
    std::vector<Stufe>& stufen_;
    bool bogen_;
    std::array<const GaussRegel*, kOrdnung - kKleinsteOrdnung + 1> g_;
};

// The fewest Gauss points a part needs with the other part `abstand` half-lengths away (five on
// a part that turns far), or 0 when that is too close for five.
int ordnungBei(double abstand, bool gebogen) {
    for (int n = gebogen ? kOrdnung : kKleinsteOrdnung; n <= kOrdnung; ++n) {
        if (abstand >= kReichweite[n - kKleinsteOrdnung]) {
            return n;
        }
    }
    return 0;
}

// The distance from the point p to the segment m ± halb·r (r a unit vector), `hoehe2` below.
double abstand(Punkt p, Punkt m, Punkt r, double halb, double hoehe2) {
    const double dx = p.X - m.X;
    const double dy = p.Y - m.Y;
    const double laengs = std::clamp(dx * r.X + dy * r.Y, -halb, halb);
    const double ex = dx - laengs * r.X;
    const double ey = dy - laengs * r.Y;
    return std::sqrt(ex * ex + ey * ey + hoehe2);
}

// A stack of a few layers of some hundred turns meets fewer distinct pairs than this; far larger
// conductors are integrated pair by pair beyond it rather than held (some 200 bytes a pair).
constexpr std::size_t kBekanntHoechstens = std::size_t{1} << 17;

}  // namespace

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
        // + 0.0 makes −0 and +0, which compare equal, hash alike.
        h = (h ^ std::bit_cast<std::uint64_t>(x + 0.0)) * 1099511628211ull;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
}

double Lagenneumann::Gegeninduktivitaet(const Leiterstueck& a, const Leiterstueck& b) {
    // The first pair of a shape is integrated as it comes; every copy met later takes its value.
    const Paarschluessel k = PaarschluesselVon(a, b);
    if (bekannt_.size() >= kBekanntHoechstens) {
        const auto gefunden = bekannt_.find(k);
        return gefunden != bekannt_.end() ? gefunden->second : integral(a, b);
    }
    const auto [eintrag, neu] = bekannt_.try_emplace(k, 0.0);
    if (neu) {
        eintrag->second = integral(a, b);
    }
    return eintrag->second;
}

// Inlined into the integral's innermost loop.
inline double Lagenneumann::Abstandstafel::Quadrat(double quer2) const {
    if (quer2 >= Reichweite * Reichweite) {
        // The far series of the GMD (see Abstandsmittel): ln g = ln r + δ.
        const double r2 = quer2 + Hoehe2;
        const double r4 = r2 * r2;
        const double re2 = (quer2 - Hoehe2) / r4;
        const double re4 = (quer2 * quer2 - 6 * quer2 * Hoehe2 + Hoehe2 * Hoehe2) / (r4 * r4);
        const double delta = -0.5 * (Sx - Sz) * re2 - 0.25 * Qxz * re4;
        // |2δ| stays below 1e-2 beyond the table's reach: four terms of exp leave 1e-10.
        const double x = 2 * delta;
        return r2 * (1 + x * (1 + x * (0.5 + x * (1.0 / 6))));
    }
    const double lage = std::sqrt(quer2) / Schritt;
    const int i = std::min(static_cast<int>(lage), kTafelpunkte - 2);
    const double f = lage - i;
    return GmaQuadrat[i] + f * (GmaQuadrat[i + 1] - GmaQuadrat[i]);
}

double Lagenneumann::integral(const Leiterstueck& a, const Leiterstueck& b) {
    const Abstandstafel& t = tafel(a, b);
    return integral<1>(a, b, {&t}, t.Hoehe2)[0];
}

std::array<double, 5> Lagenneumann::MitHaelften(const Leiterstueck& a, const Leiterstueck& b) {
    if (std::pair(b.Breite, b.Dicke) < std::pair(a.Breite, a.Dicke)) {
        const std::array<double, 5> v = MitHaelften(b, a);
        return {v[0], v[3], v[4], v[1], v[2]};
    }
    const Paarschluessel k = PaarschluesselVon(a, b);
    const auto gefunden = haelften_.find(k);
    if (gefunden != haelften_.end()) {
        return gefunden->second;
    }
    // The half of `s` nearer to (seite +1) or farther from (−1) `gegen`.
    auto haelfte = [](Leiterstueck s, const Leiterstueck& gegen, int seite) {
        const double richtung = gegen.Z > s.Z ? 1.0 : -1.0;
        s.Z += 0.25 * seite * richtung * s.Dicke;
        s.Dicke *= 0.5;
        return s;
    };
    const Leiterstueck aNah = haelfte(a, b, 1);
    const Leiterstueck aFern = haelfte(a, b, -1);
    const Leiterstueck bNah = haelfte(b, a, 1);
    const Leiterstueck bFern = haelfte(b, a, -1);
    const std::array<const Abstandstafel*, 5> tafeln{&tafel(a, b), &tafel(aNah, b),
                                                     &tafel(aFern, b), &tafel(a, bNah),
                                                     &tafel(a, bFern)};
    double hoehe2 = tafeln[0]->Hoehe2;
    for (const Abstandstafel* t : tafeln) {
        hoehe2 = std::min(hoehe2, t->Hoehe2);
    }
    const std::array<double, 5> v = integral<5>(a, b, tafeln, hoehe2);
    if (haelften_.size() < kBekanntHoechstens) {
        haelften_.emplace(k, v);
    }
    return v;
}

template <std::size_t N>
std::array<double, N> Lagenneumann::integral(const Leiterstueck& a, const Leiterstueck& b,
                                             const std::array<const Abstandstafel*, N>& tafeln,
                                             double hoehe2) {
    std::array<double, N> summe{};
    // The halves' tables reach as far as the whole pieces' and step alike (the larger width
    // and thickness set them).
    const double schritt = tafeln[0]->Schritt;
    const double reichweite2 = tafeln[0]->Reichweite * tafeln[0]->Reichweite;
    bool gleicheStellen = true;
    for (const Abstandstafel* t : tafeln) {
        gleicheStellen = gleicheStellen && t->Schritt == schritt &&
                         t->Reichweite * t->Reichweite == reichweite2;
    }
    // Pairs of parts; a stack instead of recursion.
    // Straight pieces turn nowhere and share one empty list.
    auto stufen = [&](const Leiterstueck& s) -> std::vector<Lagenneumann::Drehstufe>& {
        return drehstufen_[s.Art == Stueckart::Halbkreis
                               ? std::array<double, 3>{s.Laenge, s.Radius, s.Drehsinn}
                               : std::array<double, 3>{}];
    };
    Teilknoten teileA(a, stufen(a));
    Teilknoten teileB(b, stufen(b));
    struct Teilpaar {
        Teil a, b;
        int tiefe;
    };
    // Depth first, each split pushing two for the one taken: never more than one pair a depth
    // waits besides the one being split.
    std::array<Teilpaar, kTiefe + 2> stapel;
    std::size_t hoehe = 0;
    stapel[hoehe++] = {teileA.Ganz(), teileB.Ganz(), 0};
    Knoten ka[kOrdnung];
    Knoten kb[kOrdnung];
    while (hoehe > 0) {
        const Teilpaar p = stapel[--hoehe];
        const double la = p.a.s1 - p.a.s0;
        const double lb = p.b.s1 - p.b.s0;
        const Punkt ma = teileA.Mitte(p.a);
        const Punkt mb = teileB.Mitte(p.b);
        // The other part lies within its tangent at the middle, give or take its bend: measured
        // so, parts lying side by side along each other may be half again as long as with the
        // distance of their middles less both half-lengths.
        const double abstandA =
            abstand(ma, mb, teileB.Richtung(p.b), 0.5 * lb, hoehe2) - teileB.Abweichung(p.b);
        const double abstandB =
            abstand(mb, ma, teileA.Richtung(p.a), 0.5 * la, hoehe2) - teileA.Abweichung(p.a);
        int na = ordnungBei(abstandA / (0.5 * la), teileA.Gebogen(p.a));
        int nb = ordnungBei(abstandB / (0.5 * lb), teileB.Gebogen(p.b));
        if (p.tiefe >= kTiefe) {
            na = na > 0 ? na : kOrdnung;
            nb = nb > 0 ? nb : kOrdnung;
        }
        if (na > 0 && nb > 0) {
            teileA.Berechnen(p.a, na, ka);
            teileB.Berechnen(p.b, nb, kb);
            for (int i = 0; i < na; ++i) {
                const Knoten& u = ka[i];
                for (int j = 0; j < nb; ++j) {
                    const Knoten& v = kb[j];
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
                    const double gewicht = richtungen * u.w * v.w;
                    if (N > 1 && gleicheStellen && quer2 < reichweite2) {
                        // One place in the tables for all of them.
                        const double lage = std::sqrt(quer2) / schritt;
                        const int j = std::min(static_cast<int>(lage), kTafelpunkte - 2);
                        const double f = lage - j;
                        for (std::size_t i = 0; i < N; ++i) {
                            const double* g = tafeln[i]->GmaQuadrat.data() + j;
                            summe[i] += gewicht / std::sqrt(laengs2 + g[0] + f * (g[1] - g[0]));
                        }
                        continue;
                    }
                    for (std::size_t i = 0; i < N; ++i) {
                        summe[i] += gewicht / std::sqrt(laengs2 + tafeln[i]->Quadrat(quer2));
                    }
                }
            }
            continue;
        }
        Teil vorn;
        Teil hinten;
        if (la >= lb) {
            teileA.Teilen(p.a, vorn, hinten);
            stapel[hoehe++] = {vorn, p.b, p.tiefe + 1};
            stapel[hoehe++] = {hinten, p.b, p.tiefe + 1};
        } else {
            teileB.Teilen(p.b, vorn, hinten);
            stapel[hoehe++] = {p.a, vorn, p.tiefe + 1};
            stapel[hoehe++] = {p.a, hinten, p.tiefe + 1};
        }
    }
    for (double& x : summe) {
        x *= kMu0Durch4Pi;
    }
    return summe;
}

}  // namespace fw
