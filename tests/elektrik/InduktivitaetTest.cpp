// The inductance of whole coils: the two field-solver reference points, Mohan's closed form
// where it holds, and the symmetries every correct sum must keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stop_token>
#include <vector>

#include "elektrik/Elektrik.h"
#include "elektrik/Induktivitaet.h"
#include "elektrik/Leiterstueck.h"
#include "pfad/Spiralpfad.h"
#include "support/Testspule.h"

namespace fw {
namespace {

using fw::test::Testspule;

std::vector<Pfadsegment> segmenteVon(const Spulenparameter& spule) {
    return SpulenpfadSegmente(spule);
}

double induktivitaet(const std::vector<Pfadsegment>& segmente, double breiteMil,
                     int kupferUm = 35) {
    Stuecksammler sammler;
    for (const Pfadsegment& s : segmente) {
        sammler.Segment(s);
    }
    return *InduktivitaetBerechnen(sammler.Stuecke, breiteMil * kMeterJeMil, kupferUm * 1e-6);
}

double breiteMil(const Spulenparameter& spule) {
    return 0.1 * spule.Bahnbreite;
}

// Values of a three-dimensional field solver at low frequency for the exact path of the
// default coil (35 µm copper, free space, the path's own ends as terminals).
TEST(Induktivitaet, DefaultCoilWithinTwoPercentOfFieldSolver) {
    struct Fall {
        bool rund;
        double nanohenry;
        double ohm;
    };
    for (const Fall& f : {Fall{false, 611, 0.556}, Fall{true, 506, 0.436}}) {
        Spulenparameter s = Standardspule();
        s.Rund = f.rund;
        const Elektrik e = ElektrikAbschaetzen(s, 35);
        ASSERT_EQ(e.Stand, Induktivitaetsstand::Berechnet);
        EXPECT_NEAR(e.Induktivitaet * 1e9 / f.nanohenry, 1.0, 0.02) << f.rund;
        EXPECT_NEAR(e.Widerstand, f.ohm, 0.0005) << f.rund;
    }
}

// Mohan, Hershenson, Boyd, Lee (1999), current-sheet expression:
//   L = µ0·n²·d_avg·c1/2·[ln(c2/ρ) + c3·ρ + c4·ρ²], ρ = (d_out − d_in)/(d_out + d_in).
double mohan(bool rund, int n, double aussen, double innen) {
    const double c1 = rund ? 1.00 : 1.27;
    const double c2 = rund ? 2.46 : 2.07;
    const double c3 = rund ? 0.00 : 0.18;
    const double c4 = rund ? 0.20 : 0.13;
    const double rho = (aussen - innen) / (aussen + innen);
    const double mittel = 0.5 * (aussen + innen);
    return 4e-7 * std::numbers::pi * n * n * mittel * c1 / 2 *
           (std::log(c2 / rho) + c3 * rho + c4 * rho * rho);
}

// The authors give the expression within 2–3 % of field solvers for gaps up to three track
// widths and enough turns to make a current sheet; our sum is held to ±2 % of a field solver.
// Where both hold (gap ≤ width, 5 turns or more) the two may differ by their two errors: 4 %.
// The outer and inner sizes are the copper's, averaged over x and y: our square coil is half a
// pitch wider than high, its free centre half a pitch wider than 2·R0 − w.
TEST(Induktivitaet, AgreesWithMohansCurrentSheetWhereItHolds) {
    for (bool rund : {false, true}) {
        for (int n : {5, 10, 20, 50}) {
            for (int breitePosition : {1000, 1500}) {  // gap = width and gap = width / 3
                for (float startradius : {1000.0f, 4000.0f}) {
                    Spulenparameter s = Testspule({.Windungen = n, .Rund = rund});
                    s.Startradius = startradius;
                    WertAusPosition(s, Wert::Bahnbreite, Stufe::Klein, breitePosition);
                    const Elektrik e = ElektrikAbschaetzen(s, 35);
                    const double w = breiteMil(s);
                    const double p = 0.1 * s.Schrittweite;
                    const double aussen =
                        0.5 * (e.AussenBreiteMil + e.AussenHoeheMil) * kMeterJeMil;
                    const double innen = (0.2 * startradius + 0.25 * p - w) * kMeterJeMil;
                    EXPECT_NEAR(e.Induktivitaet / mohan(rund, n, aussen, innen), 1.0, 0.04)
                        << "rund " << rund << " n " << n << " w " << w << " R0 " << startradius;
                }
            }
        }
    }
}

// Mirror images and a reversed current keep the inductance: every kind of pair (parallel,
// concentric, numerical, touching) sees its own geometry mirrored.
TEST(Induktivitaet, MirrorAndReversalLeaveItUnchanged) {
    for (const Spulenparameter& s :
         {Testspule({.Steglaenge = 120, .Windungen = 7}), Testspule({.Windungen = 7, .Rund = true}),
          Testspule({.Steglaenge = 120, .Windungen = 7, .Rund = true})}) {
        const std::vector<Pfadsegment> original = segmenteVon(s);
        std::vector<Pfadsegment> gespiegelt = original;
        for (Pfadsegment& g : gespiegelt) {
            g.X1 = -g.X1;
            g.X2 = -g.X2;
            if (g.Art != Segmentart::Gerade) {
                g.Art = g.Art == Segmentart::HalbkreisCW ? Segmentart::HalbkreisCCW
                                                         : Segmentart::HalbkreisCW;
            }
        }
        std::vector<Pfadsegment> umgekehrt(original.rbegin(), original.rend());
        for (Pfadsegment& u : umgekehrt) {
            std::swap(u.X1, u.X2);
            std::swap(u.Y1, u.Y2);
            if (u.Art != Segmentart::Gerade) {
                u.Art = u.Art == Segmentart::HalbkreisCW ? Segmentart::HalbkreisCCW
                                                         : Segmentart::HalbkreisCW;
            }
        }
        const double l = induktivitaet(original, breiteMil(s));
        EXPECT_NEAR(induktivitaet(gespiegelt, breiteMil(s)) / l, 1.0, 1e-9) << s.Rund;
        EXPECT_NEAR(induktivitaet(umgekehrt, breiteMil(s)) / l, 1.0, 1e-9) << s.Rund;
    }
}

// The counter-clockwise round coil is the clockwise one mirrored, plus its half-pitch lead-in;
// the square ones differ only in their first and closing lines.
TEST(Induktivitaet, WindingDirectionDoesNotChangeTheCoil) {
    for (int n : {1, 5, 30}) {
        Spulenparameter rechts = Testspule({.Windungen = n, .Rund = true});
        Spulenparameter links = rechts;
        links.Linksdrehend = true;
        std::vector<Pfadsegment> ohneVorlauf = segmenteVon(links);
        ohneVorlauf.erase(ohneVorlauf.begin());
        EXPECT_NEAR(induktivitaet(ohneVorlauf, breiteMil(links)) /
                        induktivitaet(segmenteVon(rechts), breiteMil(rechts)),
                    1.0, 1e-6)
            << n;

        rechts.Rund = links.Rund = false;
        EXPECT_NEAR(ElektrikAbschaetzen(links, 35).Induktivitaet /
                        ElektrikAbschaetzen(rechts, 35).Induktivitaet,
                    1.0, 2e-3)
            << n;
    }
}

TEST(Induktivitaet, MoreCopperLowersItSlightly) {
    // A thicker track has a larger GMD: its self and near-neighbour terms shrink a little.
    const Spulenparameter s = Standardspule();
    const double duenn = ElektrikAbschaetzen(s, 18).Induktivitaet;
    const double dick = ElektrikAbschaetzen(s, 105).Induktivitaet;
    EXPECT_LT(dick, duenn);
    EXPECT_GT(dick, 0.95 * duenn);
}

TEST(Induktivitaet, StopsWhenAskedAndRefusesHugeCoils) {
    std::stop_source quelle;
    quelle.request_stop();
    const Elektrik gestoppt = ElektrikAbschaetzen(Standardspule(), 35, quelle.get_token());
    EXPECT_EQ(gestoppt.Stand, Induktivitaetsstand::Abgebrochen);
    EXPECT_NEAR(gestoppt.Widerstand, 0.556, 0.0005);  // the quick values are all there

    Spulenparameter riesig = Standardspule();
    riesig.Windungen = static_cast<std::int32_t>(kWindungenInduktivitaetHoechstzahl) + 1;
    EXPECT_EQ(ElektrikAbschaetzen(riesig, 35).Stand, Induktivitaetsstand::ZuGross);
}

}  // namespace
}  // namespace fw
