#pragma once
// The one owner of the coil the window designs: its values and options and the last size
// calculation; beside it its layers and partner (Lagenmodell) and what is computed from them in
// the background (Ergebnismodell). The main window's handlers drive it; every view (the preview,
// later windows) connects to SpuleGeaendert and takes the coil from the signal, never asking back.

#include <QObject>
#include <cstdint>
#include <string>

#include "model/Spulenparameter.h"
#include "model/Spulenrechnung.h"
#include "ui/Lagenmodell.h"

namespace fw::ui {

class Ergebnismodell;

class Spulenmodell : public QObject {
    Q_OBJECT
  public:
    explicit Spulenmodell(QObject* parent = nullptr);

    const fw::Spulenparameter& Spule() const { return spule_; }
    const fw::Berechnung& Rechnung() const { return rechnung_; }
    // The layers the coil runs on and its partner coil, with signals of their own.
    Lagenmodell& Lagen() { return *lagen_; }
    const Lagenmodell& Lagen() const { return *lagen_; }
    // What is computed from them in the background, and the latest results.
    Ergebnismodell& Ergebnisse() { return *ergebnisse_; }

    // The value that the step control `stufe` of `wert` at `position` stands for.
    void WertAusPosition(fw::Wert wert, fw::Stufe stufe, std::int16_t position);
    // Where the sibling control `geschwister` goes after a control of `wert` moved to `position`.
    std::int16_t PositionAusWert(fw::Wert wert, fw::Stufe geschwister, std::int16_t position) const;
    // The display text of `wert` in the unit the Millimeter option selects.
    std::string Anzeigetext(fw::Wert wert) const;

    void WindungenSetzen(std::int32_t windungen);
    // One of the four options (Rund, Linksdrehend, Loetseite, Millimeter); views hear of it with
    // the next Melden or Rechnen.
    void OptionSetzen(bool fw::Spulenparameter::*option, bool an);

    // Runs the size calculation, sets Berechnet and tells the views.
    void Rechnen();
    void BerechnetLoeschen() { rechnung_.Berechnet = 0; }
    // Tells the views of a change that needs no calculation.
    void Melden();

  signals:
    void SpuleGeaendert(const fw::Spulenparameter& spule);

  private:
    fw::Spulenparameter spule_;
    fw::Berechnung rechnung_;
    Lagenmodell* lagen_;
    Ergebnismodell* ergebnisse_;
};

}  // namespace fw::ui
