#include "ui/Spicerechner.h"

#include <exception>

#include "frequenz/SpiceModell.h"

namespace fw::ui {

Spicerechner::Spicerechner(QObject* parent) : QObject(parent) {
    arbeiter_.setMaxThreadCount(1);
}

Spicerechner::~Spicerechner() {
    stopp_.request_stop();
    arbeiter_.clear();
    // The task refers to this object until it has posted its result.
    arbeiter_.waitForDone();
}

void Spicerechner::Anfordern(const Spulenparameter& spule, int kupferUm, std::string datei) {
    stopp_.request_stop();
    stopp_ = std::stop_source();
    arbeiter_.clear();
    const std::uint64_t nummer = ++nummer_;
    laeuft_ = true;
    arbeiter_.start(
        [this, nummer, spule, kupferUm, datei = std::move(datei), stopp = stopp_.get_token()] {
            std::optional<std::string> text;
            try {
                text = SpulenSpiceText(spule, kupferUm, stopp);
            } catch (const std::exception&) {
                // Reported as a coil without a model; the window carries on.
            }
            if (stopp.stop_requested()) {
                return;
            }
            QMetaObject::invokeMethod(
                this, [this, nummer, datei, text] { annehmen(nummer, datei, text); },
                Qt::QueuedConnection);
        });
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
