#pragma once
// The options of flachwickel-cli: one table that drives the parsing, the usage text and the
// messages on bad input.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/Spulenparameter.h"

namespace fw::cli {

enum class Action { Coil, Help, Version };

struct Invocation {
    Spulenparameter spule = Standardspule();
    std::optional<std::string> scriptTarget;  // a file name, or "-" for standard output
    Action action = Action::Coil;
};

struct ParseResult {
    Invocation invocation;
    std::string error;  // one line without the program name; empty when all was understood

    bool ok() const { return error.empty(); }
};

// `arguments` without the program name. Options are read left to right, a later one overriding
// an earlier one; --help and --version end the reading where they stand. "--name=value" is the
// same as "--name value".
ParseResult parseCommandLine(std::span<const std::string_view> arguments);

std::string usageText();

}  // namespace fw::cli
