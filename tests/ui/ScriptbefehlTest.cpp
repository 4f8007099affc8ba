// "&Script erzeugen": the save dialog and what it proposes, the file written, cancelling, a write
// that fails, and exceptions that reach the application.
#include <sys/resource.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "Fensterhilfen.h"
#include "Speicherdialog.h"
#include "Testreihen.h"
#include "export/EagleScript.h"
#include "model/Spulenrechnung.h"

namespace fw::ui::test {

namespace {

// Creates or truncates the file at pfad and writes inhalt into it; the QFile closes when it leaves
// scope. A failed QVERIFY only returns from this helper, so the calling test is marked failed but
// still runs on.
void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

// Most slots trigger the window's "Script erzeugen" action and answer its save dialog through a
// Benutzer, or through a runner handed to SetRunner, then check the file on disk, the recorded
// proposals and the boxes shown.
class Scriptbefehl : public Fenstertest {
    Q_OBJECT
  private slots:
    void scriptNachDemStart();
    void dialogSchlaegtVorUndMerktSichDenPfad();
    void vorhandeneDateiWirdOhneFrageErsetzt();
    void optionenZumZeitpunktDesSchreibens();
    void abbrechenBeruehrtNichts();
    void ohneRechnungSeitDemStartWirdErstGerechnet();
    void fehlgeschlagenesSchreibenWirdGemeldet();
    void dateigroessengrenzeWirdGemeldet();
    void ausnahmeImHandlerWirdGezeigt();
};

// A Benutzer given only a folder keeps the proposed name, so the script lands as Spule.SCR in
// ordner_.
void Scriptbefehl::scriptNachDemStart() {
    Benutzer benutzer(*fenster_->SpeichernDialog);
    benutzer.bestaetigen(ordner_->path());
    fenster_->Scripterzeugen1->trigger();

    const QByteArray inhalt = dateiinhalt(ordner_->filePath(QStringLiteral("Spule.SCR")));
    // Square, clockwise, on the solder side: the default coil with the boxes as they start.
    QCOMPARE(inhalt, QByteArray::fromStdString(fw::ScriptText(fw::Standardspule())));
    // These literal lines pin the text independently of ScriptText, so a change to ScriptText
    // alone still fails here. The four lines are 22 + 10 + 22 + 23 = 77 bytes, which
    // dateigroessengrenzeWirdGemeldet relies on to exceed its 64-byte limit.
    QVERIFY(
        inhalt.startsWith("GRID mil 100.000000;\r\nGRID ON;\r\nCHANGE LAYER Bottom;\r\n"
                          "CHANGE WIDTH 10.4167;\r\n"));
    QVERIFY(inhalt.endsWith("CHANGE LAYER Bottom;\r\nMARK (0 0);\r\n"));
}

// One Benutzer answers all three openings. bestaetigen with an empty folder skips setDirectory, so
// the second and third saves stay in the folder the dialog itself proposes.
void Scriptbefehl::dialogSchlaegtVorUndMerktSichDenPfad() {
    Benutzer benutzer(*fenster_->SpeichernDialog);
    benutzer.bestaetigen(ordner_->path());
    fenster_->Scripterzeugen1->trigger();
    const QString erster = ordner_->filePath(QStringLiteral("Spule.SCR"));
    QCOMPARE(fenster_->SpeichernDialog->FileName, erster);

    // A name typed with an extension keeps it; one without gets ".SCR".
    benutzer.bestaetigen({}, QStringLiteral("Feld.scr"));
    fenster_->Scripterzeugen1->trigger();
    benutzer.bestaetigen({}, QStringLiteral("Oval"));
    fenster_->Scripterzeugen1->trigger();

    const auto& v = benutzer.vorschlaege();
    // Benutzer records one Vorschlag per opening of the dialog, whether it is confirmed or
    // cancelled, so three triggers give three entries.
    QCOMPARE(v.size(), std::size_t{3});
    QCOMPARE(v[0].titel, QStringLiteral("Script speichern"));
    QCOMPARE(v[0].name, QStringLiteral("Spule"));
    QCOMPARE(v[0].filter, (QStringList{QStringLiteral("Eagle Script (*.SCR *.scr)"),
                                       QStringLiteral("Alle Dateien (*)")}));
    QCOMPARE(v[0].gewaehlterFilter, QStringLiteral("Eagle Script (*.SCR *.scr)"));
    QCOMPARE(v[0].endung, QStringLiteral("SCR"));
    // The flag is the negation of DontConfirmOverwrite, so false here means an existing file is
    // replaced without a question; vorhandeneDateiWirdOhneFrageErsetzt checks the effect of that.
    QVERIFY(!v[0].ueberschreibenFragen);
    // The next opening proposes the full path confirmed last.
    QCOMPARE(v[1].ordner, QDir(ordner_->path()).absolutePath());
    QCOMPARE(v[1].name, QStringLiteral("Spule.SCR"));
    QCOMPARE(v[2].name, QStringLiteral("Feld.scr"));
    // "Oval" was typed without an extension and gets the default suffix "SCR". "Feld.scr" kept its
    // lower-case one, as the existence loop below checks.
    QCOMPARE(fenster_->SpeichernDialog->FileName, ordner_->filePath(QStringLiteral("Oval.SCR")));
    for (const char* name : {"Spule.SCR", "Feld.scr", "Oval.SCR"}) {
        QVERIFY2(QFile::exists(ordner_->filePath(QString::fromLatin1(name))), name);
    }
}

// An old file with other content is put in place first. After the save, no message has been
// collected and the bytes equal the new script.
void Scriptbefehl::vorhandeneDateiWirdOhneFrageErsetzt() {
    const QString pfad = ordner_->filePath(QStringLiteral("Spule.SCR"));
    schreiben(pfad, "alt\r\n");
    Benutzer benutzer(*fenster_->SpeichernDialog);
    benutzer.bestaetigen(ordner_->path());
    Meldungsfaenger meldungen;
    fenster_->Scripterzeugen1->trigger();
    QVERIFY(meldungen.meldungen().empty());
    QCOMPARE(dateiinhalt(pfad), QByteArray::fromStdString(fw::ScriptText(fw::Standardspule())));
}

// Five controls are changed with real clicks before saving, so the file must reflect the state at
// the moment of writing. The expected parameters below set the same fields by hand, and the step
// width is set from position 2100 at the Gross stage.
void Scriptbefehl::optionenZumZeitpunktDesSchreibens() {
    TForm1& f = *fenster_;
    QTest::mouseClick(f.RundBtn, Qt::LeftButton);
    QTest::mouseClick(f.DrehCheckBox, Qt::LeftButton);
    QTest::mouseClick(f.LoetButton, Qt::LeftButton);
    klicken(f.SWEHUpDown, UpDown::Arrow::Up);
    QTest::mouseClick(f.MMBox, Qt::LeftButton);
    Benutzer benutzer(*f.SpeichernDialog);
    benutzer.bestaetigen(ordner_->path());
    f.Scripterzeugen1->trigger();

    fw::Spulenparameter erwartet = fw::Standardspule();
    erwartet.Rund = true;
    erwartet.Linksdrehend = true;
    erwartet.Loetseite = false;
    fw::WertAusPosition(erwartet, fw::Wert::Schrittweite, fw::Stufe::Gross, 2100);
    const QByteArray inhalt = dateiinhalt(ordner_->filePath(QStringLiteral("Spule.SCR")));
    QCOMPARE(inhalt, QByteArray::fromStdString(fw::ScriptText(erwartet)));
    // These loose checks catch a ScriptText that ignored Loetseite or Rund, because the equality
    // above would then still hold. Top follows from the LoetButton click, ARC from the RundBtn
    // click.
    QVERIFY(inhalt.contains("CHANGE LAYER Top;\r\n"));
    QVERIFY(inhalt.contains("ARC "));
}

// The dialog is cancelled after invalid input has been typed, so nothing may change on disk or on
// screen.
void Scriptbefehl::abbrechenBeruehrtNichts() {
    TForm1& f = *fenster_;
    const QString pfad = ordner_->filePath(QStringLiteral("Spule.SCR"));
    schreiben(pfad, "alt\r\n");
    // 0 turns typed: the lines still show the 5-turn coil, and no calculation has run.
    tippen(f.AnzEdit, QStringLiteral("x"));
    const auto vorher = ergebniszeilen(f);
    Benutzer benutzer(*f.SpeichernDialog);
    benutzer.abbrechen();
    f.Scripterzeugen1->trigger();

    // A single proposal shows that the dialog opened once; a cancel does not lead to a second
    // opening.
    QCOMPARE(benutzer.vorschlaege().size(), std::size_t{1});
    QCOMPARE(dateiinhalt(pfad), QByteArray("alt\r\n"));
    QCOMPARE(QDir(ordner_->path()).entryList(QDir::Files),
             QStringList{QStringLiteral("Spule.SCR")});
    // Berechnet stays 0, so a cancel returns before any calculation. Compare
    // ohneRechnungSeitDemStartWirdErstGerechnet, where confirming the dialog raises it to 1.
    QCOMPARE(f.Modell->Rechnung().Berechnet, 0);
    QCOMPARE(ergebniszeilen(f), vorher);
    // The remembered name stays the bare proposal "Spule", not a path, because nothing was
    // confirmed.
    QCOMPARE(f.SpeichernDialog->FileName, QStringLiteral("Spule"));
}

// After invalid input no calculation has run. Confirming the save makes the window calculate
// first, so the labels and Berechnet change, and the file is the script for zero turns.
void Scriptbefehl::ohneRechnungSeitDemStartWirdErstGerechnet() {
    TForm1& f = *fenster_;
    tippen(f.AnzEdit, QStringLiteral("x"));
    Benutzer benutzer(*f.SpeichernDialog);
    benutzer.bestaetigen(ordner_->path());
    f.Scripterzeugen1->trigger();

    // The lines turn to the 0-turn coil the script is written for.
    QCOMPARE(f.LaengeLabel->Caption(), std::string("Leitungslänge = 0.1000 Inch"));
    QCOMPARE(f.BreiteLabel->Caption(), std::string("Spulenbreite = 0.3583 Inch"));
    QCOMPARE(f.SLangLabel->Caption(), std::string("Spulenlänge = 0.3375 Inch"));
    QCOMPARE(f.Modell->Rechnung().Berechnet, 1);
    fw::Spulenparameter null = fw::Standardspule();
    null.Windungen = 0;
    QCOMPARE(dateiinhalt(ordner_->filePath(QStringLiteral("Spule.SCR"))),
             QByteArray::fromStdString(fw::ScriptText(null)));
}

// A write that fails with ENOENT must produce exactly one critical box naming the file and giving
// the system's reason, with no file left behind and the window still usable.
void Scriptbefehl::fehlgeschlagenesSchreibenWirdGemeldet() {
    TForm1& f = *fenster_;
    // The folder vanishes between the confirmation and the write.
    const QString verschwunden = ordner_->filePath(QStringLiteral("weg"));
    QVERIFY(QDir().mkpath(verschwunden));
    // The runner's return value is what the dialog reports, so a failed removal counts as a
    // cancel. The test then fails on the message count instead of silently writing into the
    // folder.
    f.SpeichernDialog->SetRunner([&](QFileDialog& d) {
        d.setDirectory(verschwunden);
        static_cast<QDialog&>(d).accept();
        return QDir(verschwunden).removeRecursively();
    });
    const auto texte = anzeigen(f);
    Meldungsfaenger meldungen;
    f.Scripterzeugen1->trigger();

    QCOMPARE(meldungen.meldungen().size(), std::size_t{1});
    const auto& meldung = meldungen.meldungen()[0];
    QCOMPARE(meldung.titel, QStringLiteral("Flachwickel"));
    QCOMPARE(meldung.symbol, QMessageBox::Critical);
    const QString datei = QDir(verschwunden).filePath(QStringLiteral("Spule.SCR"));
    // The path is expected between German quotation marks. strerror is decoded with fromLocal8Bit
    // because the tests run under the German UTF-8 locale set up in main.
    QVERIFY2(meldung.text.contains(QStringLiteral("„%1“").arg(datei)), qPrintable(meldung.text));
    QVERIFY2(meldung.text.contains(QString::fromLocal8Bit(std::strerror(ENOENT))),
             qPrintable(meldung.text));
    QVERIFY(!QFile::exists(datei));
    // Nothing else changed, and the window carries on.
    QCOMPARE(anzeigen(f), texte);
    QVERIFY(f.isVisible());
    // Starting from the 5 turns the window shows, one Up click gives " 6", which proves the window
    // still takes input after the box.
    klicken(f.AnzUpDown, UpDown::Arrow::Up);
    QCOMPARE(f.AnzEdit->Text(), std::string(" 6"));
}

// The old file is pre-written and the dialog is pointed at it with selectFile, so the failed write
// competes with existing content.
void Scriptbefehl::dateigroessengrenzeWirdGemeldet() {
    // Beyond a file size limit the save fails like any other and the window stays open, where
    // SIGXFSZ would have ended the program in the middle of the write.
    TForm1& f = *fenster_;
    const QString datei = ordner_->filePath(QStringLiteral("Spule.SCR"));
    schreiben(datei, "alt\r\n");
    // selectFile with the full path sets both folder and name. Returning true reports acceptance
    // no matter what happens next.
    f.SpeichernDialog->SetRunner([&](QFileDialog& d) {
        d.selectFile(datei);
        static_cast<QDialog&>(d).accept();
        return true;
    });
    Meldungsfaenger meldungen;
    rlimit bisher{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &bisher), 0);
    // Only the soft limit drops to 64 bytes, while the hard limit is kept. That lets the setrlimit
    // call after the trigger raise it back without privileges.
    const rlimit grenze{64, bisher.rlim_max};
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &grenze), 0);
    f.Scripterzeugen1->trigger();
    // The limit is restored before any QCOMPARE. A failing comparison returns from the slot and
    // would otherwise leave every later test in the process under the 64-byte limit.
    setrlimit(RLIMIT_FSIZE, &bisher);

    QCOMPARE(meldungen.meldungen().size(), std::size_t{1});
    const QString text = meldungen.meldungen()[0].text;
    QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(text));
    QCOMPARE(dateiinhalt(datei), QByteArray("alt\r\n"));
    // Listing hidden entries too shows that no partial or temporary file is left beside Spule.SCR,
    // and the old bytes above show the target was not truncated.
    QCOMPARE(
        QDir(ordner_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("Spule.SCR")});
}

// The UpDown sits on its own parent widget, outside the main window, and its handler counts its
// calls before throwing.
void Scriptbefehl::ausnahmeImHandlerWirdGezeigt() {
    // An exception from a click handler is shown in the application's box; the held arrow does
    // not go on repeating behind the box, and the loop goes on. (Under LeakSanitizer: nothing of
    // the mouse event's delivery is lost on the way.)
    QWidget eltern;
    auto* knopf = new UpDown(&eltern);
    knopf->setGeometry(0, 0, 16, 26);
    knopf->SetRange(1, 100);
    knopf->SetPosition(10);
    int aufrufe = 0;
    knopf->SetOnClick([&](UpDown*, UpDown::Arrow) {
        ++aufrufe;
        throw std::runtime_error("Kein Speicher für die Spule");
    });
    eltern.show();
    QVERIFY(QTest::qWaitForWindowExposed(&eltern));
    Meldungsfaenger meldungen;
    QTest::mousePress(knopf->upButton(), Qt::LeftButton);
    // The box appears from event processing, so QTRY_COMPARE spins the event loop until one
    // message has been collected.
    QTRY_COMPARE(meldungen.meldungen().size(), std::size_t{1});
    QTest::mouseRelease(knopf->upButton(), Qt::LeftButton);
    // The 500 ms give a repeat timer time to fire. aufrufe staying at 1 shows the held arrow
    // stopped repeating after the exception, which gehaltenerPfeilWiederholt shows it would
    // otherwise do.
    QTest::qWait(500);
    QCOMPARE(aufrufe, 1);
    QCOMPARE(meldungen.meldungen().size(), std::size_t{1});
    QCOMPARE(meldungen.meldungen()[0].titel, QStringLiteral("Flachwickel"));
    QCOMPARE(meldungen.meldungen()[0].text, QStringLiteral("Kein Speicher für die Spule"));
    QVERIFY(!knopf->upButton()->isDown());

    // The main window goes on working after such a box.
    klicken(fenster_->AnzUpDown, UpDown::Arrow::Up);
    QCOMPARE(fenster_->AnzEdit->Text(), std::string(" 6"));
}

}  // namespace

// Factory for UiTestMain's table entry "Scriptbefehl". QTest::qExec runs the slots of the returned
// object in declaration order.
std::unique_ptr<QObject> ScriptbefehlTest() {
    return std::make_unique<Scriptbefehl>();
}

}  // namespace fw::ui::test

#include "ScriptbefehlTest.moc"
