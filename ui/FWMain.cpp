// The handlers of the main window: each takes the position of the step control that moved (or the
// typed turns, or an option), keeps the value's sibling controls and display text in step and ends
// with the size calculation.
#include "ui/FWMain.h"

#include <QFile>
#include <initializer_list>

#include "export/EagleScript.h"
#include "ui/Fehlermeldung.h"
#include "model/Ganzzahltext.h"

namespace fw::ui {

namespace {

using fw::Stufe;
using fw::Wert;

struct Geschwister {
    UpDown* knopf;
    Stufe stufe;
};

// The value follows the step control that moved; its siblings follow the value.
void schrittUebernehmen(Spulenmodell& modell, Wert wert, const UpDown* bewegt, Stufe stufe,
                        std::initializer_list<Geschwister> geschwister) {
    const std::int16_t position = bewegt->Position();
    modell.WertAusPosition(wert, stufe, position);
    for (const Geschwister& g : geschwister) {
        g.knopf->SetPosition(modell.PositionAusWert(wert, g.stufe, position));
    }
}

}  // namespace

TForm1::TForm1(QWidget* owner) : QMainWindow(owner), Modell(new Spulenmodell(this)) {
    FormularAufbauen();
    ExtrasAufbauen();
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

void TForm1::SREUpDownClick(UpDown* Sender, UpDown::Arrow) {
    if (Sender == SREHUpDown) {
        schrittUebernehmen(*Modell, Wert::Startradius, SREHUpDown, Stufe::Gross,
                           {{SREUpDown, Stufe::Klein}, {SREVUpDown, Stufe::SehrGross}});
    } else if (Sender == SREUpDown) {
        schrittUebernehmen(*Modell, Wert::Startradius, SREUpDown, Stufe::Klein,
                           {{SREHUpDown, Stufe::Gross}, {SREVUpDown, Stufe::SehrGross}});
    } else {
        // The very large step counts whole mil: its position is a tenth of the others'.
        schrittUebernehmen(*Modell, Wert::Startradius, SREVUpDown, Stufe::SehrGross,
                           {{SREHUpDown, Stufe::Gross}, {SREUpDown, Stufe::Klein}});
    }
    SRadEdit->SetText(Modell->Anzeigetext(Wert::Startradius));
    Rechnen1Click(Sender);
}

void TForm1::StegUpDownClick(UpDown* Sender, UpDown::Arrow) {
    if (Sender == StegHUpDown) {
        schrittUebernehmen(*Modell, Wert::Steglaenge, StegHUpDown, Stufe::Gross,
                           {{StegUpDown, Stufe::Klein}, {StegVUpDown, Stufe::SehrGross}});
    } else if (Sender == StegUpDown) {
        schrittUebernehmen(*Modell, Wert::Steglaenge, StegUpDown, Stufe::Klein,
                           {{StegHUpDown, Stufe::Gross}, {StegVUpDown, Stufe::SehrGross}});
    } else {
        schrittUebernehmen(*Modell, Wert::Steglaenge, StegVUpDown, Stufe::SehrGross,
                           {{StegHUpDown, Stufe::Gross}, {StegUpDown, Stufe::Klein}});
    }
    StegEdit->SetText(Modell->Anzeigetext(Wert::Steglaenge));
    Rechnen1Click(Sender);
}

void TForm1::SWEUpDownClick(UpDown* Sender, UpDown::Arrow) {
    if (Sender == SWEHUpDown) {
        schrittUebernehmen(*Modell, Wert::Schrittweite, SWEHUpDown, Stufe::Gross,
                           {{SWEUpDown, Stufe::Klein}});
    } else {
        schrittUebernehmen(*Modell, Wert::Schrittweite, SWEUpDown, Stufe::Klein,
                           {{SWEHUpDown, Stufe::Gross}});
    }
    SWEdit->SetText(Modell->Anzeigetext(Wert::Schrittweite));
    Rechnen1Click(Sender);
}

void TForm1::BahnUpDownClick(UpDown* Sender, UpDown::Arrow) {
    if (Sender == BahnHUpDown) {
        schrittUebernehmen(*Modell, Wert::Bahnbreite, BahnHUpDown, Stufe::Gross,
                           {{BahnUpDown, Stufe::Klein}});
    } else {
        schrittUebernehmen(*Modell, Wert::Bahnbreite, BahnUpDown, Stufe::Klein,
                           {{BahnHUpDown, Stufe::Gross}});
    }
    BahnEdit->SetText(Modell->Anzeigetext(Wert::Bahnbreite));
    Rechnen1Click(Sender);
}

void TForm1::AnzUpDownClick(UpDown* Sender, UpDown::Arrow) {
    if (Sender == AnzHUpDown) {
        schrittUebernehmen(*Modell, Wert::Windungen, AnzHUpDown, Stufe::Gross, {{AnzUpDown, Stufe::Klein}});
    } else {
        schrittUebernehmen(*Modell, Wert::Windungen, AnzUpDown, Stufe::Klein, {{AnzHUpDown, Stufe::Gross}});
    }
    // A new text runs AnzEditChange right here, which reads the same number back and calculates;
    // the calculation below then runs a second time.
    AnzEdit->SetText(Modell->Anzeigetext(Wert::Windungen));
    Rechnen1Click(Sender);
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
    SRadEdit->SetText(Modell->Anzeigetext(Wert::Startradius));
    SWEdit->SetText(Modell->Anzeigetext(Wert::Schrittweite));
    BahnEdit->SetText(Modell->Anzeigetext(Wert::Bahnbreite));
    StegEdit->SetText(Modell->Anzeigetext(Wert::Steglaenge));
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
    struct Zeile {
        UpDown* klein;
        UpDown* gross;
        void (TForm1::*handler)(UpDown*, UpDown::Arrow);
    };
    auto zeileVon = [this](Wert wert) -> Zeile {
        switch (wert) {
            case Wert::Startradius:
                return {SREUpDown, SREHUpDown, &TForm1::SREUpDownClick};
            case Wert::Schrittweite:
                return {SWEUpDown, SWEHUpDown, &TForm1::SWEUpDownClick};
            case Wert::Windungen:
                return {AnzUpDown, AnzHUpDown, &TForm1::AnzUpDownClick};
            case Wert::Bahnbreite:
                return {BahnUpDown, BahnHUpDown, &TForm1::BahnUpDownClick};
            case Wert::Steglaenge:
                return {StegUpDown, StegHUpDown, &TForm1::StegUpDownClick};
        }
        return {};  // every value has its row above
    };
    for (const fw::Vorgabe& vorgabe : fw::kStandardspule) {
        const Zeile zeile = zeileVon(vorgabe.wert);
        zeile.klein->SetPosition(vorgabe.position);
        zeile.gross->SetPosition(vorgabe.position);
        (this->*zeile.handler)(zeile.klein, UpDown::Arrow::Up);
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
