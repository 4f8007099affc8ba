#pragma once
// The whole run of flachwickel-cli on given streams: read the command line, show the coil and
// its electrical estimates, write its script, footprint and picture as asked. Returns the exit
// status: 0 done, 1 a write failed, 2 bad command line.

#include <cstdio>
#include <span>
#include <string_view>

namespace fw::cli {

int ProgrammAusfuehren(std::span<const std::string_view> arguments, std::FILE* out, std::FILE* err);

}  // namespace fw::cli
