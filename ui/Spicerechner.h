#pragma once
// Fits the SPICE model of a coil off the window's thread: the frequency analysis behind it takes
// from a fraction of a second to several seconds (Hintergrundrechner). A new request stops the
// running one and drops its result; destroying the object stops the running fit and waits for
// it, so no result can arrive afterwards.

#include <QObject>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "ui/rechner/Hintergrundrechner.h"

namespace fw::ui {

class Spicerechner : public QObject {
    Q_OBJECT
  public:
    // What runs in the background; SpulenSpiceText unless a test puts in its own.
    using Rechnung = std::function<std::optional<std::string>(
        const Spulenparameter&, const Lagenaufbau&, std::stop_token)>;

    explicit Spicerechner(QObject* parent = nullptr);

    // Starts the model of this coil, to be saved as `datei`; stops the one running.
    void Anfordern(const Spulenparameter& spule, int kupferUm, std::string datei);
    // The same for the coil on the layers of `aufbau`.
    void Anfordern(const Spulenparameter& spule, const Lagenaufbau& aufbau, std::string datei);

    // Stops the one running; whatever it would still deliver is dropped.
    void Abbrechen() { kern_.Abbrechen(); }

    // True from a request until its result arrives or it is cancelled.
    bool Rechnet() const { return kern_.Rechnet(); }

    void SetRechnung(Rechnung rechnung) { rechnung_ = std::move(rechnung); }

  signals:
    // The model's text for the file named at the request; nothing when the coil has no
    // frequency analysis or the computation failed.
    void Fertig(const std::string& datei, const std::optional<std::string>& text);

  private:
    Rechnung rechnung_;
    // Last, so that it is gone, and its fit stopped, before the rest.
    Hintergrundrechner kern_;
};

}  // namespace fw::ui
