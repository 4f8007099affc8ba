/*
 * Tests how an integer position and a step (Stufe) become a stored float coil value, and how each
 * value is shown in mil and mm. WertAusPosition writes the field and Anzeigetext formats it.
 * PositionAusWert computes the position a sibling step shows for the current value. The tests also
 * cover the default coil, and check that loading the defaults leaves the four option flags as they
 * were.
 */
#include "model/Spulenparameter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using fw::Spulenparameter;
using fw::Stufe;
using fw::Wert;

// Each case gives the value and step, the position, and the float that must be stored, written
// exactly as a double. It also gives the expected mil and mm texts. By the rows, Startradius is
// stored in tenths of a mil: Klein and Gross store the position itself and SehrGross stores ten
// times it. So SehrGross 300 stores 3000 and shows "300.0 Mil".
struct PositionFall {
    Wert wert;
    Stufe stufe;
    std::int16_t position;
    double gespeichert;  // the float value exactly, as a double
    const char* mil;
    const char* mm;
};

// Reads back the field WertAusPosition set. The turns are converted to float so that one
// comparison serves all five values. The final return is reached only for a Wert outside the five
// enumerators.
float gespeicherterWert(const Spulenparameter& s, Wert w) {
    switch (w) {
        case Wert::Startradius:
            return s.Startradius;
        case Wert::Schrittweite:
            return s.Schrittweite;
        case Wert::Bahnbreite:
            return s.Bahnbreite;
        case Wert::Steglaenge:
            return s.Steglaenge;
        case Wert::Windungen:
            return static_cast<float>(s.Windungen);
    }
    return 0;
}

TEST(Spulenparameter, PositionsGiveTheseValuesAndTexts) {
    // Schrittweite and Bahnbreite are stored as position times 0.2083333 and shown divided by ten.
    // For example, Klein 20000 stores 4166.666015625 and shows " 416.6666 Mil". The mm text is the
    // mil value times 0.0254: 41.6667 mil gives 1.0583 mm.
    const PositionFall faelle[] = {
        {Wert::Startradius, Stufe::Klein, 1, 1, "      0.1 Mil", " 0.0025 mm"},
        {Wert::Startradius, Stufe::Gross, 2000, 2000, "    200.0 Mil", " 5.0800 mm"},
        {Wert::Startradius, Stufe::Klein, 32000, 32000, "   3200.0 Mil", " 81.2800 mm"},
        {Wert::Startradius, Stufe::SehrGross, 300, 3000, "    300.0 Mil", " 7.6200 mm"},
        {Wert::Startradius, Stufe::SehrGross, 32000, 320000, "  32000.0 Mil", " 812.8000 mm"},
        {Wert::Schrittweite, Stufe::Klein, 1, 0.20833329856395721, " 0.0208 Mil", " 0.0005 mm"},
        {Wert::Schrittweite, Stufe::Klein, 48, 9.999998092651367, " 1.0000 Mil", " 0.0254 mm"},
        {Wert::Schrittweite, Stufe::Gross, 2000, 416.66659545898438, " 41.6667 Mil", " 1.0583 mm"},
        {Wert::Schrittweite, Stufe::Gross, 2100, 437.49993896484375, " 43.7500 Mil", " 1.1112 mm"},
        {Wert::Schrittweite, Stufe::Klein, 20000, 4166.666015625, " 416.6666 Mil", " 10.5833 mm"},
        {Wert::Bahnbreite, Stufe::Klein, 1, 0.20833329856395721, " 0.0208 Mil", " 0.0005 mm"},
        {Wert::Bahnbreite, Stufe::Klein, 480, 99.99998474121094, " 10.0000 Mil", " 0.2540 mm"},
        {Wert::Bahnbreite, Stufe::Klein, 500, 104.16664886474609, " 10.4167 Mil", " 0.2646 mm"},
        {Wert::Bahnbreite, Stufe::Gross, 10000, 2083.3330078125, " 208.3333 Mil", " 5.2917 mm"},
        {Wert::Steglaenge, Stufe::Klein, 0, 0, "      0.0 Mil", " 0.0000 mm"},
        {Wert::Steglaenge, Stufe::SehrGross, 1000, 1000, "   1000.0 Mil", " 25.4000 mm"},
        {Wert::Steglaenge, Stufe::Gross, 32000, 32000, "  32000.0 Mil", " 812.8000 mm"},
        {Wert::Windungen, Stufe::Klein, 5, 5, " 5", " 5"},
        {Wert::Windungen, Stufe::Gross, 2000, 2000, " 2000", " 2000"},
    };
    for (const PositionFall& f : faelle) {
        Spulenparameter spule;
        fw::WertAusPosition(spule, f.wert, f.stufe, f.position);
        SCOPED_TRACE(testing::Message() << "position " << f.position);
        // Comparing the widened float with an exact double literal makes this check bit-exact, not
        // approximate.
        EXPECT_EQ(static_cast<double>(gespeicherterWert(spule, f.wert)), f.gespeichert);
        EXPECT_EQ(fw::Anzeigetext(spule, f.wert, false), f.mil);
        EXPECT_EQ(fw::Anzeigetext(spule, f.wert, true), f.mm);
    }
}

// The loop covers Schrittweite at Klein for every position from 1 to 20000.
TEST(Spulenparameter, EveryTrackWidthPositionIsTheNearestFloatToTheDoubleFactorProduct) {
    // 0.2083333 is the double constant, not 5/24: 480 positions are just below 10 mil.
    for (int p = 1; p <= 20000; ++p) {
        Spulenparameter spule;
        fw::WertAusPosition(spule, Wert::Schrittweite, Stufe::Klein, static_cast<std::int16_t>(p));
        // The product is taken in long double before the single conversion to float that the
        // assertion compares with.
        const long double exakt = static_cast<long double>(p) * 0.2083333;
        ASSERT_EQ(spule.Schrittweite, static_cast<float>(exakt)) << p;
        // For every position the result must also differ from the 5/24 scaling, which shows the
        // double constant is used rather than the fraction.
        ASSERT_NE(spule.Schrittweite, static_cast<float>(p * 5.0L / 24)) << p;
    }
}

// Each case gives the fields preset on the coil, the sibling step whose position is asked for, the
// position moved to, and the expected result.
struct GeschwisterFall {
    Wert wert;
    float startradius;
    float steglaenge;
    std::int32_t windungen;
    Stufe geschwister;
    std::int16_t bewegt;
    std::int16_t erwartet;
};

TEST(Spulenparameter, SiblingPositionsTruncateAndKeepTheLow16Bits) {
    // Startradius 2005 shows 200 at SehrGross: 200.5 is truncated, not rounded. Results beyond
    // int16 keep their low 16 bits: 40000 becomes 40000 − 65536 = −25536, and 320000 − 5 × 65536 =
    // −7680. For Startradius, Steglaenge and Windungen the result follows from the preset field.
    // For Schrittweite and Bahnbreite, which are left unset, it equals the moved position.
    const GeschwisterFall faelle[] = {
        {Wert::Startradius, 2005, 0, 0, Stufe::SehrGross, 2005, 200},
        {Wert::Startradius, 2005, 0, 0, Stufe::Klein, 2005, 2005},
        {Wert::Startradius, 9, 0, 0, Stufe::SehrGross, 9, 0},
        {Wert::Startradius, 3000, 0, 0, Stufe::Gross, 300, 3000},
        {Wert::Startradius, 32000, 0, 0, Stufe::Klein, 3200, 32000},
        {Wert::Startradius, 40000, 0, 0, Stufe::Klein, 4000, -25536},
        {Wert::Startradius, 320000, 0, 0, Stufe::Gross, 32000, -7680},
        {Wert::Schrittweite, 0, 0, 0, Stufe::Klein, 2100, 2100},
        {Wert::Bahnbreite, 0, 0, 0, Stufe::Gross, 480, 480},
        {Wert::Steglaenge, 0, 1000, 0, Stufe::Gross, 1000, 1000},
        {Wert::Steglaenge, 0, 32000, 0, Stufe::SehrGross, 32000, 32000},
        {Wert::Windungen, 0, 0, 55, Stufe::Klein, 55, 55},
        {Wert::Windungen, 0, 0, 70000, Stufe::Klein, 0, 4464},
        {Wert::Windungen, 0, 0, -3, Stufe::Klein, 0, -3},
    };
    for (const GeschwisterFall& f : faelle) {
        Spulenparameter spule;
        spule.Startradius = f.startradius;
        spule.Steglaenge = f.steglaenge;
        spule.Windungen = f.windungen;
        EXPECT_EQ(fw::PositionAusWert(spule, f.wert, f.geschwister, f.bewegt), f.erwartet)
            << "moved to " << f.bewegt;
    }
}

TEST(Spulenparameter, DefaultCoilInBothUnits) {
    // Schrittweite is 2000 positions and Bahnbreite is 500 positions at the 0.2083333 factor,
    // matching rows of the position table. Startradius 2000 tenths of a mil shows as 200 at the
    // SehrGross step.
    Spulenparameter spule = fw::Standardspule();
    EXPECT_EQ(spule.Startradius, 2000.0f);
    EXPECT_EQ(static_cast<double>(spule.Schrittweite), 416.66659545898438);
    EXPECT_EQ(spule.Windungen, 5);
    EXPECT_EQ(static_cast<double>(spule.Bahnbreite), 104.16664886474609);
    EXPECT_EQ(spule.Steglaenge, 0.0f);
    EXPECT_TRUE(spule.Loetseite);
    EXPECT_FALSE(spule.Rund || spule.Linksdrehend || spule.Millimeter);
    EXPECT_EQ(fw::PositionAusWert(spule, Wert::Startradius, Stufe::SehrGross, 2000), 200);

    // The turns show the same text in both units.
    const Wert reihe[] = {Wert::Startradius, Wert::Schrittweite, Wert::Bahnbreite, Wert::Steglaenge,
                          Wert::Windungen};
    const char* mil[] = {"    200.0 Mil", " 41.6667 Mil", " 10.4167 Mil", "      0.0 Mil", " 5"};
    const char* mm[] = {" 5.0800 mm", " 1.0583 mm", " 0.2646 mm", " 0.0000 mm", " 5"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fw::Anzeigetext(spule, reihe[i], false), mil[i]);
        EXPECT_EQ(fw::Anzeigetext(spule, reihe[i], true), mm[i]);
    }
}

// The flags are set opposite to the default coil, so a reset of any of them would be caught, while
// Windungen shows that the values were loaded.
TEST(Spulenparameter, LoadingTheDefaultsKeepsTheOptions) {
    Spulenparameter spule;
    spule.Rund = spule.Linksdrehend = spule.Millimeter = true;
    spule.Loetseite = false;
    fw::StandardwerteLaden(spule);
    EXPECT_TRUE(spule.Rund && spule.Linksdrehend && spule.Millimeter);
    EXPECT_FALSE(spule.Loetseite);
    EXPECT_EQ(spule.Windungen, 5);
}

// The turn count is formatted as a signed integer after a blank; a negative count is shown as it
// is.
TEST(Spulenparameter, TypedTurnsShowAsSignedNumbers) {
    Spulenparameter spule;
    spule.Windungen = -7;
    EXPECT_EQ(fw::Anzeigetext(spule, Wert::Windungen, true), " -7");
}

}  // namespace
