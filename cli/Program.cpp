#include "cli/Program.h"

#include <algorithm>
#include <cerrno>
#include <complex>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "cli/Ausgabeziele.h"
#include "cli/CommandLine.h"
#include "cli/Elektrikzeilen.h"
#include "cli/JsonAusgabe.h"
#include "cli/Regelzeilen.h"
#include "cli/Spulenanzeige.h"
#include "cli/Umgebungszeilen.h"
#include "elektrik/Bauteilwert.h"
#include "elektrik/Elektrik.h"
#include "elektrik/Elektriktext.h"
#include "elektrik/Kopplung.h"
#include "elektrik/Lagenelektrik.h"
#include "entwurf/Entwurfssuche.h"
#include "entwurf/Entwurfstext.h"
#include "export/Ausgabeformat.h"
#include "export/Schreibziel.h"
#include "frequenz/Frequenzgang.h"
#include "frequenz/Frequenztext.h"
#include "frequenz/SpiceModell.h"
#include "model/Version.h"
#include "model/Zahlentext.h"
#include "umgebung/Leistungsuebertragung.h"
#include "umgebung/Partnerumgebung.h"
#include "umgebung/Spulenumgebung.h"

namespace fw::cli {

namespace {

constexpr std::string_view kProgram = "flachwickel-cli";

std::string ohneSpicemodell(Frequenzhindernis hindernis);

// Every write failure in the words of the command line; `daten` is the coil a refusal is about.
std::string schreibfehlergrund(const Schreibergebnis& ergebnis, const Ausgabedaten& daten) {
    switch (ergebnis.Art) {
        case Fehlerart::ZuGrossFuerKicad:
            return "the coil reaches beyond the 1518 mm around its centre that KiCad can place";
        case Fehlerart::RechnungFehlgeschlagen:
            return "the computation failed";
        case Fehlerart::OhneFrequenzgang:
            return ohneSpicemodell(FrequenzhindernisVon(daten.Spule, daten.Aufbau));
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

// One of the files the run makes: its format and where it goes.
struct Output {
    const Ausgabeformat& format;
    const std::string& target;
};

std::string ohneSpicemodell(Frequenzhindernis hindernis) {
    switch (hindernis) {
        case Frequenzhindernis::OhneBahnbreite:
            return "a coil without track width has no SPICE model";
        case Frequenzhindernis::OhneLeiter:
            return "a coil without copper has no SPICE model";
        case Frequenzhindernis::ZuVieleWindungen:
            return "the SPICE model is not computed for more than " +
                   Ganzzahl(kWindungenFrequenzHoechstzahl) + " turns";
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

// The coil between the sheets at --frequency, and with a partner the pair between them (one
// shared set of sheets). Nothing when the coil has no analysis.
std::optional<Umgebungsangaben> umgebungRechnen(const Aufruf& invocation,
                                                const Spulenparameter& spule,
                                                const Lagenaufbau& aufbau,
                                                const Frequenzeinstellung& einstellung,
                                                const Frequenzgang& gang) {
    const double f = *invocation.Frequenz;
    // The analysis in air is the one the lines beside it come from: made once.
    const Spulenumgebung rechnung = Spulenumgebung::Aus(gang, spule, aufbau);
    Umgebungsangaben angaben{rechnung.Bei(f, invocation.Schichten), std::nullopt};
    const Partneroptionen& p = invocation.Partneroptionen;
    if (!p.Partner) {
        return angaben;
    }
    const Partnerlage lage{1e-3 * p.AbstandMm.value_or(0), 1e-3 * p.VersatzXMm, 1e-3 * p.VersatzYMm,
                           p.Gewendet};
    const Spulenparameter& partner = p.Spule ? *p.Spule : spule;
    const Lagenaufbau& partneraufbau = p.Spule ? p.Aufbau : aufbau;
    const KopplungInUmgebung k =
        KopplungMitUmgebung(spule, aufbau, partner, partneraufbau, lage, invocation.Schichten, f);
    const auto partnergang = p.Spule ? SpulenFrequenzgang(partner, partneraufbau, einstellung)
                                     : std::optional<Frequenzgang>(gang);
    if (k.Stand != Induktivitaetsstand::Berechnet || !partnergang) {
        return angaben;
    }
    // Each coil's R in air and the loss the sheets add to it (Z = jωL, L complex).
    const double omega = 2 * std::numbers::pi * f;
    const auto guete = [&](const Frequenzgang& g, std::complex<double> l, double& r) {
        r = g.Bei(f).Widerstand - omega * l.imag();
        return omega * l.real() / r;
    };
    double r1 = 0;
    double r2 = 0;
    const double q1 = guete(gang, k.L1, r1);
    const double q2 = guete(*partnergang, k.L2, r2);
    angaben.Paar = Uebertragung{k.M.real(), k.K, GroessterWirkungsgrad(k.K, q1, q2),
                                BesteLast(k.K, q1, q2, r2)};
    return angaben;
}

// The target plate in front of the coil, the sheets above behind it, at each gap of the sweep.
std::vector<Zielpunkt> zielRechnen(const Aufruf& invocation, const Spulenparameter& spule,
                                   const Lagenaufbau& aufbau, const Frequenzgang& gang) {
    const Spulenumgebung rechnung = Spulenumgebung::Aus(gang, spule, aufbau);
    std::vector<Zielpunkt> punkte;
    const double f = *invocation.Frequenz;
    const Zieldurchlauf& z = *invocation.Zielverlauf;
    Umgebung u = invocation.Schichten;
    u.Oben.insert(u.Oben.begin(), *invocation.Zielplatte);
    u.Oben.front().AbstandM = z.VonM;
    for (const Umgebungspunkt& p : rechnung.Zielverlauf(f, u, true, z.VonM, z.BisM, z.Punkte)) {
        punkte.push_back(
            {p, rechnung.InduktivitaetsSteigung(f, MitAbstand(u, true, p.AbstandM), true)});
    }
    return punkte;
}

int programmlauf(std::span<const std::string_view> arguments, std::FILE* out, std::FILE* err) {
    const Leseergebnis parsed = KommandozeileLesen(arguments);
    if (!parsed.Ok()) {
        report(err, parsed.Fehler);
        return 2;
    }
    const Aufruf& invocation = parsed.Aufruf;
    switch (invocation.Aufgabe) {
        case Aufgabe::Hilfe:
            return writeAll(out, Hilfetext()) ? 0 : standardOutputFailed(err);
        case Aufgabe::Version:
            return writeAll(out, std::string(kProgram) + " " + kVersion + "\n")
                       ? 0
                       : standardOutputFailed(err);
        case Aufgabe::Spule:
            break;
    }

    // The files asked for, in the order they are written.
    std::vector<Output> outputs;
    for (const Ausgabeformat* format : Ausgabeformate()) {
        if (const auto ziel = invocation.Ziele.find(format->Name); ziel != invocation.Ziele.end()) {
            outputs.push_back({*format, ziel->second});
        }
    }
    const auto braucht = [&](unsigned bedarf) {
        return std::ranges::any_of(
            outputs, [&](const Output& o) { return (o.format.Bedarf & bedarf) != 0; });
    };

    // The command line has ruled out equal spellings; the file system tells whether two
    // different ones name one file.
    std::vector<Ausgabeziel> ziele;
    for (const Output& output : outputs) {
        ziele.push_back({output.format.Option, output.target});
    }
    if (const std::string gemeinsam = GemeinsameDatei(ziele, fileno(out)); !gemeinsam.empty()) {
        report(err, gemeinsam);
        return 2;
    }
    const Dateiidentitaet standardausgabe = DateiidentitaetVonDeskriptor(fileno(out));
    if (invocation.Durchlauf || invocation.Zielverlauf) {
        for (const Output& output : outputs) {
            if (aufStandardausgabe(output.target, standardausgabe)) {
                report(err, std::string(output.format.Option) + " '" + output.target + "' and " +
                                (invocation.Durchlauf ? "--sweep" : "--target-sweep") +
                                " both write to standard output; only one output can");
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
            anzeige += Ganzzahl(static_cast<std::int64_t>(i + 1)) + ". " +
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
    Ausgabedaten daten{.Spule = spule,
                       .Aufbau = aufbau,
                       .Platte = invocation.Platte,
                       .Kicad = KicadOptionen{.Sperrflaeche = invocation.Sperrflaeche}};
    // The failures known in advance are found before the estimates, which may take a while,
    // and before the first file is written.
    for (const Output& output : outputs) {
        if (const Schreibergebnis geprueft = AusgabePruefen(output.format, daten, output.target);
            !geprueft) {
            report(err, "cannot write " + zielname(output.target) + ": " +
                            schreibfehlergrund(geprueft, daten));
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
    if (const Partneroptionen& p = invocation.Partneroptionen; p.Partner) {
        // "copy" is the same coil on our stack; a design file's coil lies on its file's stack,
        // which a line names when it has several layers.
        const Partnerlage lage{1e-3 * p.AbstandMm.value_or(0), 1e-3 * p.VersatzXMm,
                               1e-3 * p.VersatzYMm, p.Gewendet};
        const Spulenparameter& partner = p.Spule ? *p.Spule : spule;
        const Lagenaufbau& partneraufbau = p.Spule ? p.Aufbau : aufbau;
        const bool eigenerAufbau = p.Spule && p.Aufbau.Lagen > 1;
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
    const bool spicemodell = braucht(kBrauchtSpicemodell);
    Frequenzeinstellung einstellung;
    einstellung.Isolierung = DielektrikumVon(invocation.Platte);
    if (invocation.Frequenz || invocation.Durchlauf || spicemodell) {
        gang = aufbau.Lagen == 1 ? SpulenFrequenzgang(spule, invocation.KupferUm, einstellung)
                                 : SpulenFrequenzgang(spule, aufbau, einstellung);
    }
    if (invocation.Frequenz || invocation.Durchlauf) {
        frequenzangaben.emplace();
        if (!gang) {
            frequenzangaben->Hindernis = FrequenzhindernisVon(spule, aufbau);
            frequenzzeilen += Hindernistext(frequenzangaben->Hindernis) + '\n';
        } else {
            frequenzangaben->Gang = &*gang;
            if (invocation.Frequenz) {
                frequenzangaben->Punkt = gang->Bei(*invocation.Frequenz);
                frequenzzeilen += Frequenzzeile(*frequenzangaben->Punkt) + '\n';
            }
            if (invocation.Frequenz && !invocation.Schichten.Leer()) {
                frequenzangaben->Umgebung =
                    umgebungRechnen(invocation, spule, aufbau, einstellung, *gang);
                if (frequenzangaben->Umgebung) {
                    frequenzzeilen += Umgebungszeile(frequenzangaben->Umgebung->Punkt) + '\n';
                    if (frequenzangaben->Umgebung->Paar) {
                        frequenzzeilen +=
                            Uebertragungszeile(*frequenzangaben->Umgebung->Paar) + '\n';
                    }
                }
            }
            frequenzzeilen += Eigenkapazitaetszeile(*gang) + '\n';
            frequenzzeilen += Eigenresonanzzeile(*gang) + '\n';
            if (invocation.Durchlauf) {
                frequenzangaben->Verlauf =
                    gang->Verlauf(invocation.Durchlauf->Von, invocation.Durchlauf->Bis,
                                  invocation.Durchlauf->Punkte);
                tabelle = FrequenzCsv(*frequenzangaben->Verlauf);
            }
            if (invocation.Zielverlauf) {
                tabelle = ZielCsv(zielRechnen(invocation, spule, aufbau, *gang));
            }
        }
    }
    daten.Bauteilwert = Bauteilwert(spule, elektrik);
    // The SPICE model needs the frequency analysis, which not every coil has; that is known
    // before the first file is written.
    if (spicemodell) {
        if (gang) {
            if (const auto modell = SpicemodellAnpassen(*gang)) {
                daten.Spicemodell = SpiceText(*modell, spule, aufbau);
            }
        }
        for (const Output& output : outputs) {
            if ((output.format.Bedarf & kBrauchtSpicemodell) != 0 && !daten.Spicemodell) {
                report(err, "cannot write " + zielname(output.target) + ": " +
                                ohneSpicemodell(FrequenzhindernisVon(spule, aufbau)));
                return 1;
            }
        }
    }

    // The files first: when one cannot be written, the run fails and prints no results.
    const Output* toStandardOutput = nullptr;
    for (const Output& output : outputs) {
        if (aufStandardausgabe(output.target, standardausgabe)) {
            toStandardOutput = &output;
            continue;
        }
        const Schreibergebnis ergebnis = AusgabeSchreiben(output.format, daten, output.target);
        if (!ergebnis) {
            report(err,
                   "cannot write '" + output.target + "': " + schreibfehlergrund(ergebnis, daten));
            return 1;
        }
    }
    if (invocation.Json) {
        std::vector<GeschriebeneDatei> dateien;
        for (const Output& output : outputs) {
            dateien.push_back({std::string(output.format.Name), output.target});
        }
        anzeige = JsonAusgabe(spule, elektrik, dateien, entwuerfe, aufbau,
                              partnerangaben ? &*partnerangaben : nullptr,
                              frequenzangaben ? &*frequenzangaben : nullptr, invocation.Platte,
                              invocation.Schichten);
    } else if (!invocation.Entwurf) {
        anzeige = Spulenanzeige(spule) +
                  Elektrikzeilen(ElektriktexteVon(elektrik, spule.Millimeter)) + kopplungszeilen +
                  frequenzzeilen;
    }
    if (invocation.Durchlauf || invocation.Zielverlauf) {
        // The table goes to standard output, so the lines go to standard error.
        writeAll(err, anzeige);
        return writeAll(out, tabelle) ? 0 : standardOutputFailed(err);
    }
    if (toStandardOutput == nullptr) {
        return writeAll(out, anzeige) ? 0 : standardOutputFailed(err);
    }
    writeAll(err, anzeige);
    StreamSink sink(out);
    toStandardOutput->format.Erzeugen(daten, sink);
    return sink.finish() ? 0 : standardOutputFailed(err);
}

}  // namespace

int ProgrammAusfuehren(std::span<const std::string_view> arguments, std::FILE* out,
                       std::FILE* err) {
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
