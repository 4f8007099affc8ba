#pragma once
// Driving the real window in tests: opening it, clicking arrows, typing, answering message boxes.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "ui/FWMain.h"

namespace fw::ui::test {

// A freshly built main window, shown; its construction has loaded the default coil.
std::unique_ptr<TForm1> fensterOeffnen();

// Opens the preview from the Extras menu and waits until it is shown.
Vorschaufenster& vorschauOeffnen(TForm1& f);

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

// A test object whose every test starts with a freshly opened main window and an empty folder of
// its own, and whose window is closed after it before the folder goes.
class Fenstertest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

  protected:
    // Runs once the window is gone, for what a test may have left running in it until then.
    virtual void fensterGeschlossen() {}

    QString datei(const char* name) const { return ordner_->filePath(QString::fromUtf8(name)); }

    std::unique_ptr<TForm1> fenster_;
    std::optional<QTemporaryDir> ordner_;
};

// A stand-in for a background computation that waits until the test lets it go (heeding its stop
// or not) and notes what happened to it. A stand-in calls `aufhalten` first and `fertig` once its
// result is made.
struct Bremse {
    std::atomic<int> aufrufe{0};
    std::atomic<bool> laeuft{false};
    std::atomic<bool> stoppGesehen{false};
    std::atomic<bool> beendet{false};
    std::atomic<bool> freigegeben{false};

    // Returns once let go, once its stop is asked for if it heeds that, or after 20 s at the most.
    void aufhalten(const std::stop_token& stopp, bool stoppBeachten);
    void fertig() {
        laeuft = false;
        beendet = true;
    }
};

}  // namespace fw::ui::test
