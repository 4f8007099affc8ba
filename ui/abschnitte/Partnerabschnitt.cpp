/*
 * Edits the layer model's partner coil and shows the coupling that results. Every control change
 * copies the model's current partner, changes one field through aendern and hands the whole
 * partner back with PartnerSetzen. PartnerZeigen writes a partner back into the controls with
 * their signals blocked, so that showing a value is never taken as a new input. It also hides the
 * file row unless the partner comes from a design file, and disables the placement fields while
 * there is no partner. Picking "Entwurfsdatei…" opens the file dialog instead of setting the kind
 * directly. KopplungZeigen and KopplungFehlgeschlagen only fill the two result labels.
 */
#include "ui/abschnitte/Partnerabschnitt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

#include "elektrik/Elektriktext.h"
#include "export/Entwurfsdatei.h"
#include "ui/Begrenzungsfeld.h"
#include "ui/Fehlermeldung.h"
#include "ui/Spulenmodell.h"
#include "ui/ansicht/Eingabefelder.h"
#include "ui/controls/OpenDialog.h"

namespace fw::ui {

Partnerabschnitt::Partnerabschnitt(Spulenmodell& modell, QWidget* parent)
    : QWidget(parent), modell_(modell) {
    // Each item carries its Partnerart as int data, and PartnerZeigen finds the row by that data,
    // so the order of the items does not matter.
    ArtBox = new QComboBox(this);
    ArtBox->addItem(QStringLiteral("Keine"), static_cast<int>(Partnerart::Keine));
    ArtBox->addItem(QStringLiteral("Kopie dieser Spule"), static_cast<int>(Partnerart::Kopie));
    ArtBox->addItem(QStringLiteral("Entwurfsdatei…"), static_cast<int>(Partnerart::Entwurfsdatei));
    ArtBox->setToolTip(QStringLiteral("Die zweite Spule, deren Kopplung berechnet wird"));
    DateiKnopf = new QPushButton(QStringLiteral("&Datei wählen…"), this);
    DateiLabel = Wertzeile(this);
    // The distance runs from 0 to 1000 mm and the offsets from -1000 to 1000 mm; a typed value
    // beyond these is set to the limit and reported by HinweisLabel.
    AbstandBox = MmFeld(this, 0, 1000,
                        QStringLiteral("Von der ersten Kupferlage dieser Spule zu der der "
                                       "Partnerspule, Mitte zu Mitte"));
    VersatzXBox = MmFeld(this, -1000, 1000, QStringLiteral("Seitlicher Versatz der Mitten in x"));
    VersatzYBox = MmFeld(this, -1000, 1000, QStringLiteral("Seitlicher Versatz der Mitten in y"));
    GewendetBox = new QCheckBox(QStringLiteral("&umgedreht (gespiegelt)"), this);
    GewendetBox->setToolTip(
        QStringLiteral("Die Partnerspule liegt gewendet: von dieser Spule aus gespiegelt"));
    InduktivitaetLabel = Wertzeile(this);
    KopplungLabel = Wertzeile(this);
    QFont fett = KopplungLabel->font();
    fett.setBold(true);
    KopplungLabel->setFont(fett);

    DateiDialog = new OpenDialog(this);
    DateiDialog->Title = QStringLiteral("Partnerspule öffnen");
    DateiDialog->Filter = {QStringLiteral("Flachwickel-Entwurf (*.flachwickel)"),
                           QStringLiteral("Alle Dateien (*)")};

    form_ = new QFormLayout;
    form_->addRow(QStringLiteral("Partnerspule:"), ArtBox);
    form_->addRow(DateiKnopf, DateiLabel);
    form_->addRow(QStringLiteral("Abstand:"), AbstandBox);
    form_->addRow(QStringLiteral("Versatz x:"), VersatzXBox);
    form_->addRow(QStringLiteral("Versatz y:"), VersatzYBox);
    form_->addRow(QString(), GewendetBox);
    // The note watches all three spin boxes and names the one that was limited by the label given
    // here.
    HinweisLabel = new Begrenzungshinweis(this);
    HinweisLabel->Beobachten(AbstandBox, QStringLiteral("Abstand"));
    HinweisLabel->Beobachten(VersatzXBox, QStringLiteral("Versatz x"));
    HinweisLabel->Beobachten(VersatzYBox, QStringLiteral("Versatz y"));
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(form_);
    spalte->addWidget(HinweisLabel);
    spalte->addSpacing(8);
    spalte->addWidget(InduktivitaetLabel);
    spalte->addWidget(KopplungLabel);
    spalte->addStretch(1);

    // activated fires only on a choice by the user. Choosing the file entry does not set the kind:
    // only a file that was read does, in DateiWaehlen.
    connect(ArtBox, &QComboBox::activated, this, [this](int i) {
        const auto art = static_cast<Partnerart>(ArtBox->itemData(i).toInt());
        if (art == Partnerart::Entwurfsdatei) {
            DateiWaehlen();
        } else {
            aendern([art](Partnerspule& p) { p.Art = art; });
        }
    });
    connect(DateiKnopf, &QPushButton::clicked, this, [this] { DateiWaehlen(); });
    // With keyboard tracking off, this fires when typing ends or an arrow is clicked, once per
    // value rather than once per key.
    connect(AbstandBox, &QDoubleSpinBox::valueChanged, this,
            [this](double mm) { aendern([mm](Partnerspule& p) { p.AbstandMm = mm; }); });
    connect(VersatzXBox, &QDoubleSpinBox::valueChanged, this,
            [this](double mm) { aendern([mm](Partnerspule& p) { p.VersatzXMm = mm; }); });
    connect(VersatzYBox, &QDoubleSpinBox::valueChanged, this,
            [this](double mm) { aendern([mm](Partnerspule& p) { p.VersatzYMm = mm; }); });
    connect(GewendetBox, &QCheckBox::toggled, this,
            [this](bool an) { aendern([an](Partnerspule& p) { p.Gewendet = an; }); });

    // Fills the controls from the model before the user sees them.
    PartnerZeigen(modell_.Lagen().Partner());
}

template <class Aenderung>
void Partnerabschnitt::aendern(Aenderung aenderung) {
    // Copy, change, set back: all other fields keep their values. For example, changing Versatz x
    // to 2.5 leaves AbstandMm, Art and Datei as they were.
    Partnerspule neu = modell_.Lagen().Partner();
    aenderung(neu);
    modell_.Lagen().PartnerSetzen(neu);
}

void Partnerabschnitt::DateiWaehlen() {
    // On cancel, the combo box may still show "Entwurfsdatei…" while the partner is of another
    // kind, so the controls are redrawn from the unchanged partner.
    if (!DateiDialog->Execute()) {
        PartnerZeigen(modell_.Lagen().Partner());
        return;
    }
    // The path is stored in the local 8-bit file name encoding; PartnerZeigen turns it back with
    // decodeName, so the name shown matches the file chosen.
    const std::string datei = QFile::encodeName(DateiDialog->FileName).toStdString();
    const Entwurfslesung lesung = EntwurfsdateiLesen(datei);
    // An unreadable file is reported with its reason, and the partner stays untouched.
    if (!lesung.Entwurf) {
        FehlerZeigen(this, QStringLiteral("Die Partnerspule „%1“ kann nicht geöffnet werden:\n%2")
                               .arg(DateiDialog->FileName, Entwurfsfehlertext(lesung.Grund)));
        PartnerZeigen(modell_.Lagen().Partner());
        return;
    }
    // Kind, file, coil and build are set in one change, so the model gets them in a single
    // PartnerSetzen. The lambda captures lesung by reference, which stays valid until aendern
    // returns.
    aendern([&](Partnerspule& p) {
        p.Art = Partnerart::Entwurfsdatei;
        p.Datei = datei;
        p.Spule = SpuleAusEntwurf(*lesung.Entwurf);
        p.Aufbau = lesung.Entwurf->Aufbau;
    });
}

void Partnerabschnitt::PartnerZeigen(const Partnerspule& partner) {
    {
        const QSignalBlocker still(ArtBox);
        // Blocked, so showing the kind emits no change signal.
        ArtBox->setCurrentIndex(ArtBox->findData(static_cast<int>(partner.Art)));
    }
    const bool datei = partner.Art == Partnerart::Entwurfsdatei;
    // Hides the whole row: both the button and the file name.
    form_->setRowVisible(DateiKnopf, datei);
    DateiLabel->setText(
        datei ? QFileInfo(QFile::decodeName(QByteArray::fromStdString(partner.Datei))).fileName()
              : QString());
    MmZeigen(AbstandBox, partner.AbstandMm);
    MmZeigen(VersatzXBox, partner.VersatzXMm);
    MmZeigen(VersatzYBox, partner.VersatzYMm);
    {
        const QSignalBlocker still(GewendetBox);
        GewendetBox->setChecked(partner.Gewendet);
    }
    // A copy and a design file both enable the placement fields; with no partner they are disabled
    // and the results are hidden.
    const bool an = partner.Art != Partnerart::Keine;
    for (QWidget* feld : {static_cast<QWidget*>(AbstandBox), static_cast<QWidget*>(VersatzXBox),
                          static_cast<QWidget*>(VersatzYBox), static_cast<QWidget*>(GewendetBox)}) {
        feld->setEnabled(an);
    }
    InduktivitaetLabel->setVisible(an);
    KopplungLabel->setVisible(an);
}

void Partnerabschnitt::KopplungZeigen(const Kopplung& kopplung) {
    // This coil's inductance in the words of the estimates, the rest in those of the coupling.
    Elektrik eigene;
    eigene.Stand = kopplung.Stand;
    eigene.Induktivitaet = kopplung.L1;
    InduktivitaetLabel->setText(
        QString::fromStdString(ElektriktexteVon(eigene, false).Induktivitaet));
    // The text is set in every case but shown only for a computed inductance. The partner's L, M
    // and k come as lines from Kopplungstexte.
    InduktivitaetLabel->setVisible(kopplung.Stand == Induktivitaetsstand::Berechnet);
    QStringList zeilen;
    for (const std::string& zeile : Kopplungstexte(kopplung)) {
        zeilen.push_back(QString::fromStdString(zeile));
    }
    KopplungLabel->setText(zeilen.join(QLatin1Char('\n')));
}

void Partnerabschnitt::KopplungFehlgeschlagen() {
    // Only the inductance line is hidden; KopplungLabel keeps its visibility and shows the failure
    // instead.
    InduktivitaetLabel->hide();
    KopplungLabel->setText(QStringLiteral("Gegeninduktivität: Berechnung fehlgeschlagen"));
}

}  // namespace fw::ui
