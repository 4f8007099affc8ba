#include "ui/vorschau/Frequenzrechner.h"

#include <exception>

namespace fw::ui {

Frequenzrechner::Frequenzrechner(QObject* parent)
    : QObject(parent), rechnung_([](const Frequenzauftrag& a, std::stop_token stopp) {
          return FrequenzanalyseBerechnen(a.Spule, a.Aufbau, a.Frequenz, a.Vorher,
                                          std::move(stopp));
      }) {
    // One analysis at a time: a stopped one ends within one solve.
    arbeiter_.setMaxThreadCount(1);
}

Frequenzrechner::~Frequenzrechner() {
    stopp_.request_stop();
    arbeiter_.clear();
    // The task refers to this object until it has posted its result.
    arbeiter_.waitForDone();
}

void Frequenzrechner::Anfordern(Frequenzauftrag auftrag) {
    Abbrechen();
    laeuft_ = true;
    const std::uint64_t nummer = nummer_;
    arbeiter_.start([this, nummer, auftrag = std::move(auftrag), rechnung = rechnung_,
                     stopp = stopp_.get_token()] {
        if (stopp.stop_requested()) {
            return;
        }
        std::shared_ptr<const Frequenzanalyse> analyse;
        try {
            analyse = rechnung(auftrag, stopp);
        } catch (const std::exception&) {
            // Reported as a failed analysis; the window carries on.
        }
        QMetaObject::invokeMethod(
            this, [this, nummer, analyse] { annehmen(nummer, analyse); }, Qt::QueuedConnection);
    });
}

void Frequenzrechner::Abbrechen() {
    stopp_.request_stop();
    stopp_ = std::stop_source();
    ++nummer_;
    laeuft_ = false;
    arbeiter_.clear();
}

void Frequenzrechner::annehmen(std::uint64_t nummer,
                               std::shared_ptr<const Frequenzanalyse> analyse) {
    if (nummer != nummer_) {
        return;
    }
    laeuft_ = false;
    emit Fertig(std::move(analyse));
}

}  // namespace fw::ui
