// The coil at a frequency: the skin-effect kernel against its closed form, the filament model's
// DC limit against the DC estimates, the proximity effect of a pair of strips, the winding
// capacitance against the parallel-plate limit and a 3-D solver's figure, and the texts.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <stop_token>
#include <vector>

#include "elektrik/Elektrik.h"
#include "elektrik/Induktivitaet.h"
#include "elektrik/Leiterstueck.h"
#include "frequenz/Eigenkapazitaet.h"
#include "frequenz/Frequenzgang.h"
#include "frequenz/Frequenztext.h"
#include "frequenz/Kupfer.h"
#include "frequenz/Wechselstrom.h"
#include "model/Einheiten.h"
#include "model/Spulenparameter.h"
#include "pfad/Spiralpfad.h"

namespace {

using namespace fw;

constexpr double kPi = std::numbers::pi;

Leiterstueck gerade(double x1, double y1, double x2, double y2) {
    Leiterstueck s;
    s.Anfang = {x1, y1};
    s.Ende = {x2, y2};
    s.Laenge = std::hypot(x2 - x1, y2 - y1);
    return s;
}

std::vector<Leiterstueck> stueckeVon(const Spulenparameter& spule) {
    Stuecksammler sammler;
    SpulenpfadErzeugen(spule, sammler);
    return sammler.Stuecke;
}

double breiteVon(const Spulenparameter& spule) {
    return 0.1 * spule.Bahnbreite * kMeterJeMil;
}

// The slab's loop through its thickness against the copper cut into thin sheets, joined at their
// ends and carrying no net current, in a field along both faces alike (vector potential B0·z):
// the impedance at which the two halves' currents have the sheets' dipole, −jω·B0·t²/(4·P).
TEST(Wirbelimpedanz, AgreesWithTheSlabCutIntoSheets) {
    using Komplex = std::complex<double>;
    const Kupfer kupfer;
    constexpr int n = 400;
    for (const double dicke : {35e-6, 105e-6}) {
        for (const double x : {0.1, 0.49, 0.51, 1.0, 2.0, 5.0, 12.0}) {
            const double delta = dicke / x;
            const double omega = 2 * kupfer.Rho() / (kMu0 * delta * delta);
            const double dz = dicke / n;
            // Unknowns: the sheets' currents per unit width and the common voltage per length.
            std::vector<Komplex> a((n + 1) * (n + 1)), b(n + 1);
            auto z = [&](int i) { return (i + 0.5) * dz - 0.5 * dicke; };
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    // A sheet's vector potential −µ0·|z − z'|/2, over its own thickness dz/6.
                    const double g = i == j ? -kMu0 * dz / 6 : -0.5 * kMu0 * std::abs(z(i) - z(j));
                    a[i * (n + 1) + j] = Komplex(0, omega * g);
                }
                a[i * (n + 1) + i] += kupfer.Rho() / dz;
                a[i * (n + 1) + n] = -1.0;
                a[n * (n + 1) + i] = 1.0;
                b[i] = Komplex(0, -omega * z(i));
            }
            for (int k = 0; k <= n; ++k) {  // Gauss with the largest pivot
                int p = k;
                for (int i = k + 1; i <= n; ++i) {
                    if (std::abs(a[i * (n + 1) + k]) > std::abs(a[p * (n + 1) + k])) {
                        p = i;
                    }
                }
                for (int j = 0; j <= n; ++j) {
                    std::swap(a[k * (n + 1) + j], a[p * (n + 1) + j]);
                }
                std::swap(b[k], b[p]);
                for (int i = k + 1; i <= n; ++i) {
                    const Komplex f = a[i * (n + 1) + k] / a[k * (n + 1) + k];
                    for (int j = k; j <= n; ++j) {
                        a[i * (n + 1) + j] -= f * a[k * (n + 1) + j];
                    }
                    b[i] -= f * b[k];
                }
            }
            for (int k = n; k >= 0; --k) {
                for (int j = k + 1; j <= n; ++j) {
                    b[k] -= a[k * (n + 1) + j] * b[j];
                }
                b[k] /= a[k * (n + 1) + k];
            }
            Komplex dipol;
            for (int i = 0; i < n; ++i) {
                dipol += b[i] * z(i);
            }
            const Komplex erwartet = Komplex(0, -omega) * dicke * dicke / (4.0 * dipol);
            const Komplex z0 = Wirbelimpedanz(kupfer, dicke, omega / (2 * kPi));
            EXPECT_LT(std::abs(z0 - erwartet), 2e-3 * std::abs(erwartet))
                << dicke << " m, t/δ = " << x << ": " << z0 << " against " << erwartet;
        }
        EXPECT_DOUBLE_EQ(Wirbelimpedanz(kupfer, dicke, 0).real(), 3 * kupfer.Rho() / dicke);
    }
}

// A slab carrying current along both faces: R/R_DC = (x/2)·(sinh x + sin x)/(cosh x − cos x),
// x = t/δ (Dowell's foil formula for one layer with the field equal on both faces).
TEST(Flaechenimpedanz, FollowsTheFoilFormulaFromDcToThickCopper) {
    const Kupfer kupfer;
    const double dicke = 35e-6;
    for (double x : {0.1, 0.49, 0.51, 1.0, 2.0, 5.0, 20.0}) {
        const double delta = dicke / x;
        const double f = 2 * kupfer.Rho() / (4e-7 * kPi * delta * delta) / (2 * kPi);
        const double erwartet =
            0.5 * x * (std::sinh(x) + std::sin(x)) / (std::cosh(x) - std::cos(x));
        const double r = Flaechenimpedanz(kupfer, dicke, f).real() * dicke / kupfer.Rho();
        EXPECT_NEAR(r, erwartet, 1e-9 * erwartet) << "t/δ = " << x;
    }
    EXPECT_DOUBLE_EQ(Flaechenimpedanz(kupfer, dicke, 0).real(), kupfer.Rho() / dicke);
    // √(ρ/(π·f·µ0)) = 17.9 µm at 13.56 MHz for 1.7241e-8 Ω·m (17.7 µm for 1.68e-8 Ω·m).
    EXPECT_NEAR(kupfer.Eindringtiefe(13.56e6), 17.95e-6, 0.01e-6);
}

TEST(Kupfer, ResistivityFollowsTheTemperature) {
    Kupfer warm;
    warm.Temperatur = 100;
    EXPECT_NEAR(warm.Rho() / Kupfer{}.Rho(), 1 + 80 * 0.00393, 1e-12);
}

// Far below the skin effect the filaments carry the uniform current: the DC resistance ρℓ/(wt)
// and the DC partial-inductance sum of elektrik/, for every shape.
TEST(Wechselstrom, LowFrequencyIsTheDcEstimate) {
    struct Fall {
        bool rund;
        float steg;
        int windungen;
    };
    for (const Fall fall :
         {Fall{false, 0, 5}, Fall{true, 0, 7}, Fall{true, 300, 4}, Fall{false, 200, 3}}) {
        Spulenparameter spule = Standardspule();
        spule.Rund = fall.rund;
        spule.Steglaenge = fall.steg;
        spule.Windungen = fall.windungen;
        const auto stuecke = stueckeVon(spule);
        const double w = breiteVon(spule);
        const auto rechner = Wechselstromrechner::Aufbauen(
            stuecke, GleicheQuerschnitte(stuecke.size(), w, 35e-6), Kupfer{});
        ASSERT_TRUE(rechner);
        const Wechselwerte werte = rechner->Bei(100);
        const Elektrik e = ElektrikAbschaetzen(spule, 35);
        EXPECT_NEAR(werte.Widerstand, e.Widerstand, 2e-3 * e.Widerstand);
        EXPECT_NEAR(werte.Induktivitaet, e.Induktivitaet, 1e-3 * e.Induktivitaet);
        EXPECT_NEAR(rechner->Gleichstrom().Induktivitaet, e.Induktivitaet, 1e-3 * e.Induktivitaet);
    }
}

// Two strips side by side carrying the current out and back: with rising frequency the current
// crowds to the facing edges, R rises well above the thickness skin effect alone and L falls;
// a finer split changes the figures by little (the method's convergence).
TEST(Wechselstrom, PairOfStripsShowsTheProximityEffect) {
    const double w = 1e-3;
    const double t = 35e-6;
    const double l = 50e-3;
    const std::vector<Leiterstueck> paar{gerade(0, 0, l, 0), gerade(l, 1.2e-3, 0, 1.2e-3)};
    const auto q = GleicheQuerschnitte(2, w, t);
    const auto grob = Wechselstromrechner::Aufbauen(paar, q, Kupfer{});
    Wechselstromeinstellung fein;
    fein.Faeden = 32;
    const auto genau = Wechselstromrechner::Aufbauen(paar, q, Kupfer{}, fein);
    ASSERT_TRUE(grob && genau);
    const double rdc = grob->Bei(0).Widerstand;
    const double f = 13.56e6;
    const double nurDicke =
        Flaechenimpedanz(Kupfer{}, t, f).real() / Flaechenimpedanz(Kupfer{}, t, 0).real();
    const Wechselwerte a = grob->Bei(f);
    const Wechselwerte b = genau->Bei(f);
    EXPECT_GT(a.Widerstand / rdc, 2.5 * nurDicke);
    EXPECT_LT(a.Induktivitaet, 0.97 * grob->Bei(0).Induktivitaet);
    EXPECT_NEAR(a.Widerstand, b.Widerstand, 0.05 * b.Widerstand);
    EXPECT_NEAR(a.Induktivitaet, b.Induktivitaet, 0.005 * b.Induktivitaet);
    // Each step up in frequency costs more.
    double vorher = rdc;
    for (double g : {1e5, 1e6, 1e7, 1e8}) {
        const double r = grob->Bei(g).Widerstand;
        EXPECT_GT(r, vorher);
        vorher = r;
    }
}

// FastHenry 3.0 (built from public sources, 9 × 5 graded filaments per segment) on the default
// coil: 0.5642 Ω and 611.0 nH at 1 MHz; the tight ten-turn coil of the table in docs/frequency.md at
// 13.56 MHz (15 × 5 filaments): 0.9009 Ω, 936.1 nH; the default coil in 105 µm copper at
// 13.56 MHz (15 × 9 filaments): 0.5425 Ω, 588.7 nH, where the side walls carry much of the
// edge current (the slab's crowding to the top and bottom faces alone gives +50 %).
TEST(Wechselstrom, AgreesWithAFieldSolver) {
    struct Fall {
        int windungen;
        float start, schritt, breite;  // tenth-mil; 0 keeps the default
        int kupferUm;
        double frequenz, r, l;
    };
    const float mm = 1 / 2.54e-3f;
    for (const Fall fall :
         {Fall{5, 0, 0, 0, 35, 1e6, 0.5642, 611.0e-9},
          Fall{10, 2 * mm, 0.4f * mm, 0.3f * mm, 35, 13.56e6, 0.9009, 936.1e-9},
          Fall{5, 0, 0, 0, 105, 13.56e6, 0.5425, 588.7e-9}}) {
        Spulenparameter spule = Standardspule();
        spule.Windungen = fall.windungen;
        if (fall.start > 0) {
            spule.Startradius = fall.start;
            spule.Schrittweite = fall.schritt;
            spule.Bahnbreite = fall.breite;
        }
        const auto gang = SpulenFrequenzgang(spule, fall.kupferUm);
        ASSERT_TRUE(gang);
        const Frequenzpunkt p = gang->Bei(fall.frequenz);
        EXPECT_NEAR(p.Widerstand, fall.r, 0.03 * fall.r);
        EXPECT_NEAR(p.Induktivitaet, fall.l, 0.01 * fall.l);
        EXPECT_NEAR(p.Guete, 2 * kPi * fall.frequenz * p.Induktivitaet / p.Widerstand, 1e-9);
    }
}

TEST(Wechselstrom, StopsWhenAsked) {
    Spulenparameter spule = Standardspule();
    const auto stuecke = stueckeVon(spule);
    std::stop_source quelle;
    quelle.request_stop();
    EXPECT_FALSE(Wechselstromrechner::Aufbauen(
        stuecke, GleicheQuerschnitte(stuecke.size(), breiteVon(spule), 35e-6), Kupfer{}, {},
        quelle.get_token()));
    EXPECT_THROW(
        Wechselstromrechner::Aufbauen(stuecke, GleicheQuerschnitte(1, 1e-3, 35e-6), Kupfer{}),
        std::invalid_argument);
}

// Two wide strips in two layers, 0.1 mm of board between, one at the full voltage and one at
// none: C → ε0·εr·w·l/d, the fringe adding about 5 % at w/d = 50 (Palmer), in air and with the
// board between them (air outside).
TEST(Eigenkapazitaet, LayerOverLayerApproachesTheParallelPlate) {
    const double l = 50e-3;
    const double w = 5e-3;
    const double t = 35e-6;
    const double d = 0.1e-3;
    const std::vector<Leiterstueck> streifen{gerade(0, 0, l, 0), gerade(0, 0, l, 0)};
    std::vector<Querschnitt> q = GleicheQuerschnitte(2, w, t);
    q[1].Z = d + t;
    const std::vector<Potentialverlauf> potentiale{{0, 0}, {1, 1}};
    Dielektrikum fr4;
    fr4.Loetstopplack = false;
    for (const double eps : {1.0, 4.5}) {
        fr4.EpsPlatte = eps;
        const double platte = 8.8541878128e-12 * eps * w / d * l;
        const double c = EigenkapazitaetBerechnen(streifen, q, potentiale,
                                                  Plattenlage{0.5 * t, 0.5 * t + d}, fr4);
        EXPECT_GT(c, platte) << eps;
        EXPECT_LT(c, 1.08 * platte) << eps;
    }
}

// Two long strips side by side on a board h thick, air above and below, at 0 and 1: against
// air the capacitance rises by the coplanar strips' ε_eff of the partial-capacitance closed form
// (conformal mapping, Gupta et al., Microstrip Lines and Slotlines, 1996):
// ε_eff = 1 + (ε_r − 1)/2 · K(k′)K(k1)/(K(k)K(k1′)), k = s/(s + 2w),
// k1 = sinh(πs/4h)/sinh(π(s + 2w)/4h); a half-space gives (ε_r + 1)/2, a thin board far less.
// The board a user sets reaches the analysis as the decimals typed, not as their floats
// widened (1.6f is 1.60000002): the defaults are exactly the model's, so no figure moves.
TEST(Eigenkapazitaet, BoardAsSetIsTheDecimalTyped) {
    struct Fall {
        Leiterplatte platte;
        Dielektrikum erwartet;
    };
    const Fall faelle[] = {
        {{}, {}},
        {{.DickeMm = 0.8f, .EpsR = 3.48f, .LackEpsR = 3.9f, .LackDickeUm = 12.7f},
         {.EpsPlatte = 3.48, .EpsLack = 3.9, .LackDicke = 12.7e-6, .PlattenDicke = 0.8e-3}},
        {{.DickeMm = 0.2f, .Lack = false}, {.Loetstopplack = false, .PlattenDicke = 0.2e-3}},
    };
    for (const Fall& fall : faelle) {
        const Dielektrikum d = DielektrikumVon(fall.platte);
        EXPECT_EQ(d.EpsPlatte, fall.erwartet.EpsPlatte);
        EXPECT_EQ(d.PlattenDicke, fall.erwartet.PlattenDicke);
        EXPECT_EQ(d.Loetstopplack, fall.erwartet.Loetstopplack);
        EXPECT_EQ(d.EpsLack, fall.erwartet.EpsLack);
        EXPECT_EQ(d.LackDicke, fall.erwartet.LackDicke);
    }
}

TEST(Eigenkapazitaet, BoardUnderOneLayerFollowsTheCoplanarStripsClosedForm) {
    const double l = 0.1;
    const double w = 0.265e-3;
    const double s = 0.8e-3;
    const std::vector<Leiterstueck> streifen{gerade(0, 0, l, 0), gerade(0, w + s, l, w + s)};
    const std::vector<Querschnitt> q = GleicheQuerschnitte(2, w, 1e-6);
    const std::vector<Potentialverlauf> potentiale{{0, 0}, {1, 1}};
    Dielektrikum luft;
    luft.EpsPlatte = 1;
    luft.Loetstopplack = false;
    const double cLuft = EigenkapazitaetBerechnen(streifen, q, potentiale, Plattenlage{}, luft);
    const auto kk = [](double k) {  // K(k′)/K(k)
        return std::comp_ellint_1(std::sqrt(1 - k * k)) / std::comp_ellint_1(k);
    };
    Dielektrikum fr4 = luft;
    fr4.EpsPlatte = 4.5;
    for (const double h : {0.2e-3, 0.4e-3, 0.8e-3, 1.6e-3, double{INFINITY}}) {
        fr4.PlattenDicke = h;
        const double k = s / (s + 2 * w);
        const double k1 =
            std::isfinite(h) ? std::sinh(kPi * s / (4 * h)) / std::sinh(kPi * (s + 2 * w) / (4 * h))
                             : k;
        const double epsEff = 1 + 0.5 * (fr4.EpsPlatte - 1) * kk(k) / kk(k1);
        const double c = EigenkapazitaetBerechnen(streifen, q, potentiale, Plattenlage{}, fr4);
        EXPECT_NEAR(c / cLuft, epsEff, 0.02 * epsEff) << "h = " << h;
    }
}

// FastCap2 (built from public sources; each piece of copper as boxes of panels) gives the
// default coil in air 0.2804 pF, the tight six-turn coil with 105 µm copper 0.1972 pF, and the
// default coil of 3 turns on a 1.6 mm FR-4 board (its faces as dielectric interfaces, panels
// graded down to 5 µm at the copper's edges) 0.485 pF, and 0.5567 pF with a mask of ε_r 3.5
// filling the gaps and 20 µm over the copper.
TEST(Eigenkapazitaet, AgreesWithAFieldSolverInAirAndOnABoard) {
    struct Fall {
        int windungen;
        double start, schritt, breite;  // mm; 0 keeps the default
        double dicke, eps;
        bool lack;
        double referenz;
    };
    for (const Fall fall : {Fall{5, 0, 0, 0, 35e-6, 1, false, 0.2804e-12},
                            Fall{6, 2, 0.4, 0.3, 105e-6, 1, false, 0.1972e-12},
                            Fall{3, 0, 0, 0, 35e-6, 4.5, false, 0.485e-12},
                            Fall{3, 0, 0, 0, 35e-6, 4.5, true, 0.5567e-12}}) {
        Spulenparameter spule = Standardspule();
        spule.Windungen = fall.windungen;
        if (fall.start > 0) {
            spule.Startradius = static_cast<float>(fall.start / 2.54e-3);
            spule.Schrittweite = static_cast<float>(fall.schritt / 2.54e-3);
            spule.Bahnbreite = static_cast<float>(fall.breite / 2.54e-3);
        }
        Dielektrikum d;
        d.EpsPlatte = fall.eps;
        d.Loetstopplack = fall.lack;
        const auto stuecke = stueckeVon(spule);
        const double c = EigenkapazitaetBerechnen(
            stuecke, GleicheQuerschnitte(stuecke.size(), breiteVon(spule), fall.dicke), d);
        EXPECT_NEAR(c, fall.referenz, 0.15 * fall.referenz) << fall.windungen << fall.lack;
    }
}

// The board below raises the capacitance, the mask on top a little more; the resonance and
// the terminal impedance follow from L and C.
TEST(Frequenzgang, ResonanceAndImpedanceFollowLAndC) {
    const auto gang = SpulenFrequenzgang(Standardspule(), 35);
    ASSERT_TRUE(gang);
    const double c = gang->Eigenkapazitaet();
    const double fr = gang->Eigenresonanz();
    const double l = gang->Bei(fr).Induktivitaet;
    EXPECT_NEAR(fr, 1 / (2 * kPi * std::sqrt(l * c)), 1e-3 * fr);
    // Below resonance inductive and near ωL; at resonance real and far above R.
    const Frequenzpunkt unten = gang->Bei(0.1 * fr);
    EXPECT_NEAR(std::abs(unten.Impedanz),
                std::abs(std::complex<double>(unten.Widerstand,
                                              2 * kPi * unten.Frequenz * unten.Induktivitaet)) /
                    (1 - 0.01),
                2e-3 * std::abs(unten.Impedanz));
    const Frequenzpunkt oben = gang->Bei(fr);
    EXPECT_GT(oben.Impedanz.real(), 100 * oben.Widerstand);
    EXPECT_LT(std::abs(std::arg(oben.Impedanz)), 0.1);

    const auto stuecke = stueckeVon(Standardspule());
    const auto q = GleicheQuerschnitte(stuecke.size(), breiteVon(Standardspule()), 35e-6);
    Dielektrikum luft;
    luft.EpsPlatte = 1;
    luft.Loetstopplack = false;
    Dielektrikum ohneLack;
    ohneLack.Loetstopplack = false;
    const double cLuft = EigenkapazitaetBerechnen(stuecke, q, luft);
    const double cPlatte = EigenkapazitaetBerechnen(stuecke, q, ohneLack);
    Dielektrikum halbraum = ohneLack;
    halbraum.PlattenDicke = INFINITY;
    const double cHalbraum = EigenkapazitaetBerechnen(stuecke, q, halbraum);
    // A half-space below gives nearly the coplanar (ε_r + 1)/2 = 2.75; the 1.6 mm board less, as
    // the field of a coil ten times its width closes partly through the air below.
    EXPECT_GT(cHalbraum, 2.5 * cLuft);
    EXPECT_LT(cPlatte, 0.95 * cHalbraum);
    EXPECT_GT(cPlatte, 2 * cLuft);
    EXPECT_GT(c, cPlatte);
}

TEST(Frequenzgang, CoilsWithoutAnalysisSayWhy) {
    Spulenparameter spule = Standardspule();
    spule.Windungen = 201;
    EXPECT_EQ(FrequenzhindernisVon(spule), Frequenzhindernis::ZuVieleWindungen);
    EXPECT_FALSE(SpulenFrequenzgang(spule, 35));
    spule.Windungen = 5;
    spule.Bahnbreite = 0;
    EXPECT_EQ(FrequenzhindernisVon(spule), Frequenzhindernis::OhneBahnbreite);
    EXPECT_EQ(Hindernistext(Frequenzhindernis::ZuVieleWindungen),
              "Frequenzgang: über 200 Windungen nicht berechnet");
}

TEST(Frequenztext, ReadsFrequenciesWithTheirUnit) {
    EXPECT_EQ(FrequenzLesen("13.56MHz"), 13.56e6);
    EXPECT_EQ(FrequenzLesen("100kHz"), 1e5);
    EXPECT_EQ(FrequenzLesen("50 Hz"), 50.0);
    EXPECT_EQ(FrequenzLesen(".5MHz"), 5e5);
    EXPECT_EQ(FrequenzLesen("1000MHz"), 1e9);
    for (const char* falsch : {"", "13.56", "1e6Hz", "1,5MHz", "nanHz", "infMHz", "-1MHz", "0Hz",
                               "1001MHz", "1.2.3kHz", "10 mhz", "10GHz", "MHz", "5MHz "}) {
        EXPECT_FALSE(FrequenzLesen(falsch)) << falsch;
    }
}

TEST(Frequenztext, PrintsFourDigitsWithTheirPrefix) {
    EXPECT_EQ(Frequenztext(13.56e6), "13.56 MHz");
    EXPECT_EQ(Frequenztext(1e5), "100 kHz");
    EXPECT_EQ(Frequenztext(6.78e6), "6.78 MHz");
    EXPECT_EQ(Frequenztext(999.99e3), "1 MHz");
    EXPECT_EQ(Widerstandstext(0.5643), "564.3 mΩ");
    EXPECT_EQ(Widerstandstext(18.06), "18.06 Ω");
    EXPECT_EQ(Kapazitaetstext(0.7648e-12), "764.8 fF");
    EXPECT_EQ(Kapazitaetstext(2.929e-12), "2.929 pF");
    Frequenzpunkt p;
    p.Frequenz = 1e6;
    p.Widerstand = 0.5643;
    p.Induktivitaet = 610.1e-9;
    p.Guete = 6.7931;
    EXPECT_EQ(Frequenzzeile(p), "Bei 1 MHz: R ≈ 564.3 mΩ, L ≈ 610.1 nH, Q ≈ 6.793");
    const std::string csv = FrequenzCsv({p});
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "f_Hz,R_Ohm,L_H,Q,Z_Betrag_Ohm,Z_Phase_Grad");
    EXPECT_EQ(csv.substr(csv.find('\n') + 1, 31), "1000000,0.5643,6.101e-07,6.7931");
}

}  // namespace
