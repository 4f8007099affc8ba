/*
 * Fits an equivalent circuit to the computed coil and writes it as a SPICE subcircuit.
 * SpicemodellAnpassen samples R and ωL of a Frequenzgang on a log sweep. It then tries every
 * choice of up to three corner frequencies from a fixed grid and solves for R0, L0 and the section
 * resistances by linear least squares. A further section is kept only if it cuts the largest
 * relative error by a fifth. A second, finer sweep states the remaining deviation of |Z| and
 * phase. SpulenSpiceText chains analysis, fit and text.
 */
#include "frequenz/SpiceModell.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>

#include "frequenz/Frequenztext.h"
#include "model/Zahlentext.h"

namespace fw {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kPunkte = 48;         // sweep points over the fitted band
constexpr int kPruefpunkte = 120;   // points the stated deviation is taken at
constexpr int kEckkandidaten = 16;  // candidate corner frequencies of a section
// Up to 3 sections from 16 corners means 1 + 16 + 120 + 560 = 697 fits.
constexpr int kAbschnitteHoechstens = 3;
constexpr double kPruefanteil = 0.8;  // the deviation is stated up to this share of f_res

struct Messpunkt {
    double omega;
    double r;  // Ω
    double x;  // ωL, Ω
};

// A section's impedance over its resistance: jx/(1 + jx), x = f/f_k.
std::complex<double> abschnittsform(double omega, double eckOmega) {
    // With L_k = R_k/ω_k, the section R_k‖jωL_k equals R_k·jx/(1 + jx). For a fixed corner it is
    // therefore linear in R_k, which is what lets a linear least-squares fit choose the
    // resistances.
    const std::complex<double> jx(0, omega / eckOmega);
    return jx / (1.0 + jx);
}

// Solves the normal equations of the relative errors for R0, L0 and one R_k per corner.
// Nothing when the system is singular.
std::optional<std::vector<double>> kleinsteQuadrate(const std::vector<Messpunkt>& punkte,
                                                    const std::vector<double>& ecken) {
    // The unknowns are R0, L0, then one R_k per corner in the order of `ecken`.
    const std::size_t n = 2 + ecken.size();
    // Rows: the relative error of R, then of X, at each point.
    std::vector<std::vector<long double>> zeilen;
    for (const Messpunkt& p : punkte) {
        std::vector<long double> re(n, 0), im(n, 0);
        // Each row is the model divided by the measured value, with target 1. The R row holds 1/r
        // for R0 and Re(g)/r per section; the X row holds ω/x for L0 and Im(g)/x per section. L0
        // has no real part and R0 no imaginary part.
        re[0] = 1.0L / p.r;
        im[1] = static_cast<long double>(p.omega) / p.x;
        for (std::size_t k = 0; k < ecken.size(); ++k) {
            const std::complex<double> g = abschnittsform(p.omega, ecken[k]);
            re[2 + k] = g.real() / p.r;
            im[2 + k] = g.imag() / p.x;
        }
        zeilen.push_back(std::move(re));
        zeilen.push_back(std::move(im));
    }
    // Columns scaled to unit length keep the normal equations well conditioned.
    std::vector<long double> skala(n, 0);
    for (const auto& z : zeilen) {
        for (std::size_t j = 0; j < n; ++j) {
            // These are squared column norms; a column of zeros keeps the scale 1.
            skala[j] += z[j] * z[j];
        }
    }
    for (auto& s : skala) {
        s = s > 0 ? 1 / std::sqrt(s) : 1;
    }
    std::vector<std::vector<long double>> a(n, std::vector<long double>(n + 1, 0));
    for (const auto& z : zeilen) {
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                // Builds the normal equations AᵀA·y = Aᵀ·1 in the scaled unknowns y_j =
                // x_j/skala_j.
                a[i][j] += z[i] * skala[i] * z[j] * skala[j];
            }
            a[i][n] += z[i] * skala[i];  // the target is 1 in every row
        }
    }
    // Gaussian elimination with partial pivoting; a pivot below 1e-15 after scaling counts as
    // singular.
    for (std::size_t s = 0; s < n; ++s) {
        std::size_t pivot = s;
        for (std::size_t i = s + 1; i < n; ++i) {
            if (std::fabs(a[i][s]) > std::fabs(a[pivot][s])) {
                pivot = i;
            }
        }
        if (std::fabs(a[pivot][s]) < 1e-15L) {
            return std::nullopt;
        }
        std::swap(a[s], a[pivot]);
        for (std::size_t i = s + 1; i < n; ++i) {
            const long double faktor = a[i][s] / a[s][s];
            for (std::size_t j = s; j <= n; ++j) {
                a[i][j] -= faktor * a[s][j];
            }
        }
    }
    std::vector<double> loesung(n);
    for (std::size_t i = n; i-- > 0;) {
        long double summe = a[i][n];
        for (std::size_t j = i + 1; j < n; ++j) {
            // loesung holds unscaled values, so dividing by skala[j] gives y_j back. The final
            // product with skala[i] turns y_i into ohms or henries.
            summe -= a[i][j] * static_cast<long double>(loesung[j]) / skala[j];
        }
        loesung[i] = static_cast<double>(summe / a[i][i] * skala[i]);
    }
    return loesung;
}

std::complex<double> kupferImpedanz(const Spicemodell& m, double omega) {
    // R0 + jωL0 plus each section's R_k·jωL_k/(R_k + jωL_k), without the capacitance.
    std::complex<double> z(m.Widerstand, omega * m.Induktivitaet);
    for (const Spiceabschnitt& a : m.Abschnitte) {
        const std::complex<double> jwl(0, omega * a.Induktivitaet);
        z += a.Widerstand * jwl / (a.Widerstand + jwl);
    }
    return z;
}

// The largest relative error of R and of ωL.
double groessterFehler(const Spicemodell& m, const std::vector<Messpunkt>& punkte) {
    double fehler = 0;
    for (const Messpunkt& p : punkte) {
        const std::complex<double> z = kupferImpedanz(m, p.omega);
        // Maximum over all points of both relative errors, so a single bad point sets the whole
        // figure.
        fehler = std::max({fehler, std::fabs(z.real() / p.r - 1), std::fabs(z.imag() / p.x - 1)});
    }
    return fehler;
}

// Calls `tun` with every choice of `anzahl` of the first `kandidaten` indices, ascending.
template <typename Tun>
void auswahlen(int kandidaten, int anzahl, Tun&& tun) {
    // Produces combinations in lexicographic order: 4 candidates with 2 chosen give {0,1}, {0,2},
    // {0,3}, {1,2}, {1,3}, {2,3}. With anzahl 0 the empty choice is passed once and the loop ends.
    std::vector<int> wahl(static_cast<std::size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        wahl[static_cast<std::size_t>(i)] = i;
    }
    while (true) {
        tun(wahl);
        int i = anzahl - 1;
        // Finds the rightmost index not yet at its highest allowed value, kandidaten − anzahl + i.
        while (i >= 0 && wahl[static_cast<std::size_t>(i)] == kandidaten - anzahl + i) {
            --i;
        }
        if (i < 0) {
            return;
        }
        ++wahl[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < anzahl; ++j) {
            wahl[static_cast<std::size_t>(j)] = wahl[static_cast<std::size_t>(j - 1)] + 1;
        }
    }
}

std::string zahl(double wert, int stellen) {
    char puffer[40];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::general, stellen);
    // A conversion error writes "0".
    return fehler == std::errc{} ? std::string(puffer, ende) : std::string("0");
}

std::string prozent(double anteil) {
    // Shares below 10 % get two decimals, larger ones one.
    return Festkomma(100 * anteil, 1, anteil < 0.1 ? 2 : 1) + " %";
}

}  // namespace

std::complex<double> Spicemodell::Impedanz(double frequenz) const {
    const double omega = 2 * kPi * frequenz;
    const std::complex<double> z = kupferImpedanz(*this, omega);
    // The copper in parallel with C is Z/(1 + jωC·Z); with Kapazitaet 0 it is the copper alone.
    return z / (1.0 + std::complex<double>(0, omega * Kapazitaet) * z);
}

std::optional<Spicemodell> SpicemodellAnpassen(const Frequenzgang& gang, std::stop_token stopp) {
    Spicemodell modell;
    modell.Kapazitaet = gang.Eigenkapazitaet();
    modell.Eigenresonanz = gang.Eigenresonanz();
    // Without a self-resonance (Eigenresonanz 0) the band ends at kFrequenzHoechstwert.
    const double oben = modell.Eigenresonanz > 0 ? modell.Eigenresonanz : kFrequenzHoechstwert;
    modell.Bandende = oben;
    // The band starts at 10 kHz or three decades below its end, whichever is lower: f_res 120 MHz
    // gives 10 kHz, f_res 5 MHz gives 5 kHz.
    modell.Bandanfang = std::min(10e3, oben / 1000);

    std::vector<Messpunkt> punkte;
    for (int i = 0; i < kPunkte; ++i) {
        if (stopp.stop_requested()) {
            return std::nullopt;
        }
        const double t = static_cast<double>(i) / (kPunkte - 1);
        // f_i = f0·(oben/f0)^(i/47), so the first point lies at Bandanfang and the last at oben.
        const double f = modell.Bandanfang * std::pow(oben / modell.Bandanfang, t);
        const Frequenzpunkt p = gang.Bei(f);
        punkte.push_back({2 * kPi * f, p.Widerstand, 2 * kPi * f * p.Induktivitaet});
    }

    // Candidate corners from the band's start to a little above its end.
    std::vector<double> kandidaten;
    for (int i = 0; i < kEckkandidaten; ++i) {
        const double t = static_cast<double>(i) / (kEckkandidaten - 1);
        // Angular corners run from 2π·Bandanfang to 2π·3·oben, log-spaced, so a corner may lie
        // beyond the band.
        kandidaten.push_back(2 * kPi * modell.Bandanfang *
                             std::pow(3 * oben / modell.Bandanfang, t));
    }
    // Without sections: the low end's R and L.
    Spicemodell bestes = modell;
    // The baseline reads R and L at the lowest frequency; a fitted model replaces it only by
    // beating its error.
    bestes.Widerstand = punkte.front().r;
    bestes.Induktivitaet = punkte.front().x / punkte.front().omega;
    double besterFehler = groessterFehler(bestes, punkte);
    for (int anzahl = 0; anzahl <= kAbschnitteHoechstens; ++anzahl) {
        if (stopp.stop_requested()) {
            return std::nullopt;
        }
        std::optional<Spicemodell> besteDieser;
        double fehlerDieser = 0;
        // Every combination of `anzahl` corners is solved. A solution with any value at or below 0
        // is skipped, since a negative R or L is no circuit element. The solution with the
        // smallest largest error is kept for this count.
        auswahlen(kEckkandidaten, anzahl, [&](const std::vector<int>& wahl) {
            std::vector<double> ecken;
            for (const int w : wahl) {
                ecken.push_back(kandidaten[static_cast<std::size_t>(w)]);
            }
            const auto loesung = kleinsteQuadrate(punkte, ecken);
            if (!loesung ||
                !std::all_of(loesung->begin(), loesung->end(), [](double v) { return v > 0; })) {
                return;
            }
            Spicemodell versuch = modell;
            versuch.Widerstand = (*loesung)[0];
            versuch.Induktivitaet = (*loesung)[1];
            for (std::size_t k = 0; k < ecken.size(); ++k) {
                const double r = (*loesung)[2 + k];
                // L_k = R_k/ω_k, the same corner that abschnittsform assumed.
                versuch.Abschnitte.push_back({r, r / ecken[k]});
            }
            const double fehler = groessterFehler(versuch, punkte);
            if (!besteDieser || fehler < fehlerDieser) {
                fehlerDieser = fehler;
                besteDieser = std::move(versuch);
            }
        });
        // A further section has to earn its place.
        if (besteDieser && fehlerDieser < 0.8 * besterFehler) {
            besterFehler = fehlerDieser;
            bestes = std::move(*besteDieser);
        }
    }

    // The deviation on a sweep of its own, finer than the fit's and ending at 0.8 × f_res.
    const double pruefEnde = kPruefanteil * oben;
    for (int i = 0; i < kPruefpunkte; ++i) {
        if (stopp.stop_requested()) {
            return std::nullopt;
        }
        const double t = static_cast<double>(i) / (kPruefpunkte - 1);
        // The check starts where the fit band starts and takes 120 points up to 0.8 × oben.
        const double f = modell.Bandanfang * std::pow(pruefEnde / modell.Bandanfang, t);
        const std::complex<double> soll = gang.Bei(f).Impedanz;
        const std::complex<double> z = bestes.Impedanz(f);
        // Both impedances include the capacitance. The phase error is in degrees; its relative
        // form divides by |phase|, floored at 1e-9° so it never divides by zero.
        const double phase = std::arg(soll) * 180 / kPi;
        const double phasenFehler = std::fabs(std::arg(z) * 180 / kPi - phase);
        // Each deviation is a running maximum over the sweep.
        bestes.BetragAbweichung =
            std::max(bestes.BetragAbweichung, std::fabs(std::abs(z) / std::abs(soll) - 1));
        bestes.PhasenAbweichungGrad = std::max(bestes.PhasenAbweichungGrad, phasenFehler);
        bestes.PhasenAbweichung =
            std::max(bestes.PhasenAbweichung, phasenFehler / std::max(std::fabs(phase), 1e-9));
    }
    return bestes;
}

std::string SpiceZahl(double wert) {
    struct Vorsatz {
        double faktor;
        const char* zeichen;
    };
    static constexpr std::array<Vorsatz, 9> kVorsaetze{{{1e12, "T"},
                                                        {1e9, "G"},
                                                        {1e6, "Meg"},
                                                        {1e3, "k"},
                                                        {1, ""},
                                                        {1e-3, "m"},
                                                        {1e-6, "u"},
                                                        {1e-9, "n"},
                                                        {1e-12, "p"}}};
    const double betrag = std::fabs(wert);
    // Zero keeps its value, and NaN or infinity is written as 0.
    if (betrag == 0 || !std::isfinite(wert)) {
        return zahl(std::isfinite(wert) ? wert : 0, 6);
    }
    // The largest prefix is tried first. "Meg" stands for mega because SPICE reads "M" as milli.
    for (const Vorsatz& v : kVorsaetze) {
        // The 1 − 5e-7 margin lets a value that six digits would round up to the prefix take that
        // prefix: 999.9999 gives "1k" rather than "1000".
        if (betrag >= v.faktor * (1 - 5e-7)) {
            return zahl(wert / v.faktor, 6) + v.zeichen;
        }
    }
    // Femto is tried last; anything smaller is written in plain exponent form.
    if (betrag >= 1e-15 * (1 - 5e-7)) {
        return zahl(wert / 1e-15, 6) + "f";
    }
    return zahl(wert, 6);
}

std::string SpiceText(const Spicemodell& m, const Spulenparameter& spule, int kupferUm) {
    // Texts are appended to their prefix rather than "x" + text: g++ 12 at -O3 takes that
    // insertion at the front for an overlapping copy and warns (-Wrestrict, GCC bug 105329).
    const auto vorangestellt = [](const char* vorn, std::string_view text) {
        std::string ganz = vorn;
        ganz += text;
        return ganz;
    };
    // The window's display texts, whose padding is left out here.
    const auto wert = [&](Wert w) {
        // The display texts come padded with leading spaces. They are cut off and one space is put
        // in front; a text of spaces only leaves just that space, since min caps npos at the size.
        const std::string text = Anzeigetext(spule, w, spule.Millimeter);
        return vorangestellt(
            " ", std::string_view(text).substr(std::min(text.find_first_not_of(' '), text.size())));
    };
    std::string t;
    t += "* Flachwickel: SPICE model of a flat spiral PCB coil\n";
    t += "* Coil: " + std::string(spule.Rund ? "round" : "square") + ", turns" +
         wert(Wert::Windungen) + ", start radius" + wert(Wert::Startradius) + ", pitch" +
         wert(Wert::Schrittweite) + ",\n*   track width" + wert(Wert::Bahnbreite) +
         ", straight length" + wert(Wert::Steglaenge) + ", copper " + Ganzzahl(kupferUm) + " um\n";
    t += "* Computed: DC resistance of the copper at 20 C, skin and proximity effect by\n";
    // The capacitance is written in pF with four significant digits.
    t += "*   filaments (PEEC), winding capacitance " + zahl(m.Kapazitaet * 1e12, 4) +
         " pF (FR-4 board, solder mask),\n";
    t += "*   self-resonance " + Frequenztext(m.Eigenresonanz) + "\n";
    t += "* Model: R0 + L0 in series with " +
         Ganzzahl(static_cast<std::int64_t>(m.Abschnitte.size())) +
         " section(s) Rk || Lk, the winding capacitance C0 across\n";
    t += "*   the pins; fitted by least squares to the relative errors of R(f) and wL(f) on\n";
    t += "*   " + Ganzzahl(kPunkte) + " log-spaced frequencies from " + Frequenztext(m.Bandanfang) +
         " to " + Frequenztext(m.Bandende) + "\n";
    t += "* Largest deviation of the model from the computed coil up to " +
         Frequenztext(kPruefanteil * m.Bandende) + " (0.8 x self-resonance):\n";
    t += "*   |Z| " + prozent(m.BetragAbweichung) + ", phase " +
         Festkomma(m.PhasenAbweichungGrad, 1, 3) + " deg (" + prozent(m.PhasenAbweichung) + ")\n";
    t += ".SUBCKT SPULE A B\n";
    // For n = 2 the nodes run R0 A N1, L0 N1 N2, R1 and L1 from N2 to N3, then R2 and L2 from N3
    // to B. With n = 0, L0 ends at B.
    const std::size_t n = m.Abschnitte.size();
    // A - R0 - n1 - L0 - n2 - (R1||L1) - n3 - ... - B
    t += "R0 A N1 " + SpiceZahl(m.Widerstand) + "\n";
    t += "L0 N1 " + std::string(n == 0 ? "B" : "N2") + " " + SpiceZahl(m.Induktivitaet) + "\n";
    for (std::size_t k = 0; k < n; ++k) {
        const std::string von = vorangestellt("N", Ganzzahl(static_cast<std::int64_t>(k + 2)));
        const std::string nach =
            k + 1 == n ? "B" : vorangestellt("N", Ganzzahl(static_cast<std::int64_t>(k + 3)));
        const std::string nummer = Ganzzahl(static_cast<std::int64_t>(k + 1));
        t += "R" + nummer + " " + von + " " + nach + " " + SpiceZahl(m.Abschnitte[k].Widerstand) +
             "\n";
        t += "L" + nummer + " " + von + " " + nach + " " +
             SpiceZahl(m.Abschnitte[k].Induktivitaet) + "\n";
    }
    // C0 spans the pins, as the capacitance does in Spicemodell::Impedanz.
    t += "C0 A B " + SpiceZahl(m.Kapazitaet) + "\n";
    t += ".ENDS SPULE\n";
    return t;
}

std::string SpiceText(const Spicemodell& modell, const Spulenparameter& spule,
                      const Lagenaufbau& aufbau) {
    // The coil line gets layer 1's copper thickness.
    std::string t = SpiceText(modell, spule, aufbau.KupferUm(1));
    if (aufbau.Lagen == 1) {
        return t;
    }
    // After the coil's lines: the stack.
    const std::size_t nach = t.find(" um\n") + 4;
    // Appended piece by piece, as above (-Wrestrict).
    std::string stapel = "*   layers ";
    stapel += Ganzzahl(aufbau.Lagen);
    stapel += aufbau.Schaltung == Verschaltung::Parallel ? " in parallel" : " in series";
    stapel += ", board ";
    stapel += zahl(aufbau.DickeMm(), 4);
    stapel += " mm, inner copper ";
    stapel += Ganzzahl(aufbau.InnenKupferUm);
    stapel += " um, vias ";
    stapel += zahl(aufbau.BohrungMm, 3);
    stapel += " mm drill\n";
    // The stack line goes right after the first " um\n", which ends the coil line; the +4 is that
    // marker's length.
    t.insert(nach, stapel);
    return t;
}

namespace {

// The model of a coil on one layer (`aufbau` its copper in µm) or on a stack (a Lagenaufbau).
template <class Aufbau>
std::optional<std::string> spulenSpiceText(const Spulenparameter& spule, const Aufbau& aufbau,
                                           std::stop_token stopp) {
    // Nothing is returned when the coil has an obstacle or `stopp` was set. The template serves
    // both an int copper thickness and a Lagenaufbau through the matching overloads of
    // SpulenFrequenzgang and SpiceText.
    const auto gang = SpulenFrequenzgang(spule, aufbau, {}, stopp);
    if (!gang) {
        return std::nullopt;
    }
    const auto modell = SpicemodellAnpassen(*gang, stopp);
    if (!modell) {
        return std::nullopt;
    }
    return SpiceText(*modell, spule, aufbau);
}

}  // namespace

std::optional<std::string> SpulenSpiceText(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                                           std::stop_token stopp) {
    return spulenSpiceText(spule, aufbau, std::move(stopp));
}

std::optional<std::string> SpulenSpiceText(const Spulenparameter& spule, int kupferUm,
                                           std::stop_token stopp) {
    return spulenSpiceText(spule, kupferUm, std::move(stopp));
}

}  // namespace fw
