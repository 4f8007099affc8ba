#pragma once
// Two outputs of one run that land in one file, however they are spelled ("a.scr", "./a.scr", a
// link to it, /dev/stdout beside "-"): the later one would overwrite the earlier.

#include <span>
#include <string>
#include <string_view>

namespace fw::cli {

struct Ausgabeziel {
    std::string_view Option;  // "--output"
    std::string Ziel;         // a file, or "-" for standard output
};

// An error line without the program name for the first two outputs that share a file, or empty.
// "-" stands for `standardausgabe`, the descriptor the run writes its standard output to.
std::string GemeinsameDatei(std::span<const Ausgabeziel> ziele, int standardausgabe);

}  // namespace fw::cli
