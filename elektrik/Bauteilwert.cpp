/*
 * Builds the footprint's value text: the turn count from WirksameWindungen, plus the inductance
 * only when Stand is Berechnet, so any other state leaves just the turns.
 */
#include "elektrik/Bauteilwert.h"

#include "elektrik/Elektriktext.h"
#include "model/Windungszahl.h"
#include "model/Zahlentext.h"

namespace fw {

std::string Bauteilwert(const Spulenparameter& spule, const Elektrik& elektrik) {
    std::string wert = Ganzzahl(WirksameWindungen(spule.Windungen)) + " Wdg.";
    if (elektrik.Stand == Induktivitaetsstand::Berechnet) {
        wert += ", " + Induktivitaetstext(elektrik.Induktivitaet);
    }
    return wert;
}

}  // namespace fw
