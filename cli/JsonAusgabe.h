#pragma once
// The run's results as one JSON object for programs (--json): the inputs with their display
// texts and values, the three results, the estimates with warnings as codes and texts, the
// files written and, after a design search, its ranked list. Numbers are numbers in SI units (m, H,
// Ω); the keys are stable (docs/design-files.md).

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/Umgebungszeilen.h"
#include "elektrik/Elektrik.h"
#include "elektrik/Kopplung.h"
#include "entwurf/Entwurfssuche.h"
#include "frequenz/Frequenzgang.h"
#include "model/Lagenaufbau.h"
#include "model/Leiterplatte.h"
#include "model/Spulenparameter.h"

namespace fw::cli {

struct GeschriebeneDatei {
    std::string Art;   // "script", "footprint", "picture", "design", "dxf", "spice"
    std::string Pfad;  // as given; "-" for standard output
};

// The partner coil of a coupling estimate: where it came from, where it lies, and the figures.
struct Partnerangaben {
    std::string Quelle;  // "copy" or the design file as given
    Partnerlage Lage;
    Kopplung Werte;
    // The stack of a design file's partner on several layers; none for one layer or a copy,
    // which lies on ours.
    std::optional<Lagenaufbau> Aufbau;
};

// The frequency analysis asked for with --frequency or --sweep: its results, or why the coil has
// none.
struct Frequenzangaben {
    Frequenzhindernis Hindernis = Frequenzhindernis::Keines;
    const Frequenzgang* Gang = nullptr;  // with Hindernis Keines
    std::optional<Frequenzpunkt> Punkt;  // at --frequency
    // The --sweep table's points, or nothing without --sweep.
    std::optional<std::vector<Frequenzpunkt>> Verlauf;
    // With --below or --above: the coil between the sheets at --frequency.
    std::optional<Umgebungsangaben> Umgebung;
};

// One line of compact JSON with a final newline. After a design search `entwuerfe` is its ranked
// list (best first, the coil described being the first), listed under "designs". A coil on
// several layers adds its stack ("layers" among the inputs, "board_thickness" among the
// estimates), a partner its placement ("partner", with "layers" for a design file's partner on
// several layers) and the coupling ("coupling"); a coil on one layer without a partner has none
// of these keys. With `frequenz` the analysis is listed under "frequency", the coil between its
// sheets there under "surroundings" (and `schichten`, when not empty, among the inputs as
// "sheets"). A board or mask other than the defaults is listed among the inputs as "board".
std::string JsonAusgabe(const Spulenparameter& spule, const Elektrik& elektrik,
                        const std::vector<GeschriebeneDatei>& dateien,
                        std::span<const Entwurfsvorschlag> entwuerfe = {},
                        const Lagenaufbau& aufbau = Lagenaufbau{},
                        const Partnerangaben* partner = nullptr,
                        const Frequenzangaben* frequenz = nullptr,
                        const Leiterplatte& platte = Leiterplatte{},
                        const Umgebung& schichten = Umgebung{});

}  // namespace fw::cli
