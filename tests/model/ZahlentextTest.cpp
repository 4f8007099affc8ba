/*
 * Checks Festkomma, a fixed-point formatter taking a minimum width and a digit count. The
 * reference is snprintf with the matching format in the "C" locale, tried on chosen values and on
 * random float values. Ganzzahl is checked for whole numbers up to both int32 limits.
 */
#include "model/Zahlentext.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// printf itself in the "C" locale for this thread only: the reference the texts must match.
std::string printfImCLocale(const char* format, double wert) {
    // uselocale changes only the calling thread, so the decimal point is the C one whatever the
    // process locale. The previous locale is restored and the new one freed.
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    locale_t vorher = uselocale(c);
    char puffer[512];
    std::snprintf(puffer, sizeof puffer, format, wert);
    uselocale(vorher);
    freelocale(c);
    return puffer;
}

// Each entry pairs a printf format with the width and digit count passed to Festkomma. "%8f" has
// six digits, printf's default precision.
struct Format {
    const char* printf;
    int breite;
    int stellen;
};

constexpr Format kFormate[] = {
    {"%8.1f", 8, 1}, {"%5.4f", 5, 4}, {"%3.4f", 3, 4},
    {"%7.3f", 7, 3}, {"%6.4f", 6, 4}, {"%8f", 8, 6},
};

void erwarteWiePrintf(double wert) {
    for (const Format& f : kFormate) {
        // ASSERT stops at the first format that differs. std::hexfloat prints the exact double
        // that failed.
        ASSERT_EQ(fw::Festkomma(wert, f.breite, f.stellen), printfImCLocale(f.printf, wert))
            << f.printf << " of " << std::hexfloat << wert;
    }
}

TEST(Zahlentext, MatchesPrintfOnTiesSignsWidthsAndFloatValues) {
    // The list includes exact halves at some precision, such as 0.25 at one digit and 0.03125 at
    // four. It also has negative zero, float values widened to double, and very large and very
    // small magnitudes.
    const std::vector<double> werte = {
        0.0,
        -0.0,
        0.5,
        0.25,
        0.03125,
        0.00005,
        2.5,
        -2.5,
        100.0,
        174.99990844726562,
        479.166656494140625,
        741.66662597656250,
        655964.0625,
        -655055.6875,
        -58.33333206176758,
        0.1000000014901161,
        9.999998092651367,
        1e-7,
        123456789.125,
        0.0208333,
        32000.0,
        812.8,
        1e15,
        -1e-9,
    };
    for (double w : werte) {
        erwarteWiePrintf(w);
    }
}

TEST(Zahlentext, MatchesPrintfOnRandomFloatCoordinates) {
    std::mt19937 zufall(20261215);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        // Reinterpreting random bit patterns reaches every exponent, not only the magnitudes a
        // uniform draw would favour. The fixed seed makes a failure repeatable.
        std::uint32_t b = bits(zufall);
        float f;
        std::memcpy(&f, &b, sizeof f);
        // Keep the magnitudes a coil can have; NaN and infinity never occur.
        if (!std::isfinite(f) || std::fabs(f) > 1e9f) {
            continue;
        }
        erwarteWiePrintf(f);
    }
    std::uniform_real_distribution<double> koordinate(-1e6, 1e6);
    // These are coordinates spread evenly over ±1e6 and rounded to float.
    for (int i = 0; i < 20000; ++i) {
        erwarteWiePrintf(static_cast<float>(koordinate(zufall)));
    }
}

TEST(Zahlentext, FieldWidthPadsOnTheLeftAndNeverCuts) {
    EXPECT_EQ(fw::Festkomma(200.0, 8, 1), "   200.0");
    // The width is a minimum: 812.8 with four digits takes eight characters, more than the width
    // of 5, and nothing is cut.
    EXPECT_EQ(fw::Festkomma(812.8, 5, 4), "812.8000");
    EXPECT_EQ(fw::Festkomma(0.299, 7, 3), "  0.299");
}

TEST(Zahlentext, WholeNumbers) {
    EXPECT_EQ(fw::Ganzzahl(5), "5");
    EXPECT_EQ(fw::Ganzzahl(-12), "-12");
    EXPECT_EQ(fw::Ganzzahl(2147483647), "2147483647");
    // INT32_MIN is built as −2147483647 − 1 because 2147483648 does not fit an int literal of that
    // type.
    EXPECT_EQ(fw::Ganzzahl(-2147483647 - 1), "-2147483648");
}

}  // namespace
