// flachwickel-cli: computes a coil and writes its EAGLE script without the window.
#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/Program.h"

int main(int argc, char** argv) {
    // No setlocale: the C library stays in the "C" locale, so the system's reasons in messages
    // read the same everywhere; the numbers never depend on the locale anyway.
    //
    // Beyond a file size limit a write then fails with EFBIG and is reported like any failed
    // write, instead of the signal ending the program in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return fw::cli::ProgrammAusfuehren(arguments, stdout, stderr);
}
