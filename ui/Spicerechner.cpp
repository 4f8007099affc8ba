#include "ui/Spicerechner.h"

#include <exception>

#include "frequenz/SpiceModell.h"

namespace fw::ui {

Spicerechner::Spicerechner(QObject* parent)
    : QObject(parent),
      rechnung_([](const Spulenparameter& spule, int kupferUm, std::stop_token stopp) {
          return SpulenSpiceText(spule, kupferUm, std::move(stopp));
      }) {
    arbeiter_.setMaxThreadCount(1);
}

Spicerechner::~Spicerechner() {
    stopp_.request_stop();
    arbeiter_.clear();
    // The task refers to this object until it has posted its result.
    arbeiter_.waitForDone();
}

void Spicerechner::Anfordern(const Spulenparameter& spule, int kupferUm, std::string datei) {
    Abbrechen();
    const std::uint64_t nummer = nummer_;
    laeuft_ = true;
    arbeiter_.start([this, nummer, spule, kupferUm, datei = std::move(datei), rechnung = rechnung_,
                     stopp = stopp_.get_token()] {
        std::optional<std::string> text;
        try {
            text = rechnung(spule, kupferUm, stopp);
        } catch (const std::exception&) {
            // Reported as a failed computation; the window carries on.
        }
        if (stopp.stop_requested()) {
            return;
        }
        QMetaObject::invokeMethod(
            this, [this, nummer, datei, text] { annehmen(nummer, datei, text); },
            Qt::QueuedConnection);
    });
}

void Spicerechner::Abbrechen() {
    stopp_.request_stop();
    stopp_ = std::stop_source();
    ++nummer_;
    laeuft_ = false;
    arbeiter_.clear();
}

void Spicerechner::annehmen(std::uint64_t nummer, const std::string& datei,
                            const std::optional<std::string>& text) {
    if (nummer != nummer_) {
        return;
    }
    laeuft_ = false;
    emit Fertig(datei, text);
}

}  // namespace fw::ui
