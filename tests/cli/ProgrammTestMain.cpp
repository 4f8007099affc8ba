// The program tests take the path of the built flachwickel-cli as their one argument; listing
// them (as ctest does to name each case) needs none.
#include <gtest/gtest.h>

#include <cstdio>

#include "cli/Programmlauf.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH-OF-flachwickel-cli\n", argv[0]);
        return 1;
    }
    fw::test::ProgrammpfadSetzen(argv[1]);
    return RUN_ALL_TESTS();
}
