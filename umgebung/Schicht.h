#pragma once
// What lies around the coil: sheets parallel to the board, laterally infinite, below and above
// it, each list in order from the coil outwards (coil / adhesive gap / ferrite / metal). A sheet
// is a slab of some permeability and conductivity; the gap before it is air (or anything with
// µ = 1 and no conductivity, such as an adhesive or the board itself).
//
// SI units throughout: metres, S/m; µ relative to µ0, complex as µ′ − jµ″ at the working
// frequency (µ″ ≥ 0 is the magnetic loss).

#include <optional>
#include <string>
#include <vector>

namespace fw {

enum class Schichtart { Ferrit, Platte, Masseflaeche };

// Named metals for plates. Stahl: mild steel, σ and a typical µ′ at small fields; the µ of a real
// steel depends on its grade and the field, so the plate keeps the µ it was given.
enum class Metall { Kupfer, Aluminium, Stahl };

struct Schicht {
    Schichtart Art = Schichtart::Platte;
    // Gap from the coil's copper face (first sheet of a side) or from the face of the sheet
    // before it, metres.
    double AbstandM = 0;
    double DickeM = 0;
    double MuReal = 1;      // µ′
    double MuImag = 0;      // µ″
    double LeitwertSm = 0;  // σ, S/m
};

// A ferrite sheet with µ′ and µ″ at the working frequency, or with µ′ and its loss tangent
// tan δ = µ″/µ′.
Schicht Ferritschicht(double abstandM, double dickeM, double muReal, double muImag);
Schicht FerritschichtMitVerlustwinkel(double abstandM, double dickeM, double muReal,
                                      double tanDelta);
Schicht Metallplatte(Metall metall, double abstandM, double dickeM);
// A copper pour of the given thickness (a ground plane).
Schicht Masseflaeche(double abstandM, double dickeM);

// Conductivity and µ′ of the named metals.
double MetallLeitwert(Metall metall);
double MetallMu(Metall metall);

struct Umgebung {
    std::vector<Schicht> Unten;  // beyond the coil's last layer, outwards
    std::vector<Schicht> Oben;   // beyond its first layer, outwards
    bool Leer() const { return Unten.empty() && Oben.empty(); }
};

// Why a set of sheets is refused: the side, the sheet (0 = nearest the coil) and the value.
enum class Schichtwert { Abstand, Dicke, MuReal, MuImag, Leitwert };
enum class Schichtmangel {
    KeineZahl,     // NaN or infinite
    Negativ,       // below zero (or, for the first gap and a thickness, not above it)
    MuUnterEins,   // µ′ < 1: no passive sheet at these frequencies has it
    ZuGross,       // beyond what any material has (µ′ > 1e6, σ > 1e9 S/m, 1 m thick or away)
    OhneLeitwert,  // a plate or ground plane that does not conduct
};
struct Umgebungsfehler {
    bool Oben = false;
    int Nummer = 0;
    Schichtwert Wert = Schichtwert::Abstand;
    Schichtmangel Mangel = Schichtmangel::KeineZahl;
};

// Nothing when every sheet can be computed.
std::optional<Umgebungsfehler> UmgebungPruefen(const Umgebung& umgebung);
// One English line, e.g. "sheet 1 below the coil: thickness must be above 0".
std::string UmgebungsfehlerText(const Umgebungsfehler& fehler);

}  // namespace fw
