/*
 * Gets Q by running the frequency analysis with the winding capacitance switched off and reading
 * the point at the asked frequency; both overloads end in the same reading step.
 */
#include "entwurf/Entwurfsguete.h"

#include "frequenz/Frequenzgang.h"

namespace fw {

namespace {

Frequenzeinstellung nurKupfer() {
    Frequenzeinstellung e;
    e.MitEigenkapazitaet = false;
    return e;
}

std::optional<double> gueteAus(const std::optional<Frequenzgang>& gang, double frequenz,
                               const std::stop_token& stopp) {
    // Checked after the analysis too, so a response cut short by the stop gives no Q.
    if (!gang || stopp.stop_requested()) {
        return std::nullopt;
    }
    const Frequenzpunkt p = gang->Bei(frequenz);
    // Only a positive resistance yields a Q; zero, negative and NaN all fail this test.
    if (!(p.Widerstand > 0)) {
        return std::nullopt;
    }
    return p.Guete;
}

}  // namespace

std::optional<double> GueteBei(const Spulenparameter& spule, int kupferUm, double frequenz,
                               std::stop_token stopp) {
    return gueteAus(SpulenFrequenzgang(spule, kupferUm, nurKupfer(), stopp), frequenz, stopp);
}

std::optional<double> GueteBei(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                               double frequenz, std::stop_token stopp) {
    if (aufbau.Lagen <= 1) {
        return GueteBei(spule, aufbau.AussenKupferUm, frequenz, stopp);
    }
    return gueteAus(SpulenFrequenzgang(spule, aufbau, nurKupfer(), stopp), frequenz, stopp);
}

}  // namespace fw
