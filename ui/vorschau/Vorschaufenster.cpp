#include "ui/vorschau/Vorschaufenster.h"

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
#include "ui/Spulenmodell.h"
#include "ui/vorschau/Eingabefelder.h"
#include "ui/vorschau/Elektrikanzeige.h"
#include "ui/vorschau/Frequenzseite.h"
#include "ui/vorschau/Hintergrundrechner.h"
#include "ui/vorschau/Induktivitaetsrechner.h"
#include "ui/vorschau/Lagenabschnitt.h"
#include "ui/vorschau/Partnerabschnitt.h"
#include "ui/vorschau/Pfadgleichheit.h"
#include "ui/vorschau/Spulenansicht.h"

namespace fw::ui {

namespace {

bool gleicheLage(const Partnerspule& a, const Partnerspule& b) {
    return a.Art == b.Art && a.Datei == b.Datei && GleicherPfad(a.Spule, b.Spule) &&
           a.Aufbau == b.Aufbau && a.AbstandMm == b.AbstandMm && a.VersatzXMm == b.VersatzXMm &&
           a.VersatzYMm == b.VersatzYMm && a.Gewendet == b.Gewendet;
}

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
      rechner_(new Induktivitaetsrechner(this)),
      lagenrechner_(new Induktivitaetsrechner(this)),
      kopplungsrechner_(new Hintergrundrechner(this)),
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
    Frequenz = new Frequenzseite;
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
    // The copper under "Werte" is the outer copper of the stack.
    connect(Anzeige, &Elektrikanzeige::KupferGeaendert, this, [this](int kupferUm) {
        Lagenaufbau neu = modell_.Lagen().Aufbau();
        neu.AussenKupferUm = kupferUm;
        modell_.Lagen().AufbauSetzen(neu);
    });
    connect(Lagen, &Lagenabschnitt::ObenlageGewaehlt, Ansicht, &Spulenansicht::setObenlage);
    connect(rechner_, &Induktivitaetsrechner::Fertig, this, &Vorschaufenster::ergebnisAnnehmen);
    connect(lagenrechner_, &Induktivitaetsrechner::Fertig, this, &Vorschaufenster::lagenAnnehmen);
    AufbauZeigen(aufbau_);
}

int Vorschaufenster::KupferUm() const {
    return aufbau_.AussenKupferUm;
}

std::optional<Elektrik> Vorschaufenster::BerechneteElektrik(const Spulenparameter& spule) const {
    if (!ergebnis_ || ergebnis_->Stand != Induktivitaetsstand::Berechnet || !angefordert_ ||
        !GleicherPfad(*angefordert_, spule)) {
        return std::nullopt;
    }
    return ergebnis_;
}

std::optional<Elektrik> Vorschaufenster::BerechneteElektrik(const Spulenparameter& spule,
                                                            const Lagenaufbau& aufbau) const {
    if (aufbau.Lagen == 1) {
        return angefordertKupfer_ == aufbau.AussenKupferUm ? BerechneteElektrik(spule)
                                                           : std::nullopt;
    }
    if (!lagenErgebnis_ || lagenErgebnis_->Stand != Induktivitaetsstand::Berechnet ||
        !lagenAngefordert_ || !GleicherPfad(*lagenAngefordert_, spule) ||
        !(lagenAufbau_ == aufbau)) {
        return std::nullopt;
    }
    return lagenErgebnis_;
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

    const int kupfer = KupferUm();
    if (!angefordert_ || !GleicherPfad(*angefordert_, spule_) || angefordertKupfer_ != kupfer) {
        angefordert_ = spule_;
        angefordertKupfer_ = kupfer;
        ergebnis_.reset();
        fehlgeschlagen_ = false;
        rechner_->Anfordern(spule_, kupfer);
    }
    if (aufbau_.Lagen == 1) {
        // One layer is the coil under "Werte"; nothing more is estimated.
        lagenrechner_->Abbrechen();
        lagenAngefordert_.reset();
        lagenErgebnis_.reset();
    } else if (!lagenAngefordert_ || !GleicherPfad(*lagenAngefordert_, spule_) ||
               !(lagenAufbau_ == aufbau_)) {
        lagenAngefordert_ = spule_;
        lagenAufbau_ = aufbau_;
        lagenErgebnis_.reset();
        lagenFehlgeschlagen_ = false;
        lagenrechner_->Anfordern(spule_, aufbau_);
    }
    if (partner_.Art == Partnerart::Keine) {
        kopplungsrechner_->Abbrechen();
        kopplungAngefordert_.reset();
        kopplung_.reset();
    } else if (!kopplungAngefordert_ || !GleicherPfad(*kopplungAngefordert_, spule_) ||
               !(kopplungAufbau_ == aufbau_) || !gleicheLage(kopplungPartner_, partner_)) {
        kopplungAnfordern();
    }
    anzeigen();
}

void Vorschaufenster::kopplungAnfordern() {
    kopplungAngefordert_ = spule_;
    kopplungAufbau_ = aufbau_;
    kopplungPartner_ = partner_;
    kopplung_.reset();
    kopplungFehlgeschlagen_ = false;
    // A design file's coil lies on its file's stack, as on the command line.
    kopplungsrechner_->Anfordern<Kopplung>(
        [spule = spule_, aufbau = aufbau_, partner = partner_.SpuleNeben(spule_),
         partneraufbau = partner_.AufbauNeben(aufbau_),
         lage = partner_.Lage()](std::stop_token stopp) {
            return KopplungAbschaetzen(spule, aufbau, partner, partneraufbau, lage,
                                       std::move(stopp));
        },
        [this](const std::optional<Kopplung>& k) { kopplungAnnehmen(k); });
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

    if (aufbau_.Lagen > 1) {
        Elektrik lagen = SchnelleWerte(spule_, aufbau_);
        if (lagenErgebnis_ && lagen.Stand == Induktivitaetsstand::Ausstehend) {
            lagen.Stand = lagenErgebnis_->Stand;
            lagen.Induktivitaet = lagenErgebnis_->Induktivitaet;
        }
        Lagen->ElektrikZeigen(lagen, spule_.Millimeter);
        if (lagenFehlgeschlagen_) {
            Lagen->InduktivitaetFehlgeschlagen();
        }
    }

    if (partner_.Art != Partnerart::Keine) {
        if (kopplungFehlgeschlagen_) {
            Partner->KopplungFehlgeschlagen();
        } else {
            Partner->KopplungZeigen(kopplung_.value_or(Kopplung{}));
        }
    }
}

void Vorschaufenster::ergebnisAnnehmen(const std::optional<Elektrik>& elektrik) {
    ergebnis_ = elektrik;
    fehlgeschlagen_ = !elektrik;
    anzeigen();
}

void Vorschaufenster::lagenAnnehmen(const std::optional<Elektrik>& elektrik) {
    lagenErgebnis_ = elektrik;
    lagenFehlgeschlagen_ = !elektrik;
    anzeigen();
}

void Vorschaufenster::kopplungAnnehmen(const std::optional<Kopplung>& kopplung) {
    kopplung_ = kopplung;
    kopplungFehlgeschlagen_ = !kopplung;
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
    lagenrechner_->Abbrechen();
    lagenAngefordert_.reset();
    lagenErgebnis_.reset();
    kopplungsrechner_->Abbrechen();
    kopplungAngefordert_.reset();
    kopplung_.reset();
}

}  // namespace fw::ui
