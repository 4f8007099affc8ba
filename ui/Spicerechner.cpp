#include "ui/Spicerechner.h"

#include "frequenz/SpiceModell.h"

namespace fw::ui {

Spicerechner::Spicerechner(QObject* parent)
    : QObject(parent),
      rechnung_([](const Spulenparameter& spule, const Lagenaufbau& aufbau,
                   std::stop_token stopp) {
          // One layer keeps the model text it always had; a stack names itself in the header.
          return aufbau.Lagen == 1 ? SpulenSpiceText(spule, aufbau.AussenKupferUm, std::move(stopp))
                                   : SpulenSpiceText(spule, aufbau, std::move(stopp));
      }) {}

void Spicerechner::Anfordern(const Spulenparameter& spule, int kupferUm, std::string datei) {
    Lagenaufbau eineLage;
    eineLage.AussenKupferUm = kupferUm;
    Anfordern(spule, eineLage, std::move(datei));
}

void Spicerechner::Anfordern(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                             std::string datei) {
    using Ergebnis = std::optional<std::string>;
    kern_.Anfordern<Ergebnis>(
        [spule, aufbau, rechnung = rechnung_](std::stop_token stopp) {
            return rechnung(spule, aufbau, std::move(stopp));
        },
        // A failed computation arrives as no text, as a coil without an analysis does.
        [this, datei = std::move(datei)](const std::optional<Ergebnis>& text) {
            emit Fertig(datei, text.value_or(std::nullopt));
        });
}

}  // namespace fw::ui
