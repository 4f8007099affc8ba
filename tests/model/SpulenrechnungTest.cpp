/*
 * Tests the coil size computation. GroessenBerechnen turns parameters into float wire length, coil
 * width and coil length. Ergebniszeilen formats the three sizes as text lines in inch, or in m and
 * cm. Rechnen does both into a Berechnung and sets its flag. Testspule varies only the fields each
 * case names. The turn count is first limited by the turns rule, which WirksameWindungen applies.
 */
#include "model/Spulenrechnung.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/Windungszahl.h"
#include "support/Testspule.h"

namespace {

using fw::Spulenparameter;
using fw::test::Testspule;

// Computes and formats in one step, so the tests can compare whole line arrays.
std::array<std::string, 3> zeilen(const Spulenparameter& s, bool millimeter) {
    return fw::Ergebniszeilen(fw::GroessenBerechnen(s), millimeter);
}

struct ZeilenFall {
    std::int32_t windungen;
    bool rund;
    float steglaenge;
    bool millimeter;
    const char* laenge;
    const char* breite;
    const char* spulenlaenge;
};

TEST(Spulenrechnung, ResultLines) {
    // A straight length of 1000 adds 10 inch of wire for both shapes (11.7708 to 21.7708, 9.2285
    // to 19.2285) and 1 inch of coil length (0.7542 to 1.7542); the width stays the same. With no
    // turn the round coil has no wire, but the square one still has 0.1000 Inch. In mm the wire is
    // in metres: 11.7708 × 0.0254 gives 0.299 m.
    const ZeilenFall faelle[] = {
        {5, false, 0, false, "Leitungslänge = 11.7708 Inch", "Spulenbreite = 0.7750 Inch",
         "Spulenlänge = 0.7542 Inch"},
        {5, false, 0, true, "Leitungslänge =   0.299 m", "Spulenbreite =   1.968 cm",
         "Spulenlänge =   1.916 cm"},
        {5, true, 0, false, "Leitungslänge = 9.2285 Inch", "Spulenbreite = 0.7750 Inch",
         "Spulenlänge = 0.7542 Inch"},
        {5, true, 0, true, "Leitungslänge =   0.234 m", "Spulenbreite =   1.968 cm",
         "Spulenlänge =   1.916 cm"},
        {5, false, 1000, false, "Leitungslänge = 21.7708 Inch", "Spulenbreite = 0.7750 Inch",
         "Spulenlänge = 1.7542 Inch"},
        {5, true, 1000, false, "Leitungslänge = 19.2285 Inch", "Spulenbreite = 0.7750 Inch",
         "Spulenlänge = 1.7542 Inch"},
        {5, true, 1000, true, "Leitungslänge =   0.488 m", "Spulenbreite =   1.968 cm",
         "Spulenlänge =   4.456 cm"},
        {1, false, 0, false, "Leitungslänge = 1.7042 Inch", "Spulenbreite = 0.4417 Inch",
         "Spulenlänge = 0.4208 Inch"},
        {1, true, 0, false, "Leitungslänge = 1.3221 Inch", "Spulenbreite = 0.4417 Inch",
         "Spulenlänge = 0.4208 Inch"},
        {0, true, 0, false, "Leitungslänge = 0.0000 Inch", "Spulenbreite = 0.3583 Inch",
         "Spulenlänge = 0.3375 Inch"},
        {0, false, 0, false, "Leitungslänge = 0.1000 Inch", "Spulenbreite = 0.3583 Inch",
         "Spulenlänge = 0.3375 Inch"},
        {50, false, 0, false, "Leitungslänge = 492.5208 Inch", "Spulenbreite = 4.5250 Inch",
         "Spulenlänge = 4.5042 Inch"},
        {50, true, 0, false, "Leitungslänge = 386.8097 Inch", "Spulenbreite = 4.5250 Inch",
         "Spulenlänge = 4.5042 Inch"},
        {500, false, 0, false, "Leitungslänge = 42424.9240 Inch", "Spulenbreite = 42.0250 Inch",
         "Spulenlänge = 42.0042 Inch"},
    };
    for (const ZeilenFall& f : faelle) {
        SCOPED_TRACE(testing::Message()
                     << f.windungen << " turns, round " << f.rund << ", straight " << f.steglaenge
                     << ", mm " << f.millimeter);
        // The coil comes from Testspule with only turns, straight length and shape chosen.
        const auto z = zeilen(
            Testspule({.Steglaenge = f.steglaenge, .Windungen = f.windungen, .Rund = f.rund}),
            f.millimeter);
        EXPECT_EQ(z[0], f.laenge);
        EXPECT_EQ(z[1], f.breite);
        EXPECT_EQ(z[2], f.spulenlaenge);
    }
}

TEST(Spulenrechnung, DefaultCoilStoresFloatResults) {
    // EXPECT_FLOAT_EQ allows a few units in the last place. The stored width just below 7750 is
    // why the mm line reads 1.968 cm: 0.77499995 × 2.54 = 1.96849987. The lines divide the wire
    // length by 1000 and the two extents by 10000 to get inch.
    const fw::Spulengroessen g = fw::GroessenBerechnen(Testspule({.Windungen = 5}));
    EXPECT_FLOAT_EQ(g.Leitungslaenge, 11770.833f);
    EXPECT_FLOAT_EQ(g.Spulenbreite, 7749.9995f);
    EXPECT_FLOAT_EQ(g.Spulenlaenge, 7541.666f);
    EXPECT_FLOAT_EQ(fw::GroessenBerechnen(Testspule({.Windungen = 5, .Rund = true})).Leitungslaenge,
                    9228.450f);
}

// Only turns, shape and straight length enter the sizes. Turning direction, board side and a
// far-off Bahnbreite of 999 leave all three lines unchanged in both units.
TEST(Spulenrechnung, DirectionSideAndTrackWidthChangeNothing) {
    for (bool rund : {false, true}) {
        Spulenparameter a = Testspule({.Steglaenge = 30, .Windungen = 7, .Rund = rund});
        Spulenparameter b = a;
        b.Linksdrehend = true;
        b.Loetseite = !a.Loetseite;
        b.Bahnbreite = 999;
        EXPECT_EQ(zeilen(a, false), zeilen(b, false));
        EXPECT_EQ(zeilen(a, true), zeilen(b, true));
    }
}

// The flag starts at 0 and Rechnen sets it to 1. The lines follow the coil's own Millimeter flag,
// so here they come out in metres.
TEST(Spulenrechnung, RunSetsResultsLinesAndFlag) {
    Spulenparameter s = Testspule({.Windungen = 5});
    s.Millimeter = true;
    fw::Berechnung b;
    EXPECT_EQ(b.Berechnet, 0);
    fw::Rechnen(s, b);
    EXPECT_EQ(b.Berechnet, 1);
    EXPECT_EQ(b.Zeilen[0], "Leitungslänge =   0.299 m");
    const auto erste = b.Zeilen;
    // A second run on the same coil gives the same lines.
    fw::Rechnen(s, b);
    EXPECT_EQ(b.Zeilen, erste);
}

TEST(Spulenrechnung, TurnsOutsideTheBoundFollowTheTurnsRule) {
    for (bool rund : {false, true}) {
        // A negative entry counts as no turn at all, never as four thousand million turns.
        EXPECT_EQ(zeilen(Testspule({.Windungen = -1, .Rund = rund}), false),
                  zeilen(Testspule({.Windungen = 0, .Rund = rund}), false));
        // INT32_MIN is written as −2147483647 − 1 because the literal 2147483648 does not fit an
        // int.
        EXPECT_EQ(zeilen(Testspule({.Windungen = -2147483647 - 1, .Rund = rund}), false),
                  zeilen(Testspule({.Windungen = 0, .Rund = rund}), false));
        const auto grenze = static_cast<std::int32_t>(fw::kWindungenHoechstzahl);
        // Counts above kWindungenHoechstzahl give the same result as the bound itself. The next
        // check shows the bound and the count one below it still differ, so the limiting starts
        // only above the bound.
        EXPECT_EQ(zeilen(Testspule({.Windungen = 2147483647, .Rund = rund}), false),
                  zeilen(Testspule({.Windungen = grenze, .Rund = rund}), false));
        EXPECT_NE(zeilen(Testspule({.Windungen = grenze - 1, .Rund = rund}), false),
                  zeilen(Testspule({.Windungen = grenze, .Rund = rund}), false));
    }
    // A count of 2001 passes through unchanged, so the bound is at least 2001.
    EXPECT_EQ(fw::WirksameWindungen(2001), 2001u);
}

}  // namespace
