// The "&Extras" menu of the main window: the preview window, and the coil saved in each format of
// the list that the menu offers (KiCad footprint, SVG picture, DXF drawing, SPICE model), each
// through its own save dialog that remembers the last path.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <string_view>

#include "elektrik/Bauteilwert.h"
#include "elektrik/Elektrik.h"
#include "export/Ausgabeformat.h"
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

QString text(std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

std::string dateiname(const SaveDialog& dialog) {
    return QFile::encodeName(dialog.FileName).toStdString();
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

SaveDialog* TForm1::Speicherdialog(const fw::Ausgabeformat& format) {
    return SaveDialog::ForFileType(this, text(format.Dialogtitel), QStringLiteral("Spule"),
                                   text(format.Filter), text(format.Endung));
}

void TForm1::ExtrasAufbauen() {
    Extras1 = MainMenu->addMenu(QStringLiteral("&Extras"));
    Vorschau1 = Extras1->addAction(QStringLiteral("&Vorschau"));
    Extras1->addSeparator();
    for (const fw::Ausgabeformat* format : fw::Ausgabeformate()) {
        if (format->Menueplatz == fw::Menueplatz::Export) {
            Exportbefehle.push_back({format, Extras1->addAction(text(format->Menuetext)), nullptr});
        }
    }
    Extras1->addSeparator();
    EntwurfsbefehleAufbauen();
    Entwurfsassistent1 = Extras1->addAction(QStringLiteral("Entwurfs&assistent…"));
    connect(Entwurfsassistent1, &QAction::triggered, this,
            [this] { Entwurfsassistent1Click(Entwurfsassistent1); });
    connect(Vorschau1, &QAction::triggered, this, [this] { Vorschau1Click(Vorschau1); });
    for (std::size_t i = 0; i < Exportbefehle.size(); ++i) {
        connect(Exportbefehle[i].Aktion, &QAction::triggered, this,
                [this, i] { ExportSpeichern(Exportbefehle[i]); });
        Exportbefehle[i].Dialog = Speicherdialog(*Exportbefehle[i].Format);
    }
    const auto befehl = [this](std::string_view name) -> const Exportbefehl& {
        return *std::ranges::find(Exportbefehle, fw::AusgabeformatNamens(name),
                                  &Exportbefehl::Format);
    };
    KicadSpeichern1 = befehl("footprint").Aktion;
    KicadDialog = befehl("footprint").Dialog;
    SvgSpeichern1 = befehl("picture").Aktion;
    SvgDialog = befehl("picture").Dialog;
    DxfSpeichern1 = befehl("dxf").Aktion;
    DxfDialog = befehl("dxf").Dialog;
    SpiceSpeichern1 = befehl("spice").Aktion;
    SpiceDialog = befehl("spice").Dialog;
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

void TForm1::ExportSpeichern(const Exportbefehl& befehl) {
    if (!befehl.Dialog->Execute()) {
        return;
    }
    const fw::Ausgabeformat& format = *befehl.Format;
    const fw::Ausgabedaten daten{.Spule = Modell->Spule(),
                                 .Aufbau = Modell->Lagen().Aufbau(),
                                 .Platte = Modell->Lagen().Platte()};
    const std::string datei = dateiname(*befehl.Dialog);
    if (const fw::Schreibergebnis geprueft = fw::AusgabePruefen(format, daten, datei); !geprueft) {
        // Known before anything is estimated, computed or written.
        FehlerZeigen(this, Schreibfehlertext(geprueft, text(format.Bezeichnung)));
        return;
    }
    const fw::Spulenparameter& spule = daten.Spule;
    const fw::Lagenaufbau& aufbau = daten.Aufbau;
    if ((format.Bedarf & fw::kBrauchtBauteilwert) != 0) {
        // The value names the inductance: the model's estimate when it has one for this coil,
        // else estimated here in the background (a coil of 2000 turns takes many seconds; coils
        // with more turns than the estimate takes get none).
        kicadPfad_ = datei;
        kicadDaten_ = daten;
        kicadFormat_ = &format;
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
        return;
    }
    if ((format.Bedarf & fw::kBrauchtSpicemodell) != 0) {
        // The frequency analysis takes up to seconds: it runs in the background, the window
        // keeps answering, and the file is written when the model arrives. A later request
        // replaces a running one.
        spiceDaten_ = daten;
        spiceFormat_ = &format;
        SpiceRechner->Anfordern(spule, aufbau, datei);
        fortschrittZeigen(SpiceFortschritt, SpiceRechner);
        return;
    }
    ExportSchreiben(format, daten, datei);
}

void TForm1::ExportSchreiben(const fw::Ausgabeformat& format, const fw::Ausgabedaten& daten,
                             const std::string& datei) {
    const fw::Schreibergebnis ergebnis = fw::AusgabeSchreiben(format, daten, datei);
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis, text(format.Bezeichnung)));
    }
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
    kicadDaten_.Bauteilwert = fw::Bauteilwert(kicadDaten_.Spule, elektrik);
    ExportSchreiben(*kicadFormat_, kicadDaten_, kicadPfad_);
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

void TForm1::SpiceFertig(const std::string& datei, const std::optional<std::string>& text) {
    SpiceFortschritt->hide();
    // Without the text the format refuses: the computation failed.
    spiceDaten_.Spicemodell = text;
    ExportSchreiben(*spiceFormat_, spiceDaten_, datei);
}

}  // namespace fw::ui
