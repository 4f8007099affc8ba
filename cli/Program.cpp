#include "cli/Program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/Ausgabeziele.h"
#include "cli/CommandLine.h"
#include "cli/Elektrikzeilen.h"
#include "cli/JsonAusgabe.h"
#include "cli/Regelzeilen.h"
#include "cli/Spulenanzeige.h"
#include "elektrik/Bauteilwert.h"
#include "elektrik/Elektrik.h"
#include "elektrik/Elektriktext.h"
#include "elektrik/Kopplung.h"
#include "elektrik/Lagenelektrik.h"
#include "entwurf/Entwurfssuche.h"
#include "entwurf/Entwurfstext.h"
#include "export/AtomicFile.h"
#include "export/DxfZeichnung.h"
#include "export/EagleScript.h"
#include "export/Entwurfsdatei.h"
#include "export/KicadFootprint.h"
#include "export/Schreibziel.h"
#include "export/SvgBild.h"
#include "frequenz/Frequenzgang.h"
#include "frequenz/Frequenztext.h"
#include "frequenz/SpiceModell.h"
#include "model/Version.h"
#include "model/Zahlentext.h"

namespace fw::cli {

namespace {

constexpr std::string_view kProgram = "flachwickel-cli";

// Every write failure in the words of the command line.
std::string schreibfehlergrund(const Schreibergebnis& ergebnis) {
    switch (ergebnis.Art) {
        case Fehlerart::ZuGrossFuerKicad:
            return "the coil reaches beyond the 1518 mm around its centre that KiCad can place";
        case Fehlerart::RechnungFehlgeschlagen:
            return "the computation failed";
        case Fehlerart::OhneFrequenzgang:
        case Fehlerart::System:
            break;
    }
    return ergebnis.Grund;
}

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
    const char* kind;  // as the JSON output names it
    const std::optional<std::string>& target;
    std::function<void(Textsenke&)> text;
    std::function<Schreibergebnis(const std::string&)> write;
};

std::string ohneSpicemodell(Frequenzhindernis hindernis) {
    switch (hindernis) {
        case Frequenzhindernis::OhneBahnbreite:
            return "a coil without track width has no SPICE model";
        case Frequenzhindernis::OhneLeiter:
            return "a coil without copper has no SPICE model";
        case Frequenzhindernis::ZuVieleWindungen:
            return "the SPICE model is not computed for more than " +
                   ganzzahl(kWindungenFrequenzHoechstzahl) + " turns";
        case Frequenzhindernis::Ueberlappend:
            return "a coil whose tracks overlap or touch has no SPICE model";
        case Frequenzhindernis::StartradiusZuKlein:
            return "a coil whose innermost turn overlaps itself (start radius too small for the "
                   "track width) has no SPICE model";
        case Frequenzhindernis::LagenZuNah:
            return "a stack with a dielectric thinner than " +
                   Festkomma(kDielektrikumMindestMm, 1, 3) + "mm has no SPICE model";
        case Frequenzhindernis::Keines:
            break;
    }
    return "no SPICE model";
}

// Whether an output lands where standard output goes: "-", or a path naming the file, pipe or
// device that `out` has open (/dev/stdout, /dev/fd/1, /proc/self/fd/1, or the file the shell
// redirected to). Its text then goes through `out`, after the printed lines went to standard error,
// instead of being written a second time into the same file beside them.
bool aufStandardausgabe(const std::string& ziel, const Dateiidentitaet& standardausgabe) {
    return ziel == "-" ||
           (standardausgabe.Vorhanden && DateiidentitaetVon(ziel) == standardausgabe);
}

std::string zielname(const std::string& ziel) {
    return ziel == "-" ? std::string("standard output") : "'" + ziel + "'";
}

int programmlauf(std::span<const std::string_view> arguments, std::FILE* out, std::FILE* err) {
    const ParseResult parsed = parseCommandLine(arguments);
    if (!parsed.Ok()) {
        report(err, parsed.Error);
        return 2;
    }
    const Invocation& invocation = parsed.Invocation;
    switch (invocation.Action) {
        case Action::Help:
            return writeAll(out, usageText()) ? 0 : standardOutputFailed(err);
        case Action::Version:
            return writeAll(out, std::string(kProgram) + " " + kVersion + "\n")
                       ? 0
                       : standardOutputFailed(err);
        case Action::Coil:
            break;
    }

    // The command line has ruled out equal spellings; the file system tells whether two
    // different ones name one file.
    const Ausgabeziel ziele[] = {
        {"--output", invocation.ScriptTarget}, {"--kicad", invocation.FootprintTarget},
        {"--svg", invocation.PictureTarget},   {"--save-design", invocation.DesignTarget},
        {"--dxf", invocation.DxfTarget},       {"--spice", invocation.SpiceTarget}};
    if (const std::string gemeinsam = GemeinsameDatei(ziele, fileno(out)); !gemeinsam.empty()) {
        report(err, gemeinsam);
        return 2;
    }
    const Dateiidentitaet standardausgabe = DateiidentitaetVonDeskriptor(fileno(out));
    if (invocation.Sweep) {
        for (const Ausgabeziel& z : ziele) {
            if (z.Ziel && aufStandardausgabe(*z.Ziel, standardausgabe)) {
                report(err, std::string(z.Option) + " '" + *z.Ziel +
                                "' and --sweep both write to standard output; only one output can");
                return 2;
            }
        }
    }

    Spulenparameter spule = invocation.Spule;
    const Lagenaufbau& aufbau = invocation.Aufbau;
    std::string anzeige;
    std::vector<Entwurfsvorschlag> entwuerfe;
    if (invocation.Entwurf) {
        // The ranked designs; the best one is the coil that the outputs then write.
        Entwurfsergebnis ergebnis = EntwurfSuchen(*invocation.Entwurf);
        if (ergebnis.Liste.empty()) {
            report(err, ergebnis.Grund);
            return 1;
        }
        for (std::size_t i = 0; i < ergebnis.Liste.size(); ++i) {
            anzeige += ganzzahl(static_cast<std::int64_t>(i + 1)) + ". " +
                       Entwurfszeile(ergebnis.Liste[i]) + "\n";
        }
        const Spulenparameter& bester = ergebnis.Liste.front().Spule;
        spule.Startradius = bester.Startradius;
        spule.Schrittweite = bester.Schrittweite;
        spule.Bahnbreite = bester.Bahnbreite;
        spule.Steglaenge = bester.Steglaenge;
        spule.Windungen = bester.Windungen;
        spule.Rund = bester.Rund;
        entwuerfe = std::move(ergebnis.Liste);
    }
    // The failures known in advance are found before the estimates, which may take a while,
    // and before the first file is written.
    if (invocation.FootprintTarget && !PasstInKicad(spule, aufbau)) {
        const std::string& ziel = *invocation.FootprintTarget;
        report(err, "cannot write " + zielname(ziel) + ": " +
                        schreibfehlergrund(Schreibergebnis::ZuGrossFuerKicad(ziel)));
        return 1;
    }
    if (invocation.SpiceTarget) {
        if (const Frequenzhindernis h = FrequenzhindernisVon(spule, aufbau);
            h != Frequenzhindernis::Keines) {
            report(err,
                   "cannot write " + zielname(*invocation.SpiceTarget) + ": " + ohneSpicemodell(h));
            return 1;
        }
    }
    const Elektrik elektrik = ElektrikAbschaetzen(spule, aufbau);
    if (invocation.Wunsch.Regel) {
        for (const std::string& zeile :
             Regelzeilen(RegelnPruefen(spule, aufbau, elektrik, *invocation.Wunsch.Regel))) {
            report(err, zeile);
        }
    }
    std::string kopplungszeilen;
    std::optional<Partnerangaben> partnerangaben;
    if (const PartnerOptions& p = invocation.PartnerOptions; p.Partner) {
        // "copy" is the same coil on our stack; a design file's coil lies on its file's stack,
        // which a line names when it has several layers.
        const Partnerlage lage{1e-3 * p.DistanceMm.value_or(0), 1e-3 * p.OffsetXMm,
                               1e-3 * p.OffsetYMm, p.Flipped};
        const Spulenparameter& partner = p.Coil ? *p.Coil : spule;
        const Lagenaufbau& partneraufbau = p.Coil ? p.Aufbau : aufbau;
        const bool eigenerAufbau = p.Coil && p.Aufbau.Lagen > 1;
        partnerangaben = Partnerangaben{
            *p.Partner, lage, KopplungAbschaetzen(spule, aufbau, partner, partneraufbau, lage),
            eigenerAufbau ? std::optional<Lagenaufbau>(p.Aufbau) : std::nullopt};
        if (eigenerAufbau) {
            kopplungszeilen += Partneraufbautext(p.Aufbau) + '\n';
        }
        for (const std::string& zeile : Kopplungstexte(partnerangaben->Werte)) {
            kopplungszeilen += zeile + '\n';
        }
    }
    std::string frequenzzeilen;
    std::string tabelle;
    // The same figures for --json.
    std::optional<Frequenzangaben> frequenzangaben;
    // One analysis serves the lines, the table and the SPICE model.
    std::optional<Frequenzgang> gang;
    if (invocation.Frequency || invocation.Sweep || invocation.SpiceTarget) {
        gang = aufbau.Lagen == 1 ? SpulenFrequenzgang(spule, invocation.KupferUm)
                                 : SpulenFrequenzgang(spule, aufbau);
    }
    if (invocation.Frequency || invocation.Sweep) {
        frequenzangaben.emplace();
        if (!gang) {
            frequenzangaben->Hindernis = FrequenzhindernisVon(spule, aufbau);
            frequenzzeilen += Hindernistext(frequenzangaben->Hindernis) + '\n';
        } else {
            frequenzangaben->Gang = &*gang;
            if (invocation.Frequency) {
                frequenzangaben->Punkt = gang->Bei(*invocation.Frequency);
                frequenzzeilen += Frequenzzeile(*frequenzangaben->Punkt) + '\n';
            }
            frequenzzeilen += Eigenkapazitaetszeile(*gang) + '\n';
            frequenzzeilen += Eigenresonanzzeile(*gang) + '\n';
            if (invocation.Sweep) {
                frequenzangaben->Verlauf = gang->Verlauf(
                    invocation.Sweep->From, invocation.Sweep->To, invocation.Sweep->Points);
                tabelle = FrequenzCsv(*frequenzangaben->Verlauf);
            }
        }
    }
    const std::string wert = Bauteilwert(spule, elektrik);
    // The SPICE model needs the frequency analysis, which not every coil has; that is known
    // before the first file is written.
    std::optional<std::string> spice;
    if (invocation.SpiceTarget) {
        if (gang) {
            if (const auto modell = SpicemodellAnpassen(*gang)) {
                spice = aufbau.Lagen == 1 ? SpiceText(*modell, spule, invocation.KupferUm)
                                          : SpiceText(*modell, spule, aufbau);
            }
        }
        if (!spice) {
            report(err, "cannot write " + zielname(*invocation.SpiceTarget) + ": " +
                            ohneSpicemodell(FrequenzhindernisVon(spule, aufbau)));
            return 1;
        }
    }

    // Every length of the command line sits on a step, so the coil always has a design; the
    // stack goes with it.
    const auto entwurf = [&] {
        Entwurf e = *EntwurfAusSpule(spule);
        e.Aufbau = aufbau;
        return e;
    };

    const KicadOptionen kicad{.Sperrflaeche = invocation.Keepout};
    // In the order they are written.
    const Output outputs[] = {
        {"script", invocation.ScriptTarget,
         [&](Textsenke& senke) { ScriptErzeugen(spule, aufbau, senke); },
         [&](const std::string& datei) { return ScriptSchreiben(datei, spule, aufbau); }},
        {"footprint", invocation.FootprintTarget,
         [&](Textsenke& senke) {
             if (aufbau.Lagen == 1) {
                 KicadFootprintErzeugen(spule, wert, kFootprintStandardname, senke, kicad);
             } else {
                 senke.Schreiben(
                     KicadFootprintText(spule, aufbau, wert, kFootprintStandardname, kicad));
             }
         },
         [&](const std::string& datei) {
             return KicadFootprintSchreiben(datei, spule, aufbau, wert, kicad);
         }},
        {"picture", invocation.PictureTarget,
         [&](Textsenke& senke) { SvgErzeugen(spule, aufbau, senke); },
         [&](const std::string& datei) { return SvgSchreiben(datei, spule, aufbau); }},
        {"design", invocation.DesignTarget,
         [&](Textsenke& senke) { senke.Schreiben(EntwurfText(entwurf())); },
         [&](const std::string& datei) { return EntwurfSchreiben(datei, entwurf()); }},
        {"dxf", invocation.DxfTarget,
         [&](Textsenke& senke) { senke.Schreiben(DxfText(spule, aufbau)); },
         [&](const std::string& datei) { return DxfSchreiben(datei, spule, aufbau); }},
        {"spice", invocation.SpiceTarget, [&](Textsenke& senke) { senke.Schreiben(*spice); },
         [&](const std::string& datei) { return DateiSicherErsetzen(datei, *spice); }},
    };

    // The files first: when one cannot be written, the run fails and prints no results.
    const Output* toStandardOutput = nullptr;
    for (const Output& output : outputs) {
        if (!output.target) {
            continue;
        }
        if (aufStandardausgabe(*output.target, standardausgabe)) {
            toStandardOutput = &output;
            continue;
        }
        const Schreibergebnis ergebnis = output.write(*output.target);
        if (!ergebnis) {
            report(err, "cannot write '" + *output.target + "': " + schreibfehlergrund(ergebnis));
            return 1;
        }
    }
    if (invocation.Json) {
        std::vector<GeschriebeneDatei> dateien;
        for (const Output& output : outputs) {
            if (output.target) {
                dateien.push_back({output.kind, *output.target});
            }
        }
        anzeige = JsonAusgabe(spule, elektrik, dateien, entwuerfe, aufbau,
                              partnerangaben ? &*partnerangaben : nullptr,
                              frequenzangaben ? &*frequenzangaben : nullptr);
    } else if (!invocation.Entwurf) {
        anzeige = Spulenanzeige(spule) +
                  Elektrikzeilen(ElektriktexteVon(elektrik, spule.Millimeter)) + kopplungszeilen +
                  frequenzzeilen;
    }
    if (invocation.Sweep) {
        // The table goes to standard output, so the lines go to standard error.
        writeAll(err, anzeige);
        return writeAll(out, tabelle) ? 0 : standardOutputFailed(err);
    }
    if (toStandardOutput == nullptr) {
        return writeAll(out, anzeige) ? 0 : standardOutputFailed(err);
    }
    writeAll(err, anzeige);
    StreamSink sink(out);
    toStandardOutput->text(sink);
    return sink.finish() ? 0 : standardOutputFailed(err);
}

}  // namespace

int runProgram(std::span<const std::string_view> arguments, std::FILE* out, std::FILE* err) {
    // What the core refuses is refused before it computes; anything it still throws ends the
    // run with a line rather than an abort.
    try {
        return programmlauf(arguments, out, err);
    } catch (const std::bad_alloc&) {
        report(err, "the computation failed: out of memory");
    } catch (const std::exception& e) {
        report(err, std::string("the computation failed: ") + e.what());
    }
    return 1;
}

}  // namespace fw::cli
