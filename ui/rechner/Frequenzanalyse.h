#pragma once
// What the preview's frequency page shows of a coil: its frequency behaviour (Frequenzgang), the
// values at DC and at the working frequency, and a sweep over the band for the plot. A new
// working frequency on the same coil reuses the coil's analysis and, while the plotted band
// stays, its sweep: then one frequency is solved.

#include <memory>
#include <stop_token>
#include <vector>

#include "frequenz/Frequenzgang.h"
#include "model/Lagenaufbau.h"
#include "model/Leiterplatte.h"
#include "model/Spulenparameter.h"

namespace fw::ui {

struct Frequenzanalyse {
    std::shared_ptr<const Frequenzgang> Gang;
    Frequenzpunkt Gleichstrom;   // the same filaments at 0 Hz
    Frequenzpunkt Arbeitspunkt;  // at the working frequency
    double Von = 0;              // Hz, the plotted band: whole decades
    double Bis = 0;
    std::vector<Frequenzpunkt> Verlauf;  // rising frequencies from Von to Bis
};

// Sweep points per decade; a few more lie close around the self-resonance, where |Z| peaks.
inline constexpr int kVerlaufspunkteJeDekade = 8;

// The band for a working frequency and a self-resonance: whole decades from 10 kHz (lower when
// the working frequency is) to beyond both, so that |Z| is seen to peak and fall again.
struct Frequenzband {
    double Von, Bis;
};
Frequenzband FrequenzbandFuer(double arbeitsfrequenz, double eigenresonanz);

// The sweep's frequencies over a band.
std::vector<double> Verlaufsfrequenzen(Frequenzband band, double eigenresonanz);

// The analysis of the drawn coil on its stack over `platte` at `frequenz`, reusing `vorher` (an
// analysis of the same coil on the same stack and board) where it can. One layer is the coil in
// the stack's outer copper. Nothing when the coil has no frequency analysis or `stopp` asks to
// stop.
std::shared_ptr<const Frequenzanalyse> FrequenzanalyseBerechnen(
    const Spulenparameter& spule, const Lagenaufbau& aufbau, const Leiterplatte& platte,
    double frequenz, const std::shared_ptr<const Frequenzanalyse>& vorher,
    std::stop_token stopp = {});

}  // namespace fw::ui
