#include "cli/Program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "cli/Ausgabeziele.h"
#include "cli/CommandLine.h"
#include "cli/Elektrikanzeige.h"
#include "cli/Spulenanzeige.h"
#include "elektrik/Bauteilwert.h"
#include "elektrik/Elektrik.h"
#include "elektrik/Elektriktext.h"
#include "elektrik/Kopplung.h"
#include "elektrik/Lagenelektrik.h"
#include "export/EagleScript.h"
#include "export/Entwurfsdatei.h"
#include "export/KicadFootprint.h"
#include "export/SvgBild.h"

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

// Standard output as the sink of an output's text, which comes piece by piece. After a failed
// piece the rest is dropped.
class StreamSink final : public Textsenke {
  public:
    explicit StreamSink(std::FILE* stream) : stream_(stream) {}
    void Schreiben(std::string_view piece) override {
        if (ok_) {
            errno = 0;
            ok_ = std::fwrite(piece.data(), 1, piece.size(), stream_) == piece.size();
        }
    }
    bool finish() { return ok_ && std::fflush(stream_) == 0 && !std::ferror(stream_); }

  private:
    std::FILE* stream_;
    bool ok_ = true;
};

int standardOutputFailed(std::FILE* err) {
    const int error = errno;
    report(err, std::string("cannot write standard output: ") +
                    (error != 0 ? std::strerror(error) : "write error"));
    return 1;
}

// One of the files the run can make: where it goes, its text for standard output and its safe
// writer for a file.
struct Output {
    const std::optional<std::string>& target;
    std::function<void(Textsenke&)> text;
    std::function<Schreibergebnis(const std::string&)> write;
};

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

    // The command line has ruled out equal spellings; the file system tells whether two
    // different ones name one file.
    const Ausgabeziel ziele[] = {{"--output", invocation.scriptTarget},
                                 {"--kicad", invocation.footprintTarget},
                                 {"--svg", invocation.pictureTarget}};
    if (const std::string gemeinsam = GemeinsameDatei(ziele, fileno(out)); !gemeinsam.empty()) {
        report(err, gemeinsam);
        return 2;
    }

    const Spulenparameter& spule = invocation.spule;
    const Lagenaufbau& aufbau = invocation.aufbau;
    const Elektrik elektrik = ElektrikAbschaetzen(spule, aufbau);
    std::string anzeige =
        Spulenanzeige(spule) + Elektrikanzeige(ElektriktexteVon(elektrik, spule.Millimeter));
    if (const PartnerOptions& p = invocation.partnerOptions; p.partner) {
        // "copy" is the same coil; a design file's coil lies on the same stack as ours.
        const Partnerlage lage{1e-3 * p.distanceMm.value_or(0), 1e-3 * p.offsetXMm,
                               1e-3 * p.offsetYMm, p.flipped};
        const Spulenparameter& partner = p.coil ? *p.coil : spule;
        for (const std::string& zeile :
             Kopplungstexte(KopplungAbschaetzen(spule, aufbau, partner, aufbau, lage))) {
            anzeige += zeile + '\n';
        }
    }
    const std::string wert = Bauteilwert(spule, elektrik);

    // In the order they are written.
    const Output outputs[] = {
        {invocation.scriptTarget, [&](Textsenke& senke) { ScriptErzeugen(spule, aufbau, senke); },
         [&](const std::string& datei) { return ScriptSchreiben(datei, spule, aufbau); }},
        {invocation.footprintTarget,
         [&](Textsenke& senke) {
             if (aufbau.Lagen == 1) {
                 KicadFootprintErzeugen(spule, wert, kFootprintStandardname, senke);
             } else {
                 senke.Schreiben(KicadFootprintText(spule, aufbau, wert));
             }
         },
         [&](const std::string& datei) {
             return KicadFootprintSchreiben(datei, spule, aufbau, wert);
         }},
        {invocation.pictureTarget,
         [&](Textsenke& senke) {
             if (aufbau.Lagen == 1) {
                 SvgErzeugen(spule, senke);
             } else {
                 senke.Schreiben(SvgText(spule, aufbau));
             }
         },
         [&](const std::string& datei) { return SvgSchreiben(datei, spule, aufbau); }},
        // Every length of the command line sits on a step, so the coil always has a design.
        {invocation.designTarget,
         [&](Textsenke& senke) { senke.Schreiben(EntwurfText(*EntwurfAusSpule(spule))); },
         [&](const std::string& datei) {
             return EntwurfSchreiben(datei, *EntwurfAusSpule(spule));
         }},
    };

    // The one failure known in advance is found before the first file is written.
    if (invocation.footprintTarget) {
        if (!PasstInKicad(spule, aufbau)) {
            const std::string& ziel = *invocation.footprintTarget;
            report(err, (ziel == "-" ? std::string("cannot write standard output")
                                     : "cannot write '" + ziel + "'") +
                            ": " + kKicadZuGrossGrund);
            return 1;
        }
    }

    // The files first: when one cannot be written, the run fails and prints no results.
    const Output* toStandardOutput = nullptr;
    for (const Output& output : outputs) {
        if (!output.target) {
            continue;
        }
        if (*output.target == "-") {
            toStandardOutput = &output;
            continue;
        }
        const Schreibergebnis ergebnis = output.write(*output.target);
        if (!ergebnis) {
            report(err, "cannot write '" + *output.target + "': " + ergebnis.Grund);
            return 1;
        }
    }
    if (toStandardOutput == nullptr) {
        return writeAll(out, anzeige) ? 0 : standardOutputFailed(err);
    }
    writeAll(err, anzeige);
    StreamSink sink(out);
    toStandardOutput->text(sink);
    return sink.finish() ? 0 : standardOutputFailed(err);
}

}  // namespace fw::cli
