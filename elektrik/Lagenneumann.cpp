#include "elektrik/Lagenneumann.h"

#include <algorithm>
#include <cmath>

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

// The Gauss nodes of the part [s0, s1] of a piece: positions and direction times weight.
void knoten(const Leiterstueck& s, double s0, double s1, Knoten (&k)[kOrdnung]) {
    const GaussRegel& g = GaussLegendre(kOrdnung);
    for (int i = 0; i < kOrdnung; ++i) {
        const double t = s0 + 0.5 * (s1 - s0) * (1 + g.Stellen[i]);
        Punkt p;
        Punkt r;
        s.PunktUndRichtung(t, p, r);
        const double w = 0.5 * (s1 - s0) * g.Gewichte[i];
        k[i] = {p.X, p.Y, r.X, r.Y, w};
    }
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

double Lagenneumann::Gegeninduktivitaet(const Leiterstueck& a, const Leiterstueck& b) {
    const Abstandstafel& t = tafel(a, b);
    double summe = 0;
    // Parts as (start, end) on each piece; a stack instead of recursion.
    struct Teilpaar {
        double a0, a1, b0, b1;
        int tiefe;
    };
    std::vector<Teilpaar> stapel{{0, a.Laenge, 0, b.Laenge, 0}};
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
            knoten(a, p.a0, p.a1, ka);
            knoten(b, p.b0, p.b1, kb);
            for (const Knoten& u : ka) {
                for (const Knoten& v : kb) {
                    const double dx = u.x - v.x;
                    const double dy = u.y - v.y;
                    const double richtungen = u.tx * v.tx + u.ty * v.ty;
                    // Along and across the two tracks' mean direction.
                    const double sinn = richtungen < 0 ? -1.0 : 1.0;
                    double mx = u.tx + sinn * v.tx;
                    double my = u.ty + sinn * v.ty;
                    const double betrag = std::sqrt(mx * mx + my * my);
                    mx /= betrag;
                    my /= betrag;
                    const double laengs = dx * mx + dy * my;
                    const double quer = dx * my - dy * mx;
                    summe += richtungen * u.w * v.w /
                             std::sqrt(laengs * laengs + t.Quadrat(quer * quer));
                }
            }
            continue;
        }
        if (la >= lb) {
            const double m = 0.5 * (p.a0 + p.a1);
            stapel.push_back({p.a0, m, p.b0, p.b1, p.tiefe + 1});
            stapel.push_back({m, p.a1, p.b0, p.b1, p.tiefe + 1});
        } else {
            const double m = 0.5 * (p.b0 + p.b1);
            stapel.push_back({p.a0, p.a1, p.b0, m, p.tiefe + 1});
            stapel.push_back({p.a0, p.a1, m, p.b1, p.tiefe + 1});
        }
    }
    return kMu0Durch4Pi * summe;
}

}  // namespace fw
