/*
 * Works out, once per coil or coil pair, the in-plane factor F(k) from the formula above, and then
 * ΔM for any sheets and frequency at the cost of one sum over k. The constructors keep only the
 * horizontal pieces with their branch shares, and the span of their bounding box. aufbauen sorts
 * every pair of pieces into a class per pair of layer heights. It sends each pair through
 * parallel, konzentrisch or the splitting paar; all three feed eintragen, which fills that class's
 * ρ table. Each table then becomes F at the k nodes through J0. The tables are mutable state,
 * remade whenever a call brings the sheets nearer than the H they were made for.
 */
#include "umgebung/Spiegelkopplung.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "elektrik/GaussLegendre.h"
#include "model/Einheiten.h"
#include "umgebung/Bessel.h"
#include "umgebung/Reflexion.h"

namespace fw {

namespace {

// Grid step in asinh(ρ/H). Halving it, the splitting measure and the k panels together moves
// ΔM of a 20-turn coil 0.1 mm over ferrite and a ground plane by 3e-6 of itself (square) and
// 3.5e-4 (round).
constexpr double kRasterschritt = 0.08;
// A pair of parts is integrated by Gauss once both are no longer than this times their distance
// scale √(gap² + H²).
constexpr double kTeilungsmass = 1.5;
// The leaves' Gauss order by how short the parts are against their scale: far pairs need few.
constexpr int kGaussPunkte = 4;
// At a leaf the ratio is at most 1, because paar and the arc and segment splitters stop at
// kTeilungsmass times the scale. Example: a ratio of 0.3 gets 3 points. The result never exceeds
// kGaussPunkte, which the node arrays in paar rely on.
int gaussordnung(double verhaeltnis) {
    return verhaeltnis <= 0.2 ? 2 : verhaeltnis <= 0.45 ? 3 : kGaussPunkte;
}
// Across a track: two points once it is wider than this times the distance scale (always for
// parallel straight pieces, whose single integral makes them cheap).
constexpr int kQuerPunkte = 2;
// Example: with a scale of 1 mm, a track wider than 0.3 mm gets two points across.
constexpr double kQuerMass = 0.3;
// The integral over k stops where e^{−kH} has fallen below e^{−30}.
constexpr double kSpektralende = 30;
// Gauss points per panel of k, and the panel's width times the largest ρ: J0(kρ) turns by 2 rad
// at most across a panel.
constexpr int kPanelPunkte = 6;
constexpr double kPanelbreite = 2;
// Below a few µm the tables would grow without bound; no sheet lies closer than the copper's half
// thickness anyway.
constexpr double kKleinsteHoehe = 5e-6;

// The mean of e^{±kz} over a copper thickness t, for x = kt: sinh(x/2)/(x/2).
double dickenmittel(double x) {
    // Near x = 0, sinh(h)/h is 0/0, so the series 1 + h²/6 takes over. Its next term, h⁴/120, is
    // far below double precision there.
    const double h = 0.5 * x;
    return h < 1e-4 ? 1 + h * h / 6 : std::sinh(h) / h;
}

// Vias are dropped, as the header says. Zero-length pieces are dropped too, so parallel can divide
// by Laenge.
bool waagrecht(const Leiterstueck& s) {
    return s.Art != Stueckart::Senkrecht && s.Laenge > 0;
}

// Appends every horizontal piece together with its branch's share. The two vectors stay
// index-aligned for aufbauen.
void sammeln(const std::vector<Stromzweig>& zweige, std::vector<Leiterstueck>& stuecke,
             std::vector<double>& anteile) {
    for (const Stromzweig& z : zweige) {
        for (const Leiterstueck& s : z.Stuecke) {
            if (waagrecht(s)) {
                stuecke.push_back(s);
                anteile.push_back(z.Anteil);
            }
        }
    }
}

}  // namespace

// z grows downwards, so the top face is the least Z − t/2 and the bottom face the greatest Z +
// t/2. Example: layers at Z = 0 and 1.6 mm, each 35 µm thick, give Oben = −17.5 µm and Unten =
// 1.6175 mm. With no horizontal piece the result stays at +∞ and −∞.
Kupferflaechen KupferflaechenVon(const std::vector<Stromzweig>& zweige) {
    Kupferflaechen f{std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()};
    for (const Stromzweig& z : zweige) {
        for (const Leiterstueck& s : z.Stuecke) {
            if (waagrecht(s)) {
                f.Oben = std::min(f.Oben, s.Z - 0.5 * s.Dicke);
                f.Unten = std::max(f.Unten, s.Z + 0.5 * s.Dicke);
            }
        }
    }
    return f;
}

Spiegelkopplung::Spiegelkopplung(const std::vector<Stromzweig>& zweige)
    : Spiegelkopplung(zweige, KupferflaechenVon(zweige)) {}

Spiegelkopplung::Spiegelkopplung(const std::vector<Stromzweig>& zweige, Kupferflaechen flaechen)
    : Spiegelkopplung(zweige, {}, flaechen) {
    // Set after the delegation, which leaves b_ empty. From here on, aufbauen pairs a_ with
    // itself.
    selbst_ = true;
}

Spiegelkopplung::Spiegelkopplung(const std::vector<Stromzweig>& a, const std::vector<Stromzweig>& b,
                                 Kupferflaechen flaechen)
    : zOben_(flaechen.Oben), zUnten_(flaechen.Unten) {
    sammeln(a, a_, anteilA_);
    sammeln(b, b_, anteilB_);
    // Bounding box of both sets. A half circle adds its whole circle (centre ± radius), so the box
    // never misses the arc's bulge.
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const auto* liste : {&a_, &b_}) {
        for (const Leiterstueck& s : *liste) {
            const double r = s.Art == Stueckart::Halbkreis ? s.Radius : 0;
            const Punkt mitte = s.Art == Stueckart::Halbkreis ? s.Mitte : s.Anfang;
            for (const Punkt& p : {s.Anfang, s.Ende}) {
                minX = std::min({minX, p.X, mitte.X - r});
                maxX = std::max({maxX, p.X, mitte.X + r});
                minY = std::min({minY, p.Y, mitte.Y - r});
                maxY = std::max({maxY, p.Y, mitte.Y + r});
            }
        }
    }
    // The box diagonal bounds every ρ between two points. The ρ grid and the k panel width are
    // sized from it.
    reichweite_ = a_.empty() ? 0 : std::hypot(maxX - minX, maxY - minY);
}

// Splits the longer of the two parts at its parameter midpoint until both are short against their
// distance scale. It then sums Gauss node pairs into the class table through eintragen. faktor
// carries the factor 2 for mirrored pairs.
void Spiegelkopplung::paar(const Teil& a, const Teil& b, double faktor) const {
    const double la = a.Ende - a.Anfang;
    const double lb = b.Ende - b.Anfang;
    const Punkt ma = a.Stueck->PunktBei(0.5 * (a.Anfang + a.Ende));
    const Punkt mb = b.Stueck->PunktBei(0.5 * (b.Anfang + b.Ende));
    // Centre distance less both half lengths, floored at 0. It is a lower bound on how close the
    // two parts come.
    const double abstand = std::max(0.0, std::hypot(ma.X - mb.X, ma.Y - mb.Y) - 0.5 * (la + lb));
    const double massstab = kTeilungsmass * std::sqrt(abstand * abstand + hoehe_ * hoehe_);
    if (la > massstab || lb > massstab) {
        if (la >= lb) {
            const double mitte = 0.5 * (a.Anfang + a.Ende);
            paar({a.Stueck, a.Anfang, mitte, a.Anteil, a.Klasse}, b, faktor);
            paar({a.Stueck, mitte, a.Ende, a.Anteil, a.Klasse}, b, faktor);
        } else {
            const double mitte = 0.5 * (b.Anfang + b.Ende);
            paar(a, {b.Stueck, b.Anfang, mitte, b.Anteil, b.Klasse}, faktor);
            paar(a, {b.Stueck, mitte, b.Ende, b.Anteil, b.Klasse}, faktor);
        }
        return;
    }
    // Example: parts of 0.5 mm at a scale of 1.5 mm give a ratio of 0.33, so 3 points each.
    const int ordnung = gaussordnung(std::max(la, lb) / massstab);
    const GaussRegel& regel = GaussLegendre(ordnung);
    // Across the tracks where their width is not small against the distance scale.
    const GaussRegel& quer = GaussLegendre(kQuerPunkte);
    const auto querpunkte = [&](const Teil& t) {
        return t.Stueck->Breite > kQuerMass * massstab ? kQuerPunkte : 1;
    };
    const int qa = querpunkte(a);
    const int qb = querpunkte(b);
    struct Knoten {
        Punkt P;
        Punkt T;
        double W;
    };
    // 4 points along × 2 across = 8 nodes at most per part.
    Knoten ka[kGaussPunkte * kQuerPunkte], kb[kGaussPunkte * kQuerPunkte];
    const auto knoten = [&](const Teil& t, int q, Knoten* ziel) {
        const double l = t.Ende - t.Anfang;
        int n = 0;
        for (int i = 0; i < ordnung; ++i) {
            Punkt p, r;
            t.Stueck->PunktUndRichtung(t.Anfang + 0.5 * l * (1 + regel.Stellen[i]), p, r);
            for (int j = 0; j < q; ++j) {
                // Offsets go along the normal (−r.Y, r.X), to ±half the width at the Gauss nodes.
                // Across weights are halved, so together they sum to 1 and average over the width.
                const double v = q == 1 ? 0 : 0.5 * t.Stueck->Breite * quer.Stellen[j];
                const double g = q == 1 ? 1 : 0.5 * quer.Gewichte[j];
                ziel[n++] = {{p.X - v * r.Y, p.Y + v * r.X}, r, 0.5 * l * regel.Gewichte[i] * g};
            }
        }
        return n;
    };
    const int na = knoten(a, qa, ka);
    const int nb = knoten(b, qb, kb);
    // The table of the class given by a; b was built with the same class in aufbauen.
    std::vector<double>& w = klassen_[static_cast<std::size_t>(a.Klasse)].Gewichte;
    const double skala = faktor * a.Anteil * b.Anteil;
    for (int i = 0; i < na; ++i) {
        for (int j = 0; j < nb; ++j) {
            const double dx = ka[i].P.X - kb[j].P.X;
            const double dy = ka[i].P.Y - kb[j].P.Y;
            // The tangents' dot product gives dl·dl′. The weight holds both parts' Gauss weights
            // and both branch shares.
            eintragen(w, dx * dx + dy * dy,
                      skala * ka[i].W * kb[j].W * (ka[i].T.X * kb[j].T.X + ka[i].T.Y * kb[j].T.Y));
        }
    }
}

// Spreads one pair's weight over the four grid points around ρ, so that Σ wⱼ·f(ρⱼ) equals the
// cubic interpolant of f at ρ.
void Spiegelkopplung::eintragen(std::vector<double>& w, double rho2, double gewicht) const {
    const double x2 = rho2 / (hoehe_ * hoehe_);
    // log(x + √(x² + 1)) is asinh(ρ/H), so u is ρ's position on the grid. Example: ρ = H·sinh(0.2)
    // with step 0.08 gives u = 2.5.
    const double u = std::log(std::sqrt(x2) + std::sqrt(x2 + 1)) / schritt_;
    // Capped so that n + 2 is still inside the table. For u = 2.5: n = 2, t = 0.5, weights −1/16,
    // 9/16, 9/16, −1/16 at indices 1 to 4.
    const int n = std::min(static_cast<int>(u), static_cast<int>(w.size()) - 3);
    const double t = u - n;
    // Cubic Lagrange weights at n − 1 … n + 2; the grid is even about ρ = 0.
    const double l[4] = {-t * (t - 1) * (t - 2) / 6, (t + 1) * (t - 1) * (t - 2) / 2,
                         -(t + 1) * t * (t - 2) / 2, (t + 1) * t * (t - 1) / 6};
    for (int m = 0; m < 4; ++m) {
        // When n = 0, point −1 folds onto index 1. ρ₋₁ = −ρ₁, and J0 is even.
        w[static_cast<std::size_t>(std::abs(n - 1 + m))] += gewicht * l[m];
    }
}

// With ρ² = x² + e² (x along, e across), the double integral becomes a single one over x, weighted
// by how many pairs share x.
bool Spiegelkopplung::parallel(const Leiterstueck& a, const Leiterstueck& b, double faktor,
                               int klasse) const {
    if (a.Art != Stueckart::Gerade || b.Art != Stueckart::Gerade) {
        return false;
    }
    const Punkt ta{(a.Ende.X - a.Anfang.X) / a.Laenge, (a.Ende.Y - a.Anfang.Y) / a.Laenge};
    const Punkt tb{(b.Ende.X - b.Anfang.X) / b.Laenge, (b.Ende.Y - b.Anfang.Y) / b.Laenge};
    // Unit tangents; a cross product above 1e-12 means not parallel, and the general path takes
    // over.
    if (std::abs(ta.X * tb.Y - ta.Y * tb.X) > 1e-12) {
        return false;
    }
    // b run the way a runs; its current's sign in the dot product.
    const double richtung = ta.X * tb.X + ta.Y * tb.Y > 0 ? 1 : -1;
    // b0 is the end from which b runs along ta. So a point at s on a and one at s′ on b differ by
    // c + s − s′ along and by e across.
    const Punkt b0 = richtung > 0 ? b.Anfang : b.Ende;
    const double dx = a.Anfang.X - b0.X;
    const double dy = a.Anfang.Y - b0.Y;
    const double c = dx * ta.X + dy * ta.Y;
    const double e = dx * ta.Y - dy * ta.X;
    // Pairs (s, s′) with s − s′ + c = x: the overlap rises, stays and falls linearly.
    const double m = std::min(a.Laenge, b.Laenge);
    const double x0 = c - b.Laenge;
    const double x1 = c + a.Laenge;
    std::vector<double>& w = klassen_[static_cast<std::size_t>(klasse)].Gewichte;
    const GaussRegel& quer = GaussLegendre(kQuerPunkte);
    // Across both widths where they count: offsets in e, symmetric rules.
    for (int i = 0; i < kQuerPunkte; ++i) {
        for (int j = 0; j < kQuerPunkte; ++j) {
            const double qe =
                e + 0.5 * a.Breite * quer.Stellen[i] + 0.5 * b.Breite * quer.Stellen[j];
            // richtung is the tangents' dot product. 0.25·wᵢ·wⱼ averages over both widths.
            const double g = faktor * richtung * 0.25 * quer.Gewichte[i] * quer.Gewichte[j];
            // Rise, plateau and fall, in that order. The plateau is empty when the lengths are
            // equal.
            segment(w, x0, x0 + m, 0, m, qe * qe, g);
            segment(w, x0 + m, x1 - m, m, m, qe * qe, g);
            segment(w, x1 - m, x1, m, 0, qe * qe, g);
        }
    }
    return true;
}

bool Spiegelkopplung::konzentrisch(const Leiterstueck& a, const Leiterstueck& b, double faktor,
                                   int klasse) const {
    // Only exact half circles about one centre qualify, length π·r to 1e-9 of itself. The triangle
    // of pairs below assumes θ spans [0, π] on each.
    if (a.Art != Stueckart::Halbkreis || b.Art != Stueckart::Halbkreis ||
        std::abs(a.Mitte.X - b.Mitte.X) > 1e-12 || std::abs(a.Mitte.Y - b.Mitte.Y) > 1e-12 ||
        std::abs(a.Laenge - std::numbers::pi * a.Radius) > 1e-9 * a.Laenge ||
        std::abs(b.Laenge - std::numbers::pi * b.Radius) > 1e-9 * b.Laenge) {
        return false;
    }
    // With θ the angle run along each, the angle between the two points is Δα + σa·θa − σb·θb:
    // in the same sense a function of θa − θb ∈ [−π, π], in opposite senses of θa + θb ∈ [0, 2π],
    // each value taken by a triangle's worth of pairs.
    constexpr double pi = std::numbers::pi;
    const double winkel = a.Anfangswinkel - b.Anfangswinkel;
    // Drehsinn gives each arc's running sense; the product's sign says whether the two agree.
    const bool gleich = a.Drehsinn * b.Drehsinn > 0;
    std::vector<double>& w = klassen_[static_cast<std::size_t>(klasse)].Gewichte;
    const GaussRegel& quer = GaussLegendre(kQuerPunkte);
    for (int i = 0; i < kQuerPunkte; ++i) {
        for (int j = 0; j < kQuerPunkte; ++j) {
            const double ra = a.Radius + 0.5 * a.Breite * quer.Stellen[i];
            const double rb = b.Radius + 0.5 * b.Breite * quer.Stellen[j];
            // dl = r·dθ on each arc brings in ra·rb. The product of the senses gives the tangents'
            // sign, and the cosine follows per node in bogenstueck.
            const double g = faktor * a.Drehsinn * b.Drehsinn * 0.25 * quer.Gewichte[i] *
                             quer.Gewichte[j] * ra * rb;
            if (gleich) {
                // Same sense: pair count π − |x| over x ∈ [−π, π], rising then falling.
                bogenstueck(w, -pi, 0, 0, pi, winkel, a.Drehsinn, ra, rb, g);
                bogenstueck(w, 0, pi, pi, 0, winkel, a.Drehsinn, ra, rb, g);
            } else {
                // Opposite senses: x ∈ [0, 2π], peaking at x = π.
                bogenstueck(w, 0, pi, 0, pi, winkel, a.Drehsinn, ra, rb, g);
                bogenstueck(w, pi, 2 * pi, pi, 0, winkel, a.Drehsinn, ra, rb, g);
            }
        }
    }
    return true;
}

// Integrates over the angle variable from x0 to x1. The pair count runs linearly from w0 to w1,
// and the arc is split like paar splits its parts.
void Spiegelkopplung::bogenstueck(std::vector<double>& w, double x0, double x1, double w0,
                                  double w1, double winkel, double vorzeichen, double ra, double rb,
                                  double faktor) const {
    const double l = x1 - x0;
    const double mitte = winkel + vorzeichen * 0.5 * (x0 + x1);
    // Law of cosines; the max keeps roundoff from a negative square for equal radii at ψ = 0.
    const double rho = std::sqrt(std::max(0.0, ra * ra + rb * rb - 2 * ra * rb * std::cos(mitte)));
    // Arc length on the larger radius bounds how far either point moves.
    const double bogen = std::max(ra, rb) * l;
    const double naechstes = std::max(0.0, rho - 0.5 * bogen);
    const double massstab = std::sqrt(naechstes * naechstes + hoehe_ * hoehe_);
    if (bogen > kTeilungsmass * massstab) {
        const double xm = 0.5 * (x0 + x1);
        const double wm = 0.5 * (w0 + w1);
        bogenstueck(w, x0, xm, w0, wm, winkel, vorzeichen, ra, rb, faktor);
        bogenstueck(w, xm, x1, wm, w1, winkel, vorzeichen, ra, rb, faktor);
        return;
    }
    const GaussRegel& regel = GaussLegendre(gaussordnung(bogen / massstab));
    for (std::size_t i = 0; i < regel.Stellen.size(); ++i) {
        const double t = 0.5 * (1 + regel.Stellen[i]);
        const double psi = winkel + vorzeichen * (x0 + l * t);
        const double c = std::cos(psi);
        // cos ψ is the dot product of the two tangents once the senses are taken out.
        eintragen(w, std::max(0.0, ra * ra + rb * rb - 2 * ra * rb * c),
                  faktor * c * 0.5 * l * regel.Gewichte[i] * (w0 + (w1 - w0) * t));
    }
}

// One piece of the trapezoid over x, with the pair count linear from w0 to w1. quer2 is the fixed
// squared offset across.
void Spiegelkopplung::segment(std::vector<double>& w, double x0, double x1, double w0, double w1,
                              double quer2, double faktor) const {
    const double l = x1 - x0;
    // The plateau of two equal lengths ends up here with x0 = x1.
    if (l <= 0) {
        return;
    }
    // Distance of [x0, x1] from x = 0; 0 when the interval contains it.
    const double naechstes = x0 > 0 ? x0 : x1 < 0 ? -x1 : 0;
    const double massstab = std::sqrt(naechstes * naechstes + quer2 + hoehe_ * hoehe_);
    if (l > kTeilungsmass * massstab) {
        const double xm = 0.5 * (x0 + x1);
        const double wm = 0.5 * (w0 + w1);
        segment(w, x0, xm, w0, wm, quer2, faktor);
        segment(w, xm, x1, wm, w1, quer2, faktor);
        return;
    }
    const GaussRegel& regel = GaussLegendre(gaussordnung(l / massstab));
    for (std::size_t i = 0; i < regel.Stellen.size(); ++i) {
        const double t = 0.5 * (1 + regel.Stellen[i]);
        const double x = x0 + l * t;
        eintragen(w, x * x + quer2, faktor * 0.5 * l * regel.Gewichte[i] * (w0 + (w1 - w0) * t));
    }
}

// hoehe_ and schritt_ must be set first: paar, segment, bogenstueck and eintragen all read them
// while filling the tables.
void Spiegelkopplung::aufbauen(double kleinsteHoehe) const {
    // Example: a least h + h′ of 2 µm still builds for 5 µm.
    hoehe_ = std::max(kleinsteHoehe, kKleinsteHoehe);
    schritt_ = kRasterschritt;
    const double reichweite = std::max(reichweite_, hoehe_);
    // The + 4 leaves room for the stencil's n + 2 at the largest ρ. Example: a span of 20 mm and H
    // = 0.2 mm give asinh(100)/0.08 ≈ 66.2, so 70 points.
    const int punkte = static_cast<int>(std::asinh(reichweite / hoehe_) / schritt_) + 4;
    rho_.assign(static_cast<std::size_t>(punkte), 0);
    for (int j = 0; j < punkte; ++j) {
        rho_[static_cast<std::size_t>(j)] = hoehe_ * std::sinh(j * schritt_);
    }
    klassen_.clear();
    std::map<std::pair<double, double>, int> nummer;
    const auto klasse = [&](const Leiterstueck& a, const Leiterstueck& b) {
        // A class is keyed by the two heights in increasing order, so (a, b) and (b, a) share one
        // table. The key compares Z values exactly.
        const bool tausch = b.Z < a.Z;
        const Leiterstueck& x = tausch ? b : a;
        const Leiterstueck& y = tausch ? a : b;
        const auto [it, neu] =
            nummer.emplace(std::pair(x.Z, y.Z), static_cast<int>(klassen_.size()));
        if (neu) {
            klassen_.push_back({x.Z,
                                y.Z,
                                x.Dicke,
                                y.Dicke,
                                std::vector<double>(static_cast<std::size_t>(punkte), 0.0),
                                {}});
        }
        return it->second;
    };
    // For one coil, each unordered pair is visited once, from j = i.
    const std::vector<Leiterstueck>& b = selbst_ ? a_ : b_;
    const std::vector<double>& anteilB = selbst_ ? anteilA_ : anteilB_;
    for (std::size_t i = 0; i < a_.size(); ++i) {
        for (std::size_t j = selbst_ ? i : 0; j < b.size(); ++j) {
            const int k = klasse(a_[i], b[j]);
            // The pair (j, i) is not visited, so it enters as a doubled (i, j). The diagonal
            // enters once.
            const double faktor = selbst_ && j != i ? 2 : 1;
            if (parallel(a_[i], b[j], faktor * anteilA_[i] * anteilB[j], k) ||
                konzentrisch(a_[i], b[j], faktor * anteilA_[i] * anteilB[j], k)) {
                continue;
            }
            paar({&a_[i], 0, a_[i].Laenge, anteilA_[i], k}, {&b[j], 0, b[j].Laenge, anteilB[j], k},
                 faktor);
        }
    }
    // The k nodes: panels narrow enough for J0 at the largest ρ, as far as e^{−kH} matters.
    const GaussRegel& regel = GaussLegendre(kPanelPunkte);
    // Example: a 20 mm span gives panels 100 /m wide. With H = 0.2 mm the end is 150 000 /m: 1500
    // panels, 9000 nodes.
    const double breite = kPanelbreite / reichweite;
    const int panele = static_cast<int>(std::ceil(kSpektralende / hoehe_ / breite));
    k_.clear();
    kGewicht_.clear();
    for (int p = 0; p < panele; ++p) {
        for (int i = 0; i < kPanelPunkte; ++i) {
            k_.push_back(breite * (p + 0.5 * (1 + regel.Stellen[i])));
            kGewicht_.push_back(0.5 * breite * regel.Gewichte[i]);
        }
    }
    // F(kᵢ) = Σⱼ wⱼ·J0(kᵢρⱼ) per class. Grid points no pair touched are skipped.
    for (Klasse& kl : klassen_) {
        kl.Spektrum.assign(k_.size(), 0.0);
        for (std::size_t i = 0; i < k_.size(); ++i) {
            double f = 0;
            for (std::size_t j = 0; j < rho_.size(); ++j) {
                if (kl.Gewichte[j] != 0) {
                    f += kl.Gewichte[j] * BesselJ0(k_[i] * rho_[j]);
                }
            }
            kl.Spektrum[i] = f;
        }
    }
}

std::complex<double> Spiegelkopplung::Gegeninduktivitaet(const Umgebung& umgebung,
                                                         double frequenz) const {
    // Returns 0 with no sheets or no pieces to pair.
    if (umgebung.Leer() || a_.empty() || (!selbst_ && b_.empty())) {
        return 0;
    }
    // Planes of the nearest sheet faces below and above, from the copper faces plus each side's
    // first gap.
    const double flaecheUnten =
        zUnten_ + (umgebung.Unten.empty() ? 0 : umgebung.Unten.front().AbstandM);
    const double flaecheOben =
        zOben_ - (umgebung.Oben.empty() ? 0 : umgebung.Oben.front().AbstandM);
    // The least h + h′: copper mid-planes from the nearest face, twice.
    double zMin = std::numeric_limits<double>::infinity();
    double zMax = -zMin;
    for (const auto* liste : {&a_, &b_}) {
        for (const Leiterstueck& s : *liste) {
            zMin = std::min(zMin, s.Z);
            zMax = std::max(zMax, s.Z);
        }
    }
    // Twice the least gap between a copper mid-plane and the facing sheet. A side without sheets
    // leaves it infinite.
    double hoehe = std::numeric_limits<double>::infinity();
    if (!umgebung.Unten.empty()) {
        hoehe = std::min(hoehe, 2 * (flaecheUnten - zMax));
    }
    if (!umgebung.Oben.empty()) {
        hoehe = std::min(hoehe, 2 * (zMin - flaecheOben));
    }
    // Tables made for a smaller H serve any larger one; only a nearer sheet forces a rebuild.
    if (klassen_.empty() || hoehe < hoehe_) {
        aufbauen(hoehe);
    }
    // Nodes past e^{−30} for this call's height are skipped. Tables made for a smaller H reach
    // farther in k than needed.
    const double ende = kSpektralende / std::max(hoehe, kKleinsteHoehe);
    const double d = flaecheUnten - flaecheOben;
    std::complex<double> summe = 0;
    for (std::size_t i = 0; i < k_.size() && k_[i] <= ende; ++i) {
        const double k = k_[i];
        const std::complex<double> rUnten = Reflexion(umgebung.Unten, k, frequenz);
        const std::complex<double> rOben = Reflexion(umgebung.Oben, k, frequenz);
        std::complex<double> teil = 0;
        for (const Klasse& kl : klassen_) {
            // Each class's heights are measured from the lower sheet face. Each layer's thickness
            // enters through the mean of e^{±kz} over it.
            teil += Spiegelkern(rUnten, rOben, k, flaecheUnten - kl.Za, flaecheUnten - kl.Zb, d) *
                    dickenmittel(k * kl.Ta) * dickenmittel(k * kl.Tb) * kl.Spektrum[i];
        }
        summe += kGewicht_[i] * teil;
    }
    return kMu0Durch4Pi * summe;
}

}  // namespace fw
