#pragma once
// Runs the inductance estimate of a coil off the user-interface thread (Hintergrundrechner): a
// new request stops the running one and drops its result; destroying the object stops the
// running estimate and waits for it, so no result can arrive afterwards.

#include <QObject>
#include <functional>
#include <optional>
#include <stop_token>

#include "elektrik/Elektrik.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "ui/rechner/Hintergrundrechner.h"

namespace fw::ui {

class Induktivitaetsrechner : public QObject {
    Q_OBJECT
  public:
    // What runs in the background; ElektrikAbschaetzen unless a test puts in its own.
    using Rechnung = std::function<Elektrik(const Spulenparameter&, int, std::stop_token)>;
    using Lagenrechnung =
        std::function<Elektrik(const Spulenparameter&, const Lagenaufbau&, std::stop_token)>;

    explicit Induktivitaetsrechner(QObject* parent = nullptr);

    // Starts the estimate of this coil with this copper thickness; stops the one running.
    void Anfordern(const Spulenparameter& spule, int kupferUm);
    // The same for the coil on the layers of `aufbau`.
    void Anfordern(const Spulenparameter& spule, const Lagenaufbau& aufbau);
    // Stops the one running; whatever it would still deliver is dropped.
    void Abbrechen() { kern_.Abbrechen(); }

    // True from a request until its result arrives or it is cancelled.
    bool Rechnet() const { return kern_.Rechnet(); }

    void SetRechnung(Rechnung rechnung) { rechnung_ = std::move(rechnung); }
    void SetLagenrechnung(Lagenrechnung rechnung) { lagenrechnung_ = std::move(rechnung); }

  signals:
    // The estimate of the latest request; std::nullopt if it failed.
    void Fertig(const std::optional<fw::Elektrik>& elektrik);

  private:
    Rechnung rechnung_;
    Lagenrechnung lagenrechnung_;
    // Last, so that it is gone, and its computation stopped, before the rest.
    Hintergrundrechner kern_;
};

}  // namespace fw::ui
