// "&KiCad-Footprint speichern…", "&SVG speichern…" and "SPICE-&Modell speichern…": their save
// dialogs, the files written for the coil as the window shows it, the footprint's value with the
// estimated inductance, the SPICE model fitted in the background, cancelling, and writes that
// fail.
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include <QProgressDialog>
#include "Fensterhilfen.h"
#include "Speicherdialog.h"
#include "Testreihen.h"
#include "elektrik/Bauteilwert.h"
#include "elektrik/Elektrik.h"
#include "export/DxfZeichnung.h"
#include "export/KicadFootprint.h"
#include "export/SvgBild.h"
#include "frequenz/SpiceModell.h"
#include "ui/Spicerechner.h"
#include "ui/ansicht/Vorschaufenster.h"
#include "ui/rechner/Induktivitaetsrechner.h"

namespace fw::ui::test {

namespace {

using A = UpDown::Arrow;

QByteArray footprint(const fw::Spulenparameter& spule, const fw::Elektrik& elektrik) {
    return QByteArray::fromStdString(
        fw::KicadFootprintText(spule, fw::Bauteilwert(spule, elektrik), "Spule"));
}

class Exportbefehl : public Fenstertest {
    Q_OBJECT
  private slots:
    void extrasMenueWieEntworfen();
    void kicadDialogUndDatei();
    void kicadNimmtDieSchaetzungDerVorschau();
    void kicadOhneInduktivitaetUeber2000Windungen();
    void kicadRechnetImHintergrund();
    void svgAusMenueUndVorschau();
    void dxfAusDemMenue();
    void abbrechenSchreibtNichts();
    void fehlschlagWirdGemeldet_data();
    void fehlschlagWirdGemeldet();
    void spiceImHintergrund();
    void spiceAbbrechenUndFehlschlag();
};

// The export block comes from the list of formats; the menu stays as it was designed.
void Exportbefehl::extrasMenueWieEntworfen() {
    QStringList texte;
    for (const QAction* a : fenster_->Extras1->actions()) {
        texte << a->text();
    }
    const QStringList entworfen = {QStringLiteral("&Vorschau"),
                                   QString(),
                                   QStringLiteral("&KiCad-Footprint speichern…"),
                                   QStringLiteral("&SVG speichern…"),
                                   QStringLiteral("&DXF speichern…"),
                                   QStringLiteral("SPICE-&Modell speichern…"),
                                   QString(),
                                   QStringLiteral("&Entwurf öffnen…"),
                                   QStringLiteral("Entwurf s&peichern…"),
                                   QStringLiteral("Entwurfs&assistent…")};
    QCOMPARE(texte, entworfen);
}

void Exportbefehl::dxfAusDemMenue() {
    TForm1& f = *fenster_;
    QCOMPARE(f.DxfSpeichern1->text(), QStringLiteral("&DXF speichern…"));
    klicken(f.AnzUpDown, A::Up, 2);
    QTest::mouseClick(f.RundBtn, Qt::LeftButton, {}, QPoint(5, 8));
    Benutzer benutzer(*f.DxfDialog);
    benutzer.bestaetigen(ordner_->path());
    f.DxfSpeichern1->trigger();
    QCOMPARE(benutzer.vorschlaege().at(0).name, QStringLiteral("Spule"));
    QCOMPARE(benutzer.vorschlaege().at(0).endung, QStringLiteral("dxf"));
    fw::Spulenparameter spule = fw::Standardspule();
    spule.Windungen = 7;
    spule.Rund = true;
    QCOMPARE(dateiinhalt(datei("Spule.dxf")), QByteArray::fromStdString(fw::DxfText(spule)));
}

void Exportbefehl::kicadDialogUndDatei() {
    TForm1& f = *fenster_;
    Benutzer benutzer(*f.KicadDialog);
    benutzer.bestaetigen(ordner_->path());
    f.KicadSpeichern1->trigger();

    // No preview is open: the inductance is estimated for the value in the background.
    const fw::Spulenparameter spule = fw::Standardspule();
    const fw::Elektrik elektrik = fw::ElektrikAbschaetzen(spule, 35);
    QTRY_COMPARE(dateiinhalt(datei("Spule.kicad_mod")), footprint(spule, elektrik));
    const QByteArray inhalt = dateiinhalt(datei("Spule.kicad_mod"));
    QVERIFY(inhalt.contains("\"5 Wdg., 6"));
    QVERIFY(inhalt.contains(" nH\""));
    QVERIFY(inhalt.contains("B.Cu"));

    // Confirmed once more, the dialog proposes the path of the first time.
    QTest::mouseClick(f.LoetButton, Qt::LeftButton);
    f.KicadSpeichern1->trigger();
    fw::Spulenparameter oben = spule;
    oben.Loetseite = false;
    QTRY_COMPARE(dateiinhalt(datei("Spule.kicad_mod")), footprint(oben, elektrik));

    const auto& v = benutzer.vorschlaege();
    QCOMPARE(v.size(), std::size_t{2});
    QCOMPARE(v[0].titel, QStringLiteral("KiCad-Footprint speichern"));
    QCOMPARE(v[0].name, QStringLiteral("Spule"));
    QCOMPARE(v[0].filter, (QStringList{QStringLiteral("KiCad-Footprint (*.kicad_mod)"),
                                       QStringLiteral("Alle Dateien (*)")}));
    QCOMPARE(v[0].gewaehlterFilter, QStringLiteral("KiCad-Footprint (*.kicad_mod)"));
    QCOMPARE(v[0].endung, QStringLiteral("kicad_mod"));
    QCOMPARE(v[1].name, QStringLiteral("Spule.kicad_mod"));
    QCOMPARE(v[1].ordner, QDir(ordner_->path()).absolutePath());
    QCOMPARE(f.KicadDialog->FileName, datei("Spule.kicad_mod"));
    // The script's dialog is a separate one and keeps its own proposal.
    QCOMPARE(f.SpeichernDialog->FileName, QStringLiteral("Spule"));
}

void Exportbefehl::kicadNimmtDieSchaetzungDerVorschau() {
    TForm1& f = *fenster_;
    f.Vorschau1->trigger();
    Vorschaufenster& vorschau = *f.Vorschau;
    // A stand-in estimate that the value can be told by: 1.5 µH for any coil.
    // Shared with the estimate, which may still run on its thread when this test has returned.
    const auto frei = std::make_shared<std::atomic<bool>>(true);
    vorschau.Rechner().SetRechnung(
        [frei](const fw::Spulenparameter& spule, int kupferUm, std::stop_token stopp) {
            while (!*frei && !stopp.stop_requested()) {
                QThread::msleep(1);
            }
            fw::Elektrik e = fw::SchnelleWerte(spule, kupferUm);
            e.Stand = fw::Induktivitaetsstand::Berechnet;
            e.Induktivitaet = 1.5e-6;
            return e;
        });
    QTest::mouseClick(f.RundBtn, Qt::LeftButton);
    QTRY_VERIFY(!vorschau.Rechner().Rechnet());
    Benutzer benutzer(*f.KicadDialog);
    benutzer.bestaetigen(ordner_->path());
    f.KicadSpeichern1->trigger();
    fw::Spulenparameter rund = fw::Standardspule();
    rund.Rund = true;
    fw::Elektrik geschaetzt;
    geschaetzt.Stand = fw::Induktivitaetsstand::Berechnet;
    geschaetzt.Induktivitaet = 1.5e-6;
    QCOMPARE(dateiinhalt(datei("Spule.kicad_mod")), footprint(rund, geschaetzt));

    // While the preview is still estimating a changed coil, the value is estimated here, with
    // the preview's copper thickness.
    *frei = false;
    klicken(f.AnzUpDown, A::Up);
    QVERIFY(vorschau.Rechner().Rechnet());
    f.KicadSpeichern1->trigger();
    rund.Windungen = 6;
    QTRY_COMPARE(dateiinhalt(datei("Spule.kicad_mod")),
                 footprint(rund, fw::ElektrikAbschaetzen(rund, vorschau.KupferUm())));
    *frei = true;
}

void Exportbefehl::kicadOhneInduktivitaetUeber2000Windungen() {
    TForm1& f = *fenster_;
    tippen(f.AnzEdit, QStringLiteral("2001"));
    // Narrow enough to stay inside the area KiCad can place.
    klicken(f.SWEHUpDown, A::Down, 10);
    Benutzer benutzer(*f.KicadDialog);
    benutzer.bestaetigen(ordner_->path());
    f.KicadSpeichern1->trigger();
    QTRY_COMPARE(
        dateiinhalt(datei("Spule.kicad_mod")),
        QByteArray::fromStdString(fw::KicadFootprintText(f.Modell->Spule(), "2001 Wdg.", "Spule")));
}

void Exportbefehl::kicadRechnetImHintergrund() {
    TForm1& f = *fenster_;
    // A stand-in estimate that runs until it is let go or stopped, and tells which.
    const auto frei = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> angehalten{false};
    f.KicadRechner->SetRechnung(
        [&](const fw::Spulenparameter& spule, int kupferUm, std::stop_token stopp) {
            while (!*frei && !stopp.stop_requested()) {
                QThread::msleep(1);
            }
            angehalten = stopp.stop_requested();
            fw::Elektrik e = fw::SchnelleWerte(spule, kupferUm);
            e.Stand = fw::Induktivitaetsstand::Berechnet;
            e.Induktivitaet = 2.5e-6;
            return e;
        });
    Benutzer benutzer(*f.KicadDialog);
    benutzer.bestaetigen(ordner_->path());
    const QString pfad = datei("Spule.kicad_mod");

    // The command returns while the estimate runs; the progress dialog offers to cancel.
    f.KicadSpeichern1->trigger();
    QVERIFY(f.KicadRechner->Rechnet());
    QTRY_VERIFY(f.KicadFortschritt->isVisible());
    QVERIFY(!QFile::exists(pfad));
    // The coil may change meanwhile; the file shows the coil it was saved for.
    klicken(f.AnzUpDown, A::Up);
    QCOMPARE(f.AnzEdit->Text(), std::string(" 6"));
    *frei = true;
    fw::Elektrik geschaetzt;
    geschaetzt.Stand = fw::Induktivitaetsstand::Berechnet;
    geschaetzt.Induktivitaet = 2.5e-6;
    QTRY_COMPARE(dateiinhalt(pfad), footprint(fw::Standardspule(), geschaetzt));
    QVERIFY(dateiinhalt(pfad).contains(" 2.500 µH\""));
    QVERIFY(!f.KicadFortschritt->isVisible());

    // Cancelled: the estimate stops and nothing is written.
    QVERIFY(QFile::remove(pfad));
    *frei = false;
    Meldungsfaenger meldungen;
    f.KicadSpeichern1->trigger();
    QTRY_VERIFY(f.KicadFortschritt->isVisible());
    auto* abbrechen = f.KicadFortschritt->findChild<QPushButton*>();
    QVERIFY(abbrechen != nullptr);
    QTest::mouseClick(abbrechen, Qt::LeftButton);
    QTRY_VERIFY(angehalten);
    QVERIFY(!f.KicadFortschritt->isVisible());
    QVERIFY(!f.KicadRechner->Rechnet());
    QTest::qWait(100);  // for a result that would still arrive
    QVERIFY(!QFile::exists(pfad));
    QVERIFY(meldungen.meldungen().empty());
}

void Exportbefehl::svgAusMenueUndVorschau() {
    TForm1& f = *fenster_;
    Benutzer benutzer(*f.SvgDialog);
    benutzer.bestaetigen(ordner_->path());
    f.SvgSpeichern1->trigger();
    QCOMPARE(dateiinhalt(datei("Spule.svg")),
             QByteArray::fromStdString(fw::SvgText(fw::Standardspule())));

    // The preview's button runs the same command with the same dialog, for the coil as it is.
    f.Vorschau1->trigger();
    QTest::mouseClick(f.RundBtn, Qt::LeftButton);
    QTest::mouseClick(f.Vorschau->SvgKnopf, Qt::LeftButton);
    fw::Spulenparameter rund = fw::Standardspule();
    rund.Rund = true;
    QCOMPARE(dateiinhalt(datei("Spule.svg")), QByteArray::fromStdString(fw::SvgText(rund)));

    const auto& v = benutzer.vorschlaege();
    QCOMPARE(v.size(), std::size_t{2});
    QCOMPARE(v[0].titel, QStringLiteral("SVG speichern"));
    QCOMPARE(v[0].name, QStringLiteral("Spule"));
    QCOMPARE(v[0].filter,
             (QStringList{QStringLiteral("SVG-Bild (*.svg)"), QStringLiteral("Alle Dateien (*)")}));
    QCOMPARE(v[0].endung, QStringLiteral("svg"));
    QCOMPARE(v[1].name, QStringLiteral("Spule.svg"));
}

void Exportbefehl::abbrechenSchreibtNichts() {
    TForm1& f = *fenster_;
    for (SaveDialog* dialog : {f.KicadDialog, f.SvgDialog}) {
        Benutzer benutzer(*dialog);
        benutzer.abbrechen();
        Meldungsfaenger meldungen;
        (dialog == f.KicadDialog ? f.KicadSpeichern1 : f.SvgSpeichern1)->trigger();
        QCOMPARE(benutzer.vorschlaege().size(), std::size_t{1});
        QVERIFY(meldungen.meldungen().empty());
        QCOMPARE(dialog->FileName, QStringLiteral("Spule"));
    }
    QVERIFY(QDir(ordner_->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void Exportbefehl::fehlschlagWirdGemeldet_data() {
    QTest::addColumn<bool>("kicad");
    QTest::newRow("KiCad") << true;
    QTest::newRow("SVG") << false;
}

void Exportbefehl::fehlschlagWirdGemeldet() {
    QFETCH(bool, kicad);
    TForm1& f = *fenster_;
    SaveDialog& dialog = kicad ? *f.KicadDialog : *f.SvgDialog;
    // The folder vanishes between the confirmation and the write.
    const QString verschwunden = ordner_->filePath(QStringLiteral("weg"));
    QVERIFY(QDir().mkpath(verschwunden));
    bool verschwinden = true;
    dialog.SetRunner([&](QFileDialog& d) {
        d.setDirectory(verschwunden);
        static_cast<QDialog&>(d).accept();
        return !verschwinden || QDir(verschwunden).removeRecursively();
    });
    const auto texte = anzeigen(f);
    Meldungsfaenger meldungen;
    (kicad ? f.KicadSpeichern1 : f.SvgSpeichern1)->trigger();

    QTRY_COMPARE(meldungen.meldungen().size(), std::size_t{1});
    const auto& meldung = meldungen.meldungen()[0];
    QCOMPARE(meldung.titel, QStringLiteral("Flachwickel"));
    QCOMPARE(meldung.symbol, QMessageBox::Critical);
    const QString pfad =
        QDir(verschwunden)
            .filePath(kicad ? QStringLiteral("Spule.kicad_mod") : QStringLiteral("Spule.svg"));
    QVERIFY2(meldung.text.startsWith(kicad ? QStringLiteral("Der KiCad-Footprint")
                                           : QStringLiteral("Das SVG-Bild")),
             qPrintable(meldung.text));
    QVERIFY2(meldung.text.contains(QStringLiteral("„%1“").arg(pfad)), qPrintable(meldung.text));
    QVERIFY2(meldung.text.contains(QString::fromLocal8Bit(std::strerror(ENOENT))),
             qPrintable(meldung.text));
    QVERIFY(!QFile::exists(pfad));
    QCOMPARE(anzeigen(f), texte);

    // A coil beyond the area KiCad can place is refused with the reason, and nothing is written.
    if (kicad) {
        tippen(f.AnzEdit, QStringLiteral("2001"));
        QVERIFY(QDir().mkpath(verschwunden));
        verschwinden = false;
        f.KicadSpeichern1->trigger();
        QCOMPARE(meldungen.meldungen().size(), std::size_t{2});
        const QString text = meldungen.meldungen()[1].text;
        QVERIFY2(text.contains(QStringLiteral("„%1“").arg(dialog.FileName)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("1518 mm um ihre Mitte")), qPrintable(text));
        QVERIFY(!QFile::exists(dialog.FileName));
    }
}

// The model is fitted off the window's thread: right after the command the window answers and
// nothing is written yet; the file arrives with the result. A coil without frequency analysis
// is refused before anything is computed.
void Exportbefehl::spiceImHintergrund() {
    TForm1& f = *fenster_;
    QCOMPARE(f.SpiceSpeichern1->text(), QStringLiteral("SPICE-&Modell speichern…"));
    Benutzer benutzer(*f.SpiceDialog);
    benutzer.bestaetigen(ordner_->path());
    Meldungsfaenger meldungen;
    f.SpiceSpeichern1->trigger();
    QVERIFY(f.SpiceRechner->Rechnet());
    QVERIFY(!QFile::exists(datei("Spule.cir")));
    QTRY_VERIFY_WITH_TIMEOUT(!f.SpiceRechner->Rechnet(), 60000);
    const auto text = fw::SpulenSpiceText(fw::Standardspule(), 35);
    QVERIFY(text);
    QCOMPARE(dateiinhalt(datei("Spule.cir")), QByteArray::fromStdString(*text));
    QVERIFY(meldungen.meldungen().empty());
    const auto& v = benutzer.vorschlaege();
    QCOMPARE(v.size(), std::size_t{1});
    QCOMPARE(v[0].titel, QStringLiteral("SPICE-Modell speichern"));
    QCOMPARE(v[0].filter, (QStringList{QStringLiteral("SPICE-Modell (*.cir *.lib *.sub)"),
                                       QStringLiteral("Alle Dateien (*)")}));

    tippen(f.AnzEdit, QStringLiteral("201"));
    QVERIFY(QFile::remove(datei("Spule.cir")));
    f.SpiceSpeichern1->trigger();
    QVERIFY(!f.SpiceRechner->Rechnet());
    QCOMPARE(meldungen.meldungen().size(), std::size_t{1});
    const QString meldung = meldungen.meldungen()[0].text;
    QVERIFY2(meldung.startsWith(QStringLiteral("Das SPICE-Modell")), qPrintable(meldung));
    QCOMPARE(meldung, QStringLiteral("Das SPICE-Modell konnte nicht nach „%1“ geschrieben "
                                     "werden:\nFrequenzgang: über 200 Windungen nicht berechnet.")
                          .arg(datei("Spule.cir")));
    QVERIFY(!QFile::exists(datei("Spule.cir")));
}

// The fit shows the progress dialog after a moment; cancelled, it stops and nothing is written. A
// fit that fails writes nothing either and says so once.
void Exportbefehl::spiceAbbrechenUndFehlschlag() {
    TForm1& f = *fenster_;
    const auto frei = std::make_shared<std::atomic<bool>>(false);
    const auto angehalten = std::make_shared<std::atomic<bool>>(false);
    const auto gelingt = std::make_shared<std::atomic<bool>>(true);
    f.SpiceRechner->SetRechnung([frei, angehalten, gelingt](const fw::Spulenparameter&,
                                                            const fw::Lagenaufbau&,
                                                            std::stop_token stopp) {
        while (!*frei && !stopp.stop_requested()) {
            QThread::msleep(1);
        }
        *angehalten = stopp.stop_requested();
        return *gelingt ? std::optional<std::string>("* Modell\n") : std::nullopt;
    });
    Benutzer benutzer(*f.SpiceDialog);
    benutzer.bestaetigen(ordner_->path());
    const QString pfad = datei("Spule.cir");
    Meldungsfaenger meldungen;

    f.SpiceSpeichern1->trigger();
    QVERIFY(f.SpiceRechner->Rechnet());
    QVERIFY(!f.SpiceFortschritt->isVisible());
    QTRY_VERIFY(f.SpiceFortschritt->isVisible());
    auto* abbrechen = f.SpiceFortschritt->findChild<QPushButton*>();
    QVERIFY(abbrechen != nullptr);
    QTest::mouseClick(abbrechen, Qt::LeftButton);
    QTRY_VERIFY(*angehalten);
    QVERIFY(!f.SpiceFortschritt->isVisible());
    QVERIFY(!f.SpiceRechner->Rechnet());
    QTest::qWait(100);  // for a result that would still arrive
    QVERIFY(!QFile::exists(pfad));
    QVERIFY(meldungen.meldungen().empty());

    *frei = true;
    *gelingt = false;
    f.SpiceSpeichern1->trigger();
    QTRY_COMPARE(meldungen.meldungen().size(), std::size_t{1});
    QCOMPARE(meldungen.meldungen()[0].text,
             QStringLiteral("Das SPICE-Modell konnte nicht nach „%1“ geschrieben werden:\nDie "
                            "Rechnung ist fehlgeschlagen.")
                 .arg(pfad));
    QVERIFY(!QFile::exists(pfad));
    QVERIFY(!f.SpiceFortschritt->isVisible());
}

}  // namespace

std::unique_ptr<QObject> ExportbefehlTest() {
    return std::make_unique<Exportbefehl>();
}

}  // namespace fw::ui::test

#include "ExportbefehlTest.moc"
