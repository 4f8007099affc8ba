#include "Fensterhilfen.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <thread>

#include "ui/ansicht/Vorschaufenster.h"

namespace fw::ui::test {

std::unique_ptr<TForm1> fensterOeffnen() {
    auto fenster = std::make_unique<TForm1>();
    fenster->show();
    // A window that is never exposed only produces a warning, and the test carries on with it.
    if (!QTest::qWaitForWindowExposed(fenster.get())) {
        qWarning("The main window was not exposed.");
    }
    return fenster;
}

Vorschaufenster& vorschauOeffnen(TForm1& f) {
    f.Vorschau1->trigger();
    Vorschaufenster* v = f.Vorschau;
    if (v == nullptr || !QTest::qWaitForWindowExposed(v)) {
        qWarning("The preview did not open.");
    }
    return *v;
}

std::array<std::string, 5> anzeigen(const TForm1& f) {
    return {f.SRadEdit->Text(), f.SWEdit->Text(), f.BahnEdit->Text(), f.StegEdit->Text(),
            f.AnzEdit->Text()};
}

std::array<std::string, 3> ergebniszeilen(const TForm1& f) {
    return {f.LaengeLabel->Caption(), f.BreiteLabel->Caption(), f.SLangLabel->Caption()};
}

void klicken(UpDown* knopf, UpDown::Arrow pfeil, int mal) {
    QToolButton* taste = pfeil == UpDown::Arrow::Up ? knopf->upButton() : knopf->downButton();
    for (int i = 0; i < mal; ++i) {
        QTest::mouseClick(taste, Qt::LeftButton);
    }
}

void leeren(Edit* feld) {
    feld->setFocus();
    // Ctrl+A selects the whole text, so the Delete that follows removes all of it in one key
    // press, through the same key events a user produces.
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(feld, Qt::Key_Delete);
}

void tippen(Edit* feld, const QString& text) {
    leeren(feld);
    QTest::keyClicks(feld, text);
}

Meldungsfaenger::Meldungsfaenger() {
    // Message boxes run their own event loop, in which this timer keeps firing.
    connect(&takt_, &QTimer::timeout, this, &Meldungsfaenger::nachsehen);
    takt_.start(10);
}

void Meldungsfaenger::nachsehen() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        return;
    }
    meldungen_.push_back({box->windowTitle(), box->text(), box->icon()});
    // done(Ok) closes the box and ends its event loop, so the code that opened it carries on with
    // Ok as the answer.
    box->done(QMessageBox::Ok);
}

void Fenstertest::init() {
    fenster_ = fensterOeffnen();
    ordner_.emplace();
    QVERIFY(ordner_->isValid());
}

void Fenstertest::cleanup() {
    // The window goes first, then fensterGeschlossen runs, and only then is the folder removed, as
    // the header's order requires.
    fenster_.reset();
    fensterGeschlossen();
    ordner_.reset();
}

void Bremse::aufhalten(const std::stop_token& stopp, bool stoppBeachten) {
    using namespace std::chrono_literals;
    ++aufrufe;
    // Resetting beendet and setting laeuft on entry means a test polling laeuft sees this call
    // rather than the end of an earlier one.
    beendet = false;
    laeuft = true;
    const auto frist = std::chrono::steady_clock::now() + 20s;
    while (!freigegeben && std::chrono::steady_clock::now() < frist) {
        if (stopp.stop_requested()) {
            stoppGesehen = true;
            if (stoppBeachten) {
                break;
            }
        }
        std::this_thread::sleep_for(1ms);
    }
}

}  // namespace fw::ui::test
