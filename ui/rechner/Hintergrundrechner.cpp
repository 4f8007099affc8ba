#include "ui/rechner/Hintergrundrechner.h"

namespace fw::ui {

Hintergrundrechner::Hintergrundrechner(QObject* parent) : QObject(parent) {
    // One computation at a time: a stopped one ends within one piece of the path, and the
    // machine is shared with the rest of the desktop.
    arbeiter_.setMaxThreadCount(1);
}

Hintergrundrechner::~Hintergrundrechner() {
    stopp_.request_stop();
    arbeiter_.clear();
    // The task refers to this object until it has posted its result.
    arbeiter_.waitForDone();
}

void Hintergrundrechner::starten(std::function<std::function<void()>(std::stop_token)> aufgabe) {
    Abbrechen();
    laeuft_ = true;
    const std::uint64_t nummer = nummer_;
    arbeiter_.start([this, nummer, aufgabe = std::move(aufgabe), stopp = stopp_.get_token()] {
        if (stopp.stop_requested()) {
            return;
        }
        std::function<void()> uebergabe = aufgabe(stopp);
        QMetaObject::invokeMethod(
            this,
            [this, nummer, uebergabe = std::move(uebergabe)] {
                if (nummer != nummer_) {
                    return;
                }
                laeuft_ = false;
                uebergabe();
            },
            Qt::QueuedConnection);
    });
}

void Hintergrundrechner::Abbrechen() {
    stopp_.request_stop();
    stopp_ = std::stop_source();
    ++nummer_;
    laeuft_ = false;
    // Requests that have not started yet need not start at all.
    arbeiter_.clear();
}

}  // namespace fw::ui
