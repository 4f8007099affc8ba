/*
 * Couples the default computation, FrequenzanalyseBerechnen over the request's fields, to the
 * background runner, and turns each delivered result into Fertig.
 */
#include "ui/rechner/Frequenzrechner.h"

#include <optional>

namespace fw::ui {

Frequenzrechner::Frequenzrechner(QObject* parent)
    : QObject(parent), rechnung_([](const Frequenzauftrag& a, std::stop_token stopp) {
          return FrequenzanalyseBerechnen(a.Spule, a.Aufbau, a.Platte, a.Frequenz, a.Vorher,
                                          std::move(stopp));
      }) {}

void Frequenzrechner::Anfordern(Frequenzauftrag auftrag) {
    using Ergebnis = std::shared_ptr<const Frequenzanalyse>;
    kern_.Anfordern<Ergebnis>(
        [auftrag = std::move(auftrag), rechnung = rechnung_](std::stop_token stopp) {
            return rechnung(auftrag, std::move(stopp));
        },
        // A failed analysis arrives as null.
        [this](const std::optional<Ergebnis>& analyse) { emit Fertig(analyse.value_or(nullptr)); });
}

}  // namespace fw::ui
