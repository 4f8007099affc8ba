// The quick values and the texts: resistance from the drawn length, the clearances and their
// warnings at their thresholds, the outer size, and the German lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <vector>

#include "elektrik/Elektrik.h"
#include "elektrik/Elektriktext.h"
#include "elektrik/Leiterstueck.h"
#include "model/Spulenrechnung.h"
#include "pfad/Spiralpfad.h"
#include "support/Testspule.h"

namespace fw {
namespace {

using fw::test::Testspule;

constexpr double kPi = std::numbers::pi;

std::vector<Pfadsegment> segmenteVon(const Spulenparameter& spule) {
    return SpulenpfadSegmente(spule);
}

TEST(Widerstand, FollowsTheDrawnLengthAndTheCopper) {
    // Square: the drawn path is half a pitch shorter than the size calculation's conductor.
    const Spulenparameter quadrat = Standardspule();
    const double h = 0.05 * quadrat.Schrittweite;
    const double leitung = GroessenBerechnen(quadrat).Leitungslaenge;
    const Elektrik e = SchnelleWerte(quadrat, 35);
    EXPECT_NEAR(e.Pfadlaenge / kMeterJeMil, leitung - h, 1e-3);
    const double flaeche = 0.1 * quadrat.Bahnbreite * kMeterJeMil * 35e-6;
    EXPECT_NEAR(e.Widerstand, kKupferRho20 * e.Pfadlaenge / flaeche, 1e-12);

    // Round and oval: every half circle counts as π·r, every straight piece as Steglaenge.
    for (float steg : {0.0f, 250.0f}) {
        for (int w : {1, 5, 40}) {
            const Spulenparameter s = Testspule(
                {.Startradius = 200 * 10, .Steglaenge = steg, .Windungen = w, .Rund = true});
            const double p = 0.1 * s.Schrittweite;
            const double soll =
                2 * w * steg + kPi * (2 * w * 200.0 + w * (w - 1) * p + w * 0.5 * p);
            EXPECT_NEAR(SchnelleWerte(s, 35).Pfadlaenge / kMeterJeMil / soll, 1.0, 1e-6);
        }
    }

    // The resistance goes with 1/thickness; the board side changes nothing.
    EXPECT_DOUBLE_EQ(SchnelleWerte(quadrat, 18).Widerstand * 18,
                     SchnelleWerte(quadrat, 35).Widerstand * 35);
    Spulenparameter oben = quadrat;
    oben.Loetseite = !quadrat.Loetseite;
    EXPECT_EQ(SchnelleWerte(oben, 70).Widerstand, SchnelleWerte(quadrat, 70).Widerstand);
    EXPECT_EQ(ElektrikAbschaetzen(oben, 70).Induktivitaet,
              ElektrikAbschaetzen(quadrat, 70).Induktivitaet);
}

TEST(Warnungen, GapWarningsAtTheirThresholds) {
    // Pitch at step 2000; width steps around it. One step is 0.02083333 mil.
    struct Fall {
        int breitePosition;
        bool kurzschluss;
        bool unterMinimum;
    };
    for (const Fall& f :
         {Fall{2001, true, false}, Fall{2000, true, false}, Fall{1999, false, true},
          Fall{1761, false, true}, Fall{1760, false, false},  // 4.9999992 mil, printed 5.0000
          Fall{1759, false, false}}) {
        Spulenparameter s = Standardspule();
        WertAusPosition(s, Wert::Bahnbreite, Stufe::Klein,
                        static_cast<std::int16_t>(f.breitePosition));
        const Elektrik e = SchnelleWerte(s, 35);
        EXPECT_EQ(e.Hinweise.Enthaelt(Warnung::Kurzschluss), f.kurzschluss) << f.breitePosition;
        EXPECT_EQ(e.Hinweise.Enthaelt(Warnung::UnterMindestabstand), f.unterMinimum)
            << f.breitePosition;
    }
    // No turn, no neighbour: nothing to warn about.
    Spulenparameter leer = Standardspule();
    leer.Windungen = 0;
    WertAusPosition(leer, Wert::Bahnbreite, Stufe::Klein, 2500);
    EXPECT_TRUE(SchnelleWerte(leer, 35).Hinweise.Leer());
}

TEST(Warnungen, NoInductanceWhereTracksOverlap) {
    // Pitch at step 2000, width at 2000 (touching) and far beyond (overlapping), for both shapes:
    // the sum over the centre lines has no meaning there, and went as far as -0.005 nH.
    for (const bool rund : {false, true}) {
        for (const int breitePosition : {2000, 2400, 9000}) {
            Spulenparameter s = Standardspule();
            s.Rund = rund;
            WertAusPosition(s, Wert::Bahnbreite, Stufe::Klein,
                            static_cast<std::int16_t>(breitePosition));
            for (const Elektrik& e : {SchnelleWerte(s, 35), ElektrikAbschaetzen(s, 35)}) {
                EXPECT_EQ(e.Stand, Induktivitaetsstand::Ueberlappend) << rund << breitePosition;
                EXPECT_TRUE(e.Hinweise.Enthaelt(Warnung::Kurzschluss));
                EXPECT_EQ(ElektriktexteVon(e, false).Induktivitaet,
                          "Induktivität: bei überlappenden Bahnen nicht berechnet");
            }
        }
        // One step apart the tracks are clear, and the estimate is made.
        Spulenparameter frei = Standardspule();
        frei.Rund = rund;
        WertAusPosition(frei, Wert::Bahnbreite, Stufe::Klein, 1999);
        const Elektrik e = ElektrikAbschaetzen(frei, 35);
        EXPECT_EQ(e.Stand, Induktivitaetsstand::Berechnet);
        EXPECT_GT(e.Induktivitaet, 0);
    }
}

TEST(Warnungen, StartRadiusWarningAtEachVariantsThreshold) {
    // Width 10.4167 mil, half pitch 20.8333 mil. Square clockwise and round clockwise close
    // across 2·R0; square counter-clockwise brings its inner end R0 + St from the right line;
    // round counter-clockwise brings it near the second half circle (touching below R0 ≈ 12.15).
    struct Fall {
        bool rund;
        bool links;
        float r0;
        float steg;
        bool warnung;
    };
    for (const Fall& f : {Fall{false, false, 5.2f, 0, true}, Fall{false, false, 5.3f, 0, false},
                          Fall{true, false, 5.2f, 0, true}, Fall{true, false, 5.3f, 0, false},
                          Fall{false, true, 10.4f, 0, true}, Fall{false, true, 10.5f, 0, false},
                          Fall{false, true, 10.4f, 1, false}, Fall{true, true, 12.1f, 0, true},
                          Fall{true, true, 12.2f, 0, false}, Fall{true, false, 12.1f, 0, false}}) {
        const Elektrik e = SchnelleWerte(Testspule({.Startradius = f.r0 * 10,
                                                    .Steglaenge = f.steg,
                                                    .Rund = f.rund,
                                                    .Linksdrehend = f.links}),
                                         35);
        EXPECT_EQ(e.Hinweise.Enthaelt(Warnung::StartradiusZuKlein), f.warnung)
            << "rund " << f.rund << " links " << f.links << " R0 " << f.r0 << " St " << f.steg;
    }
}

// Distance from a point to a drawn segment, half circles sampled densely.
double abstandZuSegment(double px, double py, const Pfadsegment& s) {
    if (s.Art == Segmentart::Gerade) {
        const double dx = s.X2 - s.X1;
        const double dy = s.Y2 - s.Y1;
        const double t =
            std::clamp(((px - s.X1) * dx + (py - s.Y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(px - (s.X1 + t * dx), py - (s.Y1 + t * dy));
    }
    const double mx = 0.5 * (s.X1 + s.X2);
    const double my = 0.5 * (s.Y1 + s.Y2);
    const double r = 0.5 * std::hypot(s.X2 - s.X1, s.Y2 - s.Y1);
    const double anfang = std::atan2(s.Y1 - my, s.X1 - mx);
    const double sinn = s.Art == Segmentart::HalbkreisCCW ? 1 : -1;
    double best = INFINITY;
    for (int i = 0; i <= 200000; ++i) {
        const double w = anfang + sinn * kPi * i / 200000;
        best = std::min(best, std::hypot(px - mx - r * std::cos(w), py - my - r * std::sin(w)));
    }
    return best;
}

TEST(Freiraum, InnerClearanceIsWhatTheDrawnPathLeaves) {
    // Against the path itself: across the first turn (2·R0) and from the inner end to the fourth
    // piece drawn, the one that comes back past it. In the round clockwise coil that piece
    // passes straight above the inner end, one pitch away: the gap between turns, not the start
    // radius, decides there.
    for (bool rund : {false, true}) {
        for (bool links : {false, true}) {
            for (float r0 : {3.0f, 12.0f, 30.0f, 200.0f}) {
                for (float steg : {0.0f, 15.0f}) {
                    const Spulenparameter s = Testspule({.Startradius = r0 * 10,
                                                         .Steglaenge = steg,
                                                         .Rund = rund,
                                                         .Linksdrehend = links});
                    const std::vector<Pfadsegment> pfad = segmenteVon(s);
                    const double ende = abstandZuSegment(pfad[0].X1, pfad[0].Y1, pfad[3]);
                    double soll = std::min(2.0 * r0, ende) - 0.1 * s.Bahnbreite;
                    if (rund && !links) {
                        EXPECT_NEAR(ende, std::min(2.0 * r0, 0.1 * s.Schrittweite), 1e-3);
                        soll = 2.0 * r0 - 0.1 * s.Bahnbreite;
                    }
                    EXPECT_NEAR(SchnelleWerte(s, 35).InnenabstandMil, soll, 1e-3)
                        << "rund " << rund << " links " << links << " R0 " << r0 << " St " << steg;
                }
            }
        }
    }
}

TEST(Aussenmass, CoversTheCentreLinesPlusTheWidth) {
    // Both shapes and directions draw centre lines over x from M − R0 − (W − ½)p to
    // M + St + R0 + (W − 1)p and y from M − R0 − (W − 1)p to M + R0 + W·p.
    for (bool rund : {false, true}) {
        for (bool links : {false, true}) {
            for (float steg : {0.0f, 100.0f}) {
                const Spulenparameter s = Testspule({.Startradius = 200 * 10,
                                                     .Steglaenge = steg,
                                                     .Windungen = 5,
                                                     .Rund = rund,
                                                     .Linksdrehend = links});
                const double p = 0.1 * s.Schrittweite;
                const double w = 0.1 * s.Bahnbreite;
                const Elektrik e = SchnelleWerte(s, 35);
                EXPECT_NEAR(e.AussenBreiteMil, 400 + 8.5 * p + steg + w, 2e-3);
                EXPECT_NEAR(e.AussenHoeheMil, 400 + 9 * p + w, 2e-3);
            }
        }
    }
}

TEST(Elektriktext, GermanLinesWithPointAndUnit) {
    Spulenparameter s = Standardspule();
    const Elektrik e = ElektrikAbschaetzen(s, 35);
    const Elektriktexte mil = ElektriktexteVon(e, false);
    EXPECT_TRUE(
        std::regex_match(mil.Induktivitaet, std::regex("Induktivität ≈ 6[01][0-9]\\.[0-9] nH")))
        << mil.Induktivitaet;
    EXPECT_EQ(mil.Methode, "Teilinduktivitäten (Greenhouse/Grover)");
    EXPECT_EQ(mil.Widerstand, "Widerstand (20 °C, 35 µm Cu) = 0.556 Ω");
    EXPECT_EQ(mil.Bahnabstand, "Bahnabstand = 31.2500 Mil");
    EXPECT_EQ(mil.Aussenmass, "Außenmaß = 764.6 × 785.4 Mil");
    EXPECT_TRUE(mil.Warnungen.empty());

    const Elektriktexte mm = ElektriktexteVon(e, true);
    EXPECT_EQ(mm.Bahnabstand, "Bahnabstand = 0.7937 mm");
    EXPECT_EQ(mm.Aussenmass, "Außenmaß = 19.4204 × 19.9496 mm");

    Elektrik abgebrochen = e;
    abgebrochen.Stand = Induktivitaetsstand::Abgebrochen;
    EXPECT_EQ(ElektriktexteVon(abgebrochen, false).Induktivitaet, "Induktivität wird berechnet…");
}

TEST(Elektriktext, WarningsInTheDisplayUnit) {
    Elektrik e = SchnelleWerte(Standardspule(), 35);
    e.Hinweise.Setzen(Warnung::UnterMindestabstand);
    EXPECT_NE(ElektriktexteVon(e, true).Warnungen.at(0).find("0.127 mm"), std::string::npos);
    EXPECT_NE(ElektriktexteVon(e, false).Warnungen.at(0).find("5 Mil"), std::string::npos);
    e.Hinweise = Warnungen{};
    e.Hinweise.Setzen(Warnung::Kurzschluss);
    e.Hinweise.Setzen(Warnung::StartradiusZuKlein);
    const std::vector<std::string> texte = ElektriktexteVon(e, false).Warnungen;
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_NE(texte[0].find("kurzgeschlossen"), std::string::npos);
    EXPECT_NE(texte[1].find("Startradius"), std::string::npos);
}

TEST(Elektriktext, InductanceUnitFollowsTheRoundedValue) {
    struct Fall {
        double henry;
        const char* text;
    };
    for (const Fall& f :
         {Fall{0.5e-9, "0.500 nH"}, Fall{611.14e-9, "611.1 nH"}, Fall{999.96e-9, "1.000 µH"},
          Fall{1.23456e-6, "1.235 µH"}, Fall{123.456e-6, "123.5 µH"}, Fall{12.3456e-3, "12.35 mH"},
          Fall{999.97e-3, "1.000 H"}, Fall{1.7398, "1.740 H"}}) {
        EXPECT_EQ(Induktivitaetstext(f.henry), f.text);
    }
}

}  // namespace
}  // namespace fw
