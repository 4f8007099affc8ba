/*
 * Estimates a coil's electrical values in the background, for a coil in one copper layer or on a
 * layer stack, through one Hintergrundrechner and its Fertig signal.
 */
#include "ui/rechner/Induktivitaetsrechner.h"

#include "elektrik/Lagenelektrik.h"

namespace fw::ui {

Induktivitaetsrechner::Induktivitaetsrechner(QObject* parent)
    : QObject(parent),
      rechnung_([](const Spulenparameter& spule, int kupferUm, std::stop_token stopp) {
          return ElektrikAbschaetzen(spule, kupferUm, std::move(stopp));
      }),
      lagenrechnung_(
          [](const Spulenparameter& spule, const Lagenaufbau& aufbau, std::stop_token stopp) {
              return ElektrikAbschaetzen(spule, aufbau, std::move(stopp));
          }) {}

void Induktivitaetsrechner::Anfordern(const Spulenparameter& spule, int kupferUm) {
    // Both overloads share kern_, so a new request of either kind stops the running one and drops
    // its result.
    kern_.Anfordern<Elektrik>(
        [spule, kupferUm, rechnung = rechnung_](std::stop_token stopp) {
            return rechnung(spule, kupferUm, std::move(stopp));
        },
        [this](const std::optional<Elektrik>& e) { emit Fertig(e); });
}

void Induktivitaetsrechner::Anfordern(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    kern_.Anfordern<Elektrik>(
        [spule, aufbau, rechnung = lagenrechnung_](std::stop_token stopp) {
            return rechnung(spule, aufbau, std::move(stopp));
        },
        [this](const std::optional<Elektrik>& e) { emit Fertig(e); });
}

}  // namespace fw::ui
