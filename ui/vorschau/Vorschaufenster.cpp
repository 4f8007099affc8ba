#include "ui/vorschau/Vorschaufenster.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/Spulenmodell.h"
#include "ui/vorschau/Elektrikanzeige.h"
#include "ui/vorschau/Frequenzseite.h"
#include "ui/vorschau/Induktivitaetsrechner.h"
#include "ui/vorschau/Pfadgleichheit.h"
#include "ui/vorschau/Spulenansicht.h"

namespace fw::ui {

namespace {

// The window designs coils on one layer so far.
constexpr int kEineLage = 1;

}  // namespace

Vorschaufenster::Vorschaufenster(const Spulenmodell& modell, QAction* svgSpeichern, QWidget* parent)
    : QWidget(parent, Qt::Window),
      rechner_(new Induktivitaetsrechner(this)),
      spule_(modell.Spule()) {
    setWindowTitle(QStringLiteral("Vorschau"));
    resize(820, 520);

    Ansicht = new Spulenansicht(this);
    Seiten = new QTabWidget(this);
    Anzeige = new Elektrikanzeige(Seiten);
    Frequenz = new Frequenzseite(Seiten);
    Seiten->addTab(Anzeige, QStringLiteral("Werte"));
    Seiten->addTab(Frequenz, QStringLiteral("Frequenz"));
    EinpassenKnopf = new QPushButton(QStringLiteral("&Einpassen"), this);
    EinpassenKnopf->setToolTip(QStringLiteral("Die ganze Spule zeigen"));
    SvgKnopf = new QPushButton(QStringLiteral("&SVG speichern…"), this);
    SvgKnopf->setToolTip(QStringLiteral("Die Spule als SVG-Bild in Originalgröße speichern"));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(EinpassenKnopf);
    knoepfe->addWidget(SvgKnopf);
    auto* seite = new QVBoxLayout;
    seite->addWidget(Seiten, 1);
    seite->addLayout(knoepfe);
    auto* zeile = new QHBoxLayout(this);
    zeile->addWidget(Ansicht, 1);
    zeile->addLayout(seite);
    // At least this wide, wider when a value needs it; the drawing takes the rest.
    Anzeige->setMinimumWidth(300);
    Anzeige->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);

    connect(EinpassenKnopf, &QPushButton::clicked, Ansicht, &Spulenansicht::einpassen);
    connect(SvgKnopf, &QPushButton::clicked, svgSpeichern, &QAction::trigger);
    connect(&modell, &Spulenmodell::SpuleGeaendert, this, &Vorschaufenster::SpuleZeigen);
    connect(Anzeige, &Elektrikanzeige::KupferGeaendert, this, [this] { SpuleZeigen(spule_); });
    connect(rechner_, &Induktivitaetsrechner::Fertig, this, &Vorschaufenster::ergebnisAnnehmen);
    Frequenz->SpuleZeigen(spule_, KupferUm(), kEineLage);
}

int Vorschaufenster::KupferUm() const {
    return Anzeige->KupferUm();
}

std::optional<Elektrik> Vorschaufenster::BerechneteElektrik(const Spulenparameter& spule) const {
    if (!ergebnis_ || ergebnis_->Stand != Induktivitaetsstand::Berechnet || !angefordert_ ||
        !GleicherPfad(*angefordert_, spule)) {
        return std::nullopt;
    }
    return ergebnis_;
}

void Vorschaufenster::SpuleZeigen(const Spulenparameter& spule) {
    spule_ = spule;
    // The page computes only while it is shown; it keeps the coil meanwhile.
    Frequenz->SpuleZeigen(spule_, KupferUm(), kEineLage);
    aktualisieren();
}

void Vorschaufenster::aktualisieren() {
    if (!isVisible()) {
        return;
    }
    Ansicht->setSpule(spule_);
    const int kupfer = KupferUm();
    if (!angefordert_ || !GleicherPfad(*angefordert_, spule_) || angefordertKupfer_ != kupfer) {
        angefordert_ = spule_;
        angefordertKupfer_ = kupfer;
        ergebnis_.reset();
        fehlgeschlagen_ = false;
        rechner_->Anfordern(spule_, kupfer);
    }
    anzeigen();
}

void Vorschaufenster::anzeigen() {
    Elektrik e = SchnelleWerte(spule_, KupferUm());
    // What the quick values already settle (no track width, overlapping tracks) stays.
    if (ergebnis_ && e.Stand == Induktivitaetsstand::Ausstehend) {
        e.Stand = ergebnis_->Stand;
        e.Induktivitaet = ergebnis_->Induktivitaet;
    }
    Anzeige->Zeigen(e, spule_.Millimeter);
    if (fehlgeschlagen_) {
        Anzeige->InduktivitaetFehlgeschlagen();
    }
}

void Vorschaufenster::ergebnisAnnehmen(const std::optional<Elektrik>& elektrik) {
    ergebnis_ = elektrik;
    fehlgeschlagen_ = !elektrik;
    anzeigen();
}

void Vorschaufenster::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    aktualisieren();
}

void Vorschaufenster::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Nothing is estimated for a closed window; opening it again starts afresh.
    rechner_->Abbrechen();
    angefordert_.reset();
    ergebnis_.reset();
}

}  // namespace fw::ui
