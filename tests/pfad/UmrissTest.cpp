#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pfad/Spiralpfad.h"
#include "pfad/Umriss.h"
#include "support/Testspule.h"

namespace {

using fw::Segmentart;
using fw::Umriss;

// Start radius 100 mil and pitch 20 mil: the turns' extents are whole mil, so every
// figure below is exact. Worked out from the generators' walk, relative to the frame's centre M:
// the first turn of every shape spans x from M − 110 to M + 100 + straight length and y from
// M − 100 to M + 120, each further turn 20 mil more on every side.
struct Spulenfall {
    const char* name;
    fw::test::Spulenwahl wahl;  // shape, sense, turns and straight length
    Umriss mitte;               // the centre lines relative to the frame's centre
};

fw::Spulenparameter spule(fw::test::Spulenwahl wahl) {
    wahl.Startradius = 1000;
    wahl.Schrittweite = 200;
    return fw::test::Testspule(wahl);
}

TEST(Umriss, SpuleAusDemGeneratorlauf) {
    const Spulenfall faelle[] = {
        {"rund rechts 1", {.Windungen = 1, .Rund = true}, {-110, 100, -100, 120}},
        {"rund links 1",
         {.Windungen = 1, .Rund = true, .Linksdrehend = true},
         {-110, 100, -100, 120}},
        {"quadrat rechts 1", {.Windungen = 1}, {-110, 100, -100, 120}},
        {"quadrat links 1", {.Windungen = 1, .Linksdrehend = true}, {-110, 100, -100, 120}},
        {"rund rechts 3", {.Windungen = 3, .Rund = true}, {-150, 140, -140, 160}},
        {"rund links 3",
         {.Windungen = 3, .Rund = true, .Linksdrehend = true},
         {-150, 140, -140, 160}},
        {"quadrat rechts 3", {.Windungen = 3}, {-150, 140, -140, 160}},
        {"quadrat links 3", {.Windungen = 3, .Linksdrehend = true}, {-150, 140, -140, 160}},
        {"oval rechts 3, 50 mil",
         {.Steglaenge = 50, .Windungen = 3, .Rund = true},
         {-150, 190, -140, 160}},
        {"oval links 3, 50 mil",
         {.Steglaenge = 50, .Windungen = 3, .Rund = true, .Linksdrehend = true},
         {-150, 190, -140, 160}},
        {"rechteck rechts 3, 50 mil", {.Steglaenge = 50, .Windungen = 3}, {-150, 190, -140, 160}},
        {"rechteck links 3, 50 mil",
         {.Steglaenge = 50, .Windungen = 3, .Linksdrehend = true},
         {-150, 190, -140, 160}},
        // No turn: the counter-clockwise round lead-in of half a pitch, and the square closing
        // piece from the centre (half a start radius to the right; to the left also the
        // straight length less half a pitch).
        {"rund links 0", {.Windungen = 0, .Rund = true, .Linksdrehend = true}, {-10, 0, 100, 100}},
        {"quadrat rechts 0", {.Windungen = 0}, {0, 50, 0, 0}},
        {"quadrat links 0, 50 mil",
         {.Steglaenge = 50, .Windungen = 0, .Linksdrehend = true},
         {-90, 0, 0, 0}},
    };
    for (const Spulenfall& f : faelle) {
        const fw::Spulenparameter s = spule(f.wahl);
        const double m = fw::PfadeingabeVon(s).Rahmen.Mitte;
        fw::Umrissempfaenger empfaenger;
        fw::SpulenpfadErzeugen(s, empfaenger);
        const Umriss& mitte = empfaenger.Mittellinien();
        EXPECT_EQ(mitte.MinX - m, f.mitte.MinX) << f.name;
        EXPECT_EQ(mitte.MaxX - m, f.mitte.MaxX) << f.name;
        EXPECT_EQ(mitte.MinY - m, f.mitte.MinY) << f.name;
        EXPECT_EQ(mitte.MaxY - m, f.mitte.MaxY) << f.name;
    }
}

TEST(Umriss, OhneSegmentLeer) {
    // A clockwise round coil without turns has no segment; growing nothing stays nothing, while
    // the square closing piece alone has an extent.
    for (const bool rund : {true, false}) {
        fw::Umrissempfaenger empfaenger;
        fw::SpulenpfadErzeugen(spule({.Windungen = 0, .Rund = rund}), empfaenger);
        EXPECT_EQ(empfaenger.Mittellinien().Leer(), rund);
        EXPECT_EQ(empfaenger.Mittellinien().Erweitert(5).Leer(), rund);
    }
}

struct Segmentfall {
    const char* name;
    fw::Pfadsegment segment;
    double minX, maxX, minY, maxY;
};

TEST(Umriss, HalbkreisNurWoDerBogenDieAchsenPassiert) {
    const double r = 5 * std::sqrt(2.0);  // the diagonal diameter's half
    const Segmentfall faelle[] = {
        {"gerade", {Segmentart::Gerade, 3, 4, -1, 7}, -1, 3, 4, 7},
        // Upright diameters as the generators form them: the bulge to one side.
        {"abwaerts rechts herum", {Segmentart::HalbkreisCW, 0, 10, 0, -10}, 0, 10, -10, 10},
        {"abwaerts links herum", {Segmentart::HalbkreisCCW, 0, 10, 0, -10}, -10, 0, -10, 10},
        {"aufwaerts rechts herum", {Segmentart::HalbkreisCW, 0, -10, 0, 10}, -10, 0, -10, 10},
        {"aufwaerts links herum", {Segmentart::HalbkreisCCW, 0, -10, 0, 10}, 0, 10, -10, 10},
        // Across: over the top clockwise, under the bottom counter-clockwise.
        {"quer rechts herum", {Segmentart::HalbkreisCW, 0, 0, 10, 0}, 0, 10, 0, 5},
        {"quer links herum", {Segmentart::HalbkreisCCW, 0, 0, 10, 0}, 0, 10, -5, 0},
        // A diagonal diameter passes two axis directions, on the side it turns to.
        {"schraeg links herum", {Segmentart::HalbkreisCCW, 0, 0, 10, 10}, 0, 5 + r, 5 - r, 10},
        {"schraeg rechts herum", {Segmentart::HalbkreisCW, 0, 0, 10, 10}, 5 - r, 10, 0, 5 + r},
        {"ohne durchmesser", {Segmentart::HalbkreisCW, 2, 2, 2, 2}, 2, 2, 2, 2},
    };
    for (const Segmentfall& f : faelle) {
        const Umriss u = fw::SegmentUmriss(f.segment);
        EXPECT_DOUBLE_EQ(u.MinX, f.minX) << f.name;
        EXPECT_DOUBLE_EQ(u.MaxX, f.maxX) << f.name;
        EXPECT_DOUBLE_EQ(u.MinY, f.minY) << f.name;
        EXPECT_DOUBLE_EQ(u.MaxY, f.maxY) << f.name;
    }
}

TEST(Umriss, LagenMitViaPads) {
    // Two layers' pieces and a via whose 30 mil pad reaches beyond the 10 mil track at one
    // side only.
    fw::Lagenpfad pfad;
    pfad.Lagen.push_back({1, {{Segmentart::Gerade, 0, 0, 100, 0}}, 0, 1});
    pfad.Lagen.push_back({2, {{Segmentart::HalbkreisCW, 100, 0, 100, -40}}, 0, 1});
    pfad.Vias.push_back({{110, -40}, 1, 2});
    const Umriss u = fw::LagenUmriss(pfad, 10, 30);
    EXPECT_EQ(u.MinX, -5);
    EXPECT_EQ(u.MaxX, 125);  // the half circle's bulge at 120 and the pad to 125 alike
    EXPECT_EQ(u.MinY, -55);  // the pad below the track's end at −45
    EXPECT_EQ(u.MaxY, 5);
}

}  // namespace
