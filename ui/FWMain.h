#pragma once
// The main window TForm1: five rows of step controls with their display fields, the turns field,
// four option boxes, three result lines and the "&Datei" menu, and beside it the "&Extras" menu
// with the preview window and the exports (Extrasbefehle.cpp). Every handler changes one value of
// the coil, rewrites its text and ends with the size calculation Rechnen1Click.
//
// The coil lives in the module-level record Spule; the last calculation in Rechnung. The four
// options are not kept anywhere else than in their boxes: they are copied into Spule right before
// the calculation or the script writer reads it.

#include <QMainWindow>
#include <array>

#include "elektrik/Elektrik.h"
#include "entwurf/Entwurfssuche.h"
#include "export/Ausgabeformat.h"
#include "export/Entwurfsdatei.h"
#include "model/Spulenparameter.h"
#include "model/Spulenrechnung.h"
#include "ui/Spulenmodell.h"
#include "ui/controls/Bevel.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/Label.h"
#include "ui/controls/OpenDialog.h"
#include "ui/controls/SaveDialog.h"
#include "ui/controls/UpDown.h"

#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QProgressDialog;

namespace fw::ui {

class Entwurfsassistent;
class Induktivitaetsrechner;
class Spicerechner;
class Vorschaufenster;

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the window and ends with the start-up loading of the default coil.
    explicit TForm1(QWidget* owner = nullptr);

    // The coil and its calculation; the preview and any later view connect to it.
    Spulenmodell* Modell;

    // The components, in the order the form declares them.
    QMenuBar* MainMenu;
    QMenu* Datei1;
    QAction* Neu1;
    QAction* Beenden1;
    Bevel* Bevel1;
    Edit* SRadEdit;
    UpDown* SREUpDown;
    Label* Label1;
    Edit* SWEdit;
    UpDown* SWEUpDown;
    Label* Label2;
    Edit* AnzEdit;
    UpDown* AnzUpDown;
    Label* Label3;
    Edit* BahnEdit;
    UpDown* BahnUpDown;
    Label* Label4;
    Label* LaengeLabel;
    Label* BreiteLabel;
    QAction* Scripterzeugen1;
    CheckBox* DrehCheckBox;
    CheckBox* LoetButton;
    SaveDialog* SpeichernDialog;
    CheckBox* RundBtn;
    CheckBox* MMBox;
    Edit* StegEdit;
    Label* StegLabel;
    UpDown* StegUpDown;
    UpDown* SREHUpDown;
    UpDown* SWEHUpDown;
    UpDown* BahnHUpDown;
    UpDown* StegHUpDown;
    UpDown* AnzHUpDown;
    UpDown* StegVUpDown;
    UpDown* SREVUpDown;
    Label* SLangLabel;

    // The "&Extras" menu: the preview window and the coil for other programs, one command and
    // save dialog for each format of the list that the menu offers (Extrasbefehle.cpp).
    QMenu* Extras1;
    QAction* Vorschau1;
    struct Exportbefehl {
        const fw::Ausgabeformat* Format;
        QAction* Aktion;
        SaveDialog* Dialog;
    };
    std::vector<Exportbefehl> Exportbefehle;
    // The commands of the list's formats by name, for the preview window's SVG button.
    QAction* KicadSpeichern1;
    QAction* SvgSpeichern1;
    SaveDialog* KicadDialog;
    SaveDialog* SvgDialog;
    QAction* DxfSpeichern1;
    SaveDialog* DxfDialog;
    // Designs: the coil's values and options in a file of their own (Entwurfsbefehle.cpp).
    QAction* EntwurfOeffnen1;
    QAction* EntwurfSpeichern1;
    OpenDialog* EntwurfOeffnenDialog;
    SaveDialog* EntwurfSpeichernDialog;
    QAction* SpiceSpeichern1;
    SaveDialog* SpiceDialog;
    // The model is fitted in the background while the progress dialog offers to cancel; the
    // file is written when the model has arrived.
    Spicerechner* SpiceRechner;
    QProgressDialog* SpiceFortschritt;
    Vorschaufenster* Vorschau = nullptr;  // built when it is first opened
    // The footprint's inductance when the preview has none: estimated in the background while
    // the progress dialog offers to cancel; the file is written when the value has arrived.
    QAction* Entwurfsassistent1;
    Entwurfsassistent* Assistent = nullptr;  // built when it is first opened
    Induktivitaetsrechner* KicadRechner;
    QProgressDialog* KicadFortschritt;

    // The handlers.
    void Beenden1Click(QObject* Sender);
    void SREUpDownClick(UpDown* Sender, UpDown::Arrow Button);
    void SWEUpDownClick(UpDown* Sender, UpDown::Arrow Button);
    void AnzUpDownClick(UpDown* Sender, UpDown::Arrow Button);
    void BahnUpDownClick(UpDown* Sender, UpDown::Arrow Button);
    void Neu1Click(QObject* Sender);
    void Rechnen1Click(QObject* Sender);
    void Scripterzeugen1Click(QObject* Sender);
    void AnzEditChange(QObject* Sender);
    void StegUpDownClick(UpDown* Sender, UpDown::Arrow Button);
    void MMBoxClick(QObject* Sender);
    void RundBtnClick(QObject* Sender);
    void DrehCheckBoxClick(QObject* Sender);
    void Vorschau1Click(QObject* Sender);
    // Saves the coil in the format of one Extras command, through its save dialog.
    void ExportSpeichern(const Exportbefehl& befehl);
    void EntwurfOeffnen1Click(QObject* Sender);
    void EntwurfSpeichern1Click(QObject* Sender);

    // Sets the window to a design as clicks would: the defaults command, the option boxes
    // clicked where they differ, then each value's step control moved to its position and its
    // handler run (the turns typed when no step control reaches them), in the defaults' order.
    void EntwurfLaden(const fw::Entwurf& entwurf);
    void Entwurfsassistent1Click(QObject* Sender);

    // Sets the controls to a coil of the design search as the step handlers do when its small
    // (or very large) step controls are moved there, and the shape box as a click does; then
    // the model's stack to the one it was searched on, as the preview's "Lagen" section does.
    void VorschlagUebernehmen(const fw::Entwurfsvorschlag& vorschlag,
                              const fw::Lagenaufbau& aufbau = {});

  private:
    // The form description: every component at its place with its texts and settings.
    void FormularAufbauen();
    // Keeps the window from shrinking over its designed controls (once its menus are complete).
    void MindestgroesseSetzen();
    void ExtrasAufbauen();
    // The save dialog of a format, proposing "Spule" with the format's suffix.
    SaveDialog* Speicherdialog(const fw::Ausgabeformat& format);
    void EntwurfsbefehleAufbauen();
    void KicadWertFertig(const std::optional<fw::Elektrik>& elektrik);
    void KicadSchreiben(const fw::Elektrik& elektrik);
    void SpiceFertig(const std::string& datei, const std::optional<std::string>& text);
    // Writes the file of a command whose content is complete, and says when it failed.
    void ExportSchreiben(const fw::Ausgabeformat& format, const fw::Ausgabedaten& daten,
                         const std::string& datei);

    // The footprint waiting for its inductance: where it goes and the coil it shows.
    std::string kicadPfad_;
    fw::Ausgabedaten kicadDaten_;
    const fw::Ausgabeformat* kicadFormat_ = nullptr;
    // The SPICE model being fitted: the coil it is of.
    fw::Ausgabedaten spiceDaten_;
    const fw::Ausgabeformat* spiceFormat_ = nullptr;

    void OptionenVerbinden();

    // One row of the form: a value's step controls by Stufe (none where it has no such step), its
    // display field and its step handler.
    struct Wertzeile {
        std::array<UpDown*, 3> Knoepfe;
        Edit* Feld;
        void (TForm1::*Handler)(UpDown*, UpDown::Arrow);
    };
    Wertzeile ZeileVon(fw::Wert wert) const;
    // The body of every step handler.
    void SchrittUebernehmen(fw::Wert wert, UpDown* Sender);
};

}  // namespace fw::ui
