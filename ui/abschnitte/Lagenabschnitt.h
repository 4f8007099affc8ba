#pragma once
// The preview's section "Lagen": the board's layers the coil runs on (count, stack preset or the
// dielectric of each gap, outer and inner copper, series or parallel, via drill and pad), the
// board under a one-layer coil, its ε_r and the solder mask (which the frequency analysis's
// winding capacitance sees), which
// layer the drawing shows on top, the estimates of the whole coil on these layers, and the
// EAGLE script of every layer. The controls drive the layer model; what they show follows it.

#include <QWidget>
#include <array>

#include "elektrik/Elektrik.h"
#include "model/Lagenaufbau.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace fw::ui {

class Begrenzungshinweis;
class SaveDialog;
class Spulenmodell;

class Lagenabschnitt : public QWidget {
    Q_OBJECT
  public:
    Lagenabschnitt(Spulenmodell& modell, QWidget* parent);

    // The controls set to the model's stack, the layer names for this board side.
    void AufbauZeigen(const Lagenaufbau& aufbau, bool loetseite);
    // The estimates of the coil on several layers; hidden for one layer.
    void ElektrikZeigen(const Elektrik& elektrik, bool millimeter);
    void InduktivitaetFehlgeschlagen();

    int Obenlage() const;

    QSpinBox* LagenBox;
    QComboBox* AufbauBox;  // the presets, and "Eigener Aufbau" while the stack is none of them
    // The dielectric between layers k and k+1 in mm; the first Lagen − 1 are shown.
    std::array<QDoubleSpinBox*, kLagenHoechstzahl - 1> DielektrikumBoxen;
    QComboBox* AussenKupferBox;
    QComboBox* InnenKupferBox;
    QComboBox* SchaltungBox;  // "in Reihe", "parallel"
    QComboBox* Pad1Box;       // "automatisch", "innen", "außen"
    QDoubleSpinBox* BohrungBox;
    QDoubleSpinBox* ViaPadBox;
    QDoubleSpinBox* PlattendickeBox;  // one layer's board; a stack's is its dielectric
    QDoubleSpinBox* EpsRBox;
    QCheckBox* LackBox;
    QComboBox* ObenBox;  // the layer drawn on top
    // Under the fields: a typed value set to its field's limit, or a stack the model refused.
    Begrenzungshinweis* HinweisLabel;
    QLabel* EinlagigLabel;
    QLabel* InduktivitaetLabel;
    QLabel* WiderstandLabel;
    QLabel* AufbauLabel;
    QLabel* AussenmassLabel;
    QLabel* ViaWarnungLabel;
    QPushButton* ScriptKnopf;
    QLabel* ScriptHinweisLabel;
    SaveDialog* ScriptDialog;

    // "Script aller Lagen speichern…": the script of every layer through the safe writer.
    void ScriptSpeichernClick();

  signals:
    void ObenlageGewaehlt(int lage);

  private:
    // The model's stack with one change made by `aendern`, handed back to the model; a stack it
    // refuses leaves the controls as the model has them.
    template <class Aenderung>
    void aendern(Aenderung aenderung);
    // The same for the board.
    template <class Aenderung>
    void platteAendern(Aenderung aenderung);
    void platteZeigen();

    Spulenmodell& modell_;
    QFormLayout* form_;
    bool loetseite_ = false;
};

}  // namespace fw::ui
