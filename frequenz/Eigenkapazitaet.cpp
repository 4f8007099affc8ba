#include "frequenz/Eigenkapazitaet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>
#include <utility>

#include "elektrik/Abstandsmittel.h"
#include "elektrik/GaussLegendre.h"
#include "elektrik/Stueckpaar.h"
#include "elektrik/Teilinduktivitaet.h"

namespace fw {

namespace {

constexpr double kEps0 = 8.8541878128e-12;
constexpr double kPi = std::numbers::pi;

// Two pieces that run side by side: the lateral place of b's centre line seen from a (left of
// a's current, or outwards for half circles) and, along a, the common stretch with the path
// position on b for a point on a.
struct Nachbarschaft {
    bool Gueltig = false;
    double Quer = 0;  // lateral centre distance, signed
    double Von = 0;   // common stretch along a, in a's own parameter
    double Bis = 0;
    bool Bogen = false;
};

bool konzentrisch(const Leiterstueck& a, const Leiterstueck& b) {
    return PaarartVon(a, b) == Paarart::Konzentrisch;
}

bool andereLage(const Querschnitt& a, const Querschnitt& b) {
    return std::abs(b.Z - a.Z) > 0.5 * (a.Dicke + b.Dicke);
}

Nachbarschaft nachbarschaft(const Leiterstueck& a, const Leiterstueck& b) {
    Nachbarschaft n;
    if (a.Art == Stueckart::Gerade && b.Art == Stueckart::Gerade) {
        const Punkt u = Richtung(a);
        const Punkt v = Richtung(b);
        if (std::abs(u.X * v.Y - u.Y * v.X) > 1e-9) {
            return n;
        }
        const Punkt zuAnfang{b.Anfang.X - a.Anfang.X, b.Anfang.Y - a.Anfang.Y};
        const Punkt zuEnde{b.Ende.X - a.Anfang.X, b.Ende.Y - a.Anfang.Y};
        const double s1 = zuAnfang.X * u.X + zuAnfang.Y * u.Y;
        const double s2 = zuEnde.X * u.X + zuEnde.Y * u.Y;
        n.Quer = -zuAnfang.X * u.Y + zuAnfang.Y * u.X;
        n.Von = std::max(0.0, std::min(s1, s2));
        n.Bis = std::min(a.Laenge, std::max(s1, s2));
        n.Gueltig = n.Bis > n.Von;
        return n;
    }
    if (konzentrisch(a, b)) {
        n.Quer = b.Radius - a.Radius;
        n.Von = 0;
        n.Bis = kPi;  // angle along a
        n.Bogen = true;
        n.Gueltig = true;
    }
    return n;
}

// Path position on b facing the point at parameter x along a.
double gegenueber(const Leiterstueck& a, const Leiterstueck& b, const Nachbarschaft& n, double x) {
    if (!n.Bogen) {
        const Punkt u = Richtung(a);
        const Punkt p{a.Anfang.X + x * u.X, a.Anfang.Y + x * u.Y};
        const Punkt v = Richtung(b);
        return (p.X - b.Anfang.X) * v.X + (p.Y - b.Anfang.Y) * v.Y;
    }
    const double winkel = a.Anfangswinkel + a.Drehsinn * x;
    const double phi = std::remainder((winkel - b.Anfangswinkel) * b.Drehsinn, 2 * kPi);
    return b.Radius * std::clamp(phi, 0.0, kPi);
}

}  // namespace

namespace {

// K(k)/K(k′), for k down to where k′ rounds to 1 (there K(k′) → ln(4/k)).
double kVerhaeltnis(double k) {
    if (k < 1e-6) {
        return 0.5 * kPi / std::log(4 / k);
    }
    return std::comp_ellint_1(k) / std::comp_ellint_1(std::sqrt(1 - k * k));
}

}  // namespace

namespace {

// The shortest decimal that reads back as the float, times 10^exponent, read as one number:
// 1.6f mm is 1.6e-3 m, not 1.60000002e-3 nor 1.6 / 1000 rounded twice.
double dezimal(float wert, int exponent = 0) {
    // Fixed notation holds no exponent of its own; every float's shortest one (3.4e38 and the
    // smallest denormal alike) fits in 64 characters.
    char text[80];
    char* ende = std::to_chars(text, text + 64, wert, std::chars_format::fixed).ptr;
    *ende++ = 'e';
    ende = std::to_chars(ende, text + sizeof text, exponent).ptr;
    double zahl = 0;
    std::from_chars(text, ende, zahl);
    return zahl;
}

}  // namespace

Dielektrikum DielektrikumVon(const Leiterplatte& platte) {
    Dielektrikum d;
    d.EpsPlatte = dezimal(platte.EpsR);
    d.PlattenDicke = dezimal(platte.DickeMm, -3);
    d.Loetstopplack = platte.Lack;
    d.EpsLack = dezimal(platte.LackEpsR);
    d.LackDicke = dezimal(platte.LackDickeUm, -6);
    return d;
}

double EpsWirksam(const Dielektrikum& d, double spalt, double breite, double dicke) {
    double oben = 1;
    if (d.Loetstopplack) {
        // The mask as a layer over the board, filling the gaps and LackDicke over the copper:
        // its share of the coplanar field is the partial capacitance of a layer that thick
        // (conformal mapping of coplanar strips, Gupta et al.), q = K(k′)K(k1)/(K(k)K(k1′)),
        // k = s/(s + 2w), k1 = sinh(πs/4h)/sinh(π(s + 2w)/4h), written so as not to overflow.
        const double s = spalt > 0 ? spalt : breite;
        const double h = dicke + d.LackDicke;
        const double a = kPi * s / (4 * h);
        const double b = kPi * (s + 2 * breite) / (4 * h);
        const double k1 = std::exp(a - b) * -std::expm1(-2 * a) / -std::expm1(-2 * b);
        const double anteil = kVerhaeltnis(k1) / kVerhaeltnis(s / (s + 2 * breite));
        oben = 1 + (d.EpsLack - 1) * anteil;
    }
    return 0.5 * (d.EpsPlatte + oben);
}

double SeitenwandKapazitaetsbelag(double spalt, double dicke, const Dielektrikum& d) {
    if (!(spalt > 0)) {
        throw std::invalid_argument("tracks must not touch");
    }
    return kEps0 * (d.Loetstopplack ? d.EpsLack : 1.0) * dicke / spalt;
}

double PlattenKapazitaetsbelag(double gemeinsam, double abstand, const Dielektrikum& d) {
    return kEps0 * d.EpsPlatte * gemeinsam / abstand;
}

namespace {

// φ along piece i at path position s from its start, as a share of the pin voltage.
double potential(const Potentialverlauf& v, const Leiterstueck& stueck, double s) {
    return v.Anfang + (v.Ende - v.Anfang) * s / stueck.Laenge;
}

// Pairs of neighbouring tracks in one layer: the field between their side walls. `engster`
// receives the narrowest gap.
double nachbarpaare(const std::vector<Leiterstueck>& stuecke,
                    const std::vector<Querschnitt>& querschnitte,
                    const std::vector<Potentialverlauf>& potentiale,
                    const Dielektrikum& dielektrikum, double& engster, double& engsteBreite,
                    double& engsteDicke) {
    const std::size_t p = stuecke.size();
    // In one layer only the nearest track on either side counts: it screens the ones beyond.
    std::set<std::pair<std::size_t, std::size_t>> paare;
    for (std::size_t a = 0; a < p; ++a) {
        std::size_t naechst[2] = {p, p};
        double abstand[2] = {INFINITY, INFINITY};
        for (std::size_t b = 0; b < p; ++b) {
            if (b == a) {
                continue;
            }
            const Nachbarschaft n = nachbarschaft(stuecke[a], stuecke[b]);
            if (!n.Gueltig) {
                continue;
            }
            if (andereLage(querschnitte[a], querschnitte[b])) {
                continue;
            }
            if (n.Quer == 0) {
                continue;
            }
            const int seite = n.Quer > 0 ? 0 : 1;
            if (std::abs(n.Quer) < abstand[seite]) {
                abstand[seite] = std::abs(n.Quer);
                naechst[seite] = b;
            }
        }
        for (std::size_t b : naechst) {
            if (b < p) {
                paare.insert({std::min(a, b), std::max(a, b)});
            }
        }
    }
    const GaussRegel& g = GaussLegendre(8);
    double summe = 0;
    for (const auto& [a, b] : paare) {
        const Leiterstueck& sa = stuecke[a];
        const Leiterstueck& sb = stuecke[b];
        const Querschnitt& qa = querschnitte[a];
        const Querschnitt& qb = querschnitte[b];
        const Nachbarschaft n = nachbarschaft(sa, sb);
        const double spalt = std::abs(n.Quer) - 0.5 * (qa.Breite + qb.Breite);
        if (spalt < engster) {
            engster = spalt;
            engsteBreite = 0.5 * (qa.Breite + qb.Breite);
            engsteDicke = std::min(qa.Dicke, qb.Dicke);
        }
        const double belag =
            SeitenwandKapazitaetsbelag(spalt, std::min(qa.Dicke, qb.Dicke), dielektrikum);
        // Along the common stretch; for half circles per unit angle at the mean radius.
        const double mass = n.Bogen ? 0.5 * (sa.Radius + sb.Radius) : 1.0;
        const double halb = 0.5 * (n.Bis - n.Von);
        double integral = 0;
        for (std::size_t i = 0; i < g.Stellen.size(); ++i) {
            const double x = n.Von + halb * (1 + g.Stellen[i]);
            const double anteil = potential(potentiale[b], sb, gegenueber(sa, sb, n, x)) -
                                  potential(potentiale[a], sa, n.Bogen ? sa.Radius * x : x);
            integral += g.Gewichte[i] * halb * mass * anteil * anteil;
        }
        summe += belag * integral;
    }
    return summe;
}

struct Panel {
    Punkt Mitte;
    Punkt Richtung;
    double Laenge;
    double Breite;
    double Dicke;
    double Z;
    double Potential;  // of the middle, share of the pin voltage
};

// ∬ ds ds′/r over two parallel panels `abstand` apart (lines at the GMD of their sections).
double linienintegral(const Panel& a, const Panel& b, double abstand) {
    const Punkt zu{b.Mitte.X - a.Mitte.X, b.Mitte.Y - a.Mitte.Y};
    const double mitte = zu.X * a.Richtung.X + zu.Y * a.Richtung.Y;
    return ParalleleGegeninduktivitaet(-0.5 * a.Laenge, 0.5 * a.Laenge, mitte - 0.5 * b.Laenge,
                                       mitte + 0.5 * b.Laenge, abstand) /
           kMu0Durch4Pi;
}

// ∬ ds ds′/r over the panels per their lengths, b lifted by `hoch` above or below its place
// (an image of b). Parallel panels near one another at the GMD of their sections; the same
// panel with the same GMD as between neighbours (the charge taken evenly spread across the
// section), so that the coefficients stay positive definite for tracks stacked close.
double kern(const Panel& a, const Panel& b, double hoch, bool selbst) {
    if (selbst) {
        return StabSelbstinduktivitaet(a.Laenge,
                                       GmaRechtecke(0, 0, a.Breite, a.Dicke, a.Breite, a.Dicke)) /
               kMu0Durch4Pi / (a.Laenge * a.Laenge);
    }
    const Punkt zu{b.Mitte.X - a.Mitte.X, b.Mitte.Y - a.Mitte.Y};
    const double r = std::sqrt(zu.X * zu.X + zu.Y * zu.Y + hoch * hoch);
    const double reichweite = 1.5 * std::max(a.Laenge, b.Laenge);
    const bool parallel =
        std::abs(a.Richtung.X * b.Richtung.Y - a.Richtung.Y * b.Richtung.X) < 1e-6;
    if (!parallel || r > reichweite) {
        return 1 / r;
    }
    const double quer = -zu.X * a.Richtung.Y + zu.Y * a.Richtung.X;
    const double dicken = 0.5 * (a.Dicke + b.Dicke);
    if (std::abs(hoch) <= dicken) {
        return linienintegral(a, b,
                              GmaRechtecke(quer, hoch, a.Breite, a.Dicke, b.Breite, b.Dicke)) /
               (a.Laenge * b.Laenge);
    }
    // Over one another (other layers, images): thin sheets, a third of the mean thickness
    // farther apart than the charge planes, which is what spreading each panel's own charge
    // through its thickness takes from its self term; so the facing planes' gap is the one the
    // plate field of wide tracks sees.
    const double duenn = 1e-3 * dicken;
    return linienintegral(
               a, b,
               GmaRechtecke(quer, std::abs(hoch) + dicken / 3, a.Breite, duenn, b.Breite, duenn)) /
           (a.Laenge * b.Laenge);
}

// The board as a slab of permittivity ε between depths 0 and H (ζ, measured from layer 1
// into the board; H = ∞ a half-space), with ε_oben outside its first face and ε_unten outside
// its second. The potential of a charge in it is that of the charge and its mirror images in
// the two faces, each face reflecting with κ = (ε − ε_outside)/(ε + ε_outside), all over ε:
// even images at ζ′ + 2nH with (κ_oben·κ_unten)^|n|; odd images at −ζ′ + 2nH with
// κ_oben^(|n|+1)·κ_unten^|n| for n ≤ 0 and κ_unten^n·κ_oben^(n−1) for n ≥ 1.
struct Bildreihe {
    Bildreihe(double eps, double kappaOben, double kappaUnten, double h, double anfang)
        : Eps(eps), KappaOben(kappaOben), H(h), Anfang(anfang) {
        if (!std::isfinite(H)) {
            return;
        }
        for (int n = 1; n < 200; ++n) {
            Glied g;
            g.Gerade = std::pow(kappaOben * kappaUnten, n);
            g.UngeradeUnten = std::pow(kappaUnten, n) * std::pow(kappaOben, n - 1);
            g.UngeradeOben = std::pow(kappaOben, n + 1) * std::pow(kappaUnten, n);
            if (std::abs(g.Gerade) + std::abs(g.UngeradeUnten) + std::abs(g.UngeradeOben) < 1e-7) {
                break;
            }
            glieder.push_back(g);
        }
    }

    double Eps;
    double KappaOben;
    double H;
    double Anfang;  // Z of depth 0

    double operator()(const Panel& a, const Panel& b, bool selbst) const {
        // Copper on a face has its charge plane there; inside, at its mid-plane.
        const double za = std::clamp(a.Z - Anfang, 0.0, H);
        const double zb = std::clamp(b.Z - Anfang, 0.0, H);
        const Punkt zu{b.Mitte.X - a.Mitte.X, b.Mitte.Y - a.Mitte.Y};
        const double r2 = zu.X * zu.X + zu.Y * zu.Y;
        const double reichweite = 1.5 * std::max(a.Laenge, b.Laenge);
        if (r2 > reichweite * reichweite) {
            // Far apart every term is centre to centre (kern does the same).
            const auto punkt = [r2](double hoch) { return 1 / std::sqrt(r2 + hoch * hoch); };
            double summe = punkt(zb - za) + KappaOben * punkt(zb + za);
            for (std::size_t i = 0; i < glieder.size(); ++i) {
                const Glied& g = glieder[i];
                const double n2h = 2 * static_cast<double>(i + 1) * H;
                summe += g.Gerade * (punkt(zb + n2h - za) + punkt(zb - n2h - za)) +
                         g.UngeradeUnten * punkt(-zb + n2h - za) +
                         g.UngeradeOben * punkt(zb + n2h + za);
            }
            return summe / Eps;
        }
        double summe = kern(a, b, zb - za, selbst);
        // The mirror in the first face; coincides with the charge itself for copper on it.
        summe += KappaOben * kern(a, b, -zb - za, selbst && zb == 0);
        const bool unten = selbst && zb == H;  // copper on the second face likewise
        for (std::size_t i = 0; i < glieder.size(); ++i) {
            const Glied& g = glieder[i];
            const double n2h = 2 * static_cast<double>(i + 1) * H;
            summe +=
                g.Gerade * (kern(a, b, zb + n2h - za, false) + kern(a, b, zb - n2h - za, false));
            summe += g.UngeradeUnten * kern(a, b, -zb + n2h - za, unten && i == 0);
            summe += g.UngeradeOben * kern(a, b, -zb - n2h - za, false);
        }
        return summe / Eps;
    }

  private:
    struct Glied {
        double Gerade, UngeradeUnten, UngeradeOben;
    };
    std::vector<Glied> glieder;
};

std::vector<Panel> panele(const std::vector<Leiterstueck>& stuecke,
                          const std::vector<Querschnitt>& querschnitte,
                          const std::vector<Potentialverlauf>& potentiale) {
    // One chord count for every half circle, so that the chords of neighbouring turns at one
    // angle are parallel.
    double groessterBogen = 0;
    double schmalste = INFINITY;
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        schmalste = std::min(schmalste, querschnitte[i].Breite);
        if (stuecke[i].Art == Stueckart::Halbkreis) {
            groessterBogen = std::max(groessterBogen, stuecke[i].Laenge);
        }
    }
    // Long coils take longer panels, so that the dense system stays small: the voltage along
    // one changes by about a thousandth of the whole, and C by 0.4 % (30 turns).
    double gesamt = 0;
    for (const Leiterstueck& s : stuecke) {
        gesamt += s.Laenge;
    }
    const double hoechstens = std::max(kPanelBreiten * schmalste, gesamt / kPanelHoechstzahl);
    const int sehnen = std::clamp(static_cast<int>(std::ceil(groessterBogen / hoechstens)), 8, 64);
    std::vector<Panel> p;
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        const Leiterstueck& s = stuecke[i];
        const Querschnitt& q = querschnitte[i];
        const int n = s.Art == Stueckart::Halbkreis
                          ? sehnen
                          : std::max(1, static_cast<int>(std::ceil(s.Laenge / hoechstens)));
        for (int k = 0; k < n; ++k) {
            const Punkt a = s.PunktBei(s.Laenge * k / n);
            const Punkt b = s.PunktBei(s.Laenge * (k + 1) / n);
            const double laenge = std::hypot(b.X - a.X, b.Y - a.Y);
            p.push_back({{0.5 * (a.X + b.X), 0.5 * (a.Y + b.Y)},
                         {(b.X - a.X) / laenge, (b.Y - a.Y) / laenge},
                         laenge,
                         q.Breite,
                         q.Dicke,
                         q.Z,
                         potential(potentiale[i], s, s.Laenge * (k + 0.5) / n)});
        }
    }
    return p;
}

// Solves P·x = b for the symmetric positive definite P by conjugate gradients (Jacobi).
std::vector<double> cg(const std::vector<double>& matrix, const std::vector<double>& b) {
    const std::size_t n = b.size();
    std::vector<double> x(n, 0), r = b, z(n), p(n), q(n);
    auto vorbed = [&] {
        for (std::size_t i = 0; i < n; ++i) {
            z[i] = r[i] / matrix[i * n + i];
        }
    };
    vorbed();
    p = z;
    double rz = 0;
    double bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        rz += r[i] * z[i];
        bb += b[i] * b[i];
    }
    for (int schritt = 0; schritt < 2000; ++schritt) {
        double rr = 0;
        for (std::size_t i = 0; i < n; ++i) {
            rr += r[i] * r[i];
        }
        if (rr <= 1e-20 * bb) {
            break;
        }
        double pq = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double* zeile = matrix.data() + i * n;
            double s = 0;
            for (std::size_t j = 0; j < n; ++j) {
                s += zeile[j] * p[j];
            }
            q[i] = s;
            pq += p[i] * s;
        }
        const double alpha = rz / pq;
        for (std::size_t i = 0; i < n; ++i) {
            x[i] += alpha * p[i];
            r[i] -= alpha * q[i];
        }
        vorbed();
        double rzNeu = 0;
        for (std::size_t i = 0; i < n; ++i) {
            rzNeu += r[i] * z[i];
        }
        const double beta = rzNeu / rz;
        rz = rzNeu;
        for (std::size_t i = 0; i < n; ++i) {
            p[i] = z[i] + beta * p[i];
        }
    }
    return x;
}

}  // namespace

double EigenkapazitaetBerechnen(const std::vector<Leiterstueck>& stuecke,
                                const std::vector<Querschnitt>& querschnitte,
                                const Dielektrikum& dielektrikum) {
    if (stuecke.size() != querschnitte.size()) {
        throw std::invalid_argument("one cross-section per piece");
    }
    double gesamt = 0;
    for (const Leiterstueck& s : stuecke) {
        gesamt += s.Laenge;
    }
    std::vector<Potentialverlauf> potentiale;
    double weg = 0;
    for (const Leiterstueck& s : stuecke) {
        potentiale.push_back({weg / gesamt, (weg + s.Laenge) / gesamt});
        weg += s.Laenge;
    }
    return EigenkapazitaetBerechnen(stuecke, querschnitte, potentiale, Plattenlage{}, dielektrikum);
}

double EigenkapazitaetBerechnen(const std::vector<Leiterstueck>& stuecke,
                                const std::vector<Querschnitt>& querschnitte,
                                const std::vector<Potentialverlauf>& potentiale,
                                const Plattenlage& platte, const Dielektrikum& dielektrikum) {
    if (stuecke.size() != querschnitte.size() || stuecke.size() != potentiale.size()) {
        throw std::invalid_argument("one cross-section and one potential per piece");
    }
    double gesamt = 0;
    for (const Leiterstueck& s : stuecke) {
        gesamt += s.Laenge;
    }
    if (!(gesamt > 0)) {
        return 0;
    }
    double engster = INFINITY;
    double engsteBreite = querschnitte.front().Breite;
    double engsteDicke = querschnitte.front().Dicke;
    const double waende = nachbarpaare(stuecke, querschnitte, potentiale, dielektrikum, engster,
                                       engsteBreite, engsteDicke);
    // Outside the board: air, or the mask's share of it (EpsWirksam), on every copper face.
    const double aussen = 2 * EpsWirksam(dielektrikum, std::isfinite(engster) ? engster : 0,
                                         engsteBreite, engsteDicke) -
                          dielektrikum.EpsPlatte;
    const double eps = dielektrikum.EpsPlatte;
    const double kappa = (eps - aussen) / (eps + aussen);
    // One layer: its board's far face is bare (a mask there lies a board thickness away from
    // the copper, far from the gaps it would fill).
    const bool eineLage = !std::isfinite(platte.Ende);
    const double dicke = eineLage ? dielektrikum.PlattenDicke : platte.Ende - platte.Anfang;
    const double kappaUnten = eineLage ? (eps - 1) / (eps + 1) : kappa;
    const Bildreihe bilder(eps, kappa, kappaUnten, dicke, platte.Anfang);

    const std::vector<Panel> p = panele(stuecke, querschnitte, potentiale);
    const std::size_t n = p.size();
    std::vector<double> matrix(n * n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j) {
            const double k = bilder(p[i], p[j], i == j);
            matrix[i * n + j] = k;
            matrix[j * n + i] = k;
        }
    }
    // Charges for the potentials and for 1; the constant that leaves no net charge.
    std::vector<double> v(n), eins(n, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        v[i] = p[i].Potential;
    }
    const std::vector<double> qv = cg(matrix, v);
    const std::vector<double> q1 = cg(matrix, eins);
    double sv = 0;
    double s1 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sv += qv[i];
        s1 += q1[i];
    }
    const double c = -sv / s1;
    // The panel charges are 4πε0 times the solution; C = 2W = Σ Q·φ.
    double energie = 0;
    for (std::size_t i = 0; i < n; ++i) {
        energie += (qv[i] + c * q1[i]) * (v[i] + c);
    }
    return 4 * kPi * kEps0 * energie + waende;
}

}  // namespace fw
