// Work shared out over threads: every piece runs exactly once whatever the thread count, a
// piece's exception reaches the caller, and work handed out from within a piece stays on its
// thread.
#include "model/Arbeitsteilung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

class Arbeitsteilung : public testing::TestWithParam<int> {
  protected:
    void SetUp() override { fw::ThreadzahlSetzen(GetParam()); }
    void TearDown() override { fw::ThreadzahlSetzen(0); }
};

TEST_P(Arbeitsteilung, EveryPieceOnceAndNoneBeyond) {
    for (std::size_t anzahl : {0u, 1u, 2u, 3u, 1000u}) {
        std::vector<std::atomic<int>> gelaufen(anzahl + 1);
        fw::Verteilen(anzahl, [&](std::size_t i) { ++gelaufen[i]; });
        for (std::size_t i = 0; i < anzahl; ++i) {
            EXPECT_EQ(gelaufen[i], 1) << i << " of " << anzahl;
        }
        EXPECT_EQ(gelaufen[anzahl], 0) << anzahl;
    }
}

TEST_P(Arbeitsteilung, APiecesExceptionReachesTheCaller) {
    std::atomic<int> gelaufen{0};
    EXPECT_THROW(fw::Verteilen(50,
                               [&](std::size_t i) {
                                   ++gelaufen;
                                   if (i == 7) {
                                       throw std::runtime_error("piece 7");
                                   }
                               }),
                 std::runtime_error);
    EXPECT_GE(gelaufen, 8);
    // The threads are back: the next work runs normally.
    std::atomic<int> danach{0};
    fw::Verteilen(10, [&](std::size_t) { ++danach; });
    EXPECT_EQ(danach, 10);
}

TEST_P(Arbeitsteilung, UsesTheThreadsSetAndNestedWorkStaysOnItsThread) {
    std::vector<std::thread::id> aussen(64);
    std::vector<std::vector<std::thread::id>> innen(64, std::vector<std::thread::id>(4));
    std::atomic<int> begonnen{0};
    fw::Verteilen(64, [&](std::size_t i) {
        aussen[i] = std::this_thread::get_id();
        // The first pieces wait for one another (a while at most, on a busy machine), so that
        // each thread takes one of them.
        ++begonnen;
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (i < static_cast<std::size_t>(GetParam()) && begonnen < GetParam() &&
               std::chrono::steady_clock::now() < bis) {
            std::this_thread::yield();
        }
        fw::Verteilen(4, [&](std::size_t j) { innen[i][j] = std::this_thread::get_id(); });
    });
    std::vector<std::thread::id> verschiedene;
    for (std::size_t i = 0; i < aussen.size(); ++i) {
        if (std::ranges::find(verschiedene, aussen[i]) == verschiedene.end()) {
            verschiedene.push_back(aussen[i]);
        }
        for (std::thread::id t : innen[i]) {
            EXPECT_EQ(t, aussen[i]) << i;
        }
    }
    EXPECT_EQ(static_cast<int>(verschiedene.size()), GetParam());
    EXPECT_EQ(fw::Threadzahl(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Threads, Arbeitsteilung, testing::Values(1, 2, 3));

}  // namespace
