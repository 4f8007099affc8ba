// The path lines of both shapes and both directions, line for line as the float steps make them.
#include "pfad/Spiralpfad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "export/EagleScript.h"
#include "support/Scriptzeilen.h"
#include "support/Testspule.h"

namespace {

using fw::Spulenparameter;
using fw::test::Testspule;
using Zeilen = std::vector<std::string>;

// Runs the generator into EAGLE script text through a buffer and splits the text into lines; the
// buffer is finished with Abschliessen before the text is split.
Zeilen pfad(const Spulenparameter& s) {
    std::string text;
    fw::Textsammler sammler(text);
    fw::Textpuffer puffer(sammler);
    fw::EagleScriptZeilen zeilen(puffer);
    fw::SpulenpfadErzeugen(s, zeilen);
    puffer.Abschliessen();
    return fw::test::zeilenVon(text);
}

// First and last n lines; n must not exceed the size, which is why the callers assert the count
// first.
Zeilen anfang(const Zeilen& z, std::size_t n) {
    return Zeilen(z.begin(), z.begin() + n);
}
Zeilen ende(const Zeilen& z, std::size_t n) {
    return Zeilen(z.end() - n, z.end());
}

// Five turns give 4 × 5 + 1 = 21 lines: four sides per turn and a closing piece back to x = 500.
// Each side lies 41.6667 further out than on the turn before (right 700, 741.6666, 783.3333 ...),
// and the left side starts at 279.1667, already 20.8333 beyond the bottom's 300. Last digits such
// as 174.9999 come from the float steps and are compared exactly.
TEST(Quadratspirale, DefaultCoilClockwise) {
    const Zeilen erwartet = {
        "WIRE (500.0000 700.0000) (700.0000 700.0000);",
        "WIRE (700.0000 700.0000) (700.0000 300.0000);",
        "WIRE (700.0000 300.0000) (279.1667 300.0000);",
        "WIRE (279.1667 300.0000) (279.1667 741.6666);",
        "WIRE (279.1667 741.6666) (741.6666 741.6666);",
        "WIRE (741.6666 741.6666) (741.6666 258.3333);",
        "WIRE (741.6666 258.3333) (237.5000 258.3333);",
        "WIRE (237.5000 258.3333) (237.5000 783.3333);",
        "WIRE (237.5000 783.3333) (783.3333 783.3333);",
        "WIRE (783.3333 783.3333) (783.3333 216.6666);",
        "WIRE (783.3333 216.6666) (195.8333 216.6666);",
        "WIRE (195.8333 216.6666) (195.8333 825.0000);",
        "WIRE (195.8333 825.0000) (825.0000 825.0000);",
        "WIRE (825.0000 825.0000) (825.0000 174.9999);",
        "WIRE (825.0000 174.9999) (154.1666 174.9999);",
        "WIRE (154.1666 174.9999) (154.1666 866.6667);",
        "WIRE (154.1666 866.6667) (866.6667 866.6667);",
        "WIRE (866.6667 866.6667) (866.6667 133.3333);",
        "WIRE (866.6667 133.3333) (112.4999 133.3333);",
        "WIRE (112.4999 133.3333) (112.4999 908.3334);",
        "WIRE (112.4999 908.3334) (500.0000 908.3334);",
    };
    EXPECT_EQ(pfad(Testspule({.Windungen = 5})), erwartet);
}

// The first piece runs left. These strings are not the clockwise ones reflected, as the rounding
// differs: 741.6667 and 195.8334 here against 741.6666 and 195.8333 clockwise.
TEST(Quadratspirale, DefaultCoilCounterClockwise) {
    const Zeilen erwartet = {
        "WIRE (500.0000 700.0000) (279.1667 700.0000);",
        "WIRE (279.1667 700.0000) (279.1667 300.0000);",
        "WIRE (279.1667 300.0000) (700.0000 300.0000);",
        "WIRE (700.0000 300.0000) (700.0000 741.6666);",
        "WIRE (700.0000 741.6666) (237.5000 741.6666);",
        "WIRE (237.5000 741.6666) (237.5000 258.3333);",
        "WIRE (237.5000 258.3333) (741.6667 258.3333);",
        "WIRE (741.6667 258.3333) (741.6667 783.3333);",
        "WIRE (741.6667 783.3333) (195.8334 783.3333);",
        "WIRE (195.8334 783.3333) (195.8334 216.6666);",
        "WIRE (195.8334 216.6666) (783.3334 216.6666);",
        "WIRE (783.3334 216.6666) (783.3334 825.0000);",
        "WIRE (783.3334 825.0000) (154.1667 825.0000);",
        "WIRE (154.1667 825.0000) (154.1667 174.9999);",
        "WIRE (154.1667 174.9999) (825.0001 174.9999);",
        "WIRE (825.0001 174.9999) (825.0001 866.6667);",
        "WIRE (825.0001 866.6667) (112.5000 866.6667);",
        "WIRE (112.5000 866.6667) (112.5000 133.3333);",
        "WIRE (112.5000 133.3333) (866.6667 133.3333);",
        "WIRE (866.6667 133.3333) (866.6667 908.3334);",
        "WIRE (866.6667 908.3334) (500.0000 908.3334);",
    };
    EXPECT_EQ(pfad(Testspule({.Windungen = 5, .Linksdrehend = true})), erwartet);
}

TEST(Quadratspirale, Rectangles) {
    // A straight length of 100 moves every right side out by 100 (700 becomes 800) while the left
    // sides and the heights stay; the clockwise end matches the square coil's.
    const Zeilen cw = pfad(Testspule({.Steglaenge = 100, .Windungen = 5}));
    ASSERT_EQ(cw.size(), 21u);
    EXPECT_EQ(anfang(cw, 5), (Zeilen{
                                 "WIRE (500.0000 700.0000) (800.0000 700.0000);",
                                 "WIRE (800.0000 700.0000) (800.0000 300.0000);",
                                 "WIRE (800.0000 300.0000) (279.1667 300.0000);",
                                 "WIRE (279.1667 300.0000) (279.1667 741.6666);",
                                 "WIRE (279.1667 741.6666) (841.6666 741.6666);",
                             }));
    EXPECT_EQ(ende(cw, 2), (Zeilen{
                               "WIRE (112.4999 133.3333) (112.4999 908.3334);",
                               "WIRE (112.4999 908.3334) (500.0000 908.3334);",
                           }));
    // Counter-clockwise the widened side is still the right one, so the last vertical piece stands
    // at 966.6667, the square's 866.6667 plus 100.
    const Zeilen ccw = pfad(Testspule({.Steglaenge = 100, .Windungen = 5, .Linksdrehend = true}));
    ASSERT_EQ(ccw.size(), 21u);
    EXPECT_EQ(anfang(ccw, 5), (Zeilen{
                                  "WIRE (500.0000 700.0000) (279.1667 700.0000);",
                                  "WIRE (279.1667 700.0000) (279.1667 300.0000);",
                                  "WIRE (279.1667 300.0000) (800.0000 300.0000);",
                                  "WIRE (800.0000 300.0000) (800.0000 741.6666);",
                                  "WIRE (800.0000 741.6666) (237.5000 741.6666);",
                              }));
    EXPECT_EQ(ende(ccw, 2), (Zeilen{
                                "WIRE (966.6667 133.3333) (966.6667 908.3334);",
                                "WIRE (966.6667 908.3334) (500.0000 908.3334);",
                            }));
}

// With no turns only the closing piece is written, from the centre (300, 300): clockwise 100 to
// the right whatever the straight length, counter-clockwise 79.1667 to the left, or 179.1667 with
// a straight length of 100.
TEST(Quadratspirale, NoTurnWritesTheClosingPieceFromTheCentre) {
    EXPECT_EQ(pfad(Testspule({.Windungen = 0})),
              Zeilen{"WIRE (300.0000 300.0000) (400.0000 300.0000);"});
    EXPECT_EQ(pfad(Testspule({.Windungen = 0, .Linksdrehend = true})),
              Zeilen{"WIRE (300.0000 300.0000) (220.8333 300.0000);"});
    EXPECT_EQ(pfad(Testspule({.Steglaenge = 100, .Windungen = 0})),
              Zeilen{"WIRE (300.0000 300.0000) (400.0000 300.0000);"});
    EXPECT_EQ(pfad(Testspule({.Steglaenge = 100, .Windungen = 0, .Linksdrehend = true})),
              Zeilen{"WIRE (300.0000 300.0000) (120.8333 300.0000);"});
}

// One turn starts at (340, 540), not at the five-turn coil's (500, 700), so the start depends on
// the turn count; four sides and the closing piece give 5 lines.
TEST(Quadratspirale, OneTurn) {
    EXPECT_EQ(pfad(Testspule({.Windungen = 1})),
              (Zeilen{
                  "WIRE (340.0000 540.0000) (540.0000 540.0000);",
                  "WIRE (540.0000 540.0000) (540.0000 140.0000);",
                  "WIRE (540.0000 140.0000) (119.1667 140.0000);",
                  "WIRE (119.1667 140.0000) (119.1667 581.6666);",
                  "WIRE (119.1667 581.6666) (340.0000 581.6666);",
              }));
    EXPECT_EQ(pfad(Testspule({.Windungen = 1, .Linksdrehend = true})),
              (Zeilen{
                  "WIRE (340.0000 540.0000) (119.1667 540.0000);",
                  "WIRE (119.1667 540.0000) (119.1667 140.0000);",
                  "WIRE (119.1667 140.0000) (540.0000 140.0000);",
                  "WIRE (540.0000 140.0000) (540.0000 581.6666);",
                  "WIRE (540.0000 581.6666) (340.0000 581.6666);",
              }));
}

TEST(Quadratspirale, LargeCoilWrapsItsCentreAndReachesNegativeCoordinates) {
    Spulenparameter s = Testspule({.Windungen = 1573});
    // The step is set through WertAusPosition; with 1573 turns that gives 4 × 1573 + 1 = 6293
    // lines.
    fw::WertAusPosition(s, fw::Wert::Schrittweite, fw::Stufe::Klein, 20000);
    const Zeilen cw = pfad(s);
    ASSERT_EQ(cw.size(), 6293u);
    // The third piece already reaches x = -58.3333, below zero.
    EXPECT_EQ(anfang(cw, 3), (Zeilen{
                                 "WIRE (350.0000 550.0000) (550.0000 550.0000);",
                                 "WIRE (550.0000 550.0000) (550.0000 150.0000);",
                                 "WIRE (550.0000 150.0000) (-58.3333 150.0000);",
                             }));
    // Near 655964 the spacing of a float is 0.0625, so the printed ends show fractions such as
    // .6875 and .0625.
    EXPECT_EQ(cw.back(), "WIRE (-655055.6875 655964.0625) (350.0000 655964.0625);");
    s.Linksdrehend = true;
    const Zeilen ccw = pfad(s);
    ASSERT_EQ(ccw.size(), 6293u);
    EXPECT_EQ(ccw.front(), "WIRE (350.0000 550.0000) (-58.3333 550.0000);");
    // The counter-clockwise closing piece ends at x = 349.9583 rather than the start's 350, as the
    // float steps leave it.
    EXPECT_EQ(ccw.back(), "WIRE (655547.3125 655964.0625) (349.9583 655964.0625);");
}

// The clockwise round coil of the default values: every straight piece has zero length, and the
// half circles end at these heights.
Zeilen rundeStandardspule() {
    // Ten half circles run through these eleven heights, each arc going from one height to the
    // next, alternately down and up.
    const char* hoehen[] = {"700.0000", "300.0000", "741.6666", "258.3333", "783.3333", "216.6666",
                            "825.0000", "174.9999", "866.6667", "133.3333", "908.3334"};
    Zeilen z;
    for (int i = 0; i < 10; ++i) {
        const std::string von = std::string("(500.0000 ") + hoehen[i] + ")";
        const std::string nach = std::string("(500.0000 ") + hoehen[i + 1] + ")";
        // Every arc is preceded by a zero-length WIRE at its start; the ARC line gives the start,
        // then the end twice.
        z.push_back("WIRE " + von + " " + von + ";");
        z.push_back("ARC CW " + von + " " + nach + " " + nach + ";");
    }
    return z;
}

TEST(Rundspirale, DefaultCoilClockwise) {
    // Round clockwise with no straight length gives 20 lines and no closing piece, against 21 for
    // the square coil.
    const Zeilen z = pfad(Testspule({.Windungen = 5, .Rund = true}));
    EXPECT_EQ(z, rundeStandardspule());
    EXPECT_EQ(z[3], "ARC CW (500.0000 300.0000) (500.0000 741.6666) (500.0000 741.6666);");
    EXPECT_EQ(z.back(), "ARC CW (500.0000 133.3333) (500.0000 908.3334) (500.0000 908.3334);");
}

TEST(Rundspirale, OvalCounterClockwise) {
    // A first wire 20.8333 to the left, then half circles joined by straight pieces of 100 between
    // x = 479.1667 and 579.1666, and a final wire: 21 lines.
    const Zeilen z =
        pfad(Testspule({.Steglaenge = 100, .Windungen = 5, .Rund = true, .Linksdrehend = true}));
    ASSERT_EQ(z.size(), 21u);
    EXPECT_EQ(anfang(z, 9),
              (Zeilen{
                  "WIRE (500.0000 700.0000) (479.1667 700.0000);",
                  "ARC CCW (479.1667 700.0000) (479.1667 300.0000) (479.1667 300.0000);",
                  "WIRE (479.1667 300.0000) (579.1666 300.0000);",
                  "ARC CCW (579.1666 300.0000) (579.1666 741.6666) (579.1666 741.6666);",
                  "WIRE (579.1666 741.6666) (479.1666 741.6666);",
                  "ARC CCW (479.1666 741.6666) (479.1666 258.3333) (479.1666 258.3333);",
                  "WIRE (479.1666 258.3333) (579.1666 258.3333);",
                  "ARC CCW (579.1666 258.3333) (579.1666 783.3333) (579.1666 783.3333);",
                  "WIRE (579.1666 783.3333) (479.1666 783.3333);",
              }));
    EXPECT_EQ(ende(z, 2),
              (Zeilen{
                  "ARC CCW (579.1666 133.3333) (579.1666 908.3334) (579.1666 908.3334);",
                  "WIRE (579.1666 908.3334) (479.1666 908.3334);",
              }));
}

TEST(Rundspirale, OvalClockwise) {
    // Clockwise the oval starts with the full straight of 100 to the right and, like the round
    // coil, has no closing piece: 20 lines.
    const Zeilen z = pfad(Testspule({.Steglaenge = 100, .Windungen = 5, .Rund = true}));
    ASSERT_EQ(z.size(), 20u);
    EXPECT_EQ(anfang(z, 4),
              (Zeilen{
                  "WIRE (500.0000 700.0000) (600.0000 700.0000);",
                  "ARC CW (600.0000 700.0000) (600.0000 300.0000) (600.0000 300.0000);",
                  "WIRE (600.0000 300.0000) (500.0000 300.0000);",
                  "ARC CW (500.0000 300.0000) (500.0000 741.6666) (500.0000 741.6666);",
              }));
}

TEST(Rundspirale, NoTurnAndOneTurn) {
    // Round clockwise with no turns draws nothing at all, while counter-clockwise keeps a closing
    // wire; one turn gives 4 and 5 lines.
    EXPECT_TRUE(pfad(Testspule({.Windungen = 0, .Rund = true})).empty());
    EXPECT_EQ(pfad(Testspule({.Windungen = 0, .Rund = true, .Linksdrehend = true})),
              Zeilen{"WIRE (300.0000 500.0000) (279.1667 500.0000);"});
    EXPECT_EQ(pfad(Testspule({.Windungen = 1, .Rund = true})).size(), 4u);
    EXPECT_EQ(pfad(Testspule({.Windungen = 1, .Rund = true, .Linksdrehend = true})).size(), 5u);
}

TEST(Spiralpfad, NegativeTurnsDrawNoTurnAndHugeCountsStopAtTheBound) {
    for (bool rund : {false, true}) {
        for (bool links : {false, true}) {
            // A negative turn count draws exactly what zero turns draws.
            EXPECT_EQ(pfad(Testspule({.Windungen = -5, .Rund = rund, .Linksdrehend = links})),
                      pfad(Testspule({.Windungen = 0, .Rund = rund, .Linksdrehend = links})));
            const Spulenparameter riesig =
                Testspule({.Windungen = 2147483647, .Rund = rund, .Linksdrehend = links});
            // The largest int is bounded to 100000 turns by PfadeingabeVon.
            const std::size_t turns = fw::PfadeingabeVon(riesig).Windungen;
            EXPECT_EQ(turns, 100000u);
            // Four segments per turn plus the closing one, except round clockwise: 400000 or
            // 400001 here.
            EXPECT_EQ(fw::SpulenpfadSegmente(riesig).size(), 4 * turns + (rund && !links ? 0 : 1));
        }
    }
}

}  // namespace
