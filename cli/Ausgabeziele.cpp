/*
 * Finds the first pair of requested outputs that reach the same file, comparing file identities
 * rather than spellings; "-" is resolved through the given standard-output descriptor. Pairs are
 * checked in list order, so the message names the earlier option first.
 */
#include "cli/Ausgabeziele.h"

#include <vector>

#include "export/Schreibziel.h"

namespace fw::cli {

std::string GemeinsameDatei(std::span<const Ausgabeziel> ziele, int standardausgabe) {
    std::vector<Dateiidentitaet> identitaeten;
    for (const Ausgabeziel& z : ziele) {
        identitaeten.push_back(z.Ziel == "-" ? DateiidentitaetVonDeskriptor(standardausgabe)
                                             : DateiidentitaetVon(z.Ziel));
    }
    for (std::size_t i = 0; i < ziele.size(); ++i) {
        for (std::size_t j = i + 1; j < ziele.size(); ++j) {
            const Ausgabeziel& a = ziele[i];
            const Ausgabeziel& b = ziele[j];
            // An identity with no file and no path is never matched, not even against another such
            // identity.
            if (identitaeten[i] != identitaeten[j] ||
                (!identitaeten[i].Vorhanden && identitaeten[i].Pfad.empty())) {
                continue;
            }
            const std::string beide = std::string(a.Option) + " and " + std::string(b.Option);
            const std::string namen = "'" + a.Ziel + "' and '" + b.Ziel + "'";
            if (a.Ziel == "-" || b.Ziel == "-") {
                return beide + " both write to standard output (" + namen +
                       "); only one output can";
            }
            return beide + " both write to one file (" + namen + "); give each its own file";
        }
    }
    return {};
}

}  // namespace fw::cli
