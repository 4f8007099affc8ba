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

fw::Spulenparameter Spule;
fw::Berechnung Rechnung;
TForm1* Form1 = nullptr;

namespace {

using fw::Stufe;
using fw::Wert;

struct Geschwister {
    UpDown* knopf;
    Stufe stufe;
};

// The value follows the step control that moved; its siblings follow the value.
void schrittUebernehmen(Wert wert, const UpDown* bewegt, Stufe stufe,
                        std::initializer_list<Geschwister> geschwister) {
    const std::int16_t position = bewegt->Position();
    fw::WertAusPosition(Spule, wert, stufe, position);
    for (const Geschwister& g : geschwister) {
        g.knopf->SetPosition(fw::PositionAusWert(Spule, wert, g.stufe, position));
    }
}

}  // namespace

TForm1::TForm1(QWidget* owner) : QMainWindow(owner) {
    FormularAufbauen();
    ExtrasAufbauen();
    // The board side enters only the script, so its box has no handler; a view of the coil still
    // wants to know.
    connect(LoetButton, &QCheckBox::clicked, this, &TForm1::SpuleGeaendert);

    // Start-up loading: the calculations that run while the defaults come in see 50 turns until
    // the default number of turns is loaded.
    Spule.Windungen = 50;
    Neu1Click(this);
    Rechnen1Click(this);
    Rechnung.Berechnet = 0;
}

void TForm1::Beenden1Click(QObject*) {
    close();
}

void TForm1::SREUpDownClick(UpDown* Sender, UpDown::Arrow) {
    if (Sender == SREHUpDown) {
        schrittUebernehmen(Wert::Startradius, SREHUpDown, Stufe::Gross,
                           {{SREUpDown, Stufe::Klein}, {SREVUpDown, Stufe::SehrGross}});
    } else if (Sender == SREUpDown) {
        schrittUebernehmen(Wert::Startradius, SREUpDown, Stufe::Klein,
                           {{SREHUpDown, Stufe::Gross}, {SREVUpDown, Stufe::SehrGross}});
    } else {
        // The very large step counts whole mil: its position is a tenth of the others'.
        schrittUebernehmen(Wert::Startradius, SREVUpDown, Stufe::SehrGross,
                           {{SREHUpDown, Stufe::Gross}, {SREUpDown, Stufe::Klein}});
    }
    SRadEdit->SetText(fw::Anzeigetext(Spule, Wert::Startradius, MMBox->Checked()));
    Rechnen1Click(Sender);
}

void TForm1::StegUpDownClick(UpDown* Sender, UpDown::Arrow) {
    if (Sender == StegHUpDown) {
        schrittUebernehmen(Wert::Steglaenge, StegHUpDown, Stufe::Gross,
                           {{StegUpDown, Stufe::Klein}, {StegVUpDown, Stufe::SehrGross}});
    } else if (Sender == StegUpDown) {
        schrittUebernehmen(Wert::Steglaenge, StegUpDown, Stufe::Klein,
                           {{StegHUpDown, Stufe::Gross}, {StegVUpDown, Stufe::SehrGross}});
    } else {
        schrittUebernehmen(Wert::Steglaenge, StegVUpDown, Stufe::SehrGross,
                           {{StegHUpDown, Stufe::Gross}, {StegUpDown, Stufe::Klein}});
    }
    StegEdit->SetText(fw::Anzeigetext(Spule, Wert::Steglaenge, MMBox->Checked()));
    Rechnen1Click(Sender);
}

void TForm1::SWEUpDownClick(UpDown* Sender, UpDown::Arrow) {
    if (Sender == SWEHUpDown) {
        schrittUebernehmen(Wert::Schrittweite, SWEHUpDown, Stufe::Gross,
                           {{SWEUpDown, Stufe::Klein}});
    } else {
        schrittUebernehmen(Wert::Schrittweite, SWEUpDown, Stufe::Klein,
                           {{SWEHUpDown, Stufe::Gross}});
    }
    SWEdit->SetText(fw::Anzeigetext(Spule, Wert::Schrittweite, MMBox->Checked()));
    Rechnen1Click(Sender);
}

void TForm1::BahnUpDownClick(UpDown* Sender, UpDown::Arrow) {
    if (Sender == BahnHUpDown) {
        schrittUebernehmen(Wert::Bahnbreite, BahnHUpDown, Stufe::Gross,
                           {{BahnUpDown, Stufe::Klein}});
    } else {
        schrittUebernehmen(Wert::Bahnbreite, BahnUpDown, Stufe::Klein,
                           {{BahnHUpDown, Stufe::Gross}});
    }
    BahnEdit->SetText(fw::Anzeigetext(Spule, Wert::Bahnbreite, MMBox->Checked()));
    Rechnen1Click(Sender);
}

void TForm1::AnzUpDownClick(UpDown* Sender, UpDown::Arrow) {
    if (Sender == AnzHUpDown) {
        schrittUebernehmen(Wert::Windungen, AnzHUpDown, Stufe::Gross, {{AnzUpDown, Stufe::Klein}});
    } else {
        schrittUebernehmen(Wert::Windungen, AnzUpDown, Stufe::Klein, {{AnzHUpDown, Stufe::Gross}});
    }
    // A new text runs AnzEditChange right here, which reads the same number back and calculates;
    // the calculation below then runs a second time.
    AnzEdit->SetText(fw::Anzeigetext(Spule, Wert::Windungen, MMBox->Checked()));
    Rechnen1Click(Sender);
}

void TForm1::AnzEditChange(QObject* Sender) {
    Spule.Windungen = GanzzahlLesen(AnzEdit->Text());
    // Only the small step follows typing; the 50-turn step keeps its position and steps from
    // there next time.
    AnzUpDown->SetPosition(Spule.Windungen);
    if (Spule.Windungen != 0) {
        Rechnen1Click(Sender);
    } else {
        // No digits: the result lines keep the last coil's texts.
        emit SpuleGeaendert();
    }
}

void TForm1::MMBoxClick(QObject* Sender) {
    const bool mm = MMBox->Checked();
    SRadEdit->SetText(fw::Anzeigetext(Spule, Wert::Startradius, mm));
    SWEdit->SetText(fw::Anzeigetext(Spule, Wert::Schrittweite, mm));
    BahnEdit->SetText(fw::Anzeigetext(Spule, Wert::Bahnbreite, mm));
    StegEdit->SetText(fw::Anzeigetext(Spule, Wert::Steglaenge, mm));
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
    OptionenUebernehmen();
    fw::Rechnen(Spule, Rechnung);
    Label* const zeilen[] = {LaengeLabel, BreiteLabel, SLangLabel};
    for (std::size_t i = 0; i < std::size(zeilen); ++i) {
        zeilen[i]->SetFontColor(Qt::black);
        zeilen[i]->SetCaption(Rechnung.Zeilen[i]);
    }
    emit SpuleGeaendert();
}

void TForm1::Scripterzeugen1Click(QObject* Sender) {
    if (!SpeichernDialog->Execute()) {
        return;
    }
    if (Rechnung.Berechnet == 0) {
        Rechnen1Click(Sender);
    }
    OptionenUebernehmen();
    const fw::Schreibergebnis ergebnis =
        fw::ScriptSchreiben(QFile::encodeName(SpeichernDialog->FileName).toStdString(), Spule);
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis));
    }
}

void TForm1::OptionenUebernehmen() {
    Spule = AktuelleSpule();
}

fw::Spulenparameter TForm1::AktuelleSpule() const {
    fw::Spulenparameter spule = Spule;
    spule.Rund = RundBtn->Checked();
    spule.Linksdrehend = DrehCheckBox->Checked();
    spule.Loetseite = LoetButton->Checked();
    spule.Millimeter = MMBox->Checked();
    return spule;
}

}  // namespace fw::ui
