// "&Entwurf öffnen…" and "Entwurf s&peichern…": a coil reached by clicks, saved and opened in a
// fresh window, shows every text, result line, option and step position of the clicked one and
// writes the same script; a design no step control reaches by clicks alone (typed turns) opens as
// typing would; a bad design changes nothing and says which field is wrong.
#include <sys/stat.h>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "Fensterhilfen.h"
#include "Speicherdialog.h"
#include "Testreihen.h"
#include "export/EagleScript.h"
#include "export/Entwurfsdatei.h"
#include "model/Schrittbereich.h"
#include "model/Spulenrechnung.h"
#include "support/Fifowaechter.h"

namespace fw::ui::test {

namespace {

using A = UpDown::Arrow;

// Everything a user sees of the coil in the main window, and the script it writes.
struct Zustand {
    // The five display texts, in the order anzeigen returns them.
    std::array<std::string, 5> anzeigen;
    std::array<std::string, 3> zeilen;
    // Rund, Dreh, Loet and MM, in this order.
    std::array<bool, 4> optionen;
    // Positions of the twelve step controls, in the order of the list in zustand.
    std::vector<int> positionen;
    std::string script;
    // The defaulted comparison covers every field including the script, so one `==` tells whether
    // anything the user sees has changed.
    bool operator==(const Zustand&) const = default;
};

Zustand zustand(const TForm1& f) {
    Zustand z{anzeigen(f),
              ergebniszeilen(f),
              {f.RundBtn->Checked(), f.DrehCheckBox->Checked(), f.LoetButton->Checked(),
               f.MMBox->Checked()},
              {},
              fw::ScriptText(f.Modell->Spule())};
    // Every snapshot reads the controls in this same order, so two position vectors compare entry
    // by entry.
    for (const UpDown* k :
         {f.SREUpDown, f.SREHUpDown, f.SREVUpDown, f.SWEUpDown, f.SWEHUpDown, f.BahnUpDown,
          f.BahnHUpDown, f.StegUpDown, f.StegHUpDown, f.StegVUpDown, f.AnzUpDown, f.AnzHUpDown}) {
        z.positionen.push_back(k->Position());
    }
    return z;
}

// A board with values unlike the default ones, so a check after opening shows the design restored
// it.
Leiterplatte duennePlatte() {
    return {.DickeMm = 0.8f, .EpsR = 3.48f, .Lack = false};
}

class Entwurf : public QObject {
    Q_OBJECT
  private slots:
    // Runs before each test function, so each gets an empty temporary folder; cleanup destroys it
    // and the files in it.
    void init() {
        ordner_.emplace();
        QVERIFY(ordner_->isValid());
    }
    void cleanup() { ordner_.reset(); }

    void geklicktGespeichertGeoeffnetGleich();
    void getippteWindungenWieGetippt();
    void schlechterEntwurfAendertNichts();
    void feindseligerEntwurfWirdAufDeutschAbgelehnt_data();
    void feindseligerEntwurfWirdAufDeutschAbgelehnt();
    void speicherfehlerWirdGemeldet();
    void menueUndBereicheWieDasFormular();

  private:
    QString datei(const char* name) const { return ordner_->filePath(QString::fromUtf8(name)); }
    // Opens `pfad` through the menu and the dialog, as the user does.
    void oeffnen(TForm1& f, const QString& pfad) {
        Benutzer benutzer(*f.EntwurfOeffnenDialog);
        benutzer.bestaetigen(QFileInfo(pfad).absolutePath(), QFileInfo(pfad).fileName());
        f.EntwurfOeffnen1->trigger();
        QCOMPARE(benutzer.vorschlaege().size(), std::size_t{1});
    }

    // Optional so that init can create and cleanup destroy a new QTemporaryDir for each test
    // function.
    std::optional<QTemporaryDir> ordner_;
};

void Entwurf::geklicktGespeichertGeoeffnetGleich() {
    // The clicking window lives only in the block below, so nothing of it can reach the window
    // that opens the file.
    Zustand geklickt;
    {
        auto f = fensterOeffnen();
        klicken(f->SREHUpDown, A::Up, 2);
        klicken(f->SREVUpDown, A::Up);
        klicken(f->SWEUpDown, A::Down, 3);
        klicken(f->AnzUpDown, A::Up, 4);
        klicken(f->BahnHUpDown, A::Up);
        klicken(f->StegVUpDown, A::Up);
        klicken(f->StegUpDown, A::Up, 2);
        for (QCheckBox* box :
             {static_cast<QCheckBox*>(f->RundBtn), static_cast<QCheckBox*>(f->DrehCheckBox),
              static_cast<QCheckBox*>(f->LoetButton), static_cast<QCheckBox*>(f->MMBox)}) {
            // Clicks 5 pixels from the left, halfway down, where the box's indicator is, rather
            // than at the widget's centre.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        }
        geklickt = zustand(*f);
        // Each click flips one option; the expected values mean the defaults were Rund, Dreh and
        // MM off and Loet on.
        QCOMPARE(geklickt.optionen, (std::array<bool, 4>{true, true, false, true}));
        // No click sets the board, so it is set on the model directly and checked again after
        // opening.
        QVERIFY(f->Modell->Lagen().PlatteSetzen(duennePlatte()));

        Benutzer benutzer(*f->EntwurfSpeichernDialog);
        benutzer.bestaetigen(ordner_->path(), QStringLiteral("Geklickt"));
        f->EntwurfSpeichern1->trigger();
        // The dialog proposes "Spule" with extension "flachwickel"; the name "Geklickt" comes from
        // Benutzer.
        QCOMPARE(benutzer.vorschlaege().at(0).name, QStringLiteral("Spule"));
        QCOMPARE(benutzer.vorschlaege().at(0).endung, QStringLiteral("flachwickel"));
    }
    QVERIFY(QFile::exists(datei("Geklickt.flachwickel")));

    // A fresh window with other values and options than the default ones.
    auto f = fensterOeffnen();
    klicken(f->BahnUpDown, A::Down, 7);
    tippen(f->AnzEdit, QStringLiteral("77"));
    QTest::mouseClick(f->LoetButton, Qt::LeftButton, {}, QPoint(5, 8));
    QVERIFY(zustand(*f) != geklickt);
    oeffnen(*f, datei("Geklickt.flachwickel"));
    QVERIFY(f->Modell->Lagen().Platte() == duennePlatte());
    const Zustand geoeffnet = zustand(*f);
    QCOMPARE(geoeffnet.anzeigen, geklickt.anzeigen);
    QCOMPARE(geoeffnet.zeilen, geklickt.zeilen);
    QCOMPARE(geoeffnet.optionen, geklickt.optionen);
    QCOMPARE(geoeffnet.positionen, geklickt.positionen);
    // The script is checked as well, since equal texts could still come from different coils.
    QVERIFY(geoeffnet.script == geklickt.script);
}

void Entwurf::getippteWindungenWieGetippt() {
    // Turns beyond the step controls: opened as typed, after the values before them in the
    // defaults' order, so the width and straight length recalculate with them.
    for (const int windungen : {5000, 0}) {
        fw::Spulenparameter spule = fw::Standardspule();
        // Sets the start radius through the very-large step at position 4000, which the design
        // must record as that step.
        fw::WertAusPosition(spule, fw::Wert::Startradius, fw::Stufe::SehrGross, 4000);
        spule.Windungen = windungen;
        spule.Rund = true;
        // The dereference assumes the default coil with these changes always yields a design.
        const fw::Entwurf entwurf = *fw::EntwurfAusSpule(spule);
        QCOMPARE(entwurf.Startradius, (fw::Entwurfsschritt{fw::Stufe::SehrGross, 4000}));
        QVERIFY(
            fw::EntwurfSchreiben(QFile::encodeName(datei("t.flachwickel")).toStdString(), entwurf));

        auto f = fensterOeffnen();
        oeffnen(*f, datei("t.flachwickel"));
        QCOMPARE(f->AnzEdit->Text(), std::to_string(windungen));
        // The start radius is shown with padding, one decimal and the unit: 4000 becomes "
        // 4000.0 Mil".
        QCOMPARE(f->SRadEdit->Text(), std::string("   4000.0 Mil"));
        // The expected result lines are computed straight from the same coil, without the window.
        fw::Berechnung rechnung;
        fw::Rechnen(spule, rechnung);
        QCOMPARE(ergebniszeilen(*f), rechnung.Zeilen);
        QVERIFY(fw::ScriptText(f->Modell->Spule()) == fw::ScriptText(spule));
    }
}

void Entwurf::schlechterEntwurfAendertNichts() {
    auto f = fensterOeffnen();
    klicken(f->AnzUpDown, A::Up, 2);
    const Zustand vorher = zustand(*f);
    QFile schlecht(datei("schlecht.flachwickel"));
    QVERIFY(schlecht.open(QIODevice::WriteOnly));
    std::string text = fw::EntwurfText(*fw::EntwurfAusSpule(fw::Standardspule()));
    // `"windungen": 5` is 14 characters; replacing them makes 100001, one above the allowed
    // 100000.
    text.replace(text.find("\"windungen\": 5"), 14, "\"windungen\": 100001");
    schlecht.write(text.data(), static_cast<qint64>(text.size()));
    schlecht.close();

    // Catches the message box the window would show, so the test can read its icon and text.
    Meldungsfaenger faenger;
    oeffnen(*f, datei("schlecht.flachwickel"));
    QCOMPARE(faenger.meldungen().size(), std::size_t{1});
    const auto& meldung = faenger.meldungen().front();
    QCOMPARE(meldung.symbol, QMessageBox::Critical);
    QVERIFY2(meldung.text.contains(QStringLiteral("schlecht.flachwickel")),
             qPrintable(meldung.text));
    QVERIFY2(meldung.text.contains(QStringLiteral(
                 "Feld „spule.windungen“: 100001 liegt außerhalb des Bereichs; erlaubt 0 bis "
                 "100000.")),
             qPrintable(meldung.text));
    QVERIFY(zustand(*f) == vorher);
    // Opening a bad file must not create any file beside it.
    QCOMPARE(QDir(ordner_->path()).entryList(QDir::Files),
             QStringList{QStringLiteral("schlecht.flachwickel")});
}

// The default coil on four layers as a design file, with `alt` replaced by `neu`.
QByteArray vierlagigMit(const std::string& alt, const std::string& neu) {
    fw::Entwurf entwurf = *fw::EntwurfAusSpule(fw::Standardspule());
    // The four-layer template adds the layer fields that several rows below change.
    entwurf.Aufbau = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("4x1.6"));
    std::string text = fw::EntwurfText(entwurf);
    return QByteArray::fromStdString(text.replace(text.find(alt), alt.size(), neu));
}

// Each row: the file's content (none: a FIFO), and the reason the window gives in German.
void Entwurf::feindseligerEntwurfWirdAufDeutschAbgelehnt_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("grund");
    // A null QByteArray marks this row, which the test turns into a FIFO instead of a file; other
    // rows are never null.
    QTest::newRow("FIFO") << QByteArray()
                          << QStringLiteral(
                                 "Das ist keine gewöhnliche Datei (sondern etwa eine Pipe oder ein "
                                 "Gerät) und damit kein "
                                 "Flachwickel-Entwurf.");
    // 1e309 is above the largest double, so the value cannot even be read as a number.
    QTest::newRow("Zahl über double")
        << vierlagigMit("\"flachwickel-entwurf\"", "1e309")
        << QStringLiteral("Feld „format“: Die Zahl 1e309 ist zu groß.");
    // 1e-300 is too small for a float and would round to 0, which the reason names.
    QTest::newRow("Bohrung 1e-300")
        << vierlagigMit("\"via_bohrung_mm\": 0.3", "\"via_bohrung_mm\": 1e-300")
        << QStringLiteral(
               "Feld „lagen.via_bohrung_mm“: 1e-300 ist zu klein, es bliebe als 0 "
               "gespeichert; erlaubt über 0 bis 13.1 mm.");
    // Replaces the first "1.065" in the four-layer text, which the reason reports as dielectric
    // index 1.
    QTest::newRow("Dielektrikum 1e-300")
        << vierlagigMit("1.065", "1e-300")
        << QStringLiteral(
               "Feld „lagen.dielektrikum_mm[1]“: 1e-300 ist zu klein, es bliebe als 0 "
               "gespeichert; erlaubt über 0 bis 10.0 mm.");
    QTest::newRow("doppeltes Feld")
        << vierlagigMit("\"version\": 2", "\"version\": 3, \"version\": 2")
        << QStringLiteral("Feld „version“ steht doppelt in der Datei.");
    QTest::newRow("Nullzeichen") << vierlagigMit("\"reihe\"", std::string("\"rei\0he\"", 8))
                                 << QStringLiteral(
                                        "Die Datei ist kein JSON-Text: Sie enthält ein "
                                        "Nullzeichen (Zeile 36, Spalte 25).");
    // The reason shows the control characters escaped and the value cut off after 26 of the 50
    // e's, ending in "…".
    QTest::newRow("Steuerzeichen")
        << vierlagigMit("\"reihe\"", "\"\\u001b[2J\\nreihe" + std::string(50, 'e') + "\"")
        << QStringLiteral(
               "Feld „lagen.verschaltung“: „\\x1b[2J\\nreihe%1…“ ist keine "
               "Verschaltung; erlaubt: reihe, parallel.")
               .arg(QString(26, QLatin1Char('e')));
    QTest::newRow("Text statt Zahl")
        << vierlagigMit("\"windungen\": 5", "\"windungen\": \"5\"")
        << QStringLiteral(
               "Feld „spule.windungen“: Erwartet wird eine ganze Zahl, gefunden wurde "
               "ein Text; erlaubt 0 bis 100000.");
    // A board object inserted after the version; each row closes it with its own last two fields.
    const std::string platte = R"("platte": {"dicke_mm": 0.8, "lack": true, "lack_eps_r": 3.5, )";
    QTest::newRow("ε_r über 20")
        << vierlagigMit("\"version\": 2",
                        "\"version\": 2, " + platte + R"("lack_dicke_um": 20, "eps_r": 25})")
        << QStringLiteral(
               "Feld „platte.eps_r“: 25 liegt außerhalb des Bereichs; erlaubt 1 bis 20.");
    QTest::newRow("Lackdicke als Text")
        << vierlagigMit("\"version\": 2",
                        "\"version\": 2, " + platte + R"("eps_r": 4.2, "lack_dicke_um": "20"})")
        << QStringLiteral(
               "Feld „platte.lack_dicke_um“: Erwartet wird eine Zahl, gefunden wurde ein Text; "
               "erlaubt 1 bis 1000.");
    QTest::newRow("abgeschnitten") << vierlagigMit("", "").left(100)
                                   << QStringLiteral(
                                          "Die Datei endet mitten im JSON-Text (Zeile 6, Spalte "
                                          "14).");
}

// What no design can be is refused with its reason in German, and the window stays as it was
// (a tiny length kept as 0 would stop the frequency analysis).
void Entwurf::feindseligerEntwurfWirdAufDeutschAbgelehnt() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, grund);
    auto f = fensterOeffnen();
    klicken(f->AnzUpDown, A::Up, 2);
    const Zustand vorher = zustand(*f);
    const QString pfad = datei("feind.flachwickel");
    // Opening a FIFO for reading would wait for a writer, which the guard below detects.
    if (inhalt.isNull()) {
        QCOMPARE(mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
    } else {
        QFile feind(pfad);
        QVERIFY(feind.open(QIODevice::WriteOnly));
        feind.write(inhalt);
    }

    Meldungsfaenger faenger;
    {
        // If the window blocks in open(), the guard opens the FIFO after 20 seconds and records
        // it; leaving the block joins the guard's thread before the messages are checked.
        fw::test::Fifowaechter waechter(QFile::encodeName(pfad).toStdString());
        oeffnen(*f, pfad);
        QVERIFY2(!waechter.Ausgeloest(), "the window waited for a writer");
    }
    QCOMPARE(faenger.meldungen().size(), std::size_t{1});
    const QString text = faenger.meldungen().front().text;
    // The whole message: the path in German quotes, a line break, then the row's reason.
    QCOMPARE(text,
             QStringLiteral("Der Entwurf „%1“ kann nicht geöffnet werden:\n%2").arg(pfad, grund));
    QVERIFY(zustand(*f) == vorher);
}

void Entwurf::speicherfehlerWirdGemeldet() {
    auto f = fensterOeffnen();
    // The folder vanishes between the confirmation and the write.
    const QString verschwunden = datei("weg");
    QVERIFY(QDir().mkpath(verschwunden));
    // The runner stands in for the dialog: it picks the folder, accepts, then deletes the folder
    // before the window writes.
    f->EntwurfSpeichernDialog->SetRunner([&](QFileDialog& d) {
        d.setDirectory(verschwunden);
        static_cast<QDialog&>(d).accept();
        return QDir(verschwunden).removeRecursively();
    });
    Meldungsfaenger faenger;
    f->EntwurfSpeichern1->trigger();
    QCOMPARE(faenger.meldungen().size(), std::size_t{1});
    const QString text = faenger.meldungen().front().text;
    // Only the start is compared, since the rest of the text depends on how the write failed.
    QVERIFY2(text.startsWith(QStringLiteral("Der Entwurf konnte nicht nach „%1“")
                                 .arg(QDir(verschwunden).filePath("Spule.flachwickel"))),
             qPrintable(text));
}

void Entwurf::menueUndBereicheWieDasFormular() {
    auto f = fensterOeffnen();
    QCOMPARE(f->EntwurfOeffnen1->text(), QStringLiteral("&Entwurf öffnen…"));
    QCOMPARE(f->EntwurfSpeichern1->text(), QStringLiteral("Entwurf s&peichern…"));
    // Each new entry's letter is its own in the menu.
    for (const QAction* neu : {f->EntwurfOeffnen1, f->EntwurfSpeichern1}) {
        // The access letter is the lower-cased character after '&'.
        const QChar buchstabe = neu->text().at(neu->text().indexOf('&') + 1).toLower();
        int gleich = 0;
        for (const QAction* a : f->Extras1->actions()) {
            const auto stelle = a->text().indexOf('&');
            // Actions without '&' add nothing; the bool adds 0 or 1, so a count of 1 means only
            // the new entry uses that letter.
            gleich += stelle >= 0 && a->text().at(stelle + 1).toLower() == buchstabe;
        }
        QCOMPARE(gleich, 1);
    }
    // A design takes exactly the positions the form's step controls take.
    struct Knopf {
        const UpDown* knopf;
        fw::Wert wert;
        fw::Stufe stufe;
    };
    using fw::Stufe;
    using fw::Wert;
    // Each step control with the value and step it moves; the design's ranges must equal the
    // control's Min and Max.
    const Knopf knoepfe[] = {
        {f->SREUpDown, Wert::Startradius, Stufe::Klein},
        {f->SREHUpDown, Wert::Startradius, Stufe::Gross},
        {f->SREVUpDown, Wert::Startradius, Stufe::SehrGross},
        {f->SWEUpDown, Wert::Schrittweite, Stufe::Klein},
        {f->SWEHUpDown, Wert::Schrittweite, Stufe::Gross},
        {f->BahnUpDown, Wert::Bahnbreite, Stufe::Klein},
        {f->BahnHUpDown, Wert::Bahnbreite, Stufe::Gross},
        {f->StegUpDown, Wert::Steglaenge, Stufe::Klein},
        {f->StegHUpDown, Wert::Steglaenge, Stufe::Gross},
        {f->StegVUpDown, Wert::Steglaenge, Stufe::SehrGross},
        {f->AnzUpDown, Wert::Windungen, Stufe::Klein},
        {f->AnzHUpDown, Wert::Windungen, Stufe::Gross},
    };
    for (const Knopf& k : knoepfe) {
        const auto bereich = fw::SchrittbereichVon(k.wert, k.stufe);
        QVERIFY(bereich);
        QCOMPARE(int{bereich->Min}, int{k.knopf->Min()});
        QCOMPARE(int{bereich->Max}, int{k.knopf->Max()});
    }
    // These three values have no very-large step control, so no range may exist for them.
    for (const Wert ohne : {Wert::Schrittweite, Wert::Bahnbreite, Wert::Windungen}) {
        QVERIFY(!fw::SchrittbereichVon(ohne, Stufe::SehrGross));
    }
}

}  // namespace

// Hands a fresh test object to the runner that collects the test classes.
std::unique_ptr<QObject> EntwurfTest() {
    return std::make_unique<Entwurf>();
}

}  // namespace fw::ui::test

#include "EntwurfTest.moc"
