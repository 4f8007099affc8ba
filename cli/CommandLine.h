#pragma once
// The options of flachwickel-cli: one table that drives the parsing, the usage text and the
// messages on bad input.

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "elektrik/Elektrik.h"
#include "entwurf/Entwurfsanfrage.h"
#include "model/Lagenaufbau.h"
#include "model/Leiterplatte.h"
#include "model/Spulenparameter.h"
#include "umgebung/Schicht.h"

namespace fw::cli {

enum class Aufgabe { Spule, Hilfe, Version };

// The layer options as given; the stack is built from them once everything is read, since it
// depends on the layer count wherever that stands.
struct Lagenoptionen {
    std::optional<int> Lagen;
    // At most one way of giving the dielectric, the last one given: a preset, a uniform gap or
    // the N − 1 thicknesses.
    std::optional<std::string> Vorlage;
    std::optional<double> LagenabstandMm;
    std::optional<std::vector<double>> DickenMm;
    std::optional<int> InnenKupferUm;
    bool Parallel = false;
    Pad1Ende Pad1 = Pad1Ende::Automatisch;
    std::optional<double> BohrungMm;
    std::optional<double> ViaPadMm;
    // Only a design file sets the via plating.
    std::optional<float> HuelseUm;
};

// The board and mask options as given; the board is built from them once everything is read,
// since its thickness is a one-layer coil's only.
struct Platinenoptionen {
    std::optional<double> DickeMm;
    std::optional<double> EpsR;
    bool OhneLack = false;
    std::optional<double> LackEpsR;
    std::optional<double> LackDickeUm;
};

// The partner coil for the coupling: "copy" (the same coil on the same stack), or a design file.
struct Partneroptionen {
    std::optional<std::string> Partner;
    // The partner's coil once read from its design file; none for "copy".
    std::optional<Spulenparameter> Spule;
    // With Spule, the stack it lies on: its file's (EntwurfsaufbauNeben).
    Lagenaufbau Aufbau;
    std::optional<double> AbstandMm;
    double VersatzXMm = 0;
    double VersatzYMm = 0;
    bool Gewendet = false;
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
struct Frequenzdurchlauf {
    double Von = 0;
    double Bis = 0;
    int Punkte = 0;
};

// --target-sweep: the gap of the target plate above the coil from VonM to BisM (metres) at
// Punkte evenly spaced distances.
struct Zieldurchlauf {
    double VonM = 0;
    double BisM = 0;
    int Punkte = 0;
};

struct Aufruf {
    Spulenparameter Spule = Standardspule();
    int KupferUm = kKupferdickeVorgabe;  // copper thickness for the resistance (outer layers)
    cli::Lagenoptionen Lagenoptionen;
    cli::Partneroptionen Partneroptionen;
    cli::Platinenoptionen Platinenoptionen;
    // Built from Platinenoptionen once all is read (the defaults unless asked otherwise).
    Leiterplatte Platte;
    // Built from KupferUm and Lagenoptionen once all is read: one layer unless asked otherwise.
    Lagenaufbau Aufbau;
    // The files asked for, by the name of their format (Ausgabeformat::Name): each a file name,
    // or "-" for standard output (for at most one of them).
    std::map<std::string, std::string, std::less<>> Ziele;
    // The footprint's rule area that keeps copper pours off the coil.
    bool Sperrflaeche = true;
    bool Json = false;  // print the results as one JSON object
    // The frequency analysis: values at one frequency, a table over a band (f1, f2, points).
    std::optional<double> Frequenz;
    std::optional<Frequenzdurchlauf> Durchlauf;
    // The sheets of --below and --above, each side outwards in the order given.
    Umgebung Schichten;
    // --target and --target-sweep, which go together: the plate's gap is the swept one.
    std::optional<Schicht> Zielplatte;
    std::optional<Zieldurchlauf> Zielverlauf;
    cli::Aufgabe Aufgabe = cli::Aufgabe::Spule;
    Designwunsch Wunsch;
    // Set after reading when a target was given: the search to run, whose best coil then
    // takes the place of the coil options.
    std::optional<Entwurfsanfrage> Entwurf;

    // Where the format of that name goes, or nothing.
    std::optional<std::string> Ziel(std::string_view format) const {
        const auto ziel = Ziele.find(format);
        return ziel == Ziele.end() ? std::nullopt : std::optional<std::string>(ziel->second);
    }
};

struct Leseergebnis {
    cli::Aufruf Aufruf;
    std::string Fehler;  // one line without the program name; empty when all was understood

    bool Ok() const { return Fehler.empty(); }
};

// `arguments` without the program name. Options are read left to right, a later one overriding
// an earlier one; --help and --version end the reading where they stand. "--name=value" is the
// same as "--name value". Once all is read, the outputs are checked against each other: two of
// them cannot share standard output or a file name.
Leseergebnis KommandozeileLesen(std::span<const std::string_view> arguments);

std::string Hilfetext();

}  // namespace fw::cli
