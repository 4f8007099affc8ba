/*
 * Builds the section's form of layer, board and via controls, sends each control's change to the
 * layer model, and copies the model's state back into the controls. An edit changes a copy of the
 * model's stack or board through aendern or platteAendern and hands it to the model. If the model
 * refuses it, a note appears and the fields are redrawn from the model. AufbauZeigen sets every
 * field under a QSignalBlocker or through blocking helpers, so showing the model is not read back
 * as an edit; it also decides which rows and controls the layer count offers. ElektrikZeigen fills
 * the estimate labels, and the script button writes every layer's script.
 */
#include "ui/abschnitte/Lagenabschnitt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "elektrik/Elektriktext.h"
#include "export/EagleScript.h"
#include "model/Leiterplatte.h"
#include "ui/Begrenzungsfeld.h"
#include "ui/Fehlermeldung.h"
#include "ui/Spulenmodell.h"
#include "ui/ansicht/Eingabefelder.h"
#include "ui/ansicht/Spulenansicht.h"
#include "ui/controls/SaveDialog.h"

namespace fw::ui {

namespace {

// Item data of the "Eigener Aufbau" entry; presets carry their index in Aufbauvorlagen, which is
// never negative, so -1 cannot match a preset.
constexpr int kEigenerAufbau = -1;
const QString kAufbauHinweis =
    QStringLiteral("Übliche Leiterplatten; jede Dicke ist einzeln änderbar");

// A small square of the layer's colour for the layer list.
QIcon farbfeld(const QColor& farbe) {
    QPixmap feld(12, 12);
    feld.fill(farbe);
    return QIcon(feld);
}

// Selects the entry whose item data equals kupferUm, with signals blocked so the model being shown
// does not come back as a currentIndexChanged edit.
void kupferZeigen(QComboBox* box, int kupferUm) {
    const QSignalBlocker still(box);
    int i = box->findData(kupferUm);
    if (i < 0) {
        // A thickness not offered (from elsewhere) is shown as it is.
        box->addItem(QStringLiteral("%1 µm").arg(kupferUm), kupferUm);
        // The added entry is the last, and it stays in the list afterwards: showing 55 µm when it
        // is not offered appends "55 µm" and selects it.
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}

}  // namespace

Lagenabschnitt::Lagenabschnitt(Spulenmodell& modell, QWidget* parent)
    : QWidget(parent), modell_(modell) {
    LagenBox = new Ganzzahlfeld(this);
    LagenBox->setRange(1, kLagenHoechstzahl);
    // Without keyboard tracking, valueChanged fires when the entry is finished, not on each
    // keystroke, so typing 12 does not first set 1 layer.
    LagenBox->setKeyboardTracking(false);
    LagenBox->setToolTip(QStringLiteral("Kupferlagen, auf denen die Spule liegt"));
    AufbauBox = new QComboBox(this);
    // Each preset's item data is its index in Aufbauvorlagen; the activated handler and
    // AufbauZeigen both map between entries and presets through it.
    for (std::size_t i = 0; i < Aufbauvorlagen().size(); ++i) {
        AufbauBox->addItem(
            QString::fromUtf8(Aufbauvorlagen()[i].Beschreibung.data(),
                              static_cast<qsizetype>(Aufbauvorlagen()[i].Beschreibung.size())),
            static_cast<int>(i));
    }
    // Shown while the stack is none of the presets; chosen by changing the stack, not here.
    AufbauBox->addItem(QStringLiteral("Eigener Aufbau"), kEigenerAufbau);
    // Disabled so the user cannot pick it; if the box's model is not a QStandardItemModel, the
    // cast yields null and the entry stays enabled.
    if (auto* liste = qobject_cast<QStandardItemModel*>(AufbauBox->model())) {
        liste->item(AufbauBox->count() - 1)->setEnabled(false);
    }
    // The presets' descriptions are long; the box need not widen the window for them.
    AufbauBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    AufbauBox->setMinimumContentsLength(14);

    form_ = new QFormLayout;
    form_->addRow(QStringLiteral("Lagen:"), LagenBox);
    form_->addRow(QStringLiteral("Aufbau:"), AufbauBox);
    // One field for each gap of the largest stack; AufbauZeigen hides the rows that the current
    // layer count does not have.
    for (std::size_t i = 0; i < DielektrikumBoxen.size(); ++i) {
        DielektrikumBoxen[i] =
            // Four decimals: an even split of a board (0.7475 mm) shows as it is.
            MmFeld(
                this, kDielektrikumMindestMm, 10,
                QStringLiteral("Dielektrikum zwischen den Kupferlagen, Oberfläche zu Oberfläche"),
                4);
        form_->addRow(QStringLiteral("Dielektrikum %1–%2:").arg(i + 1).arg(i + 2),
                      DielektrikumBoxen[i]);
    }
    AussenKupferBox = KupferFeld(this, QStringLiteral("Kupferdicke der Außenlagen"));
    InnenKupferBox = KupferFeld(this, QStringLiteral("Kupferdicke der Innenlagen"));
    SchaltungBox = new QComboBox(this);
    // Item data is the enum's value, cast back in the handler and looked up by findData in
    // AufbauZeigen.
    SchaltungBox->addItem(QStringLiteral("in Reihe"), static_cast<int>(Verschaltung::Reihe));
    SchaltungBox->addItem(QStringLiteral("parallel"), static_cast<int>(Verschaltung::Parallel));
    SchaltungBox->setToolTip(
        QStringLiteral("In Reihe: die Lagen nacheinander, gleicher Umlaufsinn; parallel: "
                       "derselbe Pfad auf jeder Lage, an beiden Enden verbunden"));
    Pad1Box = new QComboBox(this);
    Pad1Box->addItem(QStringLiteral("automatisch"), static_cast<int>(Pad1Ende::Automatisch));
    Pad1Box->addItem(QStringLiteral("innen"), static_cast<int>(Pad1Ende::Innen));
    Pad1Box->addItem(QStringLiteral("außen"), static_cast<int>(Pad1Ende::Aussen));
    Pad1Box->setToolTip(
        QStringLiteral("Welches Ende von Lage 1 Pad 1 ist, in Reihe; automatisch: außen bei "
                       "gerader Lagenzahl, so liegen beide Pads außen"));
    BohrungBox = MmFeld(this, kBohrungMindestMm, 13.1, QStringLiteral("Bohrung der Vias"));
    ViaPadBox = MmFeld(this, 0.1, 13.1, QStringLiteral("Durchmesser der Via-Pads"));
    form_->addRow(QStringLiteral("Kupfer außen:"), AussenKupferBox);
    form_->addRow(QStringLiteral("Kupfer innen:"), InnenKupferBox);
    form_->addRow(QStringLiteral("Verschaltung:"), SchaltungBox);
    form_->addRow(QStringLiteral("Pad 1:"), Pad1Box);
    form_->addRow(QStringLiteral("Via-Bohrung:"), BohrungBox);
    form_->addRow(QStringLiteral("Via-Pad:"), ViaPadBox);
    PlattendickeBox =
        MmFeld(this, kPlatteMindestMm, kPlatteHoechstMm,
               QStringLiteral("Dicke der Leiterplatte unter der Spule; bei mehreren Lagen ist es "
                              "das Dielektrikum"));
    EpsRBox = MmFeld(this, kEpsRMindest, kEpsRHoechst,
                     QStringLiteral("Relative Permittivität der Leiterplatte (FR-4 etwa 4.5)"), 2);
    // ε_r has no unit, so the field shows the bare number.
    EpsRBox->setSuffix({});
    EpsRBox->setSingleStep(0.1);
    LackBox = new QCheckBox(QStringLiteral("Lötstopplack"), this);
    LackBox->setToolTip(
        QStringLiteral("Lötstopplack über dem Kupfer und in den Lücken (ε_r 3.5, 20 µm)"));
    form_->addRow(QStringLiteral("Leiterplatte:"), PlattendickeBox);
    form_->addRow(QStringLiteral("ε_r:"), EpsRBox);
    form_->addRow(QString(), LackBox);
    ObenBox = new QComboBox(this);
    ObenBox->setToolTip(QStringLiteral("Die Lage, die die Zeichnung oben zeigt"));
    form_->addRow(QStringLiteral("Oben gezeichnet:"), ObenBox);
    // Each limited field is registered under its own name, so the note can report a typed value
    // that was set to that field's limit.
    HinweisLabel = new Begrenzungshinweis(this);
    HinweisLabel->Beobachten(LagenBox, QStringLiteral("Lagen"));
    for (std::size_t i = 0; i < DielektrikumBoxen.size(); ++i) {
        HinweisLabel->Beobachten(DielektrikumBoxen[i],
                                 QStringLiteral("Dielektrikum %1–%2").arg(i + 1).arg(i + 2));
    }
    HinweisLabel->Beobachten(BohrungBox, QStringLiteral("Via-Bohrung"));
    HinweisLabel->Beobachten(ViaPadBox, QStringLiteral("Via-Pad"));
    HinweisLabel->Beobachten(PlattendickeBox, QStringLiteral("Leiterplatte"));
    HinweisLabel->Beobachten(EpsRBox, QStringLiteral("ε_r"));

    EinlagigLabel = new QLabel(
        QStringLiteral("Eine Lage: die Spule des Hauptfensters, ihre Werte unter „Werte“."), this);
    Satzzeile(EinlagigLabel);
    InduktivitaetLabel = Wertzeile(this);
    QFont fett = InduktivitaetLabel->font();
    fett.setBold(true);
    InduktivitaetLabel->setFont(fett);
    WiderstandLabel = Wertzeile(this);
    AufbauLabel = Wertzeile(this);
    AussenmassLabel = Wertzeile(this);
    ViaWarnungLabel = Warnzeile(this);

    ScriptKnopf = new QPushButton(QStringLiteral("Script aller &Lagen speichern…"), this);
    ScriptKnopf->setToolTip(
        QStringLiteral("Das EAGLE-Script mit dem Pfad jeder Lage und den Vias speichern"));
    ScriptHinweisLabel = new QLabel(
        QStringLiteral("„Datei → Script erzeugen“ im Hauptfenster schreibt nur Lage 1."), this);
    Satzzeile(ScriptHinweisLabel);
    ScriptDialog = new SaveDialog(this);
    ScriptDialog->Title = QStringLiteral("Script aller Lagen speichern");
    ScriptDialog->FileName = QStringLiteral("Spule");
    ScriptDialog->Filter = {QStringLiteral("Eagle Script (*.SCR *.scr)"),
                            QStringLiteral("Alle Dateien (*)")};
    ScriptDialog->DefaultExt = QStringLiteral("SCR");

    auto* spalte = new QVBoxLayout(this);
    // Above the fields: with many layers the last ones lie below the fold.
    spalte->addWidget(HinweisLabel);
    spalte->addLayout(form_);
    spalte->addSpacing(8);
    spalte->addWidget(EinlagigLabel);
    spalte->addWidget(InduktivitaetLabel);
    spalte->addWidget(WiderstandLabel);
    spalte->addWidget(AufbauLabel);
    spalte->addWidget(AussenmassLabel);
    spalte->addWidget(ViaWarnungLabel);
    spalte->addSpacing(8);
    spalte->addWidget(ScriptKnopf);
    spalte->addWidget(ScriptHinweisLabel);
    spalte->addStretch(1);

    // The layer count goes to the model directly, not through aendern, and so gets no refusal note
    // here.
    connect(LagenBox, &QSpinBox::valueChanged, this,
            [this](int lagen) { modell_.Lagen().LagenSetzen(lagen); });
    // activated fires only on a user's choice, not on setCurrentIndex, so AufbauZeigen selecting a
    // preset does not apply it again; the custom entry's -1 is ignored if it ever arrives.
    connect(AufbauBox, &QComboBox::activated, this, [this](int i) {
        const int vorlage = AufbauBox->itemData(i).toInt();
        if (vorlage != kEigenerAufbau) {
            modell_.Lagen().VorlageSetzen(Aufbauvorlagen()[static_cast<std::size_t>(vorlage)]);
        }
    });
    for (std::size_t i = 0; i < DielektrikumBoxen.size(); ++i) {
        // The gap index is captured by value; the guard drops a value for a gap the current stack
        // does not have, such as the third field when DielektrikumMm holds two gaps.
        connect(DielektrikumBoxen[i], &QDoubleSpinBox::valueChanged, this, [this, i](double mm) {
            aendern([&](Lagenaufbau& a) {
                if (i < a.DielektrikumMm.size()) {
                    a.DielektrikumMm[i] = static_cast<float>(mm);
                }
            });
        });
    }
    // Reads the entry's item data in µm rather than the index, because kupferZeigen can append
    // entries.
    connect(AussenKupferBox, &QComboBox::currentIndexChanged, this, [this] {
        aendern([&](Lagenaufbau& a) { a.AussenKupferUm = AussenKupferBox->currentData().toInt(); });
    });
    connect(InnenKupferBox, &QComboBox::currentIndexChanged, this, [this] {
        aendern([&](Lagenaufbau& a) { a.InnenKupferUm = InnenKupferBox->currentData().toInt(); });
    });
    connect(SchaltungBox, &QComboBox::currentIndexChanged, this, [this] {
        aendern([&](Lagenaufbau& a) {
            a.Schaltung = static_cast<Verschaltung>(SchaltungBox->currentData().toInt());
        });
    });
    connect(Pad1Box, &QComboBox::currentIndexChanged, this, [this] {
        aendern([&](Lagenaufbau& a) {
            a.Pad1 = static_cast<Pad1Ende>(Pad1Box->currentData().toInt());
        });
    });
    connect(BohrungBox, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
        aendern([&](Lagenaufbau& a) { a.BohrungMm = static_cast<float>(mm); });
    });
    connect(ViaPadBox, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
        aendern([&](Lagenaufbau& a) { a.ViaPadMm = static_cast<float>(mm); });
    });
    connect(PlattendickeBox, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
        platteAendern([&](Leiterplatte& p) { p.DickeMm = static_cast<float>(mm); });
    });
    connect(EpsRBox, &QDoubleSpinBox::valueChanged, this, [this](double eps) {
        platteAendern([&](Leiterplatte& p) { p.EpsR = static_cast<float>(eps); });
    });
    connect(LackBox, &QCheckBox::toggled, this,
            [this](bool an) { platteAendern([&](Leiterplatte& p) { p.Lack = an; }); });
    // When the model's board changes from elsewhere, its three fields are reloaded.
    connect(&modell_.Lagen(), &Lagenmodell::PlatteGeaendert, this, [this] { platteZeigen(); });
    // AufbauZeigen rebuilds this box with signals blocked, so a top layer cut back there is not
    // announced through this signal.
    connect(ObenBox, &QComboBox::currentIndexChanged, this,
            [this] { emit ObenlageGewaehlt(Obenlage()); });
    connect(ScriptKnopf, &QPushButton::clicked, this, [this] { ScriptSpeichernClick(); });

    AufbauZeigen(modell_.Lagen().Aufbau(), modell_.Spule().Loetseite);
}

template <class Aenderung>
void Lagenabschnitt::aendern(Aenderung aenderung) {
    // The change is made on a copy, so a refused stack leaves the model as it was.
    Lagenaufbau neu = modell_.Lagen().Aufbau();
    aenderung(neu);
    if (!modell_.Lagen().AufbauSetzen(neu)) {
        // A via pad not larger than its drill, say: the fields go back to what the model has,
        // and the note says why.
        const Lagenaufbau& alt = modell_.Lagen().Aufbau();
        // Only a pad not larger than its drill gets a note with numbers, for example pad 0.5 mm
        // against drill 0.6 mm, along with the model's values the fields return to. Any other
        // refusal gets the general note.
        if (!(neu.ViaPadMm > neu.BohrungMm)) {
            HinweisLabel->Melden(
                QStringLiteral("Via-Pad %1 mm und Bohrung %2 mm nicht übernommen: das Pad muss "
                               "größer als die Bohrung sein; zurück auf Pad %3 mm, Bohrung %4 mm.")
                    .arg(ViaPadBox->textFromValue(neu.ViaPadMm),
                         BohrungBox->textFromValue(neu.BohrungMm),
                         ViaPadBox->textFromValue(alt.ViaPadMm),
                         BohrungBox->textFromValue(alt.BohrungMm)));
        } else {
            HinweisLabel->Melden(
                QStringLiteral("Dieser Aufbau ist nicht baubar; nicht übernommen."));
        }
        // The stored board side is reused because a refusal brings none of its own.
        AufbauZeigen(alt, loetseite_);
    }
}

template <class Aenderung>
void Lagenabschnitt::platteAendern(Aenderung aenderung) {
    // Same pattern as aendern: edit a copy, hand it over, and on refusal show the note and redraw
    // the fields from the model.
    Leiterplatte neu = modell_.Lagen().Platte();
    aenderung(neu);
    // The fields' ranges are the model's, so only a value from elsewhere is refused.
    if (!modell_.Lagen().PlatteSetzen(neu)) {
        HinweisLabel->Melden(
            QStringLiteral("Diese Leiterplatte ist nicht baubar; nicht übernommen."));
        platteZeigen();
    }
}

void Lagenabschnitt::platteZeigen() {
    const Leiterplatte& p = modell_.Lagen().Platte();
    MmZeigen(PlattendickeBox, p.DickeMm);
    MmZeigen(EpsRBox, p.EpsR);
    // Blocked so that showing the model's mask does not emit toggled and call platteAendern again.
    const QSignalBlocker still(LackBox);
    LackBox->setChecked(p.Lack);
}

int Lagenabschnitt::Obenlage() const {
    // Layer numbers start at 1, box indices at 0; an empty box (index -1) gives 0.
    return ObenBox->currentIndex() + 1;
}

void Lagenabschnitt::AufbauZeigen(const Lagenaufbau& aufbau, bool loetseite) {
    // Kept so that aendern can redraw a refused stack with the same layer names and colours.
    loetseite_ = loetseite;
    const int n = aufbau.Lagen;
    {
        const QSignalBlocker still(LagenBox);
        LagenBox->setValue(n);
    }
    {
        const QSignalBlocker still(AufbauBox);
        const Aufbauvorlage* vorlage = VorlageVon(aufbau);
        // Subtracting the array's start from the preset pointer gives the index stored as item
        // data in the constructor; a stack that matches no preset selects the custom entry.
        AufbauBox->setCurrentIndex(AufbauBox->findData(
            vorlage != nullptr ? static_cast<int>(vorlage - Aufbauvorlagen().data())
                               : kEigenerAufbau));
        // The box is narrower than a preset's description; its hint shows the whole of it.
        AufbauBox->setToolTip(AufbauBox->currentText() + QLatin1Char('\n') + kAufbauHinweis);
    }
    // A gap field is filled only if the stack has that gap, and hidden otherwise with its old
    // value kept; a stack with three gaps shows the first three rows.
    for (std::size_t i = 0; i < DielektrikumBoxen.size(); ++i) {
        const bool da = i < aufbau.DielektrikumMm.size();
        if (da) {
            MmZeigen(DielektrikumBoxen[i], aufbau.DielektrikumMm[i]);
        }
        form_->setRowVisible(DielektrikumBoxen[i], da);
    }
    kupferZeigen(AussenKupferBox, aufbau.AussenKupferUm);
    kupferZeigen(InnenKupferBox, aufbau.InnenKupferUm);
    {
        const QSignalBlocker still(SchaltungBox);
        SchaltungBox->setCurrentIndex(SchaltungBox->findData(static_cast<int>(aufbau.Schaltung)));
    }
    {
        const QSignalBlocker still(Pad1Box);
        Pad1Box->setCurrentIndex(Pad1Box->findData(static_cast<int>(aufbau.Pad1)));
    }
    MmZeigen(BohrungBox, aufbau.BohrungMm);
    MmZeigen(ViaPadBox, aufbau.ViaPadMm);
    // What one layer does not have is not offered.
    const bool mehrere = n > 1;
    AufbauBox->setEnabled(mehrere);
    // Inner copper needs at least three layers, and Pad 1 applies only in series, as its tooltip
    // says.
    InnenKupferBox->setEnabled(n > 2);
    SchaltungBox->setEnabled(mehrere);
    Pad1Box->setEnabled(mehrere && aufbau.Schaltung == Verschaltung::Reihe);
    BohrungBox->setEnabled(mehrere);
    ViaPadBox->setEnabled(mehrere);
    // For a stack the board is its dielectric, so the board thickness field is editable only for
    // one layer.
    PlattendickeBox->setEnabled(!mehrere);
    platteZeigen();
    form_->setRowVisible(ObenBox, mehrere);
    {
        const QSignalBlocker still(ObenBox);
        // The chosen top layer survives the rebuild but is capped at the new count: layer 4 of 4
        // becomes layer 2 when two remain. std::max keeps the index at 0 or more when Obenlage was
        // 0.
        const int oben = std::min(Obenlage(), n);
        ObenBox->clear();
        for (int k = 1; k <= n; ++k) {
            // Names and colours depend on the board side, so the whole list is rebuilt on every
            // call.
            ObenBox->addItem(farbfeld(Lagenfarbe(k, n, loetseite)), Lagenname(k, n, loetseite));
        }
        ObenBox->setCurrentIndex(std::max(oben, 1) - 1);
    }
    EinlagigLabel->setVisible(!mehrere);
    for (QLabel* label : {InduktivitaetLabel, WiderstandLabel, AufbauLabel, AussenmassLabel}) {
        label->setVisible(mehrere);
    }
    if (!mehrere) {
        // Only hidden here; for several layers, ElektrikZeigen decides whether the warning shows.
        ViaWarnungLabel->hide();
    }
    ScriptHinweisLabel->setVisible(mehrere);
}

void Lagenabschnitt::ElektrikZeigen(const Elektrik& e, bool millimeter) {
    const Elektriktexte t = ElektriktexteVon(e, millimeter);
    InduktivitaetLabel->setText(QString::fromStdString(t.Induktivitaet));
    InduktivitaetLabel->setWordWrap(e.Stand != Induktivitaetsstand::Berechnet);
    WiderstandLabel->setText(QString::fromStdString(t.Widerstand));
    AufbauLabel->setText(QString::fromStdString(t.Aufbau));
    AussenmassLabel->setText(QString::fromStdString(t.Aussenmass));
    // The via warning alone: the others are the spiral's and stand under "Werte".
    Elektrik nurVia;
    nurVia.Hinweise.Setzen(Warnung::ViaZuNah);
    // Counted only for several layers, matching AufbauZeigen, which hides this label for one
    // layer.
    const bool zuNah = e.Lagen > 1 && e.Hinweise.Enthaelt(Warnung::ViaZuNah);
    if (zuNah) {
        ViaWarnungLabel->setText(
            QString::fromStdString(ElektriktexteVon(nurVia, millimeter).Warnungen.front()));
    }
    ViaWarnungLabel->setVisible(zuNah);
}

void Lagenabschnitt::InduktivitaetFehlgeschlagen() {
    // Wrapping as for any non-computed state, since the label holds a sentence rather than a
    // value.
    InduktivitaetLabel->setText(QStringLiteral("Induktivität: Berechnung fehlgeschlagen"));
    InduktivitaetLabel->setWordWrap(true);
}

void Lagenabschnitt::ScriptSpeichernClick() {
    // A cancelled dialog returns here and nothing is written.
    if (!ScriptDialog->Execute()) {
        return;
    }
    const Schreibergebnis ergebnis =
        ScriptSchreiben(QFile::encodeName(ScriptDialog->FileName).toStdString(), modell_.Spule(),
                        modell_.Lagen().Aufbau());
    if (!ergebnis) {
        // A failed write shows its reason in an error box over this section.
        FehlerZeigen(this, Schreibfehlertext(ergebnis));
    }
}

}  // namespace fw::ui
