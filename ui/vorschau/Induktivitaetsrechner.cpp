#include "ui/vorschau/Induktivitaetsrechner.h"

#include <exception>

namespace fw::ui {

Induktivitaetsrechner::Induktivitaetsrechner(QObject* parent)
    : QObject(parent),
      rechnung_([](const Spulenparameter& spule, int kupferUm, std::stop_token stopp) {
          return ElektrikAbschaetzen(spule, kupferUm, std::move(stopp));
      }) {
    // One estimate at a time: a stopped one ends within one piece of the path, and the machine
    // is shared with the rest of the desktop.
    arbeiter_.setMaxThreadCount(1);
}

Induktivitaetsrechner::~Induktivitaetsrechner() {
    stopp_.request_stop();
    arbeiter_.clear();
    // The task refers to this object until it has posted its result.
    arbeiter_.waitForDone();
}

void Induktivitaetsrechner::Anfordern(const Spulenparameter& spule, int kupferUm) {
    Abbrechen();
    laeuft_ = true;
    const std::uint64_t nummer = nummer_;
    arbeiter_.start([this, nummer, spule, kupferUm, rechnung = rechnung_,
                     stopp = stopp_.get_token()] {
        if (stopp.stop_requested()) {
            return;
        }
        std::optional<Elektrik> elektrik;
        try {
            elektrik = rechnung(spule, kupferUm, stopp);
        } catch (const std::exception&) {
            // Reported as a failed estimate; the window carries on.
        }
        QMetaObject::invokeMethod(
            this, [this, nummer, elektrik] { annehmen(nummer, elektrik); }, Qt::QueuedConnection);
    });
}

void Induktivitaetsrechner::Abbrechen() {
    stopp_.request_stop();
    stopp_ = std::stop_source();
    ++nummer_;
    laeuft_ = false;
    // Requests that have not started yet need not start at all.
    arbeiter_.clear();
}

void Induktivitaetsrechner::annehmen(std::uint64_t nummer,
                                     const std::optional<Elektrik>& elektrik) {
    if (nummer != nummer_) {
        return;
    }
    laeuft_ = false;
    emit Fertig(elektrik);
}

}  // namespace fw::ui
