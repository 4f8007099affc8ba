#include "elektrik/Periodensumme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fw {

namespace {

// Turns summed exactly along every diagonal before the samples thin out.
constexpr std::size_t kGenaueWindungen = 16;
// Sample spacing as a fraction of the turn number.
constexpr std::size_t kTeilung = 16;

// Piece v lies halfway between u and w in every coordinate: the three are one piece in three
// consecutive turns.
bool affin(const Leiterstueck& u, const Leiterstueck& v, const Leiterstueck& w) {
    if (u.Art != v.Art || v.Art != w.Art || u.Drehsinn != v.Drehsinn || v.Drehsinn != w.Drehsinn ||
        u.Z != v.Z || v.Z != w.Z || u.ZEnde != v.ZEnde || v.ZEnde != w.ZEnde ||
        u.Breite != v.Breite || v.Breite != w.Breite || u.Dicke != v.Dicke || v.Dicke != w.Dicke) {
        return false;
    }
    if (u.Art == Stueckart::Halbkreis &&
        (std::abs(std::remainder(u.Anfangswinkel - v.Anfangswinkel, 2 * std::numbers::pi)) > 1e-9 ||
         std::abs(std::remainder(v.Anfangswinkel - w.Anfangswinkel, 2 * std::numbers::pi)) >
             1e-9)) {
        return false;
    }
    const double groesse =
        std::max({u.Laenge, w.Laenge, u.Radius, w.Radius, std::abs(u.Anfang.X),
                  std::abs(u.Anfang.Y), std::abs(w.Anfang.X), std::abs(w.Anfang.Y)});
    // The path generators round coordinates to float: a few units in the last place of the
    // largest coordinate.
    const double toleranz = 1e-6 * groesse;
    auto mitte = [&](double a, double b, double c) { return std::abs(a - 2 * b + c) <= toleranz; };
    return mitte(u.Anfang.X, v.Anfang.X, w.Anfang.X) && mitte(u.Anfang.Y, v.Anfang.Y, w.Anfang.Y) &&
           mitte(u.Ende.X, v.Ende.X, w.Ende.X) && mitte(u.Ende.Y, v.Ende.Y, w.Ende.Y) &&
           mitte(u.Mitte.X, v.Mitte.X, w.Mitte.X) && mitte(u.Mitte.Y, v.Mitte.Y, w.Mitte.Y) &&
           mitte(u.Radius, v.Radius, w.Radius) && mitte(u.Laenge, v.Laenge, w.Laenge);
}

// Σ of u^m for u = 1 .. n, m = 0 .. 3.
void potenzsummen(double n, double (&s)[4]) {
    s[0] = n;
    s[1] = n * (n + 1) / 2;
    s[2] = n * (n + 1) * (2 * n + 1) / 6;
    s[3] = s[1] * s[1];
}

// Σ over the integers strictly between x[k] and x[k + 1] of the cubic through (x[j], y[j]).
double kubischZwischen(const double (&x)[4], const double (&y)[4], int k) {
    const double n = x[k + 1] - x[k] - 1;
    if (n <= 0) {
        return 0;
    }
    double s[4];
    potenzsummen(n, s);
    double summe = 0;
    for (int m = 0; m < 4; ++m) {
        // Lagrange basis polynomial m in u = q − x[k], expanded: its roots are the other nodes.
        double wurzeln[3];
        double nenner = 1;
        int z = 0;
        for (int j = 0; j < 4; ++j) {
            if (j == m) {
                continue;
            }
            wurzeln[z++] = x[j] - x[k];
            nenner *= x[m] - x[j];
        }
        const double e1 = wurzeln[0] + wurzeln[1] + wurzeln[2];
        const double e2 =
            wurzeln[0] * wurzeln[1] + wurzeln[1] * wurzeln[2] + wurzeln[0] * wurzeln[2];
        const double e3 = wurzeln[0] * wurzeln[1] * wurzeln[2];
        summe += y[m] * (s[3] - e1 * s[2] + e2 * s[1] - e3 * s[0]) / nenner;
    }
    return summe;
}

// How densely a diagonal is sampled: exact for the first `Genau` turns, then at turns spaced by
// 1/`Teilung` of the turn number.
struct Dichte {
    std::size_t Genau = kGenaueWindungen;
    std::size_t Teilung = kTeilung;
};

// Σ for q = erste .. letzte of wert(q): exact for the first turns, interpolated beyond. Where
// the samples lie depends on q alone, not on where the sum starts.
template <class Wert>
double diagonale(std::size_t letzte, Wert wert, Dichte dichte = {}, std::size_t erste = 0) {
    const std::size_t kGenaueWindungen = dichte.Genau;
    const std::size_t kTeilung = dichte.Teilung;
    double summe = 0;
    if (letzte < 3 * kGenaueWindungen) {
        for (std::size_t q = erste; q <= letzte; ++q) {
            summe += wert(q);
        }
        return summe;
    }
    // The last exact turns are the first nodes of the interpolation.
    std::vector<double> stellen;
    std::vector<double> werte;
    for (std::size_t q = erste; q <= letzte;) {
        const double w = wert(q);
        summe += w;
        if (q + 4 >= kGenaueWindungen) {
            stellen.push_back(static_cast<double>(q));
            werte.push_back(w);
        }
        if (q == letzte) {
            break;
        }
        const std::size_t schritt =
            q < kGenaueWindungen ? 1 : std::max<std::size_t>(1, q / kTeilung);
        q = std::min(letzte, q + schritt);
    }
    for (std::size_t k = 0; k + 1 < stellen.size(); ++k) {
        const std::size_t erste = std::min(k == 0 ? 0 : k - 1, stellen.size() - 4);
        double x[4];
        double y[4];
        for (int j = 0; j < 4; ++j) {
            x[j] = stellen[erste + j];
            y[j] = werte[erste + j];
        }
        summe += kubischZwischen(x, y, static_cast<int>(k - erste));
    }
    return summe;
}

// Between two layers no pair touches. Along one diagonal (turn q of one layer with turn q + t of
// the other, q growing) both pieces grow by a pitch a turn and the pair's value is as smooth as
// a function of the radius: exact for three turns, a third of the turn number apart beyond.
// Across the diagonals (t) the value peaks where the two layers' turns lie over one another,
// near t = 0: exact for eight, a sixth of the turn number apart beyond. Against the pair-by-pair
// sum this keeps 3e-5 on coils of 20 to 50 turns; sampling along the diagonals as densely as
// across them would gain 4e-6 for 1.6 times the work (4 layers of 50 round turns).
constexpr Dichte kKreuzdichteEntlang{3, 3};
constexpr Dichte kKreuzdichteQuer{8, 6};

// A run's pieces by residue and turn, counted from its inner end outwards whichever way the
// current runs through it.
struct Windungsfolge {
    Periodenlauf lauf;
    bool auswaerts;
    std::size_t Stueck(std::size_t rest, std::size_t q) const {
        const std::size_t k = rest + q * lauf.Periode;
        return auswaerts ? lauf.Anfang + k : lauf.Ende - 1 - k;
    }
    std::size_t Windungen(std::size_t rest) const {
        const std::size_t n = lauf.Ende - lauf.Anfang;
        return rest < n ? (n - 1 - rest) / lauf.Periode + 1 : 0;
    }
};

Windungsfolge folge(const std::vector<Leiterstueck>& stuecke, const Periodenlauf& lauf) {
    const Leiterstueck& erstes = stuecke[lauf.Anfang];
    const Leiterstueck& naechstes = stuecke[lauf.Anfang + lauf.Periode];
    return {lauf, naechstes.Laenge >= erstes.Laenge};
}

}  // namespace

std::optional<Periodenlauf> PeriodenlaufFinden(const std::vector<Leiterstueck>& stuecke,
                                               std::size_t von, std::size_t bis) {
    return PeriodenlaufFinden(stuecke, von, bis, kPeriodenlaufMindestens);
}

std::optional<double> PeriodenKreuzsumme(
    const std::vector<Leiterstueck>& stuecke, const Periodenlauf& a, const Periodenlauf& b,
    const std::function<double(std::size_t, std::size_t)>& gegen, std::stop_token stopp) {
    const Windungsfolge fa = folge(stuecke, a);
    const Windungsfolge fb = folge(stuecke, b);
    double summe = 0;
    bool gestoppt = false;
    for (std::size_t ra = 0; ra < a.Periode; ++ra) {
        for (std::size_t rb = 0; rb < b.Periode; ++rb) {
            const std::size_t na = fa.Windungen(ra);
            const std::size_t nb = fb.Windungen(rb);
            if (na == 0 || nb == 0) {
                continue;
            }
            // Turn q of a with turn q + u of b (u ≥ 0), and turn q + u of a with turn q of b
            // (u ≥ 1): each a smooth run of diagonals away from u = 0, where the two layers'
            // turns lie over one another. Both runs take their samples at the same u and q, so
            // that two layers seen the other way round (layer 4 over 3 mirrors layer 1 over 2)
            // ask for the same pairs and find them already integrated.
            auto zeile = [&](std::size_t u, bool vor) {
                if (stopp.stop_requested()) {
                    gestoppt = true;
                    return 0.0;
                }
                const std::size_t letzte =
                    vor ? std::min(na - 1, nb - 1 - u) : std::min(nb - 1, na - 1 - u);
                return diagonale(
                    letzte,
                    [&](std::size_t q) {
                        return vor ? gegen(fa.Stueck(ra, q), fb.Stueck(rb, q + u))
                                   : gegen(fa.Stueck(ra, q + u), fb.Stueck(rb, q));
                    },
                    kKreuzdichteEntlang);
            };
            summe += diagonale(
                nb - 1, [&](std::size_t u) { return zeile(u, true); }, kKreuzdichteQuer);
            if (na > 1) {
                summe += diagonale(
                    na - 1, [&](std::size_t u) { return zeile(u, false); }, kKreuzdichteQuer, 1);
            }
            if (gestoppt) {
                return std::nullopt;
            }
        }
    }
    return summe;
}

std::optional<Periodenlauf> PeriodenlaufFinden(const std::vector<Leiterstueck>& stuecke,
                                               std::size_t von, std::size_t bis,
                                               std::size_t mindestens) {
    std::optional<Periodenlauf> bester;
    for (std::size_t p = 1; p <= 8; ++p) {
        // Triples (i, i + p, i + 2p) that hold from `anfang` on make the pieces anfang .. i + 2p
        // one run.
        std::size_t anfang = von;
        for (std::size_t i = von; i + 2 * p < bis + 1; ++i) {
            const bool gut =
                i + 2 * p < bis && affin(stuecke[i], stuecke[i + p], stuecke[i + 2 * p]);
            if (gut) {
                continue;
            }
            const std::size_t ende = i + 2 * p;  // pieces anfang .. i − 1 + 2p
            if (i > anfang && (!bester || ende - anfang > bester->Ende - bester->Anfang)) {
                bester = Periodenlauf{anfang, ende, p};
            }
            anfang = i + 1;
        }
    }
    if (!bester || bester->Ende - bester->Anfang < mindestens) {
        return std::nullopt;
    }
    return bester;
}

std::optional<double> PeriodenPaarsumme(
    const Periodenlauf& lauf, const std::function<double(std::size_t, std::size_t)>& gegen,
    std::stop_token stopp) {
    const std::size_t n = lauf.Ende - lauf.Anfang;
    const std::size_t p = lauf.Periode;
    double summe = 0;
    // Pairs i = ri + q·p, j = rj + (q + t)·p with i < j: for one pair of residues, the sum over
    // q for a turn difference t is itself smooth in t, and is summed over t the same way.
    for (std::size_t ri = 0; ri < p; ++ri) {
        for (std::size_t rj = 0; rj < p; ++rj) {
            if (ri >= n || rj >= n) {
                continue;
            }
            const std::size_t qi = (n - 1 - ri) / p;  // last turn of residue ri
            const std::size_t qj = (n - 1 - rj) / p;
            const std::size_t t0 = rj > ri ? 0 : 1;
            if (t0 > qj) {
                continue;
            }
            bool gestoppt = false;
            summe += diagonale(qj - t0, [&](std::size_t u) {
                const std::size_t t = t0 + u;
                if (stopp.stop_requested()) {
                    gestoppt = true;
                    return 0.0;
                }
                const std::size_t letzte = std::min(qi, qj - t);
                return diagonale(letzte, [&](std::size_t q) {
                    const std::size_t i = lauf.Anfang + ri + q * p;
                    return gegen(i, lauf.Anfang + rj + (q + t) * p);
                });
            });
            if (gestoppt) {
                return std::nullopt;
            }
        }
    }
    return summe;
}

}  // namespace fw
