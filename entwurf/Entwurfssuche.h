#pragma once
// The design search: from an inductance wanted to the coils of the window's step grids that give
// it within the tolerance, less the estimate's uncertainty (Listenband), and keep the board
// house's rules and the space, best first; of each turns count, pitch, width and straight length
// the start radius nearest the target.
//
// Many coils are screened with the current-sheet formula (Stromschicht.h); the most promising
// are then set up exactly as the window would and checked with the full estimate
// (ElektrikAbschaetzen), which alone decides what is listed.

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "elektrik/Elektrik.h"
#include "entwurf/Entwurfsanfrage.h"
#include "entwurf/Stufenraster.h"
#include "model/Spulenparameter.h"

namespace fw {

struct Entwurfsvorschlag {
    Spulenparameter Spule;  // as the window stores it; Rund as designed, other options default
    // The step that sets each length; Windungen is set through its small step.
    Stufenschritt Startradius, Schrittweite, Bahnbreite, Steglaenge;
    Elektrik Werte;               // the full estimate, Stand Berechnet
    double Zielabstand = 0;       // L over the target, less 1: +0.0015 is 0.15 % above it
    std::optional<double> Guete;  // Q at the working frequency, when the list is ranked by it
    // Margins to the rules and the space, mil (≥ 0).
    double BreitenreserveMil = 0;
    double AbstandsreserveMil = 0;
    double XReserveMil = 0;
    double YReserveMil = 0;
};

// Lower is better. The DC resistance unless another measure (a quality factor) is put in.
using Entwurfsbewertung = std::function<double(const Entwurfsvorschlag&)>;

// Which part of the grids is searched. The whole window by default; tests restrict it to compare
// with an exhaustive search.
struct Suchbereich {
    int WindungenMin = 1;
    int WindungenMax = 2000;
    int SchrittweiteMin = 1;  // positions of the small step
    int SchrittweiteMax = 20000;
    std::vector<int> Stege;  // straight lengths in mil for oval and rectangle; empty: chosen here
};

struct Entwurfsergebnis {
    std::vector<Entwurfsvorschlag> Liste;  // best first
    // Every coil the search found to pass the full estimate, ranked as the list and without
    // repeats (ranked by Q: those with a Q); the list is taken from them. The
    // trade-off between resistance or Q and size shows in them.
    std::vector<Entwurfsvorschlag> Geprueft;
    std::string Grund;  // when the list is empty: why, in one line
    bool Abgebrochen = false;
};

struct Entwurfsoptionen {
    int Hoechstzahl = 8;  // entries listed
    Suchbereich Bereich;
    Entwurfsbewertung Bewertung;  // empty: DC resistance, ties by the smaller outer area
    // 0 … 1, from the search's threads (model/Arbeitsteilung.h), one call at a time, rising.
    std::function<void(double anteil)> Fortschritt;
};

Entwurfsergebnis EntwurfSuchen(const Entwurfsanfrage& anfrage,
                               const Entwurfsoptionen& optionen = {}, std::stop_token stopp = {});

// Checks one coil against the request with the full estimate: the entry to list, or nothing.
std::optional<Entwurfsvorschlag> EntwurfPruefen(const Entwurfsanfrage& anfrage,
                                                const Spulenparameter& spule);

// The coil that the steps make, with the turns and the shape.
Spulenparameter SpuleAusSchritten(bool rund, Stufenschritt startradius, Stufenschritt schrittweite,
                                  Stufenschritt bahnbreite, Stufenschritt steglaenge,
                                  int windungen);

}  // namespace fw
