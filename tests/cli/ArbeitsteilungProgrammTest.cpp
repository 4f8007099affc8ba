// The same output, byte for byte, whatever the number of threads (FLACHWICKEL_THREADS): the
// design search's candidates and Q, the frequencies of a sweep and the whole estimates, as
// texts and as JSON (with --sweep the texts go to standard error); a value of the variable
// that is no thread count is passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Programmlauf.h"

namespace {

using fw::test::Lauf;

Lauf mitThreads(const fw::test::Arbeitsordner& ordner, const std::vector<std::string>& argumente,
                const std::string& threads) {
    return fw::test::ProgrammStarten(ordner.pfad(), argumente,
                                     {{{"FLACHWICKEL_THREADS", threads}}, {}});
}

TEST(ArbeitsteilungProgramm, OneAndTwoThreadsPrintTheSame) {
    const std::vector<std::vector<std::string>> faelle = {
        // Q of the short list, one layer; the checks of the candidates on two layers.
        {"--target-inductance", "1uH", "--max-size", "12mm", "--frequency", "13.56MHz"},
        {"--target-inductance", "2uH", "--max-size", "20mm", "--stack", "2x1.6", "--json"},
        // A sweep on a stack, and one as JSON with the coil's own estimate.
        {"--turns", "6", "--round", "--stack", "2x1.6", "--sweep", "1MHz:40MHz:9"},
        {"--turns", "12", "--round", "--frequency", "13.56MHz", "--json"},
    };
    const fw::test::Arbeitsordner ordner;
    for (const std::vector<std::string>& argumente : faelle) {
        const Lauf eins = mitThreads(ordner, argumente, "1");
        const Lauf zwei = mitThreads(ordner, argumente, "2");
        ASSERT_EQ(eins.status, 0) << argumente[0] << " " << argumente[1] << eins.fehler;
        EXPECT_EQ(zwei.status, 0);
        EXPECT_GT(eins.aus.size(), 100u);
        EXPECT_EQ(eins.aus, zwei.aus) << argumente[0] << " " << argumente[1];
        EXPECT_EQ(eins.fehler, zwei.fehler);
    }
}

TEST(ArbeitsteilungProgramm, NoThreadCountIsPassedOver) {
    const fw::test::Arbeitsordner ordner;
    const std::vector<std::string> argumente = {"--turns", "5", "--round", "--sweep",
                                                "1MHz:10MHz:5"};
    const Lauf eins = mitThreads(ordner, argumente, "1");
    ASSERT_EQ(eins.status, 0) << eins.fehler;
    for (const char* wert : {"", "0", "65", "-1", "abc", "2x", " 2", "99999999999999999999"}) {
        const Lauf lauf = mitThreads(ordner, argumente, wert);
        EXPECT_EQ(lauf.status, 0) << '"' << wert << '"';
        EXPECT_EQ(lauf.aus, eins.aus) << '"' << wert << '"';
        EXPECT_EQ(lauf.fehler, eins.fehler) << '"' << wert << '"';
    }
}

}  // namespace
