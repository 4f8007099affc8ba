/*
 * Forwards the step controls' position and value conversions and the display text to free
 * functions on the held coil. It stores turns and options without notifying anyone. SpuleGeaendert
 * goes out only from Rechnen or Melden, so a setter must be followed by one of them before views
 * see the change.
 */
#include "ui/Spulenmodell.h"

#include "ui/Ergebnismodell.h"

namespace fw::ui {

// The results follow the coil and its layers first, before any view hears of a change.
Spulenmodell::Spulenmodell(QObject* parent)
    : QObject(parent), lagen_(new Lagenmodell(this)), ergebnisse_(new Ergebnismodell(*this)) {}

void Spulenmodell::WertAusPosition(fw::Wert wert, fw::Stufe stufe, std::int16_t position) {
    fw::WertAusPosition(spule_, wert, stufe, position);
}

std::int16_t Spulenmodell::PositionAusWert(fw::Wert wert, fw::Stufe geschwister,
                                           std::int16_t position) const {
    return fw::PositionAusWert(spule_, wert, geschwister, position);
}

std::string Spulenmodell::Anzeigetext(fw::Wert wert) const {
    return fw::Anzeigetext(spule_, wert, spule_.Millimeter);
}

void Spulenmodell::WindungenSetzen(std::int32_t windungen) {
    spule_.Windungen = windungen;
}

void Spulenmodell::OptionSetzen(bool fw::Spulenparameter::*option, bool an) {
    spule_.*option = an;
}

// The calculation runs before Melden, so the signal carries the coil after Berechnet is updated.
void Spulenmodell::Rechnen() {
    fw::Rechnen(spule_, rechnung_);
    Melden();
}

void Spulenmodell::Melden() {
    emit SpuleGeaendert(spule_);
}

}  // namespace fw::ui
