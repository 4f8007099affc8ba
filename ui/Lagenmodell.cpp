/*
 * Holds the layer stack, the board and the partner coil, and signals when each is replaced.
 * AufbauSetzen is the one gate for stacks: LagenSetzen and VorlageSetzen build a new stack, carry
 * over connection, pad 1 end and via values from the current one, and pass it through that gate,
 * so an unbuildable result is dropped silently. Stack and board signal only on an actual change;
 * the partner signals on every call.
 */
#include "ui/Lagenmodell.h"

#include <algorithm>

namespace fw::ui {

namespace {

// Lagen from 1 to kLagenHoechstzahl, exactly Lagen − 1 dielectrics (a 4-layer stack needs 3), each
// above zero, copper, drill and sleeve above zero, pad larger than drill.
bool baubar(const fw::Lagenaufbau& a) {
    return a.Lagen >= 1 && a.Lagen <= fw::kLagenHoechstzahl &&
           a.DielektrikumMm.size() == static_cast<std::size_t>(a.Lagen - 1) &&
           std::all_of(a.DielektrikumMm.begin(), a.DielektrikumMm.end(),
                       [](float d) { return d > 0; }) &&
           a.AussenKupferUm > 0 && a.InnenKupferUm > 0 && a.BohrungMm > 0 &&
           a.ViaPadMm > a.BohrungMm && a.HuelseUm > 0;
}

bool imBereich(double wert, double von, double bis) {
    return wert >= von && wert <= bis;
}

}  // namespace

Lagenmodell::Lagenmodell(QObject* parent) : QObject(parent) {}

bool Lagenmodell::AufbauSetzen(const fw::Lagenaufbau& aufbau) {
    if (!baubar(aufbau)) {
        return false;
    }
    // An equal stack counts as taken but emits nothing, so views do not redraw for it.
    if (aufbau == aufbau_) {
        return true;
    }
    aufbau_ = aufbau;
    emit AufbauGeaendert(aufbau_);
    return true;
}

void Lagenmodell::LagenSetzen(int lagen) {
    if (lagen == aufbau_.Lagen) {
        return;
    }
    // If the result is not buildable, AufbauSetzen drops it and the old stack stays.
    fw::Lagenaufbau neu = fw::AufbauFuerLagen(lagen, aufbau_.AussenKupferUm);
    neu.Schaltung = aufbau_.Schaltung;
    neu.Pad1 = aufbau_.Pad1;
    neu.BohrungMm = aufbau_.BohrungMm;
    neu.ViaPadMm = aufbau_.ViaPadMm;
    neu.HuelseUm = aufbau_.HuelseUm;
    AufbauSetzen(neu);
}

void Lagenmodell::VorlageSetzen(const fw::Aufbauvorlage& vorlage) {
    fw::Lagenaufbau neu = fw::AufbauAusVorlage(vorlage);
    neu.Schaltung = aufbau_.Schaltung;
    neu.Pad1 = aufbau_.Pad1;
    neu.BohrungMm = aufbau_.BohrungMm;
    neu.ViaPadMm = aufbau_.ViaPadMm;
    neu.HuelseUm = aufbau_.HuelseUm;
    AufbauSetzen(neu);
}

bool Lagenmodell::PlatteSetzen(const fw::Leiterplatte& platte) {
    // Written as !(x >= min) so that a NaN thickness fails too; imBereich rejects NaN the same
    // way, since every comparison with it is false.
    if (!(platte.DickeMm >= fw::kPlatteMindestMm) ||
        !imBereich(platte.DickeMm, 0, fw::kPlatteHoechstMm) ||
        !imBereich(platte.EpsR, fw::kEpsRMindest, fw::kEpsRHoechst) ||
        !imBereich(platte.LackEpsR, fw::kEpsRMindest, fw::kEpsRHoechst) ||
        !imBereich(platte.LackDickeUm, fw::kLackMindestUm, fw::kLackHoechstUm)) {
        return false;
    }
    if (platte == platte_) {
        return true;
    }
    platte_ = platte;
    emit PlatteGeaendert(platte_);
    return true;
}

// No check and no equality test here: every call emits.
void Lagenmodell::PartnerSetzen(const Partnerspule& partner) {
    partner_ = partner;
    emit PartnerGeaendert(partner_);
}

}  // namespace fw::ui
