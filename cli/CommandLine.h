#pragma once
// The options of flachwickel-cli: one table that drives the parsing, the usage text and the
// messages on bad input.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "elektrik/Elektrik.h"
#include "entwurf/Entwurfsanfrage.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"

namespace fw::cli {

enum class Action { Coil, Help, Version };

// The layer options as given; the stack is built from them once everything is read, since it
// depends on the layer count wherever that stands.
struct LayerOptions {
    std::optional<int> Layers;
    // At most one way of giving the dielectric, the last one given: a preset, a uniform gap or
    // the N − 1 thicknesses.
    std::optional<std::string> Preset;
    std::optional<double> GapMm;
    std::optional<std::vector<double>> StackMm;
    std::optional<int> InnerCopperUm;
    bool Parallel = false;
    Pad1Ende Pad1 = Pad1Ende::Automatisch;
    std::optional<double> ViaDrillMm;
    std::optional<double> ViaPadMm;
    // Only a design file sets the via plating.
    std::optional<float> PlatingUm;
};

// The partner coil for the coupling: "copy" (the same coil on the same stack), or a design file.
struct PartnerOptions {
    std::optional<std::string> Partner;
    // The partner's coil once read from its design file; none for "copy".
    std::optional<Spulenparameter> Coil;
    // With Coil, the stack it lies on: its file's (EntwurfsaufbauNeben).
    Lagenaufbau Aufbau;
    std::optional<double> DistanceMm;
    double OffsetXMm = 0;
    double OffsetYMm = 0;
    bool Flipped = false;
};

// What the design options asked for; a design is searched when a target is given.
struct Designwunsch {
    std::optional<double> Induktivitaet;  // H
    std::optional<double> Frequenz;       // Hz
    std::optional<double> Kapazitaet;     // F
    std::optional<double> GroesseMil, XMil, YMil;
    std::optional<double> BreiteMil, AbstandMil;
    std::optional<Fertigungsregel> Regel;
    Entwurfsform Form = Entwurfsform::Beliebig;
    std::optional<double> Toleranz;  // relative, either way
};

// The frequency table over a band: from, to (Hz) and the number of points.
struct FrequencySweep {
    double From = 0;
    double To = 0;
    int Points = 0;
};

struct Invocation {
    Spulenparameter Spule = Standardspule();
    int KupferUm = kKupferdickeVorgabe;  // copper thickness for the resistance (outer layers)
    cli::LayerOptions LayerOptions;
    cli::PartnerOptions PartnerOptions;
    // Built from KupferUm and LayerOptions once all is read: one layer unless asked otherwise.
    Lagenaufbau Aufbau;
    // Each a file name, or "-" for standard output (for at most one of them).
    std::optional<std::string> ScriptTarget;
    std::optional<std::string> FootprintTarget;
    std::optional<std::string> PictureTarget;
    std::optional<std::string> DesignTarget;
    std::optional<std::string> SpiceTarget;
    std::optional<std::string> DxfTarget;
    // The footprint's rule area that keeps copper pours off the coil.
    bool Keepout = true;
    bool Json = false;  // print the results as one JSON object
    // The frequency analysis: values at one frequency, a table over a band (f1, f2, points).
    std::optional<double> Frequency;
    std::optional<FrequencySweep> Sweep;
    cli::Action Action = cli::Action::Coil;
    Designwunsch Wunsch;
    // Set after reading when a target was given: the search to run, whose best coil then
    // takes the place of the coil options.
    std::optional<Entwurfsanfrage> Entwurf;
};

struct ParseResult {
    cli::Invocation Invocation;
    std::string Error;  // one line without the program name; empty when all was understood

    bool Ok() const { return Error.empty(); }
};

// `arguments` without the program name. Options are read left to right, a later one overriding
// an earlier one; --help and --version end the reading where they stand. "--name=value" is the
// same as "--name value". Once all is read, the outputs are checked against each other: two of
// them cannot share standard output or a file name.
ParseResult parseCommandLine(std::span<const std::string_view> arguments);

std::string usageText();

}  // namespace fw::cli
