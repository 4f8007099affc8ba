#include "ui/ansicht/Vorschaufenster.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "elektrik/Lagenelektrik.h"
#include "model/Windungszahl.h"
#include "ui/Ergebnismodell.h"
#include "ui/Spulenmodell.h"
#include "ui/abschnitte/Lagenabschnitt.h"
#include "ui/abschnitte/Partnerabschnitt.h"
#include "ui/ansicht/Eingabefelder.h"
#include "ui/ansicht/Elektrikanzeige.h"
#include "ui/ansicht/Frequenzseite.h"
#include "ui/ansicht/Spulenansicht.h"
#include "ui/rechner/Pfadgleichheit.h"

namespace fw::ui {

namespace {

// A section that may grow taller than the window scrolls. It is as wide as its widest row needs
// (the vertical scroll bar's room included), so nothing in a row is cut off, and moving the focus
// to a field never scrolls the labels sideways out of sight; only a window made narrower than
// that by hand gets a horizontal scroll bar.
class Abschnittsrolle : public QScrollArea {
  public:
    explicit Abschnittsrolle(QWidget* inhalt) {
        setWidget(inhalt);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        inhalt->installEventFilter(this);
    }

    QSize minimumSizeHint() const override {
        return {noetigeBreite(), QScrollArea::minimumSizeHint().height()};
    }
    QSize sizeHint() const override {
        const QSize basis = QScrollArea::sizeHint();
        return {std::max(basis.width(), noetigeBreite()), basis.height()};
    }

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        // A value grown wider (or a row shown) asks the window for the room again.
        if (objekt == widget() && ereignis->type() == QEvent::LayoutRequest) {
            updateGeometry();
        }
        return QScrollArea::eventFilter(objekt, ereignis);
    }

  private:
    int noetigeBreite() const {
        return widget()->minimumSizeHint().width() +
               style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2 * frameWidth();
    }
};

QScrollArea* rollbar(QWidget* inhalt) {
    return new Abschnittsrolle(inhalt);
}

}  // namespace

Vorschaufenster::Vorschaufenster(Spulenmodell& modell, QAction* svgSpeichern, QWidget* parent)
    : QWidget(parent, Qt::Window),
      modell_(modell),
      ergebnisse_(&modell.Ergebnisse()),
      spule_(modell.Spule()),
      aufbau_(modell.Lagen().Aufbau()),
      partner_(modell.Lagen().Partner()) {
    setWindowTitle(QStringLiteral("Vorschau"));
    resize(940, 580);

    Ansicht = new Spulenansicht(this);
    Anzeige = new Elektrikanzeige;
    WerteHinweisLabel =
        new QLabel(QStringLiteral("Werte der Lage 1 allein; die ganze Spule unter „Lagen“."));
    Satzzeile(WerteHinweisLabel);
    auto* werte = new QWidget;
    auto* werteSpalte = new QVBoxLayout(werte);
    werteSpalte->setContentsMargins(0, 0, 0, 0);
    werteSpalte->addWidget(WerteHinweisLabel);
    werteSpalte->addWidget(Anzeige, 1);
    Lagen = new Lagenabschnitt(modell, nullptr);
    Partner = new Partnerabschnitt(modell, nullptr);
    Abschnitte = new QTabWidget(this);
    Abschnitte->addTab(werte, QStringLiteral("&Werte"));
    Abschnitte->addTab(rollbar(Lagen), QStringLiteral("La&gen"));
    Abschnitte->addTab(rollbar(Partner), QStringLiteral("&Partnerspule"));
    Frequenz = new Frequenzseite(*ergebnisse_);
    Abschnitte->addTab(Frequenz, QStringLiteral("Fre&quenz"));

    EinpassenKnopf = new QPushButton(QStringLiteral("&Einpassen"), this);
    EinpassenKnopf->setToolTip(QStringLiteral("Die ganze Spule zeigen"));
    SvgKnopf = new QPushButton(QStringLiteral("&SVG speichern…"), this);
    SvgKnopf->setToolTip(QStringLiteral("Die Spule als SVG-Bild in Originalgröße speichern"));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(EinpassenKnopf);
    knoepfe->addWidget(SvgKnopf);
    auto* seite = new QVBoxLayout;
    seite->addWidget(Abschnitte, 1);
    seite->addLayout(knoepfe);
    auto* zeile = new QHBoxLayout(this);
    zeile->addWidget(Ansicht, 1);
    zeile->addLayout(seite);
    // At least this wide, wider when a value needs it; the drawing takes the rest.
    Anzeige->setMinimumWidth(300);
    Anzeige->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    // The sections take the width they ask for where the window has it, and give up to what
    // their rows need (a wide section, Frequenz, shown on a small screen) before the window grows.
    Abschnitte->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    connect(EinpassenKnopf, &QPushButton::clicked, Ansicht, &Spulenansicht::einpassen);
    connect(SvgKnopf, &QPushButton::clicked, svgSpeichern, &QAction::trigger);
    connect(&modell, &Spulenmodell::SpuleGeaendert, this, &Vorschaufenster::SpuleZeigen);
    connect(&modell.Lagen(), &Lagenmodell::AufbauGeaendert, this, &Vorschaufenster::AufbauZeigen);
    connect(&modell.Lagen(), &Lagenmodell::PartnerGeaendert, this, &Vorschaufenster::PartnerZeigen);
    // The board changes the frequency analysis alone.
    connect(&modell.Lagen(), &Lagenmodell::PlatteGeaendert, this,
            [this] { Frequenz->SpuleZeigen(spule_, aufbau_); });
    // The copper under "Werte" is the outer copper of the stack.
    connect(Anzeige, &Elektrikanzeige::KupferGeaendert, this, [this](int kupferUm) {
        Lagenaufbau neu = modell_.Lagen().Aufbau();
        neu.AussenKupferUm = kupferUm;
        modell_.Lagen().AufbauSetzen(neu);
    });
    connect(Lagen, &Lagenabschnitt::ObenlageGewaehlt, Ansicht, &Spulenansicht::setObenlage);
    connect(ergebnisse_, &Ergebnismodell::ErgebnisGeaendert, this, [this](Ergebnisart art) {
        if (art != Ergebnisart::Frequenz) {
            anzeigen();
        }
    });
    AufbauZeigen(aufbau_);
}

Induktivitaetsrechner& Vorschaufenster::Rechner() {
    return ergebnisse_->Werterechner();
}

Induktivitaetsrechner& Vorschaufenster::Lagenrechner() {
    return ergebnisse_->Lagenrechner();
}

Hintergrundrechner& Vorschaufenster::Kopplungsrechner() {
    return ergebnisse_->Kopplungsrechner();
}

int Vorschaufenster::KupferUm() const {
    return aufbau_.AussenKupferUm;
}

std::optional<Elektrik> Vorschaufenster::BerechneteElektrik(const Spulenparameter& spule) const {
    return ergebnisse_->BerechneteElektrik(spule);
}

void Vorschaufenster::SpuleZeigen(const Spulenparameter& spule) {
    // Typing on past the turn limit (or a handler run again) hands over the coil shown already:
    // its path of up to 400000 pieces is not laid out and drawn again for nothing.
    const bool gleich = GleicherPfad(spule_, spule) && spule_.Loetseite == spule.Loetseite &&
                        spule_.Millimeter == spule.Millimeter;
    spule_ = spule;
    if (gleich) {
        return;
    }
    // The page computes only while it is shown; it keeps the coil meanwhile.
    Frequenz->SpuleZeigen(spule_, aufbau_);
    aktualisieren();
}

void Vorschaufenster::AufbauZeigen(const Lagenaufbau& aufbau) {
    aufbau_ = aufbau;
    {
        const QSignalBlocker still(Anzeige->KupferBox);
        Anzeige->KupferBox->setCurrentIndex(Anzeige->KupferBox->findData(aufbau.AussenKupferUm));
    }
    Lagen->AufbauZeigen(aufbau_, spule_.Loetseite);
    Frequenz->SpuleZeigen(spule_, aufbau_);
    aktualisieren();
}

void Vorschaufenster::PartnerZeigen(const Partnerspule& partner) {
    partner_ = partner;
    Partner->PartnerZeigen(partner_);
    aktualisieren();
}

void Vorschaufenster::aktualisieren() {
    if (!isVisible()) {
        return;
    }
    Lagen->AufbauZeigen(aufbau_, spule_.Loetseite);
    Ansicht->setSpule(spule_, aufbau_);
    Ansicht->setObenlage(Lagen->Obenlage());
    WerteHinweisLabel->setVisible(aufbau_.Lagen > 1);

    ergebnisse_->WerteAnfordern();
    if (aufbau_.Lagen == 1) {
        // One layer is the coil under "Werte"; nothing more is estimated.
        ergebnisse_->Abbrechen(Ergebnisart::Lagen);
    } else {
        ergebnisse_->LagenAnfordern();
    }
    if (partner_.Art == Partnerart::Keine) {
        ergebnisse_->Abbrechen(Ergebnisart::Kopplung);
    } else {
        ergebnisse_->KopplungAnfordern();
    }
    anzeigen();
}

void Vorschaufenster::anzeigen() {
    const Rechenergebnis<Elektrik> werte = ergebnisse_->Werte();
    Elektrik e = SchnelleWerte(spule_, KupferUm());
    // What the quick values already settle (no track width, overlapping tracks) stays.
    if (werte.Ergebnis && e.Stand == Induktivitaetsstand::Ausstehend) {
        e.Stand = werte.Ergebnis->Stand;
        e.Induktivitaet = werte.Ergebnis->Induktivitaet;
    }
    Anzeige->Zeigen(e, spule_.Millimeter);
    if (werte.Fehlgeschlagen) {
        Anzeige->InduktivitaetFehlgeschlagen();
    }

    if (aufbau_.Lagen > 1) {
        const Rechenergebnis<Elektrik> ganz = ergebnisse_->Lagen();
        Elektrik lagen = SchnelleWerte(spule_, aufbau_);
        if (ganz.Ergebnis && lagen.Stand == Induktivitaetsstand::Ausstehend) {
            lagen.Stand = ganz.Ergebnis->Stand;
            lagen.Induktivitaet = ganz.Ergebnis->Induktivitaet;
        }
        Lagen->ElektrikZeigen(lagen, spule_.Millimeter);
        if (ganz.Fehlgeschlagen) {
            Lagen->InduktivitaetFehlgeschlagen();
        }
    }

    if (partner_.Art != Partnerart::Keine) {
        const Rechenergebnis<Kopplung> kopplung = ergebnisse_->Kopplungswerte();
        if (kopplung.Fehlgeschlagen) {
            Partner->KopplungFehlgeschlagen();
        } else {
            Partner->KopplungZeigen(kopplung.Ergebnis.value_or(Kopplung{}));
        }
    }
}

void Vorschaufenster::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    aktualisieren();
}

void Vorschaufenster::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (ergebnisse_ == nullptr) {
        return;
    }
    // Nothing is estimated for a closed window; opened again, it shows what the model still
    // holds for its coil and asks for the rest.
    for (const Ergebnisart art : {Ergebnisart::Werte, Ergebnisart::Lagen, Ergebnisart::Kopplung}) {
        ergebnisse_->Abbrechen(art);
    }
}

}  // namespace fw::ui
