// The handlers of the main window: each takes the position of the step control that moved (or the
// typed turns, or an option), keeps the value's sibling controls and display text in step and ends
// with the size calculation.
#include "ui/FWMain.h"

#include <QFile>

#include "export/EagleScript.h"
#include "model/Ganzzahltext.h"
#include "ui/Fehlermeldung.h"

namespace fw::ui {

using fw::Stufe;
using fw::Wert;

TForm1::TForm1(QWidget* owner) : QMainWindow(owner), Modell(new Spulenmodell(this)) {
    FormularAufbauen();
    ExtrasAufbauen();
    MindestgroesseSetzen();
    OptionenVerbinden();

    // Start-up loading: the calculations that run while the defaults come in see 50 turns until
    // the default number of turns is loaded.
    Modell->WindungenSetzen(50);
    Neu1Click(this);
    Rechnen1Click(this);
    Modell->BerechnetLoeschen();
}

void TForm1::OptionenVerbinden() {
    // The state reaches the model before a box's click handler runs, and also when code sets it.
    const auto verbinden = [this](CheckBox* box, bool fw::Spulenparameter::*option) {
        Modell->OptionSetzen(option, box->Checked());
        connect(box, &QCheckBox::toggled, Modell,
                [this, option](bool an) { Modell->OptionSetzen(option, an); });
    };
    verbinden(RundBtn, &fw::Spulenparameter::Rund);
    verbinden(DrehCheckBox, &fw::Spulenparameter::Linksdrehend);
    verbinden(LoetButton, &fw::Spulenparameter::Loetseite);
    verbinden(MMBox, &fw::Spulenparameter::Millimeter);
    // The board side enters only the script, so its box has no handler; a view of the coil still
    // wants to know.
    connect(LoetButton, &QCheckBox::clicked, Modell, &Spulenmodell::Melden);
}

void TForm1::Beenden1Click(QObject*) {
    close();
}

TForm1::Wertzeile TForm1::ZeileVon(Wert wert) const {
    switch (wert) {
        case Wert::Startradius:
            return {{SREUpDown, SREHUpDown, SREVUpDown}, SRadEdit, &TForm1::SREUpDownClick};
        case Wert::Schrittweite:
            return {{SWEUpDown, SWEHUpDown, nullptr}, SWEdit, &TForm1::SWEUpDownClick};
        case Wert::Bahnbreite:
            return {{BahnUpDown, BahnHUpDown, nullptr}, BahnEdit, &TForm1::BahnUpDownClick};
        case Wert::Steglaenge:
            return {{StegUpDown, StegHUpDown, StegVUpDown}, StegEdit, &TForm1::StegUpDownClick};
        case Wert::Windungen:
            break;
    }
    return {{AnzUpDown, AnzHUpDown, nullptr}, AnzEdit, &TForm1::AnzUpDownClick};
}

// The value follows the step control that moved; its siblings follow the value, its field shows
// it, and the calculation ends the step.
void TForm1::SchrittUebernehmen(Wert wert, UpDown* Sender) {
    const Wertzeile zeile = ZeileVon(wert);
    const auto knopf = [&](Stufe stufe) { return zeile.Knoepfe[static_cast<std::size_t>(stufe)]; };
    // Anything but the large or the small step counts as the row's last control.
    Stufe bewegt = knopf(Stufe::SehrGross) != nullptr ? Stufe::SehrGross : Stufe::Klein;
    if (Sender == knopf(Stufe::Gross)) {
        bewegt = Stufe::Gross;
    } else if (Sender == knopf(Stufe::Klein)) {
        bewegt = Stufe::Klein;
    }
    // The very large step counts whole mil: its position is a tenth of the others'.
    const std::int16_t position = knopf(bewegt)->Position();
    Modell->WertAusPosition(wert, bewegt, position);
    for (const Stufe stufe : {Stufe::Klein, Stufe::Gross, Stufe::SehrGross}) {
        if (stufe != bewegt && knopf(stufe) != nullptr) {
            knopf(stufe)->SetPosition(Modell->PositionAusWert(wert, stufe, position));
        }
    }
    // For the turns, the new text runs AnzEditChange right here, which reads the same number back
    // and calculates; the calculation below then runs a second time.
    zeile.Feld->SetText(Modell->Anzeigetext(wert));
    Rechnen1Click(Sender);
}

void TForm1::SREUpDownClick(UpDown* Sender, UpDown::Arrow) {
    SchrittUebernehmen(Wert::Startradius, Sender);
}

void TForm1::StegUpDownClick(UpDown* Sender, UpDown::Arrow) {
    SchrittUebernehmen(Wert::Steglaenge, Sender);
}

void TForm1::SWEUpDownClick(UpDown* Sender, UpDown::Arrow) {
    SchrittUebernehmen(Wert::Schrittweite, Sender);
}

void TForm1::BahnUpDownClick(UpDown* Sender, UpDown::Arrow) {
    SchrittUebernehmen(Wert::Bahnbreite, Sender);
}

void TForm1::AnzUpDownClick(UpDown* Sender, UpDown::Arrow) {
    SchrittUebernehmen(Wert::Windungen, Sender);
}

void TForm1::AnzEditChange(QObject* Sender) {
    const std::int32_t windungen = GanzzahlLesen(AnzEdit->Text());
    Modell->WindungenSetzen(windungen);
    // Only the small step follows typing; the 50-turn step keeps its position and steps from
    // there next time.
    AnzUpDown->SetPosition(windungen);
    if (windungen != 0) {
        Rechnen1Click(Sender);
    } else {
        // No digits: the result lines keep the last coil's texts.
        Modell->Melden();
    }
}

void TForm1::MMBoxClick(QObject* Sender) {
    // The turns have no unit: their field, whose change handler calculates, is left alone.
    for (const Wert wert :
         {Wert::Startradius, Wert::Schrittweite, Wert::Bahnbreite, Wert::Steglaenge}) {
        ZeileVon(wert).Feld->SetText(Modell->Anzeigetext(wert));
    }
    Rechnen1Click(Sender);
}

void TForm1::RundBtnClick(QObject* Sender) {
    Rechnen1Click(Sender);
}

void TForm1::DrehCheckBoxClick(QObject* Sender) {
    Rechnen1Click(Sender);
}

void TForm1::Neu1Click(QObject*) {
    // Value by value through the step handlers, so each one's siblings, text and calculation
    // come out as if its small step control had been moved there.
    for (const fw::Vorgabe& vorgabe : fw::kStandardspule) {
        const Wertzeile zeile = ZeileVon(vorgabe.Wert);
        UpDown* const klein = zeile.Knoepfe[static_cast<std::size_t>(Stufe::Klein)];
        klein->SetPosition(vorgabe.Position);
        zeile.Knoepfe[static_cast<std::size_t>(Stufe::Gross)]->SetPosition(vorgabe.Position);
        (this->*zeile.Handler)(klein, UpDown::Arrow::Up);
    }
    Rechnen1Click(this);
}

void TForm1::Rechnen1Click(QObject*) {
    Modell->Rechnen();
    Label* const zeilen[] = {LaengeLabel, BreiteLabel, SLangLabel};
    for (std::size_t i = 0; i < std::size(zeilen); ++i) {
        zeilen[i]->SetFontColor(Qt::black);
        zeilen[i]->SetCaption(Modell->Rechnung().Zeilen[i]);
    }
}

void TForm1::Scripterzeugen1Click(QObject* Sender) {
    if (!SpeichernDialog->Execute()) {
        return;
    }
    if (Modell->Rechnung().Berechnet == 0) {
        Rechnen1Click(Sender);
    }
    const fw::Schreibergebnis ergebnis = fw::ScriptSchreiben(
        QFile::encodeName(SpeichernDialog->FileName).toStdString(), Modell->Spule());
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis));
    }
}

}  // namespace fw::ui
