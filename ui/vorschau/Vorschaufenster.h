#pragma once
// The preview window "Vorschau": the drawing of the coil and its estimates beside it, following
// the coil model's notifications while it is open. The drawing and the quick values change at once;
// the inductance is estimated in the background and shows "wird berechnet…" until it arrives.
// Beside the drawing, the sections as tabs: "Werte" (the estimates) and "Frequenz" (the coil at
// its working frequency, analysed while that tab is shown). Nothing is computed while the window
// is closed.

#include <QWidget>
#include <optional>

#include "elektrik/Elektrik.h"
#include "model/Spulenparameter.h"

class QAction;
class QPushButton;
class QTabWidget;

namespace fw::ui {

class Elektrikanzeige;
class Frequenzseite;
class Induktivitaetsrechner;
class Spulenansicht;
class Spulenmodell;

class Vorschaufenster : public QWidget {
    Q_OBJECT
  public:
    // Follows `modell` from its present coil on. `svgSpeichern` is the main window's command,
    // which the window's button runs as well.
    Vorschaufenster(const Spulenmodell& modell, QAction* svgSpeichern, QWidget* parent);

    Spulenansicht* Ansicht;
    QTabWidget* Seiten;
    Elektrikanzeige* Anzeige;  // the tab "Werte"
    Frequenzseite* Frequenz;   // the tab "Frequenz"
    QPushButton* EinpassenKnopf;
    QPushButton* SvgKnopf;

    Induktivitaetsrechner& Rechner() { return *rechner_; }
    int KupferUm() const;

    // The finished estimate of the latest request, if it was for a coil with the same path.
    std::optional<Elektrik> BerechneteElektrik(const Spulenparameter& spule) const;

  public slots:
    // Keeps the coil and shows it; while the window is closed it is only kept.
    void SpuleZeigen(const fw::Spulenparameter& spule);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void aktualisieren();
    void anzeigen();
    void ergebnisAnnehmen(const std::optional<Elektrik>& elektrik);

    Induktivitaetsrechner* rechner_;
    Spulenparameter spule_;                       // the model's latest coil
    std::optional<Spulenparameter> angefordert_;  // the coil the latest estimate is for
    int angefordertKupfer_ = 0;
    std::optional<Elektrik> ergebnis_;  // the latest estimate, once it has arrived
    bool fehlgeschlagen_ = false;
};

}  // namespace fw::ui
