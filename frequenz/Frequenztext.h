#pragma once
// Frequencies as typed and the frequency analysis as German display lines, numbers with a
// decimal point whatever the locale.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frequenz/Frequenzgang.h"

namespace fw {

// Highest frequency offered: far above any self-resonance a PCB coil has.
inline constexpr double kFrequenzHoechstwert = 1e9;

// "13.56MHz", "100kHz", "50Hz", "6.78 MHz": digits with at most one decimal point, then the
// unit Hz, kHz or MHz. Nothing for anything else, and for 0 or above kFrequenzHoechstwert.
std::optional<double> FrequenzLesen(std::string_view text);

// "13.56 MHz", "100 kHz", "50 Hz": up to four significant digits, trailing zeros dropped.
std::string Frequenztext(double hertz);

// Four significant digits with a unit prefix: "0.5645 Ω", "12.30 kΩ", "0.7648 pF".
std::string Widerstandstext(double ohm);
std::string Kapazitaetstext(double farad);
// The quality factor: four significant digits, three decimals below 1 ("6.800", "0.042").
std::string Guetetext(double guete);

// "Bei 1 MHz: R ≈ 0.5645 Ω, L ≈ 610.9 nH, Q ≈ 6.800"
std::string Frequenzzeile(const Frequenzpunkt& punkt);
std::string Eigenkapazitaetszeile(const Frequenzgang& gang);  // "Eigenkapazität ≈ 0.7648 pF"
std::string Eigenresonanzzeile(const Frequenzgang& gang);     // "Eigenresonanz ≈ 123.4 MHz"

// The line that stands for the analysis when the coil has none.
std::string Hindernistext(Frequenzhindernis hindernis);

// CSV with a header: f_Hz,R_Ohm,L_H,Q,Z_Betrag_Ohm,Z_Phase_Grad.
std::string FrequenzCsv(const std::vector<Frequenzpunkt>& punkte);

// A number of a CSV table: `stellen` significant digits, shortest form, never the locale's comma.
std::string CsvZahl(double wert, int stellen = 6);

}  // namespace fw
