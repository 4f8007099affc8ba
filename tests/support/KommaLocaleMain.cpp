/*
 * Test entry point that switches the whole process to the comma locale before any test runs. It
 * exits with 1 if that locale is missing or does not print 0.5 as "0,5", so no test can pass under
 * the wrong decimal separator.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "support/KommaLocale.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (std::setlocale(LC_ALL, fw::test::kKommaLocale) == nullptr) {
        std::fprintf(stderr, "The locale %s is missing (install locales-all).\n",
                     fw::test::kKommaLocale);
        return 1;
    }
    char probe[16];
    // The probe prints 0.5 with one decimal; only a locale that really uses a decimal comma gives
    // exactly "0,5".
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    if (std::strcmp(probe, "0,5") != 0) {
        std::fprintf(stderr, "The locale %s does not print a decimal comma.\n",
                     fw::test::kKommaLocale);
        return 1;
    }
    return RUN_ALL_TESTS();
}
