#pragma once
// Runs the frequency analysis of a coil off the user-interface thread, as the inductance
// estimate runs (Induktivitaetsrechner.h): a new request stops the running one, every request
// has a number and a result for an older number is dropped, results come back through this
// object's event queue, and destroying it stops the running analysis and waits for it.

#include <QObject>
#include <QThreadPool>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

#include "model/Spulenparameter.h"
#include "ui/vorschau/Frequenzanalyse.h"

namespace fw::ui {

struct Frequenzauftrag {
    Spulenparameter Spule;
    Lagenaufbau Aufbau;
    double Frequenz = 0;  // Hz
    // An analysis of the same coil on the same stack, to build on; or none.
    std::shared_ptr<const Frequenzanalyse> Vorher;
};

class Frequenzrechner : public QObject {
    Q_OBJECT
  public:
    // What runs in the background; FrequenzanalyseBerechnen unless a test puts in its own.
    using Rechnung = std::function<std::shared_ptr<const Frequenzanalyse>(const Frequenzauftrag&,
                                                                          std::stop_token)>;

    explicit Frequenzrechner(QObject* parent = nullptr);
    ~Frequenzrechner() override;

    // Starts this analysis; stops the one running.
    void Anfordern(Frequenzauftrag auftrag);
    // Stops the one running; whatever it would still deliver is dropped.
    void Abbrechen();

    // True from a request until its result arrives or it is cancelled.
    bool Rechnet() const { return laeuft_; }

    void SetRechnung(Rechnung rechnung) { rechnung_ = std::move(rechnung); }

  signals:
    // The analysis of the latest request; null if it failed.
    void Fertig(std::shared_ptr<const fw::ui::Frequenzanalyse> analyse);

  private:
    void annehmen(std::uint64_t nummer, std::shared_ptr<const Frequenzanalyse> analyse);

    QThreadPool arbeiter_;
    std::stop_source stopp_;
    std::uint64_t nummer_ = 0;
    bool laeuft_ = false;
    Rechnung rechnung_;
};

}  // namespace fw::ui
