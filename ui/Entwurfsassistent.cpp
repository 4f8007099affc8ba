/*
 * A dialog that turns its inputs into an Entwurfsanfrage, runs EntwurfSuchen on a std::jthread,
 * shows the proposals in an Entwurfstabelle and an Entwurfsdiagramm, and passes the chosen one
 * with the layer build-up to the callback uebernehmen_. Each search gets a fresh number from
 * nummer_. Its progress and result reach the GUI thread as queued calls and are dropped once that
 * number no longer matches. anhalten stops and joins the thread and bumps nummer_; it runs before
 * every new search, on cancel, close and done, and in the destructor. eingabenAbstimmen enables
 * only the inputs that count, and Anfrage decides which values to read from that enabled state.
 */
#include "ui/Entwurfsassistent.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Einheiten.h"
#include "ui/Begrenzungsfeld.h"
#include "ui/Entwurfsdiagramm.h"
#include "ui/Entwurfstabelle.h"

namespace fw::ui {

namespace {

// The range is set before the value, otherwise a QDoubleSpinBox's default maximum of 99.99 would
// clamp a start value such as 100 pF.
QDoubleSpinBox* zahlFeld(QWidget* eltern, double von, double bis, double wert, int stellen,
                         const QString& einheit) {
    auto* feld = new Zahlfeld(eltern);
    feld->setRange(von, bis);
    feld->setDecimals(stellen);
    feld->setValue(wert);
    feld->setSuffix(einheit);
    // The decimal point, as every number of the program shows it.
    feld->setLocale(QLocale::c());
    return feld;
}

}  // namespace

Entwurfsassistent::Entwurfsassistent(Uebernahme uebernehmen, QWidget* parent)
    : QDialog(parent), uebernehmen_(std::move(uebernehmen)) {
    setWindowTitle(QStringLiteral("Entwurfsassistent"));
    ZielBox = new QComboBox(this);
    ZielBox->addItem(QStringLiteral("Induktivität"));
    ZielBox->addItem(QStringLiteral("Resonanzfrequenz mit Kapazität"));
    // The fields hold µH, MHz and pF; Anfrage converts them to SI units.
    InduktivitaetFeld = zahlFeld(this, 0.001, 100000, 10, 3, QStringLiteral(" µH"));
    ResonanzFeld = zahlFeld(this, 0.001, 1000, 13.56, 3, QStringLiteral(" MHz"));
    KapazitaetFeld = zahlFeld(this, 0.1, 1000000, 100, 1, QStringLiteral(" pF"));
    // The band the search meets; it keeps the estimate's own uncertainty inside it.
    ToleranzFeld =
        zahlFeld(this, 0.5, 50, Entwurfsanfrage{}.Toleranz * 100, 1, QStringLiteral(" %"));
    ToleranzFeld->setPrefix(QStringLiteral("± "));
    PlatzBox = new QComboBox(this);
    PlatzBox->addItem(QStringLiteral("Breite × Höhe"));
    PlatzBox->addItem(QStringLiteral("Durchmesser"));
    BreiteFeld = zahlFeld(this, 0.5, 1500, 25, 2, QStringLiteral(" mm"));
    HoeheFeld = zahlFeld(this, 0.5, 1500, 25, 2, QStringLiteral(" mm"));
    DurchmesserFeld = zahlFeld(this, 0.5, 1500, 25, 2, QStringLiteral(" mm"));
    // At its minimum of 0 the field shows "keine" instead of a number.
    FreieMitteFeld = zahlFeld(this, 0, 1500, 0, 2, QStringLiteral(" mm"));
    FreieMitteFeld->setSpecialValueText(QStringLiteral("keine"));
    RegelBox = new QComboBox(this);
    // Anfrage passes these texts to FertigungsregelVon and uses the result without a check, and
    // "eigene" must stay the last item, because eingabenAbstimmen recognises it as count() - 1.
    for (const char* regel : {"6/6 mil", "5/5 mil", "4/4 mil", "3.5/3.5 mil"}) {
        RegelBox->addItem(QString::fromUtf8(regel));
    }
    RegelBox->addItem(QStringLiteral("eigene"));
    MindestbreiteFeld = zahlFeld(this, 1, 1000, 6, 2, QStringLiteral(" mil"));
    MindestabstandFeld = zahlFeld(this, 1, 1000, 6, 2, QStringLiteral(" mil"));
    FormBox = new QComboBox(this);
    FormBox->addItem(QStringLiteral("beliebig"), static_cast<int>(Entwurfsform::Beliebig));
    FormBox->addItem(QStringLiteral("rund"), static_cast<int>(Entwurfsform::Rund));
    FormBox->addItem(QStringLiteral("quadratisch"), static_cast<int>(Entwurfsform::Quadratisch));
    FormBox->addItem(QStringLiteral("oval"), static_cast<int>(Entwurfsform::Oval));
    FormBox->addItem(QStringLiteral("rechteckig"), static_cast<int>(Entwurfsform::Rechteckig));
    KupferBox = new QComboBox(this);
    for (int um : kKupferdicken) {
        KupferBox->addItem(QString::number(um) + QStringLiteral(" µm"), um);
    }
    // The item data holds the thickness in µm as an int, and findData selects the default by that
    // value.
    KupferBox->setCurrentIndex(KupferBox->findData(kKupferdickeVorgabe));
    ArbeitsfrequenzFeld = zahlFeld(this, 0, 1000, 0, 3, QStringLiteral(" MHz"));
    ArbeitsfrequenzFeld->setSpecialValueText(QStringLiteral("keine (nach Widerstand)"));
    LagenBox = new QComboBox(this);
    // Each item's data is a build-up template name, which Anfrage looks up with
    // AufbauvorlageNamens.
    LagenBox->addItem(QStringLiteral("1 Lage"), QString());
    for (const Aufbauvorlage& v : Aufbauvorlagen()) {
        LagenBox->addItem(
            QString::fromUtf8(v.Beschreibung.data(), static_cast<qsizetype>(v.Beschreibung.size())),
            QString::fromUtf8(v.Name.data(), static_cast<qsizetype>(v.Name.size())));
    }
    SuchenKnopf = new QPushButton(QStringLiteral("&Suchen"), this);
    Fortschritt = new QProgressBar(this);
    Fortschritt->setRange(0, 100);
    AbbrechenKnopf = new QPushButton(QStringLiteral("&Abbrechen"), this);
    // Cancel is enabled only while a search runs; Suchen, anhalten and ergebnisAnnehmen switch it.
    AbbrechenKnopf->setEnabled(false);
    Hinweis = new Begrenzungshinweis(this);
    Tabelle = new Entwurfstabelle(this);
    Diagramm = new Entwurfsdiagramm(this);
    Meldung = new QLabel(this);
    Meldung->setWordWrap(true);
    UebernehmenKnopf = new QPushButton(QStringLiteral("&Übernehmen"), this);
    UebernehmenKnopf->setEnabled(false);
    auto* schliessen = new QPushButton(QStringLiteral("S&chließen"), this);

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("&Ziel:"), ZielBox);
    formular->addRow(QStringLiteral("&Induktivität:"), InduktivitaetFeld);
    formular->addRow(QStringLiteral("Res&onanzfrequenz:"), ResonanzFeld);
    formular->addRow(QStringLiteral("&Kapazität:"), KapazitaetFeld);
    formular->addRow(QStringLiteral("Tolera&nz:"), ToleranzFeld);
    formular->addRow(QStringLiteral("&Platz:"), PlatzBox);
    formular->addRow(QStringLiteral("Größte &Breite (x):"), BreiteFeld);
    formular->addRow(QStringLiteral("Größte &Höhe (y):"), HoeheFeld);
    formular->addRow(QStringLiteral("Größter &Durchmesser:"), DurchmesserFeld);
    formular->addRow(QStringLiteral("Freie &Mitte (Ø):"), FreieMitteFeld);
    formular->addRow(QStringLiteral("&Fertigungsregel:"), RegelBox);
    formular->addRow(QStringLiteral("Kleinste Bahnbrei&te:"), MindestbreiteFeld);
    formular->addRow(QStringLiteral("K&leinster Bahnabstand:"), MindestabstandFeld);
    formular->addRow(QStringLiteral("Fo&rm:"), FormBox);
    formular->addRow(QStringLiteral("Kupferdick&e:"), KupferBox);
    formular->addRow(QStringLiteral("Arbeitsfre&quenz (Güte):"), ArbeitsfrequenzFeld);
    formular->addRow(QStringLiteral("La&gen:"), LagenBox);
    formular->addRow(Hinweis);
    const std::pair<QDoubleSpinBox*, const char*> felder[] = {
        {InduktivitaetFeld, "Induktivität"},
        {ResonanzFeld, "Resonanzfrequenz"},
        {KapazitaetFeld, "Kapazität"},
        {ToleranzFeld, "Toleranz"},
        {BreiteFeld, "Größte Breite"},
        {HoeheFeld, "Größte Höhe"},
        {DurchmesserFeld, "Größter Durchmesser"},
        {FreieMitteFeld, "Freie Mitte"},
        {MindestbreiteFeld, "Kleinste Bahnbreite"},
        {MindestabstandFeld, "Kleinster Bahnabstand"},
        {ArbeitsfrequenzFeld, "Arbeitsfrequenz"},
    };
    // Each field is named as its label reads, for example "Toleranz: 60 auf 50.0 % begrenzt
    // (erlaubt 0.5 % bis 50.0 %).".
    for (const auto& [feld, name] : felder) {
        Hinweis->Beobachten(feld, QString::fromUtf8(name));
    }
    auto* suche = new QHBoxLayout;
    suche->addWidget(SuchenKnopf);
    suche->addWidget(Fortschritt, 1);
    suche->addWidget(AbbrechenKnopf);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(UebernehmenKnopf);
    unten->addWidget(schliessen);
    // The plot fills the room beside the inputs, which need little width.
    auto* oben = new QHBoxLayout;
    oben->addLayout(formular);
    oben->addWidget(Diagramm, 1);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(oben);
    spalte->addLayout(suche);
    spalte->addWidget(Tabelle, 1);
    spalte->addWidget(Meldung);
    spalte->addLayout(unten);
    resize(980, 700);

    connect(SuchenKnopf, &QPushButton::clicked, this, &Entwurfsassistent::Suchen);
    connect(AbbrechenKnopf, &QPushButton::clicked, this, &Entwurfsassistent::Abbrechen);
    connect(UebernehmenKnopf, &QPushButton::clicked, this, &Entwurfsassistent::Uebernehmen);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::close);
    // The selection decides whether Übernehmen is possible and which proposal the plot marks.
    connect(Tabelle, &QTableWidget::itemSelectionChanged, this, [this] {
        const int gewaehlt = Gewaehlt();
        UebernehmenKnopf->setEnabled(gewaehlt >= 0);
        Diagramm->Markieren(gewaehlt);
    });
    // The enabled inputs follow these four choices, and the call below sets them for the start
    // values.
    for (QComboBox* box : {ZielBox, PlatzBox, RegelBox, LagenBox}) {
        connect(box, &QComboBox::currentIndexChanged, this, &Entwurfsassistent::eingabenAbstimmen);
    }
    eingabenAbstimmen();
}

// Only the inputs that count for the choices made are open.
void Entwurfsassistent::eingabenAbstimmen() {
    // Index 1 of ZielBox is the resonance target and index 1 of PlatzBox the diameter.
    const bool resonanz = ZielBox->currentIndex() == 1;
    InduktivitaetFeld->setEnabled(!resonanz);
    ResonanzFeld->setEnabled(resonanz);
    KapazitaetFeld->setEnabled(resonanz);
    const bool durchmesser = PlatzBox->currentIndex() == 1;
    BreiteFeld->setEnabled(!durchmesser);
    HoeheFeld->setEnabled(!durchmesser);
    DurchmesserFeld->setEnabled(durchmesser);
    const bool eigene = RegelBox->currentIndex() == RegelBox->count() - 1;
    MindestbreiteFeld->setEnabled(eigene);
    MindestabstandFeld->setEnabled(eigene);
}

// The search thread's lambda captures this, so the thread must be joined before the members go.
Entwurfsassistent::~Entwurfsassistent() {
    // The search refers to this object until it ends.
    anhalten();
}

int Entwurfsassistent::Gewaehlt() const {
    const QList<QTableWidgetItem*> gewaehlt = Tabelle->selectedItems();
    // Only the first selected item counts; Vorschlag maps its row to an index into the proposals,
    // and -1 means nothing is selected.
    return gewaehlt.isEmpty() ? -1 : Tabelle->Vorschlag(gewaehlt.front()->row());
}

// Accept and reject, including Escape, end here and hide the dialog without a close event, so the
// search is stopped here as well.
void Entwurfsassistent::done(int ergebnis) {
    anhalten();
    QDialog::done(ergebnis);
}

void Entwurfsassistent::closeEvent(QCloseEvent* event) {
    // A closed dialog searches no further: its result would reach nobody.
    anhalten();
    QDialog::closeEvent(event);
}

Entwurfsanfrage Entwurfsassistent::Anfrage() const {
    Entwurfsanfrage a;
    // The enabled state shows which target was chosen: 13.56 MHz and 100 pF are passed as 13.56e6
    // Hz and 1e-10 F, and 10 µH becomes 1e-5 H.
    a.Induktivitaet = ResonanzFeld->isEnabled()
                          ? InduktivitaetFuerResonanz(ResonanzFeld->value() * 1e6,
                                                      KapazitaetFeld->value() * 1e-12)
                          : InduktivitaetFeld->value() * 1e-6;
    if (DurchmesserFeld->isEnabled()) {
        // Only one of the two space limits is set: the diameter, or width and height, each
        // converted from mm to mil.
        a.DurchmesserMil = DurchmesserFeld->value() * kMilJeMm;
    } else {
        a.MaxXMil = BreiteFeld->value() * kMilJeMm;
        a.MaxYMil = HoeheFeld->value() * kMilJeMm;
    }
    // Percent becomes a fraction: 10 % becomes 0.1.
    a.Toleranz = ToleranzFeld->value() / 100;
    a.FreieMitteMil = FreieMitteFeld->value() * kMilJeMm;
    if (MindestbreiteFeld->isEnabled()) {
        a.Regel = {MindestbreiteFeld->value(), MindestabstandFeld->value()};
    } else {
        a.Regel = *FertigungsregelVon(RegelBox->currentText().toStdString());
    }
    a.Form = static_cast<Entwurfsform>(FormBox->currentData().toInt());
    a.KupferUm = KupferBox->currentData().toInt();
    // The build-up comes from the chosen template, and its outer copper is set to the thickness
    // chosen in KupferBox.
    if (const Aufbauvorlage* v =
            AufbauvorlageNamens(LagenBox->currentData().toString().toStdString())) {
        a.Aufbau = AufbauAusVorlage(*v);
        a.Aufbau.AussenKupferUm = a.KupferUm;
    }
    // The value 0 shows as "keine", so the operating frequency stays empty and the search ranks by
    // resistance; otherwise MHz becomes Hz.
    if (ArbeitsfrequenzFeld->isEnabled() && ArbeitsfrequenzFeld->value() > 0) {
        a.Arbeitsfrequenz = ArbeitsfrequenzFeld->value() * 1e6;
    }
    return a;
}

void Entwurfsassistent::Suchen() {
    anhalten();
    // The number claimed here tells this search's queued calls apart from those of every earlier
    // search.
    const unsigned nummer = ++nummer_;
    laeuft_ = true;
    Tabelle->Leeren();
    vorschlaege_.clear();
    // Old results and the plot are cleared before the new search, so nothing stale is shown while
    // it runs.
    ergebnis_ = {};
    Diagramm->Zeigen(ergebnis_);
    Meldung->clear();
    Fortschritt->setValue(0);
    Fortschritt->resetFormat();
    AbbrechenKnopf->setEnabled(true);
    const Entwurfsanfrage anfrage = Anfrage();
    // The request is kept so the result is read against what was searched (operating frequency
    // column, build-up for Übernehmen), even if the fields change meanwhile.
    gesucht_ = anfrage;
    // The thread gets the request by value and touches this only through calls queued to the GUI
    // thread; joining in anhalten keeps this alive while the thread runs.
    suche_ = std::jthread([this, nummer, anfrage](std::stop_token stopp) {
        Entwurfsoptionen optionen;
        optionen.Fortschritt = [this, nummer](double anteil) {
            QMetaObject::invokeMethod(
                this,
                [this, nummer, anteil] {
                    // Checked on the GUI thread, so progress still queued from a stopped search is
                    // ignored; a share of 0.42 shows as 42.
                    if (nummer == nummer_) {
                        Fortschritt->setValue(static_cast<int>(anteil * 100));
                    }
                },
                Qt::QueuedConnection);
        };
        // The result is posted even after a stop request, and ergebnisAnnehmen drops it by its
        // number.
        const Entwurfsergebnis ergebnis = EntwurfSuchen(anfrage, optionen, stopp);
        QMetaObject::invokeMethod(
            this, [this, nummer, ergebnis] { ergebnisAnnehmen(nummer, ergebnis); },
            Qt::QueuedConnection);
    });
}

// Returns whether a search was running. join blocks the GUI until the search notices the stop
// request.
bool Entwurfsassistent::anhalten() {
    const bool lief = laeuft_;
    if (suche_.joinable()) {
        suche_.request_stop();
        suche_.join();
    }
    // The number is bumped even when no thread exists, so any call still queued is rejected.
    ++nummer_;
    laeuft_ = false;
    AbbrechenKnopf->setEnabled(false);
    return lief;
}

void Entwurfsassistent::Abbrechen() {
    // When nothing was running, for example after a finished search, the bar and the message stay
    // as they are.
    if (!anhalten()) {
        return;
    }
    // The bar keeps how far the search came; the text says that it ended there.
    Fortschritt->setFormat(QStringLiteral("abgebrochen bei %p %"));
    Meldung->setText(
        QStringLiteral("Die Suche wurde abgebrochen; keine Spule gelistet. "
                       "„Suchen“ beginnt sie von vorn."));
}

void Entwurfsassistent::ergebnisAnnehmen(unsigned nummer, const Entwurfsergebnis& ergebnis) {
    // The result of a stopped or superseded search is dropped here.
    if (nummer != nummer_) {
        return;
    }
    laeuft_ = false;
    AbbrechenKnopf->setEnabled(false);
    Fortschritt->setValue(100);
    vorschlaege_ = ergebnis.Liste;
    ergebnis_ = ergebnis;
    Diagramm->Zeigen(ergebnis_);
    // The second argument tells the table whether an operating frequency was given for this
    // search.
    Tabelle->Zeigen(vorschlaege_, gesucht_.Arbeitsfrequenz.has_value());
    Meldung->setText(QString::fromStdString(ergebnis.Grund));
    if (!vorschlaege_.empty()) {
        // ZeileVon maps proposal 0 to its table row; selecting it fires the selection handler,
        // which enables Übernehmen and marks it in the plot.
        Tabelle->selectRow(Tabelle->ZeileVon(0));
    }
}

void Entwurfsassistent::Uebernehmen() {
    const int gewaehlt = Gewaehlt();
    // The index is checked against the stored list before it is used.
    if (gewaehlt >= 0 && static_cast<std::size_t>(gewaehlt) < vorschlaege_.size()) {
        uebernehmen_(vorschlaege_[static_cast<std::size_t>(gewaehlt)], gesucht_.Aufbau);
        // Only a build-up with more than one layer gets the extra note about the layers.
        if (gesucht_.Aufbau.Lagen > 1) {
            Meldung->setText(QStringLiteral("Übernommen: die Spule jeder Lage und die %1 Lagen "
                                            "(Vorschau, Abschnitt „Lagen“).")
                                 .arg(gesucht_.Aufbau.Lagen));
        }
    }
}

}  // namespace fw::ui
