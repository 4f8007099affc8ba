// The "&Extras" menu of the main window: the preview window, and the coil saved as a KiCad
// footprint, an SVG picture or a SPICE model, each through its own save dialog that remembers the
// last path.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <cerrno>

#include "elektrik/Bauteilwert.h"
#include "elektrik/Elektrik.h"
#include "export/AtomicFile.h"
#include "export/DxfZeichnung.h"
#include "export/KicadFootprint.h"
#include "export/SvgBild.h"
#include "frequenz/Frequenzgang.h"
#include "frequenz/Frequenztext.h"
#include "ui/FWMain.h"
#include "ui/Fehlermeldung.h"
#include "ui/Spicerechner.h"
#include "ui/vorschau/Vorschaufenster.h"

namespace fw::ui {

namespace {

std::string dateiname(const SaveDialog& dialog) {
    return QFile::encodeName(dialog.FileName).toStdString();
}

SaveDialog* speicherdialog(QWidget* fenster, const QString& titel, const QString& dateityp,
                           const QString& endung) {
    auto* dialog = new SaveDialog(fenster);
    dialog->Title = titel;
    dialog->FileName = QStringLiteral("Spule");
    dialog->Filter = {dateityp, QStringLiteral("Alle Dateien (*)")};
    dialog->DefaultExt = endung;
    return dialog;
}

// The estimate for a large coil takes a few seconds, in which the window does not answer.
class Wartecursor {
  public:
    Wartecursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Wartecursor() { QApplication::restoreOverrideCursor(); }
    Wartecursor(const Wartecursor&) = delete;
    Wartecursor& operator=(const Wartecursor&) = delete;
};

}  // namespace

void TForm1::ExtrasAufbauen() {
    Extras1 = MainMenu->addMenu(QStringLiteral("&Extras"));
    Vorschau1 = Extras1->addAction(QStringLiteral("&Vorschau"));
    Extras1->addSeparator();
    KicadSpeichern1 = Extras1->addAction(QStringLiteral("&KiCad-Footprint speichern…"));
    SvgSpeichern1 = Extras1->addAction(QStringLiteral("S&VG speichern…"));
    DxfSpeichern1 = Extras1->addAction(QStringLiteral("&DXF speichern…"));
    SpiceSpeichern1 = Extras1->addAction(QStringLiteral("SPICE-&Modell speichern…"));
    Extras1->addSeparator();
    EntwurfsbefehleAufbauen();
    connect(Vorschau1, &QAction::triggered, this, [this] { Vorschau1Click(Vorschau1); });
    connect(KicadSpeichern1, &QAction::triggered, this,
            [this] { KicadSpeichern1Click(KicadSpeichern1); });
    connect(SvgSpeichern1, &QAction::triggered, this,
            [this] { SvgSpeichern1Click(SvgSpeichern1); });
    connect(DxfSpeichern1, &QAction::triggered, this,
            [this] { DxfSpeichern1Click(DxfSpeichern1); });
    connect(SpiceSpeichern1, &QAction::triggered, this,
            [this] { SpiceSpeichern1Click(SpiceSpeichern1); });

    KicadDialog = speicherdialog(this, QStringLiteral("KiCad-Footprint speichern"),
                                 QStringLiteral("KiCad-Footprint (*.kicad_mod)"),
                                 QStringLiteral("kicad_mod"));
    SvgDialog = speicherdialog(this, QStringLiteral("SVG speichern"),
                               QStringLiteral("SVG-Bild (*.svg)"), QStringLiteral("svg"));
    DxfDialog = speicherdialog(this, QStringLiteral("DXF speichern"),
                               QStringLiteral("DXF-Zeichnung (*.dxf)"), QStringLiteral("dxf"));
    SpiceDialog =
        speicherdialog(this, QStringLiteral("SPICE-Modell speichern"),
                       QStringLiteral("SPICE-Modell (*.cir *.lib *.sub)"), QStringLiteral("cir"));
    SpiceRechner = new Spicerechner(this);
    connect(SpiceRechner, &Spicerechner::Fertig, this,
            [this](const std::string& datei, const std::optional<std::string>& text) {
                QApplication::restoreOverrideCursor();
                const QString was = QStringLiteral("Das SPICE-Modell");
                if (!text) {
                    FehlerZeigen(this, Schreibfehlertext(
                                           fw::Schreibergebnis::Fehlschlag(
                                               datei, EDOM, "Die Rechnung ist fehlgeschlagen."),
                                           was));
                    return;
                }
                const fw::Schreibergebnis ergebnis = fw::DateiSicherErsetzen(datei, *text);
                if (!ergebnis) {
                    FehlerZeigen(this, Schreibfehlertext(ergebnis, was));
                }
            });
}

void TForm1::Vorschau1Click(QObject*) {
    if (Vorschau == nullptr) {
        Vorschau = new Vorschaufenster(*Modell, SvgSpeichern1, this);
        // Beside the main window, where it hides none of its controls.
        Vorschau->move(frameGeometry().topRight() + QPoint(8, 0));
    }
    Vorschau->show();
    Vorschau->raise();
    Vorschau->activateWindow();
}

void TForm1::KicadSpeichern1Click(QObject*) {
    if (!KicadDialog->Execute()) {
        return;
    }
    const fw::Spulenparameter spule = Modell->Spule();
    const QString was = QStringLiteral("Der KiCad-Footprint");
    if (!fw::PasstInKicad(spule)) {
        // Known before anything is estimated or written.
        FehlerZeigen(
            this,
            Schreibfehlertext(fw::Schreibergebnis::ZuGrossFuerKicad(dateiname(*KicadDialog)), was));
        return;
    }
    // The value names the inductance: the preview's estimate when it has one for this coil,
    // else estimated here (coils with more turns than the estimate takes get none).
    std::optional<fw::Elektrik> elektrik;
    if (Vorschau != nullptr) {
        elektrik = Vorschau->BerechneteElektrik(spule);
    }
    if (!elektrik) {
        const Wartecursor warten;
        elektrik = fw::ElektrikAbschaetzen(
            spule, Vorschau != nullptr ? Vorschau->KupferUm() : fw::kKupferdickeVorgabe);
    }
    const fw::Schreibergebnis ergebnis = fw::KicadFootprintSchreiben(
        dateiname(*KicadDialog), spule, fw::Bauteilwert(spule, *elektrik));
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis, was));
    }
}

void TForm1::SvgSpeichern1Click(QObject*) {
    if (!SvgDialog->Execute()) {
        return;
    }
    const fw::Schreibergebnis ergebnis = fw::SvgSchreiben(dateiname(*SvgDialog), Modell->Spule());
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis, QStringLiteral("Das SVG-Bild")));
    }
}

void TForm1::DxfSpeichern1Click(QObject*) {
    if (!DxfDialog->Execute()) {
        return;
    }
    const fw::Schreibergebnis ergebnis = fw::DxfSchreiben(dateiname(*DxfDialog), Modell->Spule());
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis, QStringLiteral("Die DXF-Zeichnung")));
    }
}

void TForm1::SpiceSpeichern1Click(QObject*) {
    if (!SpiceDialog->Execute()) {
        return;
    }
    const fw::Spulenparameter spule = Modell->Spule();
    const std::string datei = dateiname(*SpiceDialog);
    if (const fw::Frequenzhindernis hindernis = fw::FrequenzhindernisVon(spule);
        hindernis != fw::Frequenzhindernis::Keines) {
        // Known before anything is computed or written.
        FehlerZeigen(this, Schreibfehlertext(fw::Schreibergebnis::Fehlschlag(
                                                 datei, EDOM, fw::Hindernistext(hindernis) + "."),
                                             QStringLiteral("Das SPICE-Modell")));
        return;
    }
    // The frequency analysis takes up to seconds: it runs in the background, the window keeps
    // answering, and the file is written when the model arrives. A later request replaces a
    // running one.
    if (!SpiceRechner->Rechnet()) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    SpiceRechner->Anfordern(
        spule, Vorschau != nullptr ? Vorschau->KupferUm() : fw::kKupferdickeVorgabe, datei);
}

}  // namespace fw::ui
