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
    starten(
        [spule, kupferUm](std::stop_token stopp) {
            return SpulenSpiceText(spule, kupferUm, std::move(stopp));
        },
        std::move(datei));
}

void Spicerechner::Anfordern(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                             std::string datei) {
    starten([spule, aufbau](
                std::stop_token stopp) { return SpulenSpiceText(spule, aufbau, std::move(stopp)); },
            std::move(datei));
}

void Spicerechner::starten(std::function<std::optional<std::string>(std::stop_token)> rechnung,
                           std::string datei) {
    stopp_.request_stop();
    stopp_ = std::stop_source();
    arbeiter_.clear();
    const std::uint64_t nummer = ++nummer_;
    laeuft_ = true;
    arbeiter_.start([this, nummer, rechnung = std::move(rechnung), datei = std::move(datei),
                     stopp = stopp_.get_token()] {
        std::optional<std::string> text;
        try {
            text = rechnung(stopp);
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
