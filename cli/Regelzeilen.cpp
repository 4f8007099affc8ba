/*
 * Turns each rule violation into one warning line that names the measure and gives both the coil's
 * value and the rule's minimum, each in mil with the same length in millimetres in parentheses.
 */
#include "cli/Regelzeilen.h"

#include "model/Einheiten.h"
#include "model/Zahlentext.h"

namespace fw::cli {

namespace {

// The mm figure is the mil value times kMmJeMil, so both numbers in the parentheses describe one
// length.
std::string laenge(double mil) {
    return Festkomma(mil, 1, 2) + " mil (" + Festkomma(mil * kMmJeMil, 1, 3) + " mm)";
}

const char* was(Regelart art) {
    switch (art) {
        case Regelart::Breite:
            return "the track width";
        case Regelart::Abstand:
            return "the gap between turns";
        case Regelart::ViaAbstand:
            return "a via pad's clearance to a track or via";
        case Regelart::Restring:
            return "the vias' annular ring";
        case Regelart::Bohrung:
            return "the via drill";
    }
    // Reached only by a value outside the listed enumerators, which then gives an empty phrase in
    // the warning.
    return "";
}

}  // namespace

std::vector<std::string> Regelzeilen(const std::vector<Regelverstoss>& verstoesse) {
    std::vector<std::string> zeilen;
    for (const Regelverstoss& v : verstoesse) {
        zeilen.push_back("warning: " + std::string(was(v.Art)) + " " + laenge(v.IstMil) +
                         " is below the rule's " + laenge(v.MindestMil));
    }
    return zeilen;
}

}  // namespace fw::cli
