#include "elektrik/Neumann.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

#include "elektrik/GaussLegendre.h"
#include "elektrik/Teilinduktivitaet.h"

namespace fw {

namespace {

using Knotensicht = Neumannrechner::Knotensicht;
using Teilplan = Neumannrechner::Teilplan;

// Crowding steps: 0 and 1 plain rules for a far and a near partner; from 2 on the nearest
// nodes lie about (length of the part)·2^-stufe from the crowded end.
constexpr int kStufen = 40;
// Below this fraction of a half's length the crowding stops: what a touching corner keeps
// beyond it is of the order of that length and does not show.
constexpr double kKleinsterAnteil = 0x1p-36;

// Parts of a piece: the whole piece with a plain rule, a half from one end to the middle, or
// the whole piece crowded at one end (when only that end is near the partner).
enum Teil { kGanz = -1, kHaelfteAnfang = 0, kHaelfteEnde = 1, kGanzAbAnfang = 2, kGanzAbEnde = 3 };
constexpr int kTeile = 5;

// Orders: with these a whole coil's inductance agrees with that from far higher orders to a few
// parts in 1e5 on the tightest coils and to 1e-7 on ordinary ones; the partial inductances this
// integral serves are a small share of the total.
int ordnungFuer(int teil, int stufe) {
    if (teil == kGanz) {
        return 4;
    }
    if (teil >= kGanzAbAnfang) {
        return 3 + stufe / 2;
    }
    if (stufe == 0) {
        return 3;
    }
    if (stufe == 1) {
        return 4;
    }
    return 4 + stufe / 2;
}

int stufeFuer(double d, double halb) {
    if (d >= 2 * halb) {
        return 0;
    }
    if (d >= 0.5 * halb) {
        return 1;
    }
    // ⌈log2(halb/d)⌉ from the binary exponent.
    int exponent;
    const double mantisse = std::frexp(halb / d, &exponent);
    const int stufe = mantisse > 0.5 ? exponent : exponent - 1;
    return std::clamp(stufe, 2, kStufen - 1);
}

double abstand(Punkt a, Punkt b, double dz2) {
    const double dx = a.X - b.X;
    const double dy = a.Y - b.Y;
    return std::sqrt(dx * dx + dy * dy + dz2);
}

struct Stelle {
    double bogen;
    double gewicht;
};

std::size_t groesse(int n) {
    return 1 + 4 * static_cast<std::size_t>(n + (n & 1));
}

// Writes n nodes at the arc lengths and weights that `stelle` gives to `k`, groesse(n) doubles.
template <class StelleVon>
void schreiben(double* k, const Leiterstueck& s, int n, StelleVon stelle) {
    const std::size_t gerade = n + (n & 1);
    k[0] = static_cast<double>(gerade);
    double* x = k + 1;
    double* y = x + gerade;
    double* wx = y + gerade;
    double* wy = wx + gerade;
    for (std::size_t i = 0; i < gerade; ++i) {
        if (i == static_cast<std::size_t>(n)) {
            x[i] = y[i] = 1e6;
            wx[i] = wy[i] = 0;
            continue;
        }
        const Stelle st = stelle(static_cast<int>(i));
        Punkt p;
        Punkt r;
        s.PunktUndRichtung(st.bogen, p, r);
        x[i] = p.X;
        y[i] = p.Y;
        wx[i] = r.X * st.gewicht;
        wy[i] = r.Y * st.gewicht;
    }
}

template <class StelleVon>
std::uint32_t anhaengen(Neumannrechner::Knotenvorrat& vorrat, const Leiterstueck& s, int n,
                        StelleVon stelle) {
    std::uint32_t marke = 0;
    schreiben(vorrat.Platz(groesse(n), marke), s, n, stelle);
    return marke;
}

std::uint32_t knotenMachen(Neumannrechner::Knotenvorrat& vorrat, const Leiterstueck& s,
                           Teilplan teil) {
    const int n = ordnungFuer(teil.Teil, teil.Stufe);
    const GaussRegel& g = GaussLegendre(n);
    if (teil.Teil == kGanz) {
        return anhaengen(vorrat, s, n, [&](int i) {
            return Stelle{0.5 * s.Laenge * (1 + g.Stellen[i]), 0.5 * s.Laenge * g.Gewichte[i]};
        });
    }
    // A half from its end to the middle, or the whole piece, t measured from the crowded end:
    // plain, or crowded at t = 0 by t = D·sinh(µ(1 + ξ)/2).
    const bool ganz = teil.Teil >= kGanzAbAnfang;
    const int ende = ganz ? teil.Teil - kGanzAbAnfang : teil.Teil;
    const double laenge = ganz ? s.Laenge : 0.5 * s.Laenge;
    const double d = std::ldexp(laenge, -teil.Stufe);
    const double mu = std::asinh(std::ldexp(1.0, teil.Stufe));
    return anhaengen(vorrat, s, n, [&](int i) {
        double t;
        double w;
        if (teil.Stufe >= 2) {
            const double e = std::exp(0.5 * mu * (1 + g.Stellen[i]));
            t = d * 0.5 * (e - 1 / e);
            w = g.Gewichte[i] * d * 0.5 * mu * 0.5 * (e + 1 / e);
        } else {
            t = 0.5 * laenge * (1 + g.Stellen[i]);
            w = g.Gewichte[i] * 0.5 * laenge;
        }
        return Stelle{ende == 0 ? t : s.Laenge - t, w};
    });
}

Knotensicht sicht(const double* k) {
    const auto n = static_cast<std::size_t>(k[0]);
    return {k + 1, k + 1 + n, k + 1 + 2 * n, k + 1 + 3 * n, n};
}

// An even composite rule over the whole piece, fine enough to resolve the distance d anywhere.
std::vector<double> gleichmaessig(const Leiterstueck& s, double d) {
    const int teile = std::clamp(static_cast<int>(std::ceil(s.Laenge / d)), 1, 512);
    const GaussRegel& g = GaussLegendre(6);
    const double breite = s.Laenge / teile;
    std::vector<double> vorrat(groesse(6 * teile));
    schreiben(vorrat.data(), s, 6 * teile, [&](int i) {
        return Stelle{(i / 6 + 0.5 * (1 + g.Stellen[i % 6])) * breite,
                      g.Gewichte[i % 6] * 0.5 * breite};
    });
    return vorrat;
}

// 1/√r² for four distances: the processor's single-precision estimate (12 bits), one Newton
// step in single precision (about 23 bits), and one in double precision, which leaves a relative
// error near 1e-13 whatever estimate the processor gives; far cheaper than root and division.
inline void kehrwurzel4(__m128d& r2a, __m128d& r2b) {
    const __m128 r2 = _mm_movelh_ps(_mm_cvtpd_ps(r2a), _mm_cvtpd_ps(r2b));
    __m128 y = _mm_rsqrt_ps(r2);
    y = _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(0.5f), y),
                   _mm_sub_ps(_mm_set1_ps(3.0f), _mm_mul_ps(r2, _mm_mul_ps(y, y))));
    const __m128d halb = _mm_set1_pd(0.5);
    const __m128d drei = _mm_set1_pd(3.0);
    __m128d ya = _mm_cvtps_pd(y);
    __m128d yb = _mm_cvtps_pd(_mm_movehl_ps(y, y));
    ya = _mm_mul_pd(_mm_mul_pd(halb, ya), _mm_sub_pd(drei, _mm_mul_pd(r2a, _mm_mul_pd(ya, ya))));
    yb = _mm_mul_pd(_mm_mul_pd(halb, yb), _mm_sub_pd(drei, _mm_mul_pd(r2b, _mm_mul_pd(yb, yb))));
    r2a = ya;
    r2b = yb;
}

// The square distance is kept above (1e-15 m)², where the single-precision estimate still works;
// two nodes never come that close on tracks that do not overlap.
constexpr double kKleinstesQuadrat = 1e-30;

// ∑∑ (wᵢ·wⱼ)/|pᵢ − pⱼ| over all node pairs. Both node counts are even: two of the first piece's
// nodes meet two of the partner's at a time, so four distances share one root estimate.
double blocksummeSse(const Knotensicht& a, const Knotensicht& b, double dz2) {
    const __m128d kleinst = _mm_set1_pd(kKleinstesQuadrat);
    const __m128d hoehe = _mm_set1_pd(dz2);
    __m128d summe = _mm_setzero_pd();
    for (std::size_t i = 0; i < a.Anzahl; i += 2) {
        const __m128d px0 = _mm_set1_pd(a.X[i]);
        const __m128d py0 = _mm_set1_pd(a.Y[i]);
        const __m128d px1 = _mm_set1_pd(a.X[i + 1]);
        const __m128d py1 = _mm_set1_pd(a.Y[i + 1]);
        const __m128d wx0 = _mm_set1_pd(a.Wx[i]);
        const __m128d wy0 = _mm_set1_pd(a.Wy[i]);
        const __m128d wx1 = _mm_set1_pd(a.Wx[i + 1]);
        const __m128d wy1 = _mm_set1_pd(a.Wy[i + 1]);
        for (std::size_t j = 0; j < b.Anzahl; j += 2) {
            const __m128d qx = _mm_loadu_pd(b.X + j);
            const __m128d qy = _mm_loadu_pd(b.Y + j);
            const __m128d qwx = _mm_loadu_pd(b.Wx + j);
            const __m128d qwy = _mm_loadu_pd(b.Wy + j);
            const __m128d dx0 = _mm_sub_pd(px0, qx);
            const __m128d dy0 = _mm_sub_pd(py0, qy);
            const __m128d dx1 = _mm_sub_pd(px1, qx);
            const __m128d dy1 = _mm_sub_pd(py1, qy);
            __m128d k0 = _mm_max_pd(
                _mm_add_pd(_mm_add_pd(_mm_mul_pd(dx0, dx0), _mm_mul_pd(dy0, dy0)), hoehe), kleinst);
            __m128d k1 = _mm_max_pd(
                _mm_add_pd(_mm_add_pd(_mm_mul_pd(dx1, dx1), _mm_mul_pd(dy1, dy1)), hoehe), kleinst);
            kehrwurzel4(k0, k1);
            const __m128d w0 = _mm_add_pd(_mm_mul_pd(wx0, qwx), _mm_mul_pd(wy0, qwy));
            const __m128d w1 = _mm_add_pd(_mm_mul_pd(wx1, qwx), _mm_mul_pd(wy1, qwy));
            summe = _mm_add_pd(summe, _mm_add_pd(_mm_mul_pd(w0, k0), _mm_mul_pd(w1, k1)));
        }
    }
    double teile[2];
    _mm_storeu_pd(teile, summe);
    return teile[0] + teile[1];
}

// The same with 256-bit registers: two first-piece nodes against four partner nodes at a time,
// the last two partner nodes (if the count is not a multiple of four) as above.
__attribute__((target("avx2"))) double blocksummeAvx(const Knotensicht& a, const Knotensicht& b,
                                                     double dz2) {
    const __m256d kleinst = _mm256_set1_pd(kKleinstesQuadrat);
    const __m256d hoehe = _mm256_set1_pd(dz2);
    const __m256d halb = _mm256_set1_pd(0.5);
    const __m256d drei = _mm256_set1_pd(3.0);
    const std::size_t viererEnde = b.Anzahl & ~std::size_t{3};
    __m256d summe = _mm256_setzero_pd();
    double rest = 0;
    for (std::size_t i = 0; i < a.Anzahl; i += 2) {
        const __m256d px0 = _mm256_set1_pd(a.X[i]);
        const __m256d py0 = _mm256_set1_pd(a.Y[i]);
        const __m256d px1 = _mm256_set1_pd(a.X[i + 1]);
        const __m256d py1 = _mm256_set1_pd(a.Y[i + 1]);
        const __m256d wx0 = _mm256_set1_pd(a.Wx[i]);
        const __m256d wy0 = _mm256_set1_pd(a.Wy[i]);
        const __m256d wx1 = _mm256_set1_pd(a.Wx[i + 1]);
        const __m256d wy1 = _mm256_set1_pd(a.Wy[i + 1]);
        for (std::size_t j = 0; j < viererEnde; j += 4) {
            const __m256d qx = _mm256_loadu_pd(b.X + j);
            const __m256d qy = _mm256_loadu_pd(b.Y + j);
            const __m256d qwx = _mm256_loadu_pd(b.Wx + j);
            const __m256d qwy = _mm256_loadu_pd(b.Wy + j);
            const __m256d dx0 = _mm256_sub_pd(px0, qx);
            const __m256d dy0 = _mm256_sub_pd(py0, qy);
            const __m256d dx1 = _mm256_sub_pd(px1, qx);
            const __m256d dy1 = _mm256_sub_pd(py1, qy);
            const __m256d r0 = _mm256_max_pd(
                _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(dx0, dx0), _mm256_mul_pd(dy0, dy0)),
                              hoehe),
                kleinst);
            const __m256d r1 = _mm256_max_pd(
                _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(dx1, dx1), _mm256_mul_pd(dy1, dy1)),
                              hoehe),
                kleinst);
            const __m256 r2 = _mm256_set_m128(_mm256_cvtpd_ps(r1), _mm256_cvtpd_ps(r0));
            __m256 y = _mm256_rsqrt_ps(r2);
            y = _mm256_mul_ps(
                _mm256_mul_ps(_mm256_set1_ps(0.5f), y),
                _mm256_sub_ps(_mm256_set1_ps(3.0f), _mm256_mul_ps(r2, _mm256_mul_ps(y, y))));
            __m256d y0 = _mm256_cvtps_pd(_mm256_castps256_ps128(y));
            __m256d y1 = _mm256_cvtps_pd(_mm256_extractf128_ps(y, 1));
            y0 = _mm256_mul_pd(_mm256_mul_pd(halb, y0),
                               _mm256_sub_pd(drei, _mm256_mul_pd(r0, _mm256_mul_pd(y0, y0))));
            y1 = _mm256_mul_pd(_mm256_mul_pd(halb, y1),
                               _mm256_sub_pd(drei, _mm256_mul_pd(r1, _mm256_mul_pd(y1, y1))));
            const __m256d w0 = _mm256_add_pd(_mm256_mul_pd(wx0, qwx), _mm256_mul_pd(wy0, qwy));
            const __m256d w1 = _mm256_add_pd(_mm256_mul_pd(wx1, qwx), _mm256_mul_pd(wy1, qwy));
            summe =
                _mm256_add_pd(summe, _mm256_add_pd(_mm256_mul_pd(w0, y0), _mm256_mul_pd(w1, y1)));
        }
        if (viererEnde < b.Anzahl) {
            const Knotensicht zweiA{a.X + i, a.Y + i, a.Wx + i, a.Wy + i, 2};
            const Knotensicht zweiB{b.X + viererEnde, b.Y + viererEnde, b.Wx + viererEnde,
                                    b.Wy + viererEnde, 2};
            rest += blocksummeSse(zweiA, zweiB, dz2);
        }
    }
    double teile[4];
    _mm256_storeu_pd(teile, summe);
    return (teile[0] + teile[1]) + (teile[2] + teile[3]) + rest;
}

double blocksumme(const Knotensicht& a, const Knotensicht& b, double dz2) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? blocksummeAvx(a, b, dz2) : blocksummeSse(a, b, dz2);
}

}  // namespace

Neumannrechner::Neumannrechner(const std::vector<Leiterstueck>& stuecke)
    : stuecke_(stuecke), daten_(stuecke.size()) {
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        const Leiterstueck& s = stuecke[i];
        daten_[i] = {{s.Anfang, s.Ende}, s.PunktBei(0.5 * s.Laenge), 0.5 * s.Laenge};
    }
}

double* Neumannrechner::Knotenvorrat::Platz(std::size_t anzahl, std::uint32_t& marke) {
    constexpr std::size_t kBlock = std::size_t{1} << kBlockBits;
    if (belegt_ + anzahl > kBlock) {
        bloecke_.push_back(std::make_unique_for_overwrite<double[]>(kBlock));
        belegt_ = 0;
    }
    marke = static_cast<std::uint32_t>(((bloecke_.size() - 1) << kBlockBits) + belegt_);
    double* platz = bloecke_.back().get() + belegt_;
    belegt_ += anzahl;
    return platz;
}

// The place of a key in the open table (linear probing, at most half full), made free for it
// if it is not there yet.
std::uint32_t& Neumannrechner::eintrag(std::uint64_t schluessel) {
    if (2 * (belegt_ + 1) > schluessel_.size()) {
        std::vector<std::uint64_t> alteSchluessel(
            std::max<std::size_t>(64, 2 * schluessel_.size()));
        std::vector<std::uint32_t> alteEintraege(alteSchluessel.size(), 0);
        alteSchluessel.swap(schluessel_);
        alteEintraege.swap(eintrag_);
        belegt_ = 0;
        for (std::size_t i = 0; i < alteSchluessel.size(); ++i) {
            if (alteEintraege[i] != 0) {
                eintrag(alteSchluessel[i]) = alteEintraege[i];
            }
        }
    }
    const std::size_t maske = schluessel_.size() - 1;
    // Fibonacci hashing spreads the neighbouring keys of one piece over the table.
    std::size_t i = static_cast<std::size_t>((schluessel * 0x9E3779B97F4A7C15ULL) >> 20) & maske;
    while (eintrag_[i] != 0 && schluessel_[i] != schluessel) {
        i = (i + 1) & maske;
    }
    if (eintrag_[i] == 0) {
        schluessel_[i] = schluessel;
        ++belegt_;
    }
    return eintrag_[i];
}

// The pool mark of a node set, made on first use; four bytes in the table where a pointer takes
// eight.
std::uint32_t Neumannrechner::knoten(std::size_t stueck, Teilplan teil) {
    std::uint32_t& e = eintrag((stueck * kTeile + 1 + teil.Teil) * kStufen + teil.Stufe);
    if (e == 0) {
        e = knotenMachen(vorrat_, stuecke_[stueck], teil) + 1;
    }
    return e - 1;
}

// How a piece is integrated against its partner, from the distances of its two ends and its
// middle to the partner's nearest end or middle: whole if both ends are far, crowded at one end
// if only that end is near, else as two halves crowded at their outer ends.
Neumannrechner::Teile Neumannrechner::teile(double halb, const double (&ende)[2], double mitte,
                                            bool& gleichmaessig) {
    // Crowding at the ends serves only if the middle is not the nearest point.
    if (mitte < std::min(ende[0], ende[1]) && mitte < halb) {
        gleichmaessig = true;
    }
    if (std::min(ende[0], ende[1]) >= 4 * halb) {
        return {{Teilplan{kGanz, 0}}, 1};
    }
    const double rest = kKleinsterAnteil * halb;
    if (std::max(ende[0], ende[1]) >= 2 * halb) {
        const int nah = ende[0] < ende[1] ? 0 : 1;
        const int stufe = std::max(stufeFuer(std::max(ende[nah], rest), 2 * halb), 2);
        return {{Teilplan{kGanzAbAnfang + nah, stufe}}, 1};
    }
    return {{Teilplan{kHaelfteAnfang, stufeFuer(std::max(ende[0], rest), halb)},
             Teilplan{kHaelfteEnde, stufeFuer(std::max(ende[1], rest), halb)}},
            2};
}

double Neumannrechner::Gegeninduktivitaet(std::size_t a, std::size_t b) {
    const Stueckdaten& da = daten_[a];
    const Stueckdaten& db = daten_[b];
    // Pieces in a layer: one height each, so the height difference is one constant for the pair.
    const double dz = stuecke_[a].Z - stuecke_[b].Z;
    const double dz2 = dz * dz;
    double ecke[2][2];
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            ecke[i][j] = abstand(da.Enden[i], db.Enden[j], dz2);
        }
    }
    const double mitten = abstand(da.Mitte, db.Mitte, dz2);
    const double mitteAzuB[2] = {abstand(da.Mitte, db.Enden[0], dz2),
                                 abstand(da.Mitte, db.Enden[1], dz2)};
    const double mitteBzuA[2] = {abstand(db.Mitte, da.Enden[0], dz2),
                                 abstand(db.Mitte, da.Enden[1], dz2)};
    const double endeA[2] = {std::min({ecke[0][0], ecke[0][1], mitteBzuA[0]}),
                             std::min({ecke[1][0], ecke[1][1], mitteBzuA[1]})};
    const double endeB[2] = {std::min({ecke[0][0], ecke[1][0], mitteAzuB[0]}),
                             std::min({ecke[0][1], ecke[1][1], mitteAzuB[1]})};
    const double mitteA = std::min({mitteAzuB[0], mitteAzuB[1], mitten});
    const double mitteB = std::min({mitteBzuA[0], mitteBzuA[1], mitten});

    bool gleich = false;
    const Teile teileA = teile(da.Halb, endeA, mitteA, gleich);
    const Teile teileB = teile(db.Halb, endeB, mitteB, gleich);
    if (gleich) {
        const double naechste = std::min({endeA[0], endeA[1], endeB[0], endeB[1], mitten});
        const double d = std::max(naechste, kKleinsterAnteil * std::min(da.Halb, db.Halb));
        const std::vector<double> ka = gleichmaessig(stuecke_[a], d);
        const std::vector<double> kb = gleichmaessig(stuecke_[b], d);
        return kMu0Durch4Pi * blocksumme(sicht(ka.data()), sicht(kb.data()), dz2);
    }
    std::uint32_t lageA[2];
    std::uint32_t lageB[2];
    for (int i = 0; i < teileA.Anzahl; ++i) {
        lageA[i] = knoten(a, teileA.Plan[i]);
    }
    for (int j = 0; j < teileB.Anzahl; ++j) {
        lageB[j] = knoten(b, teileB.Plan[j]);
    }
    double summe = 0;
    for (int i = 0; i < teileA.Anzahl; ++i) {
        for (int j = 0; j < teileB.Anzahl; ++j) {
            summe += blocksumme(sicht(vorrat_.An(lageA[i])), sicht(vorrat_.An(lageB[j])), dz2);
        }
    }
    return kMu0Durch4Pi * summe;
}

double Neumannrechner::Einzeln(const Leiterstueck& a, const Leiterstueck& b) {
    const std::vector<Leiterstueck> paar{a, b};
    Neumannrechner rechner(paar);
    return rechner.Gegeninduktivitaet(0, 1);
}

}  // namespace fw
