#pragma once
// The coil between its sheets as printed lines and as the target's table.

#include <optional>
#include <string>
#include <vector>

#include "umgebung/Spulenumgebung.h"

namespace fw::cli {

// "Mit den Schichten bei 1 MHz: R ≈ 623.1 mΩ, L ≈ 288.1 nH, Q ≈ 2.905" (German, as the coil's
// own lines beside it)
std::string Umgebungszeile(const Umgebungspunkt& punkt);

// The pair between the sheets: M, k and what power transfer can reach.
struct Uebertragung {
    double M = 0;  // H, real part
    double K = 0;
    double Wirkungsgrad = 0;  // 0 to 1
    double Last = 0;          // Ω
};
// What --frequency adds with sheets: the coil between them, and the pair with --partner when
// both coils have the analysis.
struct Umgebungsangaben {
    Umgebungspunkt Punkt;
    std::optional<Uebertragung> Paar;
};

// "Mit den Schichten: M ≈ 52.10 nH, k ≈ 0.1234; Wirkungsgrad der Übertragung höchstens 81.2 % an
// 12.30 Ω"
std::string Uebertragungszeile(const Uebertragung& u);

// One distance of the target: the coil there and dL/dd (H/m).
struct Zielpunkt {
    Umgebungspunkt Punkt;
    double Steigung = 0;
};
// CSV with a header: d_m,R_Ohm,L_H,Q,dL_dd_H_per_m.
std::string ZielCsv(const std::vector<Zielpunkt>& punkte);

}  // namespace fw::cli
