/*
 * Formats the sheet analysis as text: one German line for a coil at one frequency, one for a
 * coupled pair, and a CSV table over the target's distances.
 */
#include "cli/Umgebungszeilen.h"

#include "elektrik/Elektriktext.h"
#include "frequenz/Frequenztext.h"
#include "model/Zahlentext.h"

namespace fw::cli {

std::string Umgebungszeile(const Umgebungspunkt& p) {
    return "Mit den Schichten bei " + Frequenztext(p.Frequenz) + ": R ≈ " +
           Widerstandstext(p.Widerstand) + ", L ≈ " + Induktivitaetstext(p.Induktivitaet) +
           ", Q ≈ " + Guetetext(p.Guete);
}

std::string Uebertragungszeile(const Uebertragung& u) {
    // K keeps four decimals; Wirkungsgrad runs from 0 to 1 and is scaled to percent with one
    // decimal, so 0.812 prints as 81.2.
    return "Mit den Schichten: M ≈ " + Induktivitaetstext(u.M) + ", k ≈ " + Festkomma(u.K, 1, 4) +
           "; Wirkungsgrad der Übertragung höchstens " + Festkomma(100 * u.Wirkungsgrad, 1, 1) +
           " % an " + Widerstandstext(u.Last);
}

std::string ZielCsv(const std::vector<Zielpunkt>& punkte) {
    std::string text = "d_m,R_Ohm,L_H,Q,dL_dd_H_per_m\n";
    // One row per point, in the vector's order; an empty vector gives the header alone.
    for (const auto& [p, steigung] : punkte) {
        text += CsvZahl(p.AbstandM) + ',' + CsvZahl(p.Widerstand) + ',' + CsvZahl(p.Induktivitaet) +
                ',' + CsvZahl(p.Guete) + ',' + CsvZahl(steigung) + '\n';
    }
    return text;
}

}  // namespace fw::cli
