#include "frequenz/Wechselstrom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "elektrik/Abstandsmittel.h"
#include "elektrik/Lagenneumann.h"
#include "elektrik/Neumann.h"
#include "elektrik/Stueckpaar.h"
#include "elektrik/Teilinduktivitaet.h"
#include "model/Einheiten.h"

namespace fw {

namespace {

using Komplex = std::complex<double>;

// Distance from a track's side wall, in copper thicknesses, within which the slab's crowding to
// the top and bottom faces fades out (against FastHenry with filaments through the thickness:
// 30 turns of 70 and 105 µm copper at 6.78 and 13.56 MHz).
constexpr double kWandbereich = 0.75;

// Pieces of different layers at least this many track widths apart across (seen from above)
// take the Taylor series rather than filament by filament.
constexpr double kLagenDaneben = 2;

// A piece moved across itself by `h`: a straight piece to the left of its current, a half
// circle outwards.
Leiterstueck verschoben(const Leiterstueck& s, double h) {
    Leiterstueck v = s;
    if (s.Art == Stueckart::Gerade) {
        const Punkt u = Richtung(s);
        v.Anfang = {s.Anfang.X - h * u.Y, s.Anfang.Y + h * u.X};
        v.Ende = {s.Ende.X - h * u.Y, s.Ende.Y + h * u.X};
        return v;
    }
    v.Radius = s.Radius + h;
    v.Laenge = std::numbers::pi * v.Radius;
    v.Anfang = v.PunktBei(0);
    v.Ende = v.PunktBei(v.Laenge);
    return v;
}

// Closest approach of two pieces in space, from 33 points along each: enough to tell pieces
// within a few track widths of one another from the rest.
double naechsterAbstand(const Leiterstueck& a, const Leiterstueck& b) {
    constexpr int kPunkte = 33;
    Punkt pb[kPunkte];
    for (int j = 0; j < kPunkte; ++j) {
        pb[j] = b.PunktBei(b.Laenge * j / (kPunkte - 1));
    }
    const double dz2 = (a.Z - b.Z) * (a.Z - b.Z);
    double naechst2 = std::numeric_limits<double>::infinity();
    for (int i = 0; i < kPunkte; ++i) {
        const Punkt pa = a.PunktBei(a.Laenge * i / (kPunkte - 1));
        for (const Punkt& q : pb) {
            naechst2 =
                std::min(naechst2, (pa.X - q.X) * (pa.X - q.X) + (pa.Y - q.Y) * (pa.Y - q.Y));
        }
    }
    return std::sqrt(naechst2 + dz2);
}

// Mutual inductance of a filament of piece a at offset ua (width ba) and one of piece b at ub
// (width bb), for parallel straight pieces or concentric half circles; with `gmd` the filaments'
// cross-sections count, otherwise their centre lines.
struct Paarkern {
    const Leiterstueck& a;
    const Leiterstueck& b;
    const Querschnitt& qa;
    const Querschnitt& qb;
    Paarart art;
    // Straight: b's interval along a and its lateral place in a's frame.
    double b1 = 0, b2 = 0, quer = 0, vorzeichen = 1;

    Paarkern(const Leiterstueck& a_, const Leiterstueck& b_, const Querschnitt& qa_,
             const Querschnitt& qb_, Paarart art_)
        : a(a_), b(b_), qa(qa_), qb(qb_), art(art_) {
        if (art == Paarart::Parallel) {
            const Parallellage lage = ParallellageVon(a, b);
            b1 = lage.Von;
            b2 = lage.Bis;
            quer = lage.Quer;
            vorzeichen = lage.Vorzeichen;
        } else {
            vorzeichen = a.Drehsinn == b.Drehsinn ? 1.0 : -1.0;
        }
    }

    // Centres of the two filaments across (x) and through (z), in a's frame.
    void lage(double ua, double ub, double& xa, double& xb) const {
        if (art == Paarart::Parallel) {
            xa = ua;
            xb = quer + vorzeichen * ub;
        } else {
            xa = a.Radius + ua;
            xb = b.Radius + ub;
        }
    }

    double operator()(double ua, double ba, double ub, double bb, bool gmd) const {
        double xa;
        double xb;
        lage(ua, ub, xa, xb);
        double d;
        if (gmd) {
            d = GmaRechtecke(xb - xa, qb.Z - qa.Z, ba, qa.Dicke, bb, qb.Dicke);
        } else {
            d = std::hypot(xb - xa, qb.Z - qa.Z);
        }
        if (art == Paarart::Parallel) {
            return vorzeichen * ParalleleGegeninduktivitaet(0, a.Laenge, b1, b2, d);
        }
        return vorzeichen * HalbkreisGegeninduktivitaet(xa, xb, d);
    }

    // Distance of the centre lines across, compared with the tracks' widths.
    double querabstand() const {
        if (art == Paarart::Parallel) {
            return std::hypot(quer, qb.Z - qa.Z);
        }
        return std::hypot(a.Radius - b.Radius, qb.Z - qa.Z);
    }
};

// The Taylor coefficients from nine values k[i][j] at offsets (i − 1)·ha, (j − 1)·hb.
Wechselstromrechner::Fernkopplung taylor(const double (&k)[3][3], double ha, double hb) {
    Wechselstromrechner::Fernkopplung f;
    f.M0 = k[1][1];
    f.Ga = (k[2][1] - k[0][1]) / (2 * ha);
    f.Gb = (k[1][2] - k[1][0]) / (2 * hb);
    f.Gaa = (k[2][1] - 2 * k[1][1] + k[0][1]) / (ha * ha);
    f.Gbb = (k[1][2] - 2 * k[1][1] + k[1][0]) / (hb * hb);
    f.Hab = (k[2][2] - k[2][0] - k[0][2] + k[0][0]) / (4 * ha * hb);
    return f;
}

Wechselstromrechner::Fernkopplung getauscht(const Wechselstromrechner::Fernkopplung& f) {
    return {f.M0, f.Gb, f.Ga, f.Hab, f.Gbb, f.Gaa, f.Ob, f.Oa};
}

// Dense LU with partial pivoting of a small complex block, solved in place.
struct KleinesLu {
    int n = 0;
    std::vector<Komplex> a;
    std::vector<int> zeile;

    void zerlegen() {
        zeile.resize(n);
        for (int k = 0; k < n; ++k) {
            int p = k;
            for (int i = k + 1; i < n; ++i) {
                if (std::abs(a[i * n + k]) > std::abs(a[p * n + k])) {
                    p = i;
                }
            }
            zeile[k] = p;
            if (p != k) {
                for (int j = 0; j < n; ++j) {
                    std::swap(a[k * n + j], a[p * n + j]);
                }
            }
            const Komplex kehr = 1.0 / a[k * n + k];
            for (int i = k + 1; i < n; ++i) {
                const Komplex f = a[i * n + k] * kehr;
                a[i * n + k] = f;
                for (int j = k + 1; j < n; ++j) {
                    a[i * n + j] -= f * a[k * n + j];
                }
            }
        }
    }

    void loesen(Komplex* x) const {
        for (int k = 0; k < n; ++k) {
            std::swap(x[k], x[zeile[k]]);
            for (int i = k + 1; i < n; ++i) {
                x[i] -= a[i * n + k] * x[k];
            }
        }
        for (int k = n - 1; k >= 0; --k) {
            for (int j = k + 1; j < n; ++j) {
                x[k] -= a[k * n + j] * x[j];
            }
            x[k] /= a[k * n + k];
        }
    }
};

Komplex bilinear(const std::vector<Komplex>& a, const std::vector<Komplex>& b) {
    double re = 0;
    double im = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        re += a[i].real() * b[i].real() - a[i].imag() * b[i].imag();
        im += a[i].real() * b[i].imag() + a[i].imag() * b[i].real();
    }
    return {re, im};
}

double norm(const std::vector<Komplex>& a) {
    double s = 0;
    for (const Komplex& z : a) {
        s += std::norm(z);
    }
    return std::sqrt(s);
}

}  // namespace

std::vector<Querschnitt> GleicheQuerschnitte(std::size_t anzahl, double breite, double dicke) {
    return std::vector<Querschnitt>(anzahl, Querschnitt{breite, dicke, 0});
}

std::optional<Wechselstromrechner> Wechselstromrechner::Aufbauen(
    const std::vector<Leiterstueck>& stuecke, const std::vector<Querschnitt>& querschnitte,
    const Kupfer& kupfer, Wechselstromeinstellung einstellung, std::stop_token stopp) {
    if (stuecke.size() != querschnitte.size()) {
        throw std::invalid_argument("one cross-section per piece");
    }
    if (einstellung.Faeden < 2) {
        throw std::invalid_argument("at least two filaments per track");
    }
    for (const Querschnitt& q : querschnitte) {
        if (!(q.Breite > 0) || !(q.Dicke > 0)) {
            throw std::invalid_argument("track width and copper thickness must be positive");
        }
    }
    Wechselstromrechner r;
    const std::size_t p = stuecke.size();
    const int m = einstellung.Faeden;
    r.stuecke_ = p;
    r.faeden_ = m;
    const bool mehrlagig = std::any_of(stuecke.begin(), stuecke.end(), [&](const Leiterstueck& s) {
        return s.Z != stuecke.front().Z;
    });
    r.schleifen_ = mehrlagig ? m : 0;
    r.genauigkeit_ = einstellung.Genauigkeit;
    r.kupfer_ = kupfer;
    r.versatz_.resize(p * m);
    r.laenge_.resize(p * m);
    r.breite_.resize(p * m);
    r.innen_.resize(p * m);
    r.flaechenanteil_.resize(p * m);
    r.dicke_.resize(p);
    r.gleich_.resize(p * m);
    r.nah_.resize(p);
    r.fern_.assign(p * p, Fernkopplung{});

    // Filament edges at −cos(πk/m) across the track: the edge filaments are the narrowest,
    // where a track's current crowds at high frequency.
    std::vector<double> kante(m + 1);
    for (int k = 0; k <= m; ++k) {
        kante[k] = -0.5 * std::cos(std::numbers::pi * k / m);
    }
    for (std::size_t i = 0; i < p; ++i) {
        const Leiterstueck& s = stuecke[i];
        const Querschnitt& q = querschnitte[i];
        r.dicke_[i] = q.Dicke;
        double leitwert = 0;
        for (int k = 0; k < m; ++k) {
            const double u = 0.5 * (kante[k] + kante[k + 1]) * q.Breite;
            const double b = (kante[k + 1] - kante[k]) * q.Breite;
            const double l =
                s.Art == Stueckart::Gerade ? s.Laenge : std::numbers::pi * (s.Radius + u);
            r.versatz_[i * m + k] = u;
            r.breite_[i * m + k] = b;
            r.laenge_[i * m + k] = l;
            r.gleich_[i * m + k] = b / l;
            leitwert += b / l;
            // Uniform current against the same current on the two faces alone: the internal
            // inductance the skin effect through the copper can take away.
            const double duenn = 1e-3 * q.Dicke;
            const double lnFlaechen =
                0.5 * (std::log(GmaRechtecke(0, 0, b, duenn, b, duenn)) +
                       std::log(GmaRechtecke(0, q.Dicke - duenn, b, duenn, b, duenn)));
            const double lnVoll = std::log(GmaRechtecke(0, 0, b, q.Dicke, b, q.Dicke));
            r.innen_[i * m + k] = 2 * kMu0Durch4Pi * l * std::max(0.0, lnFlaechen - lnVoll);
            // The slab pushes the current to the top and bottom faces. Next to a side wall the
            // field closes round the edge instead and the current there stays spread over the
            // thickness (in thick copper the side walls carry much of the edge current): the
            // slab's share rises from none at the wall to all at kWandbereich thicknesses in.
            const double wand = 0.5 * q.Breite - std::abs(u);
            r.flaechenanteil_[i * m + k] = std::min(1.0, wand / (kWandbereich * q.Dicke));
        }
        for (int k = 0; k < m; ++k) {
            r.gleich_[i * m + k] /= leitwert;
        }
    }

    // Centre lines and their copies moved by a quarter width either way, for the Taylor
    // coefficients of pairs only Neumann's integral serves.
    std::vector<Leiterstueck> linien;
    linien.reserve(3 * p);
    for (int seite = 0; seite < 3; ++seite) {
        for (std::size_t i = 0; i < p; ++i) {
            const double h = 0.25 * querschnitte[i].Breite * (seite == 0 ? 0 : seite == 1 ? 1 : -1);
            linien.push_back(seite == 0 ? stuecke[i] : verschoben(stuecke[i], h));
        }
    }
    Neumannrechner neumann(linien);
    const int stelle[3] = {1, 2, 0};  // list third → offset index: −h, 0, +h
    // Pieces of different layers run on top of one another along their whole length, a track
    // width or so apart: the centre-line integral, which crowds its nodes only towards the
    // pieces' ends, misses that, and the Taylor series in the offsets diverges once the
    // filaments are farther apart across than the layers are in height. Their pairs take the
    // layer integral (adaptive, over the copper's cross-sections), filament by filament when
    // they come close.
    Lagenneumann lagen;
    auto mitQuerschnitt = [&](Leiterstueck s, std::size_t i) {
        s.Breite = querschnitte[i].Breite;
        s.Dicke = querschnitte[i].Dicke;
        return s;
    };
    auto faden = [&](std::size_t i, int k) {
        Leiterstueck f = verschoben(stuecke[i], r.versatz_[i * m + k]);
        f.Breite = r.breite_[i * m + k];
        f.Dicke = querschnitte[i].Dicke;
        return f;
    };

    // A piece's upper (+1) or lower (−1) half through the copper: its loop is the upper half's
    // current against the lower half's.
    auto haelfte = [](Querschnitt q, int seite) {
        q.Z += 0.25 * seite * q.Dicke;
        q.Dicke *= 0.5;
        return q;
    };
    // A block a ← b and, for two pieces, its transpose b ← a.
    auto block = [&](std::size_t a, std::size_t b, bool zeile, bool spalte, auto&& wert) {
        const bool eigen = a == b && zeile == spalte;
        const std::size_t ort = r.bloecke_.size();
        r.bloecke_.resize(ort + (eigen ? 1 : 2) * m * m);
        double* ab = r.bloecke_.data() + ort;
        for (int k = 0; k < m; ++k) {
            for (int l = 0; l < m; ++l) {
                ab[k * m + l] = wert(k, l);
            }
        }
        r.nah_[a].push_back({b, ort, zeile, spalte});
        if (!eigen) {
            double* ba = ab + m * m;
            for (int k = 0; k < m; ++k) {
                for (int l = 0; l < m; ++l) {
                    ba[l * m + k] = ab[k * m + l];
                }
            }
            r.nah_[b].push_back({a, ort + m * m, spalte, zeile});
        }
    };

    std::vector<Leiterstueck> fa(m), fb(m);
    for (std::size_t a = 0; a < p; ++a) {
        if (stopp.stop_requested()) {
            return std::nullopt;
        }
        const Querschnitt& qa = querschnitte[a];
        const double ha = 0.25 * qa.Breite;
        for (int k = 0; k < m; ++k) {
            fa[k] = faden(a, k);
        }
        for (std::size_t b = a; b < p; ++b) {
            const Querschnitt& qb = querschnitte[b];
            const double hb = 0.25 * qb.Breite;
            const Paarart art = a == b
                                    ? (stuecke[a].Art == Stueckart::Gerade ? Paarart::Parallel
                                                                           : Paarart::Konzentrisch)
                                    : PaarartVon(stuecke[a], stuecke[b]);
            if (art == Paarart::Senkrecht) {
                continue;
            }
            const bool lagenpaar = stuecke[a].Z != stuecke[b].Z;
            // Only copper above or below drives the loops: the field of copper in the same
            // layer is the same along both faces but opposite (the slab's skin effect).
            const bool schleifen = lagenpaar && r.schleifen_ > 0;
            const double nah = einstellung.Nahbereich * std::max(qa.Breite, qb.Breite);
            // Tracks of two layers that come no closer across than a few widths see each
            // other's filaments as a smooth field: the Taylor series in the offsets serves
            // (its terms fall as (width / distance)³), as on one layer.
            const double abstand =
                art == Paarart::Numerisch && lagenpaar ? naechsterAbstand(stuecke[a], stuecke[b])
                                                       : 0;
            const double dz = stuecke[a].Z - stuecke[b].Z;
            const bool daneben = abstand * abstand - dz * dz >=
                                 kLagenDaneben * kLagenDaneben * std::max(qa.Breite, qb.Breite) *
                                     std::max(qa.Breite, qb.Breite);
            if (art == Paarart::Numerisch && lagenpaar && abstand < nah && !daneben) {
                for (int l = 0; l < m; ++l) {
                    fb[l] = faden(b, l);
                }
                if (!schleifen) {
                    block(a, b, false, false,
                          [&](int k, int l) { return lagen.Gegeninduktivitaet(fa[k], fb[l]); });
                    continue;
                }
                std::vector<std::array<double, 5>> werte(static_cast<std::size_t>(m * m));
                for (int k = 0; k < m; ++k) {
                    for (int l = 0; l < m; ++l) {
                        werte[k * m + l] = lagen.MitHaelften(fa[k], fb[l]);
                    }
                }
                // A loop's upper half is the nearer one when the other piece lies above.
                const double obenNaeher = stuecke[b].Z > stuecke[a].Z ? 1.0 : -1.0;
                block(a, b, false, false, [&](int k, int l) { return werte[k * m + l][0]; });
                block(a, b, true, false, [&](int k, int l) {
                    return obenNaeher * (werte[k * m + l][1] - werte[k * m + l][2]);
                });
                block(a, b, false, true, [&](int k, int l) {
                    return -obenNaeher * (werte[k * m + l][3] - werte[k * m + l][4]);
                });
                continue;
            }
            if (art == Paarart::Numerisch) {
                double k[3][3];
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) {
                        k[stelle[i]][stelle[j]] =
                            lagenpaar
                                ? lagen.Gegeninduktivitaet(mitQuerschnitt(linien[i * p + a], a),
                                                           mitQuerschnitt(linien[j * p + b], b))
                                : neumann.Gegeninduktivitaet(i * p + a, j * p + b);
                    }
                }
                Fernkopplung f = taylor(k, ha, hb);
                if (schleifen) {
                    const std::array<double, 5> w = lagen.MitHaelften(
                        mitQuerschnitt(stuecke[a], a), mitQuerschnitt(stuecke[b], b));
                    const double obenNaeher = stuecke[b].Z > stuecke[a].Z ? 1.0 : -1.0;
                    f.Oa = obenNaeher * (w[1] - w[2]);
                    f.Ob = -obenNaeher * (w[3] - w[4]);
                }
                r.fern_[a * p + b] = f;
                r.fern_[b * p + a] = getauscht(f);
                continue;
            }
            const Paarkern kern(stuecke[a], stuecke[b], qa, qb, art);
            const Querschnitt qaOben = haelfte(qa, 1);
            const Querschnitt qaUnten = haelfte(qa, -1);
            const Querschnitt qbOben = haelfte(qb, 1);
            const Querschnitt qbUnten = haelfte(qb, -1);
            // Each loop against the other piece's current: the upper half's less the lower's.
            auto schleifeGegen = [&](int k, int l, bool schleifeA, bool mitte) {
                const Paarkern oben(stuecke[a], stuecke[b], schleifeA ? qaOben : qa,
                                    schleifeA ? qb : qbOben, art);
                const Paarkern unten(stuecke[a], stuecke[b], schleifeA ? qaUnten : qa,
                                     schleifeA ? qb : qbUnten, art);
                if (mitte) {
                    return oben(0, 0, 0, 0, false) - unten(0, 0, 0, 0, false);
                }
                const double ua = r.versatz_[a * m + k];
                const double ba = r.breite_[a * m + k];
                const double ub = r.versatz_[b * m + l];
                const double bb = r.breite_[b * m + l];
                return oben(ua, ba, ub, bb, true) - unten(ua, ba, ub, bb, true);
            };
            if (a != b && kern.querabstand() >= nah) {
                double k[3][3];
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) {
                        k[i][j] = kern((i - 1) * ha, 0, (j - 1) * hb, 0, false);
                    }
                }
                Fernkopplung f = taylor(k, ha, hb);
                if (schleifen) {
                    f.Oa = schleifeGegen(0, 0, true, true);
                    f.Ob = schleifeGegen(0, 0, false, true);
                }
                r.fern_[a * p + b] = f;
                r.fern_[b * p + a] = getauscht(f);
                continue;
            }
            const double* ua = r.versatz_.data() + a * m;
            const double* ba = r.breite_.data() + a * m;
            const double* ub = r.versatz_.data() + b * m;
            const double* bb = r.breite_.data() + b * m;
            block(a, b, false, false,
                  [&](int k, int l) { return kern(ua[k], ba[k], ub[l], bb[l], true); });
            if (a == b && r.schleifen_ > 0) {
                // The loops of one piece among themselves: upper with upper and lower with
                // lower alike, less upper with lower twice.
                const Paarkern gleich(stuecke[a], stuecke[a], qaOben, qaOben, art);
                const Paarkern gegen(stuecke[a], stuecke[a], qaOben, qaUnten, art);
                block(a, a, true, true, [&](int k, int l) {
                    return 2 * (gleich(ua[k], ba[k], ua[l], ba[l], true) -
                                gegen(ua[k], ba[k], ua[l], ba[l], true));
                });
            }
            if (schleifen) {
                block(a, b, true, false,
                      [&](int k, int l) { return schleifeGegen(k, l, true, false); });
                block(a, b, false, true,
                      [&](int k, int l) { return schleifeGegen(k, l, false, false); });
            }
        }
    }
    return r;
}

Wechselwerte Wechselstromrechner::Bei(double frequenz) const {
    const Zweigwerte z = Zweige(frequenz, {}, 1);
    Wechselwerte werte;
    werte.Frequenz = frequenz;
    werte.Impedanz = z.Impedanz[0];
    werte.Widerstand = werte.Impedanz.real();
    werte.Induktivitaet = z.Induktivitaet[0];
    werte.Schritte = z.Schritte;
    return werte;
}

Zweigwerte Wechselstromrechner::Zweige(double frequenz, const std::vector<int>& zweig,
                                       int zweige) const {
    if (!zweig.empty() && zweig.size() != stuecke_) {
        throw std::invalid_argument("one branch per piece");
    }
    const std::size_t p = stuecke_;
    const int m = faeden_;
    const int mo = schleifen_;
    const std::size_t s = static_cast<std::size_t>(m + mo);  // unknowns per piece
    const std::size_t n = p * s;
    const double omega = 2 * std::numbers::pi * frequenz;
    const Komplex jw(0, omega);

    // Each filament's own impedance, and that of its loop through the thickness.
    std::vector<Komplex> eigen(n);
    for (std::size_t i = 0; i < p; ++i) {
        const double flaeche = Flaechenimpedanz(kupfer_, dicke_[i], frequenz).real();
        const double gleichflaeche = kupfer_.Rho() / dicke_[i];
        const double verlust = InnenanteilVerbleibend(kupfer_, dicke_[i], frequenz) - 1;
        // The two uniform halves in the loop give 4ρ/t and, over a wide track, the internal
        // inductance µ0·t/3 (per unit width); the slab's exact loop replaces them where the
        // slab's crowding holds, fading towards the side walls as the skin effect does.
        const Komplex wirbel = Wirbelimpedanz(kupfer_, dicke_[i], frequenz) - 4 * gleichflaeche -
                               jw * (kMu0 * dicke_[i] / 3);
        for (int k = 0; k < m; ++k) {
            const double anteil = flaechenanteil_[i * m + k];
            const double form = laenge_[i * m + k] / breite_[i * m + k];
            eigen[i * s + k] = Komplex((gleichflaeche + anteil * (flaeche - gleichflaeche)) * form,
                                       omega * innen_[i * m + k] * verlust * anteil);
            if (mo > 0) {
                eigen[i * s + m + k] = (4 * gleichflaeche + anteil * wirbel) * form;
            }
        }
    }

    std::vector<Komplex> lx(n);
    std::vector<Komplex> m0(p), m1(p), m2(p), mo0(p);
    // z = (own impedances + jωL)·x over all filaments and loops.
    auto impedanzMal = [&](const std::vector<Komplex>& x, std::vector<Komplex>& z) {
        std::fill(lx.begin(), lx.end(), Komplex{});
        for (std::size_t a = 0; a < p; ++a) {
            for (const Nahblock& nb : nah_[a]) {
                const double* blk = bloecke_.data() + nb.Ort;
                Komplex* ziel = lx.data() + a * s + (nb.ZeileSchleife ? m : 0);
                const Komplex* quelle = x.data() + nb.Partner * s + (nb.SpalteSchleife ? m : 0);
                for (int k = 0; k < m; ++k) {
                    double re = 0;
                    double im = 0;
                    for (int l = 0; l < m; ++l) {
                        re += blk[k * m + l] * quelle[l].real();
                        im += blk[k * m + l] * quelle[l].imag();
                    }
                    ziel[k] += Komplex(re, im);
                }
            }
        }
        for (std::size_t b = 0; b < p; ++b) {
            Komplex s0, s1, s2, so;
            for (int l = 0; l < m; ++l) {
                const double u = versatz_[b * m + l];
                const Komplex v = x[b * s + l];
                s0 += v;
                s1 += u * v;
                s2 += u * u * v;
            }
            for (int l = 0; l < mo; ++l) {
                so += x[b * s + m + l];
            }
            m0[b] = s0;
            m1[b] = s1;
            m2[b] = s2;
            mo0[b] = so;
        }
        for (std::size_t a = 0; a < p; ++a) {
            double c[6] = {0, 0, 0, 0, 0, 0};
            const Fernkopplung* zeile = fern_.data() + a * p;
            for (std::size_t b = 0; b < p; ++b) {
                const Fernkopplung& f = zeile[b];
                const double k0r =
                    f.M0 * m0[b].real() + f.Gb * m1[b].real() + 0.5 * f.Gbb * m2[b].real();
                const double k0i =
                    f.M0 * m0[b].imag() + f.Gb * m1[b].imag() + 0.5 * f.Gbb * m2[b].imag();
                c[0] += k0r;
                c[1] += k0i;
                c[2] += f.Ga * m0[b].real() + f.Hab * m1[b].real();
                c[3] += f.Ga * m0[b].imag() + f.Hab * m1[b].imag();
                c[4] += 0.5 * f.Gaa * m0[b].real();
                c[5] += 0.5 * f.Gaa * m0[b].imag();
            }
            if (mo > 0) {
                // Far loops act on the whole currents and whole currents on the loops, at the
                // pieces' centre lines.
                Komplex schleife;
                for (std::size_t b = 0; b < p; ++b) {
                    c[0] += zeile[b].Ob * mo0[b].real();
                    c[1] += zeile[b].Ob * mo0[b].imag();
                    schleife += zeile[b].Oa * m0[b];
                }
                for (int k = 0; k < mo; ++k) {
                    lx[a * s + m + k] += schleife;
                }
            }
            for (int k = 0; k < m; ++k) {
                const double u = versatz_[a * m + k];
                lx[a * s + k] +=
                    Komplex(c[0] + u * (c[2] + u * c[4]), c[1] + u * (c[3] + u * c[5]));
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            z[i] = eigen[i] * x[i] + jw * lx[i];
        }
    };

    // Currents x = a + N·y: a the DC share, N·y moves current between a piece's filaments
    // (y for all but the last, which takes the negative sum) and drives the loops, which carry
    // no net current and so are free.
    const int frei = m - 1;
    const std::size_t sy = static_cast<std::size_t>(frei + mo);
    const std::size_t ny = p * sy;
    auto ausbreiten = [&](const std::vector<Komplex>& y, std::vector<Komplex>& x) {
        for (std::size_t a = 0; a < p; ++a) {
            Komplex summe;
            for (int k = 0; k < frei; ++k) {
                x[a * s + k] = y[a * sy + k];
                summe += y[a * sy + k];
            }
            x[a * s + frei] = -summe;
            for (int k = 0; k < mo; ++k) {
                x[a * s + m + k] = y[a * sy + frei + k];
            }
        }
    };
    auto zusammen = [&](const std::vector<Komplex>& z, std::vector<Komplex>& y) {
        for (std::size_t a = 0; a < p; ++a) {
            for (int k = 0; k < frei; ++k) {
                y[a * sy + k] = z[a * s + k] - z[a * s + frei];
            }
            for (int k = 0; k < mo; ++k) {
                y[a * sy + frei + k] = z[a * s + m + k];
            }
        }
    };

    // One block per piece: Nᵀ·Z_aa·N, and one for its loops (the filaments' and the loops'
    // blocks of one piece do not couple: the loops are odd through the thickness, the
    // filaments' currents even).
    std::vector<KleinesLu> vorbed(p);
    std::vector<KleinesLu> schleifenVorbed(mo > 0 ? p : 0);
    std::vector<Komplex> zaa(m * m);
    for (std::size_t a = 0; a < p; ++a) {
        const double* blk = nullptr;
        const double* schleifenblk = nullptr;
        for (const Nahblock& nb : nah_[a]) {
            if (nb.Partner == a) {
                (nb.ZeileSchleife ? schleifenblk : blk) = bloecke_.data() + nb.Ort;
            }
        }
        for (int k = 0; k < m; ++k) {
            for (int l = 0; l < m; ++l) {
                zaa[k * m + l] = jw * blk[k * m + l];
            }
            zaa[k * m + k] += eigen[a * s + k];
        }
        KleinesLu& lu = vorbed[a];
        lu.n = frei;
        lu.a.resize(frei * frei);
        for (int k = 0; k < frei; ++k) {
            for (int l = 0; l < frei; ++l) {
                lu.a[k * frei + l] =
                    zaa[k * m + l] - zaa[k * m + frei] - zaa[frei * m + l] + zaa[frei * m + frei];
            }
        }
        lu.zerlegen();
        if (mo > 0) {
            KleinesLu& slu = schleifenVorbed[a];
            slu.n = mo;
            slu.a.resize(mo * mo);
            for (int k = 0; k < mo; ++k) {
                for (int l = 0; l < mo; ++l) {
                    slu.a[k * mo + l] = jw * schleifenblk[k * m + l];
                }
                slu.a[k * mo + k] += eigen[a * s + m + k];
            }
            slu.zerlegen();
        }
    }
    auto vorbedingen = [&](const std::vector<Komplex>& rr, std::vector<Komplex>& zz) {
        zz = rr;
        for (std::size_t a = 0; a < p; ++a) {
            vorbed[a].loesen(zz.data() + a * sy);
            if (mo > 0) {
                schleifenVorbed[a].loesen(zz.data() + a * sy + frei);
            }
        }
    };

    // Each branch carrying 1 A in turn, the others none: its filament currents x, the voltages z
    // along the filaments and L·x.
    const auto k = static_cast<std::size_t>(zweige);
    std::vector<std::vector<Komplex>> xs(k), zs(k), lxs(k);
    int schritte = 0;
    for (std::size_t zw = 0; zw < k; ++zw) {
        std::vector<Komplex> x(n), z(n);
        for (std::size_t a = 0; a < p; ++a) {
            const bool traegt = zweig.empty() ? zw == 0 : zweig[a] == static_cast<int>(zw);
            for (int f = 0; f < m; ++f) {
                x[a * s + f] = traegt ? gleich_[a * m + f] : 0.0;
            }
        }
        impedanzMal(x, z);
        std::vector<Komplex> rest(ny), y(ny, Komplex{}), w(ny), q(ny), richt(ny), xn(n);
        zusammen(z, rest);
        for (Komplex& v : rest) {
            v = -v;
        }
        const double start = norm(rest);
        int schritt = 0;
        if (start > 0) {
            vorbedingen(rest, w);
            richt = w;
            Komplex rho = bilinear(rest, w);
            for (; schritt < 1000; ++schritt) {
                if (norm(rest) <= genauigkeit_ * start) {
                    break;
                }
                ausbreiten(richt, xn);
                impedanzMal(xn, z);
                zusammen(z, q);
                const Komplex alpha = rho / bilinear(richt, q);
                for (std::size_t i = 0; i < ny; ++i) {
                    y[i] += alpha * richt[i];
                    rest[i] -= alpha * q[i];
                }
                vorbedingen(rest, w);
                const Komplex rhoNeu = bilinear(rest, w);
                const Komplex beta = rhoNeu / rho;
                rho = rhoNeu;
                for (std::size_t i = 0; i < ny; ++i) {
                    richt[i] = w[i] + beta * richt[i];
                }
            }
        }
        ausbreiten(y, xn);
        for (std::size_t i = 0; i < n; ++i) {
            x[i] += xn[i];
        }
        impedanzMal(x, z);
        schritte = std::max(schritte, schritt);
        xs[zw] = std::move(x);
        zs[zw] = std::move(z);
        lxs[zw] = lx;
    }
    // x_jᵀ·z_k is the voltage along branch j from the current in k: x_j carries 1 A through
    // every piece of j, and elsewhere only currents that circulate within a piece, across which
    // the voltage is one.
    Zweigwerte werte;
    werte.Zweige = zweige;
    werte.Impedanz.resize(k * k);
    werte.Induktivitaet.resize(k * k);
    werte.Schritte = schritte;
    for (std::size_t j = 0; j < k; ++j) {
        for (std::size_t l = 0; l < k; ++l) {
            const Komplex zjl = bilinear(xs[j], zs[l]);
            werte.Impedanz[j * k + l] = zjl;
            // jω·L·x at ω = 0 vanishes; there the uniform current's L is xᵀ·L·x.
            werte.Induktivitaet[j * k + l] =
                frequenz > 0 ? zjl.imag() / omega : bilinear(xs[j], lxs[l]).real();
        }
    }
    return werte;
}

}  // namespace fw
