// "&Entwurf öffnen…" and "Entwurf s&peichern…" in the "&Extras" menu: the coil's values and
// options, and the stack of its layers, saved as a design file, and a design opened again by the
// same steps as the clicks that made it, so that every text, result line and script comes out
// the same.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <string>

#include "export/Ausgabeformat.h"
#include "export/Entwurfsdatei.h"
#include "model/Schrittbereich.h"
#include "ui/FWMain.h"
#include "ui/Fehlermeldung.h"

namespace fw::ui {

namespace {

const fw::Ausgabeformat& entwurfsformat() {
    return *fw::AusgabeformatNamens("design");
}

QString text(std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

std::string dateiname(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

}  // namespace

void TForm1::EntwurfsbefehleAufbauen() {
    EntwurfOeffnen1 = Extras1->addAction(QStringLiteral("&Entwurf öffnen…"));
    EntwurfSpeichern1 = Extras1->addAction(text(entwurfsformat().Menuetext));
    connect(EntwurfOeffnen1, &QAction::triggered, this,
            [this] { EntwurfOeffnen1Click(EntwurfOeffnen1); });
    connect(EntwurfSpeichern1, &QAction::triggered, this,
            [this] { EntwurfSpeichern1Click(EntwurfSpeichern1); });

    EntwurfOeffnenDialog = new OpenDialog(this);
    EntwurfOeffnenDialog->Title = QStringLiteral("Entwurf öffnen");
    EntwurfOeffnenDialog->Filter = {text(entwurfsformat().Filter),
                                    QStringLiteral("Alle Dateien (*)")};

    EntwurfSpeichernDialog = Speicherdialog(entwurfsformat());
}

void TForm1::EntwurfOeffnen1Click(QObject*) {
    if (!EntwurfOeffnenDialog->Execute()) {
        return;
    }
    // Read and checked completely before anything of the window changes.
    const fw::Entwurfslesung lesung =
        fw::EntwurfsdateiLesen(dateiname(EntwurfOeffnenDialog->FileName));
    if (!lesung.Entwurf) {
        FehlerZeigen(this,
                     QStringLiteral("Der Entwurf „%1“ kann nicht geöffnet werden:\n%2")
                         .arg(EntwurfOeffnenDialog->FileName, Entwurfsfehlertext(lesung.Grund)));
        return;
    }
    EntwurfLaden(*lesung.Entwurf);
    // The next save proposes the design just opened.
    EntwurfSpeichernDialog->FileName = EntwurfOeffnenDialog->FileName;
}

void TForm1::EntwurfSpeichern1Click(QObject*) {
    if (!EntwurfSpeichernDialog->Execute()) {
        return;
    }
    // Every length of the window comes from a step control, so there always is a design.
    ExportSchreiben(entwurfsformat(),
                    {.Spule = Modell->Spule(),
                     .Aufbau = Modell->Lagen().Aufbau(),
                     .Platte = Modell->Lagen().Platte()},
                    dateiname(EntwurfSpeichernDialog->FileName));
    EntwurfOeffnenDialog->FileName = EntwurfSpeichernDialog->FileName;
}

void TForm1::EntwurfLaden(const fw::Entwurf& entwurf) {
    Neu1Click(this);

    struct Option {
        CheckBox* box;
        bool gewuenscht;
    };
    for (const Option& o :
         {Option{RundBtn, entwurf.Rund}, Option{DrehCheckBox, entwurf.Linksdrehend},
          Option{LoetButton, entwurf.Loetseite}, Option{MMBox, entwurf.Millimeter}}) {
        if (o.box->Checked() != o.gewuenscht) {
            o.box->click();
        }
    }

    // A step control of the value moved to the position, and its handler run.
    const auto schritt = [this](fw::Wert wert, const fw::Entwurfsschritt& s) {
        const Wertzeile zeile = ZeileVon(wert);
        UpDown* const knopf = zeile.Knoepfe[static_cast<std::size_t>(s.Stufe)];
        knopf->SetPosition(s.Position);
        (this->*zeile.Handler)(knopf, UpDown::Arrow::Up);
    };
    schritt(fw::Wert::Startradius, entwurf.Startradius);
    schritt(fw::Wert::Schrittweite, entwurf.Schrittweite);
    // The step controls reach 1 to 2000 turns; other counts are typed into the turns field.
    const fw::Schrittbereich windungen =
        *fw::SchrittbereichVon(fw::Wert::Windungen, fw::Stufe::Klein);
    if (entwurf.Windungen >= windungen.Min && entwurf.Windungen <= windungen.Max) {
        schritt(fw::Wert::Windungen,
                {fw::Stufe::Klein, static_cast<std::int16_t>(entwurf.Windungen)});
    } else {
        AnzEdit->SetText(std::to_string(entwurf.Windungen));
    }
    schritt(fw::Wert::Bahnbreite, entwurf.Bahnbreite);
    schritt(fw::Wert::Steglaenge, entwurf.Steglaenge);

    // The stack, as the preview's Lagen section sets it; a one-layer design (every version 1
    // file) takes the coil back to one layer and leaves copper, connection and vias as they are.
    if (entwurf.Aufbau.Lagen > 1) {
        Modell->Lagen().AufbauSetzen(entwurf.Aufbau);
    } else {
        Modell->Lagen().LagenSetzen(1);
    }
    // The file's board was checked as the model checks it; a file without one is the default.
    Modell->Lagen().PlatteSetzen(entwurf.Platte);
}

}  // namespace fw::ui
