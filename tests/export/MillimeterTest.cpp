// Millimetre texts of the export files: six decimals, trimmed as KiCad writes its numbers, and a
// point as decimal separator under the German locale the tests run in.
#include "export/Millimeter.h"

#include <gtest/gtest.h>

namespace {

TEST(MmText, SixDecimalsTrimmed) {
    const std::pair<double, const char*> faelle[] = {
        {5.08, "5.08"},
        {100, "100"},  // zeros before the point stay
        {0, "0"},
        {-0.0000004, "0"},  // rounds to zero: no "-0"
        {-0.5, "-0.5"},
        {10.3716675001, "10.371668"},
        {0.2645831, "0.264583"},
        {-2147.483647, "-2147.483647"},
        {1e-7, "0"},
    };
    for (const auto& [wert, text] : faelle) {
        EXPECT_EQ(fw::MmText(wert), text) << wert;
    }
}

TEST(MmText, AppendsToWhatIsThere) {
    std::string z = "(at ";
    fw::MmTextAnhaengen(z, -0.0000001);
    z += ' ';
    fw::MmTextAnhaengen(z, 1.5);
    EXPECT_EQ(z, "(at 0 1.5");
}

TEST(ImBild, CentreIsTheOriginAndYPointsDown) {
    const fw::Bildpunkt p = fw::ImBild(700, 300, 500);
    EXPECT_DOUBLE_EQ(p.X, 5.08);
    EXPECT_DOUBLE_EQ(p.Y, 5.08);
    const fw::Bildpunkt q = fw::ImBild(500, 700, 500);
    EXPECT_DOUBLE_EQ(q.X, 0);
    EXPECT_DOUBLE_EQ(q.Y, -5.08);
}

}  // namespace
