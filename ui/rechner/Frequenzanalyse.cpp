/*
 * Builds the frequency page's analysis: a band of whole decades around the working frequency and
 * the self-resonance, a sweep spaced evenly in log frequency with extra points near the resonance,
 * and the coil's Frequenzgang evaluated at each point. A previous analysis lends its Gang and DC
 * point, and also its sweep while the band is unchanged. A stop request between sweep points
 * yields null.
 */
#include "ui/rechner/Frequenzanalyse.h"

#include <algorithm>
#include <cmath>

#include "frequenz/Eigenkapazitaet.h"

namespace fw::ui {

namespace {

constexpr double kBandanfang = 1e4;  // Hz

// The 1e-9 keeps an exact decade whose logarithm comes out just below its integer (3.9999999 for
// 1e4) from losing a decade; 5e3 gives 1e3.
double dekadeAbwaerts(double f) {
    return std::pow(10.0, std::floor(std::log10(f) + 1e-9));
}

double dekadeAufwaerts(double f) {
    return std::pow(10.0, std::ceil(std::log10(f) - 1e-9));
}

}  // namespace

Frequenzband FrequenzbandFuer(double arbeitsfrequenz, double eigenresonanz) {
    // Example: 100 kHz working and 30 MHz resonance give Von = 1e4 and bis = max(2e5, 6e7) = 6e7,
    // at least 10 × Von, rounded up to 1e8.
    const double von = dekadeAbwaerts(std::min(kBandanfang, arbeitsfrequenz / 2));
    double bis = std::max(arbeitsfrequenz * 2, eigenresonanz * 2);
    bis = dekadeAufwaerts(std::max(bis, von * 10));
    return {von, bis};
}

std::vector<double> Verlaufsfrequenzen(Frequenzband band, double eigenresonanz) {
    // Von and Bis are whole decades, so rounding only removes the logarithm's error: 1e4 to 1e8
    // gives 4 decades and 33 points.
    const int dekaden = static_cast<int>(std::lround(std::log10(band.Bis / band.Von)));
    const int anzahl = dekaden * kVerlaufspunkteJeDekade;
    std::vector<double> f;
    for (int i = 0; i <= anzahl; ++i) {
        f.push_back(band.Von * std::pow(10.0, static_cast<double>(i) / kVerlaufspunkteJeDekade));
    }
    // Only a resonance strictly inside the band gets the 9 extra points; the sort puts them in
    // order among the sweep.
    if (eigenresonanz > band.Von && eigenresonanz < band.Bis) {
        for (const double anteil : {0.9, 0.95, 0.98, 0.99, 1.0, 1.01, 1.02, 1.05, 1.1}) {
            f.push_back(eigenresonanz * anteil);
        }
    }
    std::sort(f.begin(), f.end());
    return f;
}

std::shared_ptr<const Frequenzanalyse> FrequenzanalyseBerechnen(
    const Spulenparameter& spule, const Lagenaufbau& aufbau, const Leiterplatte& platte,
    double frequenz, const std::shared_ptr<const Frequenzanalyse>& vorher, std::stop_token stopp) {
    auto analyse = std::make_shared<Frequenzanalyse>();
    if (vorher) {
        analyse->Gang = vorher->Gang;
        analyse->Gleichstrom = vorher->Gleichstrom;
    } else {
        Frequenzeinstellung einstellung;
        einstellung.Isolierung = DielektrikumVon(platte);
        // One layer keeps the plain coil's analysis, figure for figure.
        auto gang = aufbau.Lagen == 1
                        ? SpulenFrequenzgang(spule, aufbau.AussenKupferUm, einstellung, stopp)
                        : SpulenFrequenzgang(spule, aufbau, einstellung, stopp);
        if (!gang) {
            return nullptr;
        }
        analyse->Gang = std::make_shared<const Frequenzgang>(std::move(*gang));
        analyse->Gleichstrom = analyse->Gang->Bei(0);
    }
    const Frequenzgang& gang = *analyse->Gang;
    const Frequenzband band = FrequenzbandFuer(frequenz, gang.Eigenresonanz());
    analyse->Von = band.Von;
    analyse->Bis = band.Bis;
    if (vorher && vorher->Von == band.Von && vorher->Bis == band.Bis) {
        analyse->Verlauf = vorher->Verlauf;
    } else {
        for (const double f : Verlaufsfrequenzen(band, gang.Eigenresonanz())) {
            if (stopp.stop_requested()) {
                return nullptr;
            }
            analyse->Verlauf.push_back(gang.Bei(f));
        }
    }
    // Also guards the reused sweep, which checks nothing.
    if (stopp.stop_requested()) {
        return nullptr;
    }
    analyse->Arbeitspunkt = gang.Bei(frequenz);
    return analyse;
}

}  // namespace fw::ui
