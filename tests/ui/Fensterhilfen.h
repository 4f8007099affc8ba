#pragma once
// Driving the real window in tests: opening it, clicking arrows, typing, answering message boxes.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/FWMain.h"

namespace fw::ui::test {

// A freshly built main window, shown; its construction has loaded the default coil.
std::unique_ptr<TForm1> fensterOeffnen();

// The five display texts: start radius, pitch, track width, straight length, turns.
std::array<std::string, 5> anzeigen(const TForm1& f);

// The three result lines.
std::array<std::string, 3> ergebniszeilen(const TForm1& f);

// Clicks an arrow of a step control with the mouse, `mal` times.
void klicken(UpDown* knopf, UpDown::Arrow pfeil, int mal = 1);

// Empties the field as a user does: select everything, delete.
void leeren(Edit* feld);

// Types `text` into the field after emptying it, one key at a time.
void tippen(Edit* feld, const QString& text);

// Answers every message box that opens while it lives and keeps what each one said.
class Meldungsfaenger : public QObject {
    Q_OBJECT
  public:
    struct Meldung {
        QString titel;
        QString text;
        QMessageBox::Icon symbol;
    };

    Meldungsfaenger();
    const std::vector<Meldung>& meldungen() const { return meldungen_; }

  private:
    void nachsehen();

    QTimer takt_;
    std::vector<Meldung> meldungen_;
};

}  // namespace fw::ui::test
