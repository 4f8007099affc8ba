// The "&Extras" menu of the main window: the preview window, and the coil saved as a KiCad
// footprint, an SVG picture or a SPICE model, each through its own save dialog that remembers the
// last path.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTimer>

#include "elektrik/Bauteilwert.h"
#include "elektrik/Elektrik.h"
#include "export/AtomicFile.h"
#include "export/DxfZeichnung.h"
#include "export/KicadFootprint.h"
#include "export/SvgBild.h"
#include "frequenz/Frequenzgang.h"
#include "frequenz/Frequenztext.h"
#include "ui/Entwurfsassistent.h"
#include "ui/Ergebnismodell.h"
#include "ui/FWMain.h"
#include "ui/Fehlermeldung.h"
#include "ui/Fensterplatz.h"
#include "ui/Spicerechner.h"
#include "ui/ansicht/Vorschaufenster.h"
#include "ui/rechner/Induktivitaetsrechner.h"

namespace fw::ui {

namespace {

const QString kSpicemodell = QStringLiteral("Das SPICE-Modell");

std::string dateiname(const SaveDialog& dialog) {
    return QFile::encodeName(dialog.FileName).toStdString();
}

SaveDialog* speicherdialog(QWidget* fenster, const QString& titel, const QString& dateityp,
                           const QString& endung) {
    return SaveDialog::ForFileType(fenster, titel, QStringLiteral("Spule"), dateityp, endung);
}

// A quick estimate is written without a dialog flashing up.
constexpr int kFortschrittNach = 250;  // ms

// The dialog shown while a file waits for a computation, with a button that cancels it.
QProgressDialog* fortschrittsdialog(QWidget* fenster, const QString& titel, const QString& text) {
    auto* dialog = new QProgressDialog(text, QStringLiteral("Abbrechen"), 0, 0, fenster);
    dialog->setWindowTitle(titel);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // Built hidden: a progress dialog otherwise shows itself after a few seconds on its own.
    dialog->cancel();
    dialog->hide();
    return dialog;
}

// Shows the dialog once the computation has run for a moment and still runs.
template <class Rechner>
void fortschrittZeigen(QProgressDialog* dialog, const Rechner* rechner) {
    dialog->reset();
    QTimer::singleShot(kFortschrittNach, dialog, [dialog, rechner] {
        if (rechner->Rechnet()) {
            dialog->show();
        }
    });
}

}  // namespace

void TForm1::ExtrasAufbauen() {
    Extras1 = MainMenu->addMenu(QStringLiteral("&Extras"));
    Vorschau1 = Extras1->addAction(QStringLiteral("&Vorschau"));
    Extras1->addSeparator();
    KicadSpeichern1 = Extras1->addAction(QStringLiteral("&KiCad-Footprint speichern…"));
    SvgSpeichern1 = Extras1->addAction(QStringLiteral("&SVG speichern…"));
    DxfSpeichern1 = Extras1->addAction(QStringLiteral("&DXF speichern…"));
    SpiceSpeichern1 = Extras1->addAction(QStringLiteral("SPICE-&Modell speichern…"));
    Extras1->addSeparator();
    EntwurfsbefehleAufbauen();
    Entwurfsassistent1 = Extras1->addAction(QStringLiteral("Entwurfs&assistent…"));
    connect(Entwurfsassistent1, &QAction::triggered, this,
            [this] { Entwurfsassistent1Click(Entwurfsassistent1); });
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
    SpiceRechner = &Modell->Ergebnisse().Modellrechner();
    connect(SpiceRechner, &Spicerechner::Fertig, this, &TForm1::SpiceFertig);
    SpiceFortschritt =
        fortschrittsdialog(this, QStringLiteral("SPICE-Modell speichern"),
                           QStringLiteral("Der Frequenzgang für das SPICE-Modell wird berechnet…"));
    connect(SpiceFortschritt, &QProgressDialog::canceled, this, [this] {
        // Nothing is written: the fit is stopped and whatever it still delivers is dropped.
        SpiceRechner->Abbrechen();
        SpiceFortschritt->hide();
    });

    KicadRechner = &Modell->Ergebnisse().Footprintrechner();
    connect(KicadRechner, &Induktivitaetsrechner::Fertig, this, &TForm1::KicadWertFertig);
    KicadFortschritt = fortschrittsdialog(
        this, QStringLiteral("KiCad-Footprint speichern"),
        QStringLiteral("Die Induktivität für den Wert des Footprints wird berechnet…"));
    connect(KicadFortschritt, &QProgressDialog::canceled, this, [this] {
        // Nothing is written: the estimate is stopped and whatever it still delivers is dropped.
        KicadRechner->Abbrechen();
        KicadFortschritt->hide();
    });
}

void TForm1::Vorschau1Click(QObject*) {
    if (Vorschau == nullptr) {
        Vorschau = new Vorschaufenster(*Modell, SvgSpeichern1, this);
        FensterPlatzieren(*Vorschau, *this);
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
    const fw::Lagenaufbau& aufbau = Modell->Lagen().Aufbau();
    const QString was = QStringLiteral("Der KiCad-Footprint");
    if (!fw::PasstInKicad(spule, aufbau)) {
        // Known before anything is estimated or written.
        FehlerZeigen(
            this,
            Schreibfehlertext(fw::Schreibergebnis::ZuGrossFuerKicad(dateiname(*KicadDialog)), was));
        return;
    }
    // The value names the inductance: the model's estimate when it has one for this coil,
    // else estimated here in the background (a coil of 2000 turns takes many seconds; coils with
    // more turns than the estimate takes get none).
    kicadPfad_ = dateiname(*KicadDialog);
    kicadSpule_ = spule;
    kicadAufbau_ = aufbau;
    if (const std::optional<fw::Elektrik> fertig =
            Modell->Ergebnisse().BerechneteElektrik(spule, aufbau)) {
        KicadSchreiben(*fertig);
        return;
    }
    if (aufbau.Lagen == 1) {
        KicadRechner->Anfordern(spule, aufbau.AussenKupferUm);
    } else {
        KicadRechner->Anfordern(spule, aufbau);
    }
    fortschrittZeigen(KicadFortschritt, KicadRechner);
}

void TForm1::KicadWertFertig(const std::optional<fw::Elektrik>& elektrik) {
    KicadFortschritt->hide();
    if (!elektrik) {
        FehlerZeigen(this, QStringLiteral("Der KiCad-Footprint wurde nicht gespeichert: die "
                                          "Induktivität für seinen Wert ließ sich nicht "
                                          "berechnen."));
        return;
    }
    KicadSchreiben(*elektrik);
}

void TForm1::KicadSchreiben(const fw::Elektrik& elektrik) {
    const fw::Schreibergebnis ergebnis = fw::KicadFootprintSchreiben(
        kicadPfad_, kicadSpule_, kicadAufbau_, fw::Bauteilwert(kicadSpule_, elektrik));
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis, QStringLiteral("Der KiCad-Footprint")));
    }
}

void TForm1::Entwurfsassistent1Click(QObject*) {
    if (Assistent == nullptr) {
        Assistent = new Entwurfsassistent(
            [this](const fw::Entwurfsvorschlag& v, const fw::Lagenaufbau& aufbau) {
                VorschlagUebernehmen(v, aufbau);
            },
            this);
        FensterPlatzieren(*Assistent, *this);
    }
    Assistent->show();
    Assistent->raise();
    Assistent->activateWindow();
}

void TForm1::VorschlagUebernehmen(const fw::Entwurfsvorschlag& v, const fw::Lagenaufbau& aufbau) {
    const std::pair<fw::Wert, fw::Stufenschritt> schritte[] = {
        {fw::Wert::Startradius, v.Startradius},
        {fw::Wert::Schrittweite, v.Schrittweite},
        {fw::Wert::Bahnbreite, v.Bahnbreite},
        {fw::Wert::Steglaenge, v.Steglaenge}};
    for (const auto& [wert, schritt] : schritte) {
        const Wertzeile zeile = ZeileVon(wert);
        UpDown* const knopf = zeile.Knoepfe[static_cast<std::size_t>(schritt.Stufe)];
        knopf->SetPosition(schritt.Position);
        (this->*zeile.Handler)(knopf, UpDown::Arrow::Up);
    }
    AnzUpDown->SetPosition(static_cast<std::int16_t>(v.Spule.Windungen));
    AnzUpDownClick(AnzUpDown, UpDown::Arrow::Up);
    if (RundBtn->Checked() != v.Spule.Rund) {
        RundBtn->setChecked(v.Spule.Rund);
        RundBtnClick(RundBtn);
    }
    // A coil searched on one layer leaves the model's connection, copper and vias as they are.
    if (aufbau.Lagen > 1) {
        Modell->Lagen().AufbauSetzen(aufbau);
    } else {
        Modell->Lagen().LagenSetzen(1);
    }
}

void TForm1::SvgSpeichern1Click(QObject*) {
    if (!SvgDialog->Execute()) {
        return;
    }
    const fw::Schreibergebnis ergebnis =
        fw::SvgSchreiben(dateiname(*SvgDialog), Modell->Spule(), Modell->Lagen().Aufbau());
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis, QStringLiteral("Das SVG-Bild")));
    }
}

void TForm1::DxfSpeichern1Click(QObject*) {
    if (!DxfDialog->Execute()) {
        return;
    }
    const fw::Lagenaufbau& aufbau = Modell->Lagen().Aufbau();
    const fw::Schreibergebnis ergebnis =
        aufbau.Lagen == 1 ? fw::DxfSchreiben(dateiname(*DxfDialog), Modell->Spule())
                          : fw::DxfSchreiben(dateiname(*DxfDialog), Modell->Spule(), aufbau);
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis, QStringLiteral("Die DXF-Zeichnung")));
    }
}

void TForm1::SpiceSpeichern1Click(QObject*) {
    if (!SpiceDialog->Execute()) {
        return;
    }
    const fw::Spulenparameter spule = Modell->Spule();
    const fw::Lagenaufbau& aufbau = Modell->Lagen().Aufbau();
    const std::string datei = dateiname(*SpiceDialog);
    if (const fw::Frequenzhindernis hindernis = fw::FrequenzhindernisVon(spule, aufbau);
        hindernis != fw::Frequenzhindernis::Keines) {
        // Known before anything is computed or written.
        FehlerZeigen(this, Schreibfehlertext(fw::Schreibergebnis::Abgelehnt(
                                                 datei, fw::Fehlerart::OhneFrequenzgang,
                                                 fw::Hindernistext(hindernis)),
                                             kSpicemodell));
        return;
    }
    // The frequency analysis takes up to seconds: it runs in the background, the window keeps
    // answering, and the file is written when the model arrives. A later request replaces a
    // running one.
    SpiceRechner->Anfordern(spule, aufbau, datei);
    fortschrittZeigen(SpiceFortschritt, SpiceRechner);
}

void TForm1::SpiceFertig(const std::string& datei, const std::optional<std::string>& text) {
    SpiceFortschritt->hide();
    const fw::Schreibergebnis ergebnis =
        text ? fw::DateiSicherErsetzen(datei, *text)
             : fw::Schreibergebnis::Abgelehnt(datei, fw::Fehlerart::RechnungFehlgeschlagen);
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis, kSpicemodell));
    }
}

}  // namespace fw::ui
