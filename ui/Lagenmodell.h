#pragma once
// Beside the coil: the board's layers it runs on, the board and mask under and over it, and the
// partner coil it couples to. One owner
// of these settings, which the preview's Lagen and Partnerspule sections drive; every view (the
// drawing, the estimates, the exports) follows its signals as it follows the coil. At first one
// layer, the default board and no partner, which leaves every output as it is without them.

#include <QObject>
#include <string>

#include "elektrik/Kopplung.h"
#include "export/Entwurfsdatei.h"
#include "model/Lagenaufbau.h"
#include "model/Leiterplatte.h"
#include "model/Spulenparameter.h"

namespace fw::ui {

enum class Partnerart { Keine, Kopie, Entwurfsdatei };

struct Partnerspule {
    Partnerart Art = Partnerart::Keine;
    // For a design file: its name as the file system spells it, the coil it describes and the
    // stack it holds.
    std::string Datei;
    fw::Spulenparameter Spule;
    fw::Lagenaufbau Aufbau;
    // Between the first copper layers, mid-plane to mid-plane; the offset between the centres.
    double AbstandMm = 2;
    double VersatzXMm = 0;
    double VersatzYMm = 0;
    bool Gewendet = false;

    fw::Partnerlage Lage() const {
        return {1e-3 * AbstandMm, 1e-3 * VersatzXMm, 1e-3 * VersatzYMm, Gewendet};
    }
    // The partner's coil beside `spule`: itself for a copy.
    const fw::Spulenparameter& SpuleNeben(const fw::Spulenparameter& spule) const {
        return Art == Partnerart::Entwurfsdatei ? Spule : spule;
    }
    // The stack the partner lies on beside this coil's `aufbau`: a copy on this one, a design
    // file's coil on its file's.
    fw::Lagenaufbau AufbauNeben(const fw::Lagenaufbau& aufbau) const {
        return Art == Partnerart::Entwurfsdatei ? fw::EntwurfsaufbauNeben(Aufbau, aufbau) : aufbau;
    }
};

class Lagenmodell : public QObject {
    Q_OBJECT
  public:
    explicit Lagenmodell(QObject* parent = nullptr);

    const fw::Lagenaufbau& Aufbau() const { return aufbau_; }
    const Partnerspule& Partner() const { return partner_; }
    const fw::Leiterplatte& Platte() const { return platte_; }

    // Takes the stack if it is one the coil can be built on (1 to 16 layers, one dielectric per
    // gap, each above zero, copper above zero, a via pad larger than its drill); returns whether
    // it did. Views hear of it only when something changed.
    bool AufbauSetzen(const fw::Lagenaufbau& aufbau);
    // The stack a count alone stands for (AufbauFuerLagen), keeping the outer copper, the
    // connection and the vias; the same count leaves the stack as it is.
    void LagenSetzen(int lagen);
    // A preset's count, dielectric and copper; connection and vias stay.
    void VorlageSetzen(const fw::Aufbauvorlage& vorlage);
    void PartnerSetzen(const Partnerspule& partner);
    // Takes the board if each value lies in the ranges the command line and the design file
    // take (model/Leiterplatte.h); returns whether it did.
    bool PlatteSetzen(const fw::Leiterplatte& platte);

  signals:
    void AufbauGeaendert(const fw::Lagenaufbau& aufbau);
    void PartnerGeaendert(const fw::ui::Partnerspule& partner);
    void PlatteGeaendert(const fw::Leiterplatte& platte);

  private:
    fw::Lagenaufbau aufbau_;
    Partnerspule partner_;
    fw::Leiterplatte platte_;
};

}  // namespace fw::ui
