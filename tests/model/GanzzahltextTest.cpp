// The typed turns read like C's atol, without its overflow.
#include "model/Ganzzahltext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// One case: a label shown when the check fails, the input text, and the int32 value GanzzahlLesen
// must return for it.
struct Fall {
    const char* name;
    std::string text;
    std::int32_t zahl;
};

TEST(GanzzahlLesen, ReadsLikeAtolAndStopsAtTheEndsOfTheRange) {
    constexpr std::int32_t groesste = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kleinste = std::numeric_limits<std::int32_t>::min();
    // Reading stops at the first character that is not a digit after the optional sign, so any
    // input without a digit there gives 0. Out-of-range digits saturate instead of wrapping:
    // "2147483648" gives 2147483647, not the negative value a 32-bit wrap would give.
    const Fall faelle[] = {
        {"empty", "", 0},
        {"blanks only", "   ", 0},
        {"digits", "12", 12},
        {"leading zeros", "0012", 12},
        {"as the step writes it", " 50", 50},
        {"white space, sign, rest ignored", " \t\n-34x5", -34},
        {"plus sign", "+7", 7},
        {"letters first", "abc12", 0},
        {"sign alone", "-", 0},
        {"two signs", "+-3", 0},
        {"blank after the sign", "- 3", 0},
        {"stops at a blank", "1 2", 1},
        {"stops at a decimal comma", "12,5", 12},
        {"largest", "2147483647", groesste},
        {"one past the largest", "2147483648", groesste},
        {"far past the largest", "99999999999999999999999", groesste},
        {"smallest", "-2147483648", kleinste},
        {"far past the smallest", "-99999999999999999999999", kleinste},
        {"non-ASCII digits", "\xD9\xA3", 0},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(fw::GanzzahlLesen(fall.text), fall.zahl) << fall.name;
    }
}

}  // namespace
