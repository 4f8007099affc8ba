#pragma once
// Runs the frequency analysis of a coil off the user-interface thread (Hintergrundrechner): a new
// request stops the running one and drops its result; destroying the object stops the running
// analysis and waits for it, so no result can arrive afterwards.

#include <QObject>
#include <functional>
#include <memory>
#include <stop_token>

#include "model/Spulenparameter.h"
#include "ui/rechner/Frequenzanalyse.h"
#include "ui/rechner/Hintergrundrechner.h"

namespace fw::ui {

struct Frequenzauftrag {
    Spulenparameter Spule;
    Lagenaufbau Aufbau;
    Leiterplatte Platte;
    double Frequenz = 0;  // Hz
    // An analysis of the same coil on the same stack and board, to build on; or none.
    std::shared_ptr<const Frequenzanalyse> Vorher;
};

class Frequenzrechner : public QObject {
    Q_OBJECT
  public:
    // What runs in the background; FrequenzanalyseBerechnen unless a test puts in its own.
    using Rechnung = std::function<std::shared_ptr<const Frequenzanalyse>(const Frequenzauftrag&,
                                                                          std::stop_token)>;

    explicit Frequenzrechner(QObject* parent = nullptr);

    // Starts this analysis; stops the one running.
    void Anfordern(Frequenzauftrag auftrag);
    // Stops the one running; whatever it would still deliver is dropped.
    void Abbrechen() { kern_.Abbrechen(); }

    // True from a request until its result arrives or it is cancelled.
    bool Rechnet() const { return kern_.Rechnet(); }

    void SetRechnung(Rechnung rechnung) { rechnung_ = std::move(rechnung); }

  signals:
    // The analysis of the latest request; null if it failed.
    void Fertig(std::shared_ptr<const fw::ui::Frequenzanalyse> analyse);

  private:
    Rechnung rechnung_;
    // Last, so that it is gone, and its analysis stopped, before the rest.
    Hintergrundrechner kern_;
};

}  // namespace fw::ui
