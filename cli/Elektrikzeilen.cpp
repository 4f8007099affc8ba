/*
 * Joins the estimate texts into one block of LF-ended lines: the method line gets a label, the
 * stack line is skipped when empty, and each warning gets its own line.
 */
#include "cli/Elektrikzeilen.h"

namespace fw::cli {

std::string Elektrikzeilen(const Elektriktexte& texte) {
    std::string text;
    text += texte.Induktivitaet + '\n';
    text += "Methode: " + texte.Methode + '\n';
    if (!texte.Aufbau.empty()) {
        text += texte.Aufbau + '\n';
    }
    text += texte.Widerstand + '\n';
    text += texte.Bahnabstand + '\n';
    text += texte.Aussenmass + '\n';
    for (const std::string& warnung : texte.Warnungen) {
        text += warnung + '\n';
    }
    return text;
}

}  // namespace fw::cli
