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
    std::optional<int> layers;
    // At most one way of giving the dielectric, the last one given: a preset, a uniform gap or
    // the N − 1 thicknesses.
    std::optional<std::string> preset;
    std::optional<double> gapMm;
    std::optional<std::vector<double>> stackMm;
    std::optional<int> innerCopperUm;
    bool parallel = false;
    std::optional<double> viaDrillMm;
    std::optional<double> viaPadMm;
};

// The partner coil for the coupling: "copy" (the same coil on the same stack), or a design file.
struct PartnerOptions {
    std::optional<std::string> partner;
    // The partner's coil once read from its design file (on our stack); none for "copy".
    std::optional<Spulenparameter> coil;
    std::optional<double> distanceMm;
    double offsetXMm = 0;
    double offsetYMm = 0;
    bool flipped = false;
};

// What the design options asked for; a design is searched when a target is given.
struct Designwunsch {
    std::optional<double> induktivitaet;  // H
    std::optional<double> frequenz;       // Hz
    std::optional<double> kapazitaet;     // F
    std::optional<double> groesseMil, xMil, yMil;
    std::optional<double> breiteMil, abstandMil;
    std::optional<Fertigungsregel> regel;
    Entwurfsform form = Entwurfsform::Beliebig;
};

struct Invocation {
    Spulenparameter spule = Standardspule();
    int kupferUm = kKupferdickeVorgabe;  // copper thickness for the resistance (outer layers)
    LayerOptions layerOptions;
    PartnerOptions partnerOptions;
    // Built from kupferUm and layerOptions once all is read: one layer unless asked otherwise.
    Lagenaufbau aufbau;
    // Each a file name, or "-" for standard output (for at most one of them).
    std::optional<std::string> scriptTarget;
    std::optional<std::string> footprintTarget;
    std::optional<std::string> pictureTarget;
    std::optional<std::string> designTarget;
    std::optional<std::string> spiceTarget;
    std::optional<std::string> dxfTarget;
    bool json = false;  // print the results as one JSON object
    // The frequency analysis: values at one frequency, a table over a band (f1, f2, points).
    std::optional<double> frequency;
    struct Sweep {
        double from = 0;
        double to = 0;
        int points = 0;
    };
    std::optional<Sweep> sweep;
    Action action = Action::Coil;
    Designwunsch wunsch;
    // Set after reading when a target was given: the search to run, whose best coil then
    // takes the place of the coil options.
    std::optional<Entwurfsanfrage> entwurf;
};

struct ParseResult {
    Invocation invocation;
    std::string error;  // one line without the program name; empty when all was understood

    bool ok() const { return error.empty(); }
};

// `arguments` without the program name. Options are read left to right, a later one overriding
// an earlier one; --help and --version end the reading where they stand. "--name=value" is the
// same as "--name value". Once all is read, the outputs are checked against each other: two of
// them cannot share standard output or a file name.
ParseResult parseCommandLine(std::span<const std::string_view> arguments);

std::string usageText();

}  // namespace fw::cli
