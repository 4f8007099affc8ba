// Reading lengths as typed: what is a number, what is refused, and that the digits stay exact.
#include "cli/Laengentext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fw::cli::LaengeLesen;
using fw::cli::Laengeneinheit;
using fw::cli::Lesestatus;

// One expected reading of a typed length: the text, its sign, the digits without the point as one
// integer, and how many of them follow the point. The value is ±Mantisse × 10^-Nachkommastellen,
// so "41.6667mil" is 416667 × 10^-4 mil.
struct Gelesen {
    std::string text;
    bool negativ;
    std::uint64_t mantisse;
    int nachkommastellen;
    Laengeneinheit einheit;
};

// A missing unit reads as Mil ("200", ".5", "-3.25"), and the unit is matched without regard to
// case ("2MM", "10.4167Mil"). A point may stand with no digit before it (".5" gives 5 with one
// place) or after it ("5." gives 5 with none).
TEST(Laengentext, ReadsNumbersWithAndWithoutUnitExactly) {
    const std::vector<Gelesen> faelle = {
        {"200", false, 200, 0, Laengeneinheit::Mil},
        {"41.6667mil", false, 416667, 4, Laengeneinheit::Mil},
        {"1.0583mm", false, 10583, 4, Laengeneinheit::Millimeter},
        {"2MM", false, 2, 0, Laengeneinheit::Millimeter},
        {"10.4167Mil", false, 104167, 4, Laengeneinheit::Mil},
        {".5", false, 5, 1, Laengeneinheit::Mil},
        {"5.", false, 5, 0, Laengeneinheit::Mil},
        {"+7", false, 7, 0, Laengeneinheit::Mil},
        {"-3.25", true, 325, 2, Laengeneinheit::Mil},
        // Zeros that carry no digit do not count against the digits kept.
        {"000200.5000000000000000000", false, 2005, 1, Laengeneinheit::Mil},
        {"0.000000000000000001mm", false, 1, 18, Laengeneinheit::Millimeter},
        {"0", false, 0, 0, Laengeneinheit::Mil},
    };
    for (const Gelesen& fall : faelle) {
        SCOPED_TRACE(fall.text);
        const auto lesung = LaengeLesen(fall.text);
        // ASSERT ends this case on a refusal, so the fields of a reading that failed are never
        // compared.
        ASSERT_EQ(lesung.Status, Lesestatus::Gelesen);
        EXPECT_EQ(lesung.Laenge.Negativ, fall.negativ);
        EXPECT_EQ(lesung.Laenge.Mantisse, fall.mantisse);
        EXPECT_EQ(lesung.Laenge.Nachkommastellen, fall.nachkommastellen);
        EXPECT_EQ(lesung.Laenge.Einheit, fall.einheit);
    }
}

// Each text here must be refused as no number: empty text, a sign or point alone, a unit alone, a
// comma, a second point, words, exponents, hex, spaces on either side or before the unit,
// thousands marks and a digit outside ASCII.
TEST(Laengentext, RefusesWhatIsNoPlainDecimal) {
    const std::vector<std::string> keineZahlen = {
        "",    "-",   ".",    "+.", "mm", "1,5",   "1.5.2", "nan",   "inf", "infinity",
        "NaN", "1e3", "0x10", " 5", "5 ", "5 mil", "5mil ", "1'000", "٣",
    };
    for (const std::string& text : keineZahlen) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LaengeLesen(text).Status, Lesestatus::KeineZahl);
    }
}

// The refusal hands back the unit exactly as typed after the number, so "mils" is reported whole
// and is not read as "mil" plus a tail.
TEST(Laengentext, NamesAnUnknownUnit) {
    for (const std::string unit : {"in", "um", "cm", "mils", "m"}) {
        const auto lesung = LaengeLesen("5" + unit);
        EXPECT_EQ(lesung.Status, Lesestatus::UnbekannteEinheit) << unit;
        EXPECT_EQ(lesung.Einheit, unit);
    }
}

// The limit is 18 digits, which always fits the 64-bit mantissa. It holds for places after the
// point too: "0.0000000000000000001" has a mantissa of 1 but 19 places and is refused, while 18
// places ("0.000000000000000001mm") are read.
TEST(Laengentext, RefusesMoreDigitsThanAreKeptRatherThanCuttingThem) {
    EXPECT_EQ(LaengeLesen("123456789012345678").Status, Lesestatus::Gelesen);
    EXPECT_EQ(LaengeLesen("1234567890123456789").Status, Lesestatus::ZuVieleStellen);
    EXPECT_EQ(LaengeLesen("1.234567890123456789").Status, Lesestatus::ZuVieleStellen);
    EXPECT_EQ(LaengeLesen("0.0000000000000000001").Status, Lesestatus::ZuVieleStellen);
}

}  // namespace
