#pragma once
// "Entwurfsassistent": asks for the inductance (or a resonance with a capacitance), the space (x
// and y, or a diameter, and a free centre), the board house's rules (a preset or its own width
// and gap), the shape, the copper, a working frequency (ranking by Q) and the layers, searches in
// the background with a progress bar and a cancel button, lists the coils found best first (with
// a plot of resistance or Q over size for all coils checked), and
// hands the chosen one to the main window, which sets its controls through the step handlers.
// Closing the dialog stops the search; a result that arrives after that is dropped.

#include <QDialog>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "entwurf/Entwurfssuche.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace fw::ui {

class Begrenzungshinweis;
class Entwurfsdiagramm;
class Entwurfstabelle;

class Entwurfsassistent : public QDialog {
    Q_OBJECT
  public:
    // The coil listed and the stack it was searched on.
    using Uebernahme = std::function<void(const Entwurfsvorschlag&, const Lagenaufbau&)>;
    Entwurfsassistent(Uebernahme uebernehmen, QWidget* parent);
    ~Entwurfsassistent() override;

    QComboBox* ZielBox;                 // inductance or resonance
    QDoubleSpinBox* InduktivitaetFeld;  // µH
    QDoubleSpinBox* ResonanzFeld;       // MHz
    QDoubleSpinBox* KapazitaetFeld;     // pF
    QDoubleSpinBox* ToleranzFeld;       // %, either way round the target
    QComboBox* PlatzBox;                // x and y, or a diameter
    QDoubleSpinBox* BreiteFeld;         // mm, largest outer size in x
    QDoubleSpinBox* HoeheFeld;          // mm, in y
    QDoubleSpinBox* DurchmesserFeld;    // mm
    QDoubleSpinBox* FreieMitteFeld;     // mm, the least diameter left free; 0: none
    QComboBox* RegelBox;                // the presets, then "eigene"
    QDoubleSpinBox* MindestbreiteFeld;  // mil, with "eigene"
    QDoubleSpinBox* MindestabstandFeld;
    QComboBox* FormBox;
    QComboBox* KupferBox;                 // µm
    QDoubleSpinBox* ArbeitsfrequenzFeld;  // MHz; 0: none, ranked by DC resistance
    QComboBox* LagenBox;                  // one layer, then the stacks offered
    QPushButton* SuchenKnopf;
    QProgressBar* Fortschritt;
    QPushButton* AbbrechenKnopf;
    Begrenzungshinweis* Hinweis;  // a typed value set to its field's limit
    Entwurfstabelle* Tabelle;
    Entwurfsdiagramm* Diagramm;  // the trade-off among the coils checked
    QLabel* Meldung;
    QPushButton* UebernehmenKnopf;

    Entwurfsanfrage Anfrage() const;
    const std::vector<Entwurfsvorschlag>& Vorschlaege() const { return vorschlaege_; }
    const Entwurfsergebnis& Ergebnis() const { return ergebnis_; }
    bool Sucht() const { return suche_.joinable() && laeuft_; }
    // The coil of the row chosen in the table, as an index of Vorschlaege(); -1: none.
    int Gewaehlt() const;

  public slots:
    void Suchen();
    // Stops the search and says so.
    void Abbrechen();
    void Uebernehmen();
    void done(int ergebnis) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Stops a running search and waits for it; its result, if on its way, is dropped.
    // Whether one was running.
    bool anhalten();
    void eingabenAbstimmen();
    void ergebnisAnnehmen(unsigned nummer, const Entwurfsergebnis& ergebnis);

    Uebernahme uebernehmen_;
    Entwurfsanfrage gesucht_;  // what the list answers
    std::vector<Entwurfsvorschlag> vorschlaege_;
    Entwurfsergebnis ergebnis_;
    std::jthread suche_;
    unsigned nummer_ = 0;
    bool laeuft_ = false;
};

}  // namespace fw::ui
