#include "elektrik/Elektrik.h"

#include <utility>

#include "elektrik/Lagenelektrik.h"
#include "model/Lagenaufbau.h"

namespace fw {

namespace {

// One layer of `kupferUm` copper: the N = 1 case of the estimates in Lagenelektrik.
Lagenaufbau eineLage(int kupferUm) {
    Lagenaufbau aufbau;
    aufbau.Lagen = 1;
    aufbau.AussenKupferUm = kupferUm;
    return aufbau;
}

}  // namespace

Elektrik SchnelleWerte(const Spulenparameter& spule, int kupferUm) {
    return SchnelleWerte(spule, eineLage(kupferUm));
}

Elektrik ElektrikAbschaetzen(const Spulenparameter& spule, int kupferUm, std::stop_token stopp) {
    return ElektrikAbschaetzen(spule, eineLage(kupferUm), std::move(stopp));
}

}  // namespace fw
