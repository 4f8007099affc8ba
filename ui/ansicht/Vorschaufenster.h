#pragma once
// The preview window "Vorschau": the drawing of the coil and beside it its sections, one tab
// each: "Werte" (the estimates of the coil as the main window designs it), "Lagen" (the layers it
// runs on and the estimates of the whole coil on them), "Partnerspule" (a second coil and the
// coupling), "Frequenz" (the coil at its working frequency, analysed while that tab is shown).
// The window follows the coil model's notifications while it is open; the drawing and the quick
// values change at once, the inductances are estimated in the background (Ergebnismodell) and
// show "wird berechnet…" until they arrive. Nothing is computed while the window is closed.

#include <QPointer>
#include <QWidget>
#include <optional>

#include "elektrik/Elektrik.h"
#include "elektrik/Kopplung.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "ui/Lagenmodell.h"

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;

namespace fw::ui {

class Elektrikanzeige;
class Ergebnismodell;
class Frequenzseite;
class Hintergrundrechner;
class Induktivitaetsrechner;
class Lagenabschnitt;
class Partnerabschnitt;
class Spulenansicht;
class Spulenmodell;

class Vorschaufenster : public QWidget {
    Q_OBJECT
  public:
    // Follows `modell` from its present coil on; the Lagen and Partnerspule sections set its
    // layers and partner. `svgSpeichern` is the main window's command, which the window's button
    // runs as well.
    Vorschaufenster(Spulenmodell& modell, QAction* svgSpeichern, QWidget* parent);

    Spulenansicht* Ansicht;
    // The sections beside the drawing; a further one is one addTab.
    QTabWidget* Abschnitte;
    Elektrikanzeige* Anzeige;   // "Werte"
    QLabel* WerteHinweisLabel;  // on several layers: these are layer 1's values
    Lagenabschnitt* Lagen;
    Partnerabschnitt* Partner;
    Frequenzseite* Frequenz;
    QPushButton* EinpassenKnopf;
    QPushButton* SvgKnopf;

    // The workers of the estimates and the coupling the window shows (the model's).
    Induktivitaetsrechner& Rechner();
    Induktivitaetsrechner& Lagenrechner();
    Hintergrundrechner& Kopplungsrechner();
    // The outer copper of the model's stack, which "Werte" shows.
    int KupferUm() const;

    // The model's finished one-layer estimate, if it is for a coil with the same path.
    std::optional<Elektrik> BerechneteElektrik(const Spulenparameter& spule) const;

  public slots:
    // Keeps the coil and shows it; while the window is closed it is only kept.
    void SpuleZeigen(const fw::Spulenparameter& spule);
    void AufbauZeigen(const fw::Lagenaufbau& aufbau);
    void PartnerZeigen(const fw::ui::Partnerspule& partner);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void aktualisieren();
    void anzeigen();

    Spulenmodell& modell_;
    // Gone before this window when the main window closes, which hides this one on its way out.
    QPointer<Ergebnismodell> ergebnisse_;
    Spulenparameter spule_;  // the model's latest coil, layers and partner
    Lagenaufbau aufbau_;
    Partnerspule partner_;
};

}  // namespace fw::ui
