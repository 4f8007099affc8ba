#pragma once
// Two coupled coils (elektrik/Kopplung.h) between one shared set of sheets: the sheets below
// lie beyond the lower of the two coils' copper, those above beyond the upper one, their gaps
// measured from those outer faces (a ferrite behind each of two coils facing each other is the
// case of sheets on both sides). L1, L2 and M in air from KopplungAbschaetzen, and the sheets'
// share of each at the frequency, complex where the sheets take power (Z = jω·L). Sheets between
// the two coils, or sheets that belong to one coil only and move with it, are not described.

#include <complex>
#include <stop_token>

#include "elektrik/Kopplung.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "umgebung/Schicht.h"

namespace fw {

struct KopplungInUmgebung {
    Induktivitaetsstand Stand = Induktivitaetsstand::Ausstehend;
    std::complex<double> L1;  // H
    std::complex<double> L2;  // H
    std::complex<double> M;   // H
    double K = 0;             // Re M / √(Re L1 · Re L2)
};

// `umgebung` must have passed UmgebungPruefen.
KopplungInUmgebung KopplungMitUmgebung(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                                       const Spulenparameter& partner,
                                       const Lagenaufbau& partneraufbau, const Partnerlage& lage,
                                       const Umgebung& umgebung, double frequenz,
                                       std::stop_token stopp = {});

}  // namespace fw
