#pragma once
// Runs one computation at a time off the user-interface thread. A new request stops the running
// one and makes every earlier result stale: each request has a number, and a result that arrives
// for an older number is dropped. Results are handed over on the thread this object lives in,
// through its event queue. Destroying the object stops the running computation and waits for
// it, so no result can arrive afterwards.

#include <QObject>
#include <QThreadPool>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>

namespace fw::ui {

class Hintergrundrechner : public QObject {
    Q_OBJECT
  public:
    explicit Hintergrundrechner(QObject* parent = nullptr);
    ~Hintergrundrechner() override;

    // Starts `rechnung` and stops the one running. Its result, or nothing if it threw, goes to
    // `annehmen` on this object's thread, unless a later request or Abbrechen came first.
    template <class Ergebnis>
    void Anfordern(std::function<Ergebnis(std::stop_token)> rechnung,
                   std::function<void(const std::optional<Ergebnis>&)> annehmen) {
        starten([rechnung = std::move(rechnung),
                 annehmen = std::move(annehmen)](std::stop_token stopp) -> std::function<void()> {
            std::optional<Ergebnis> ergebnis;
            try {
                ergebnis = rechnung(std::move(stopp));
            } catch (const std::exception&) {
                // Reported as a failed computation; the window carries on.
            }
            return [annehmen, ergebnis = std::move(ergebnis)] { annehmen(ergebnis); };
        });
    }

    // Stops the one running; whatever it would still deliver is dropped.
    void Abbrechen();

    // True from a request until its result has been handed over or it is cancelled.
    bool Rechnet() const { return laeuft_; }

  private:
    void starten(std::function<std::function<void()>(std::stop_token)> aufgabe);

    QThreadPool arbeiter_;
    std::stop_source stopp_;
    std::uint64_t nummer_ = 0;
    bool laeuft_ = false;
};

}  // namespace fw::ui
