#include "cli/Program.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/CommandLine.h"
#include "cli/Spulenanzeige.h"
#include "script/EagleScript.h"

#ifndef FLACHWICKEL_VERSION
#error "FLACHWICKEL_VERSION must be defined by the build"
#endif

namespace fw::cli {

namespace {

constexpr std::string_view kProgram = "flachwickel-cli";

void report(std::FILE* err, const std::string& line) {
    const std::string text = std::string(kProgram) + ": " + line + "\n";
    std::fwrite(text.data(), 1, text.size(), err);
    std::fflush(err);
}

// Writes all bytes unchanged (the script keeps its CR LF) and makes sure they left the buffer.
bool writeAll(std::FILE* stream, std::string_view bytes) {
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    return written && std::fflush(stream) == 0 && !std::ferror(stream);
}

int standardOutputFailed(std::FILE* err) {
    const int error = errno;
    report(err, std::string("cannot write standard output: ") +
                    (error != 0 ? std::strerror(error) : "write error"));
    return 1;
}

}  // namespace

int runProgram(std::span<const std::string_view> arguments, std::FILE* out, std::FILE* err) {
    const ParseResult parsed = parseCommandLine(arguments);
    if (!parsed.ok()) {
        report(err, parsed.error);
        return 2;
    }
    const Invocation& invocation = parsed.invocation;
    switch (invocation.action) {
        case Action::Help:
            return writeAll(out, usageText()) ? 0 : standardOutputFailed(err);
        case Action::Version:
            return writeAll(out, std::string(kProgram) + " " + FLACHWICKEL_VERSION + "\n")
                       ? 0
                       : standardOutputFailed(err);
        case Action::Coil:
            break;
    }

    const std::string anzeige = Spulenanzeige(invocation.spule);
    if (!invocation.scriptTarget) {
        return writeAll(out, anzeige) ? 0 : standardOutputFailed(err);
    }
    if (*invocation.scriptTarget == "-") {
        writeAll(err, anzeige);
        return writeAll(out, ScriptText(invocation.spule)) ? 0 : standardOutputFailed(err);
    }
    // The file first: when it cannot be written, the run fails and prints no results.
    const Schreibergebnis ergebnis = ScriptSchreiben(*invocation.scriptTarget, invocation.spule);
    if (!ergebnis) {
        report(err, "cannot write '" + *invocation.scriptTarget + "': " + ergebnis.Grund);
        return 1;
    }
    return writeAll(out, anzeige) ? 0 : standardOutputFailed(err);
}

}  // namespace fw::cli
