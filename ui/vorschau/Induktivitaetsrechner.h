#pragma once
// Runs the inductance estimate of a coil off the user-interface thread. A new request stops the
// running one and makes every earlier result stale: each request has a number, and a result that
// arrives for an older number is dropped. Results come back on the thread this object lives in,
// through its event queue. Destroying the object stops the running estimate and waits for it, so
// no result can arrive afterwards.

#include <QObject>
#include <QThreadPool>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

#include "elektrik/Elektrik.h"
#include "model/Spulenparameter.h"

namespace fw::ui {

class Induktivitaetsrechner : public QObject {
    Q_OBJECT
  public:
    // What runs in the background; ElektrikAbschaetzen unless a test puts in its own.
    using Rechnung = std::function<Elektrik(const Spulenparameter&, int, std::stop_token)>;

    explicit Induktivitaetsrechner(QObject* parent = nullptr);
    ~Induktivitaetsrechner() override;

    // Starts the estimate of this coil with this copper thickness; stops the one running.
    void Anfordern(const Spulenparameter& spule, int kupferUm);
    // Stops the one running; whatever it would still deliver is dropped.
    void Abbrechen();

    // True from a request until its result arrives or it is cancelled.
    bool Rechnet() const { return laeuft_; }

    void SetRechnung(Rechnung rechnung) { rechnung_ = std::move(rechnung); }

  signals:
    // The estimate of the latest request; std::nullopt if it failed.
    void Fertig(const std::optional<fw::Elektrik>& elektrik);

  private:
    void annehmen(std::uint64_t nummer, const std::optional<Elektrik>& elektrik);

    QThreadPool arbeiter_;
    std::stop_source stopp_;
    std::uint64_t nummer_ = 0;
    bool laeuft_ = false;
    Rechnung rechnung_;
};

}  // namespace fw::ui
