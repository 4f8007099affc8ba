#pragma once
// The preview's section "Partnerspule": a second coil parallel to this one (none, a copy of it,
// or the coil of a design file) at an axial distance, moved aside by an offset, facing the same
// way or turned over; and their coupling: both inductances, the mutual inductance M and the
// coupling factor k, in the words of the command line. The controls drive the layer model; what
// they show follows it.

#include <QWidget>

#include "elektrik/Kopplung.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QPushButton;

namespace fw::ui {

class Begrenzungshinweis;

class OpenDialog;
class Spulenmodell;
struct Partnerspule;

class Partnerabschnitt : public QWidget {
    Q_OBJECT
  public:
    Partnerabschnitt(Spulenmodell& modell, QWidget* parent);

    // The controls set to the model's partner.
    void PartnerZeigen(const Partnerspule& partner);
    // The coupling, or the line that stands in its place while it is computed.
    void KopplungZeigen(const Kopplung& kopplung);
    void KopplungFehlgeschlagen();

    QComboBox* ArtBox;  // "Keine", "Kopie dieser Spule", "Entwurfsdatei…"
    QPushButton* DateiKnopf;
    QLabel* DateiLabel;
    QDoubleSpinBox* AbstandBox;
    QDoubleSpinBox* VersatzXBox;
    QDoubleSpinBox* VersatzYBox;
    QCheckBox* GewendetBox;
    Begrenzungshinweis* HinweisLabel;  // a typed distance or offset set to its limit
    QLabel* InduktivitaetLabel;        // this coil's
    QLabel* KopplungLabel;             // the partner's inductance, M and k, one line each
    OpenDialog* DateiDialog;

    // Asks for a design file and takes its coil as the partner; a file that cannot be read is
    // reported and leaves the partner as it was.
    void DateiWaehlen();

  private:
    template <class Aenderung>
    void aendern(Aenderung aenderung);

    Spulenmodell& modell_;
    QFormLayout* form_;
};

}  // namespace fw::ui
