#include "cli/Ausgabeziele.h"

#include <vector>

#include "export/Schreibziel.h"

namespace fw::cli {

std::string GemeinsameDatei(std::span<const Ausgabeziel> ziele, int standardausgabe) {
    std::vector<Dateiidentitaet> identitaeten;
    for (const Ausgabeziel& z : ziele) {
        identitaeten.push_back(!z.ziel          ? Dateiidentitaet{}
                               : *z.ziel == "-" ? DateiidentitaetVonDeskriptor(standardausgabe)
                                                : DateiidentitaetVon(*z.ziel));
    }
    for (std::size_t i = 0; i < ziele.size(); ++i) {
        for (std::size_t j = i + 1; j < ziele.size(); ++j) {
            const Ausgabeziel& a = ziele[i];
            const Ausgabeziel& b = ziele[j];
            if (!a.ziel || !b.ziel || identitaeten[i] != identitaeten[j] ||
                (!identitaeten[i].Vorhanden && identitaeten[i].Pfad.empty())) {
                continue;
            }
            const std::string beide = std::string(a.option) + " and " + std::string(b.option);
            const std::string namen = "'" + *a.ziel + "' and '" + *b.ziel + "'";
            if (*a.ziel == "-" || *b.ziel == "-") {
                return beide + " both write to standard output (" + namen +
                       "); only one output can";
            }
            return beide + " both write to one file (" + namen + "); give each its own file";
        }
    }
    return {};
}

}  // namespace fw::cli
