#pragma once
// "Entwurfsassistent": asks for the inductance (or a resonance), the space, the board house's
// rules and the shape, searches in the background with a progress bar and a cancel button, lists
// the coils found best first, and hands the chosen one to the main window, which sets its
// controls through the step handlers.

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
class QListWidget;
class QProgressBar;
class QPushButton;

namespace fw::ui {

class Entwurfsassistent : public QDialog {
    Q_OBJECT
  public:
    using Uebernahme = std::function<void(const Entwurfsvorschlag&)>;
    Entwurfsassistent(Uebernahme uebernehmen, QWidget* parent);
    ~Entwurfsassistent() override;

    QDoubleSpinBox* InduktivitaetFeld;  // µH
    QDoubleSpinBox* BreiteFeld;         // mm, largest outer size in x
    QDoubleSpinBox* HoeheFeld;          // mm, in y
    QComboBox* RegelBox;
    QComboBox* FormBox;
    QPushButton* SuchenKnopf;
    QProgressBar* Fortschritt;
    QPushButton* AbbrechenKnopf;
    QListWidget* Liste;
    QLabel* Meldung;
    QPushButton* UebernehmenKnopf;

    Entwurfsanfrage Anfrage() const;
    const std::vector<Entwurfsvorschlag>& Vorschlaege() const { return vorschlaege_; }
    bool Sucht() const { return suche_.joinable() && laeuft_; }

  public slots:
    void Suchen();
    void Abbrechen();
    void Uebernehmen();

  private:
    void ergebnisAnnehmen(unsigned nummer, const Entwurfsergebnis& ergebnis);

    Uebernahme uebernehmen_;
    std::vector<Entwurfsvorschlag> vorschlaege_;
    std::jthread suche_;
    unsigned nummer_ = 0;
    bool laeuft_ = false;
};

}  // namespace fw::ui
