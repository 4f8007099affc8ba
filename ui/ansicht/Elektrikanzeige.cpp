/*
 * Shows one Elektrik estimate. Zeigen takes every text from ElektriktexteVon, sets each label, and
 * shows each warning line only while that warning is in Hinweise. A change of copper thickness
 * only emits KupferGeaendert with the thickness in µm; this widget recomputes nothing itself.
 * InduktivitaetFehlgeschlagen replaces only the inductance line.
 */
#include "ui/ansicht/Elektrikanzeige.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "elektrik/Elektriktext.h"
#include "ui/ansicht/Eingabefelder.h"

namespace fw::ui {

namespace {

// The library's own wording of one warning.
QString warntext(Warnung warnung, bool millimeter) {
    // With just this one warning set, the first entry of Warnungen is its text.
    Elektrik nur;
    nur.Hinweise.Setzen(warnung);
    return QString::fromStdString(ElektriktexteVon(nur, millimeter).Warnungen.front());
}

void warnungZeigen(QLabel* label, const Elektrik& e, Warnung warnung, bool millimeter) {
    const bool gilt = e.Hinweise.Enthaelt(warnung);
    // The text is rewritten only while the warning applies; a hidden line keeps its old text.
    if (gilt) {
        label->setText(warntext(warnung, millimeter));
    }
    label->setVisible(gilt);
}

}  // namespace

Elektrikanzeige::Elektrikanzeige(QWidget* parent) : QWidget(parent) {
    auto* spalte = new QVBoxLayout(this);
    InduktivitaetLabel = Wertzeile(this);
    QFont gross = InduktivitaetLabel->font();
    // A quarter larger and bold: 10 pt becomes 12.5 pt.
    gross.setPointSizeF(gross.pointSizeF() * 1.25);
    gross.setBold(true);
    InduktivitaetLabel->setFont(gross);
    MethodeLabel = Wertzeile(this);
    MethodeLabel->setToolTip(
        QStringLiteral("Summe der Teilinduktivitäten über den gezeichneten Pfad: eine Lage, "
                       "ohne Massefläche, Gleichstrom"));
    WiderstandLabel = Wertzeile(this);
    KupferBox = KupferFeld(this, QStringLiteral("Kupferdicke der Leiterbahn"));
    AbstandLabel = Wertzeile(this);
    AussenmassLabel = Wertzeile(this);
    KurzschlussLabel = Warnzeile(this, kFehlerfarbe);
    MindestabstandLabel = Warnzeile(this);
    StartradiusLabel = Warnzeile(this, kFehlerfarbe);

    spalte->addWidget(InduktivitaetLabel);
    spalte->addWidget(MethodeLabel);
    spalte->addSpacing(8);
    auto* kupfer = new QFormLayout;
    kupfer->addRow(QStringLiteral("Kupferdicke:"), KupferBox);
    spalte->addLayout(kupfer);
    spalte->addWidget(WiderstandLabel);
    spalte->addSpacing(8);
    spalte->addWidget(AbstandLabel);
    spalte->addWidget(AussenmassLabel);
    spalte->addSpacing(8);
    spalte->addWidget(KurzschlussLabel);
    spalte->addWidget(MindestabstandLabel);
    spalte->addWidget(StartradiusLabel);
    spalte->addStretch(1);

    // Connected after KupferFeld has already picked its default, so building the widget emits no
    // KupferGeaendert.
    connect(KupferBox, &QComboBox::currentIndexChanged, this,
            [this] { emit KupferGeaendert(KupferUm()); });
}

int Elektrikanzeige::KupferUm() const {
    return KupferBox->currentData().toInt();
}

void Elektrikanzeige::Zeigen(const Elektrik& e, bool millimeter) {
    const Elektriktexte t = ElektriktexteVon(e, millimeter);
    InduktivitaetLabel->setText(QString::fromStdString(t.Induktivitaet));
    // A value stays on one line; a sentence saying why there is none may wrap like a warning.
    InduktivitaetLabel->setWordWrap(e.Stand != Induktivitaetsstand::Berechnet);
    MethodeLabel->setText(QStringLiteral("Verfahren: ") + QString::fromStdString(t.Methode));
    WiderstandLabel->setText(QString::fromStdString(t.Widerstand));
    AbstandLabel->setText(QString::fromStdString(t.Bahnabstand));
    AussenmassLabel->setText(QString::fromStdString(t.Aussenmass));
    warnungZeigen(KurzschlussLabel, e, Warnung::Kurzschluss, millimeter);
    warnungZeigen(MindestabstandLabel, e, Warnung::UnterMindestabstand, millimeter);
    warnungZeigen(StartradiusLabel, e, Warnung::StartradiusZuKlein, millimeter);
}

void Elektrikanzeige::InduktivitaetFehlgeschlagen() {
    InduktivitaetLabel->setText(QStringLiteral("Induktivität: Berechnung fehlgeschlagen"));
    // The failure message is a sentence, so it may wrap.
    InduktivitaetLabel->setWordWrap(true);
}

}  // namespace fw::ui
