#pragma once
// Fits the SPICE model of a coil off the window's thread: the frequency analysis behind it takes
// from a fraction of a second to several seconds. A new request stops the running one and makes
// its result stale (requests are numbered; an older number's result is dropped). The result
// comes back on the thread this object lives in, through its event queue; destroying the object
// stops the running fit and waits for it.

#include <QObject>
#include <QThreadPool>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "model/Spulenparameter.h"

namespace fw::ui {

class Spicerechner : public QObject {
    Q_OBJECT
  public:
    // What runs in the background; SpulenSpiceText unless a test puts in its own.
    using Rechnung =
        std::function<std::optional<std::string>(const Spulenparameter&, int, std::stop_token)>;

    explicit Spicerechner(QObject* parent = nullptr);
    ~Spicerechner() override;

    // Starts the model of this coil, to be saved as `datei`; stops the one running.
    void Anfordern(const Spulenparameter& spule, int kupferUm, std::string datei);

    // Stops the one running; whatever it would still deliver is dropped.
    void Abbrechen();

    // True from a request until its result arrives or it is cancelled.
    bool Rechnet() const { return laeuft_; }

    void SetRechnung(Rechnung rechnung) { rechnung_ = std::move(rechnung); }

  signals:
    // The model's text for the file named at the request; nothing when the coil has no
    // frequency analysis or the computation failed.
    void Fertig(const std::string& datei, const std::optional<std::string>& text);

  private:
    void annehmen(std::uint64_t nummer, const std::string& datei,
                  const std::optional<std::string>& text);

    QThreadPool arbeiter_;
    std::stop_source stopp_;
    std::uint64_t nummer_ = 0;
    bool laeuft_ = false;
    Rechnung rechnung_;
};

}  // namespace fw::ui
