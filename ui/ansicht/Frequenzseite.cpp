/*
 * Builds the preview page where a working frequency is typed and the coil's analysis at that
 * frequency is shown beside its DC values. Editing the field or changing the unit parses the text
 * with FrequenzfeldLesen; a valid value goes into frequenz_, and aktualisieren asks the result
 * model for an analysis at that frequency, but only while the page is visible. The model's
 * ErgebnisGeaendert signal for frequency results calls anzeigen, which fills the table, the
 * capacitance and resonance lines and the plot from the result it keeps in gezeigt_. Showing the
 * page requests a result, and hiding it cancels frequency work. The two buttons save the current
 * plot as SVG or PNG.
 */
#include "ui/ansicht/Frequenzseite.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <complex>
#include <string_view>

#include "elektrik/Elektriktext.h"
#include "export/AtomicFile.h"
#include "frequenz/Frequenztext.h"
#include "ui/Ergebnismodell.h"
#include "ui/Fehlermeldung.h"
#include "ui/ansicht/Eingabefelder.h"
#include "ui/ansicht/Frequenzdiagramm.h"
#include "ui/controls/SaveDialog.h"

namespace fw::ui {

namespace {

// Sensor makers advise running a coil below this share of its self-resonance.
constexpr double kResonanzabstand = 0.75;

// Placeholder that anzeigen puts into every value cell and line while no analysis is shown.
const QString kKeinWert = QStringLiteral("–");

// The longest input an error line repeats in full.
constexpr qsizetype kGetipptHoechstens = 24;

// Turns the UTF-8 strings of the text helpers into QString.
QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The value cells can be selected with the mouse.
QLabel* wertLabel(QWidget* eltern) {
    auto* label = new QLabel(eltern);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A message line in the given colour that starts hidden; callers set its text and show it.
QLabel* farbLabel(QWidget* eltern, const QColor& farbe) {
    auto* label = new QLabel(eltern);
    Satzzeile(label);
    QPalette farben = label->palette();
    farben.setColor(QPalette::WindowText, farbe);
    label->setPalette(farben);
    label->hide();
    return label;
}

// Both save dialogs pass the same string "Frequenzgang", each with its own title, filter and
// extension.
SaveDialog* bilddialog(QWidget* eltern, const QString& titel, const QString& typ,
                       const QString& endung) {
    return SaveDialog::ForFileType(eltern, titel, QStringLiteral("Frequenzgang"), typ, endung);
}

}  // namespace

// Commas become points, so "13,56" and "13.56" read alike. The text is first read on its own, so a
// unit typed after the number is used; only when that yields nothing is the box's unit appended,
// so "13,56" with "MHz" becomes "13.56 MHz".
std::optional<double> FrequenzfeldLesen(const QString& zahl, const QString& einheit) {
    QString t = zahl.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::string getippt = t.toStdString();
    if (const auto mitEinheit = FrequenzLesen(getippt)) {
        return mitEinheit;
    }
    return FrequenzLesen(getippt + " " + einheit.toStdString());
}

// frequenz_ starts at 1e6 Hz, which matches the field's "1" read with the box's initial "MHz".
Frequenzseite::Frequenzseite(Ergebnismodell& ergebnisse, QWidget* parent)
    : QWidget(parent), ergebnisse_(&ergebnisse), frequenz_(1e6) {
    FrequenzFeld = new QLineEdit(QStringLiteral("1"), this);
    FrequenzFeld->setToolTip(
        QStringLiteral("Arbeitsfrequenz der Spule, mit Punkt oder Komma; Eingabe bestätigen"));
    EinheitBox = new QComboBox(this);
    EinheitBox->addItems({QStringLiteral("Hz"), QStringLiteral("kHz"), QStringLiteral("MHz")});
    // Set before the signal is connected below, so building the page triggers no parse.
    EinheitBox->setCurrentIndex(2);
    auto* feldLabel = new QLabel(QStringLiteral("&Frequenz:"), this);
    feldLabel->setBuddy(FrequenzFeld);
    auto* feldZeile = new QHBoxLayout;
    feldZeile->addWidget(feldLabel);
    feldZeile->addWidget(FrequenzFeld, 1);
    feldZeile->addWidget(EinheitBox);

    FehlerLabel = farbLabel(this, kFehlerfarbe);
    ZustandLabel = new QLabel(this);
    Satzzeile(ZustandLabel);
    ZustandLabel->hide();

    auto* tabelle = new QGridLayout;
    ArbeitspunktKopf = new QLabel(this);
    tabelle->addWidget(new QLabel(QStringLiteral("Gleichstrom"), this), 0, 1);
    tabelle->addWidget(ArbeitspunktKopf, 0, 2);
    // Row 0 holds the column heads; each value row has its name in column 0, the DC value in
    // column 1 and the value at the working frequency in column 2.
    const auto zeile = [&](int nummer, const QString& name) {
        tabelle->addWidget(new QLabel(name, this), nummer, 0);
        Wertzeile z{wertLabel(this), wertLabel(this)};
        tabelle->addWidget(z.Gleichstrom, nummer, 1);
        tabelle->addWidget(z.Arbeitspunkt, nummer, 2);
        return z;
    };
    Widerstand = zeile(1, QStringLiteral("R"));
    Induktivitaet = zeile(2, QStringLiteral("L"));
    Guete = zeile(3, QStringLiteral("Q"));
    Impedanz = zeile(4, QStringLiteral("|Z|"));
    tabelle->setColumnStretch(1, 1);
    tabelle->setColumnStretch(2, 1);
    GleichstromHinweis = new QLabel(
        QStringLiteral("L bei Gleichstrom aus den Fäden dieser Rechnung (12 je Bahnbreite); "
                       "„Werte“ schätzt L aus den ganzen Bahnquerschnitten, ohne "
                       "Frequenzrechnung, und kann um einige Promille abweichen."),
        this);
    GleichstromHinweis->setWordWrap(true);
    GleichstromHinweis->hide();
    KapazitaetLabel = wertLabel(this);
    KapazitaetLabel->setToolTip(
        QStringLiteral("Windung zu Windung durch FR-4 (εr 4,5) und Lötstopplack"));
    ResonanzLabel = wertLabel(this);
    ResonanzWarnung = farbLabel(this, kWarnfarbe);

    Diagramm = new Frequenzdiagramm(this);
    // Wide enough for four axes and the legend in one row without shortening a label.
    Diagramm->setMinimumSize(440, 260);
    SvgKnopf = new QPushButton(QStringLiteral("Diagramm als S&VG…"), this);
    PngKnopf = new QPushButton(QStringLiteral("Diagramm als P&NG…"), this);
    SvgDialog = bilddialog(this, QStringLiteral("Diagramm als SVG speichern"),
                           QStringLiteral("SVG-Bild (*.svg)"), QStringLiteral("svg"));
    PngDialog = bilddialog(this, QStringLiteral("Diagramm als PNG speichern"),
                           QStringLiteral("PNG-Bild (*.png)"), QStringLiteral("png"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(SvgKnopf);
    knoepfe->addWidget(PngKnopf);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(feldZeile);
    spalte->addWidget(FehlerLabel);
    spalte->addWidget(ZustandLabel);
    spalte->addLayout(tabelle);
    spalte->addWidget(GleichstromHinweis);
    spalte->addWidget(KapazitaetLabel);
    spalte->addWidget(ResonanzLabel);
    spalte->addWidget(ResonanzWarnung);
    spalte->addWidget(Diagramm, 1);
    spalte->addLayout(knoepfe);

    // Confirming the text and changing the unit both reparse, so "1" switched from MHz to kHz
    // becomes 1000 Hz.
    connect(FrequenzFeld, &QLineEdit::editingFinished, this, &Frequenzseite::frequenzUebernehmen);
    connect(EinheitBox, &QComboBox::currentIndexChanged, this, &Frequenzseite::frequenzUebernehmen);
    connect(SvgKnopf, &QPushButton::clicked, this, [this] { speichern(*SvgDialog, true); });
    connect(PngKnopf, &QPushButton::clicked, this, [this] { speichern(*PngDialog, false); });
    // Only frequency results refresh this page; the model's other kinds of result are ignored
    // here.
    connect(ergebnisse_, &Ergebnismodell::ErgebnisGeaendert, this, [this](Ergebnisart art) {
        if (art == Ergebnisart::Frequenz) {
            anzeigen();
        }
    });
    // Fills the cells at once, with placeholders if the model has no analysis yet.
    anzeigen();
}

Frequenzrechner& Frequenzseite::Rechner() {
    return ergebnisse_->Analyserechner();
}

// The copies are kept even while the page is hidden; aktualisieren then requests nothing, and
// showEvent requests the analysis later.
void Frequenzseite::SpuleZeigen(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    spule_ = spule;
    aufbau_ = aufbau;
    aktualisieren();
}

void Frequenzseite::frequenzUebernehmen() {
    const std::optional<double> f =
        FrequenzfeldLesen(FrequenzFeld->text(), EinheitBox->currentText());
    // On a parse failure frequenz_ keeps the last valid value and no request is made.
    if (!f) {
        // The analysis shown names its own frequency; nothing new is computed.
        // What was typed is named by its beginning: the whole of it is still in the field.
        QString getippt = FrequenzFeld->text().trimmed();
        // A 30-character entry is cut to its first 23 characters plus the ellipsis, giving 24
        // characters.
        if (getippt.size() > kGetipptHoechstens) {
            getippt = getippt.left(kGetipptHoechstens - 1) + QStringLiteral("…");
        }
        FehlerLabel->setText(
            QStringLiteral("„%1 %2“ ist keine Frequenz: eine Zahl über 0 bis 1 GHz, mit Hz, kHz "
                           "oder MHz")
                .arg(getippt, EinheitBox->currentText()));
        FehlerLabel->show();
        return;
    }
    FehlerLabel->hide();
    frequenz_ = *f;
    aktualisieren();
}

// A hidden page sends no request; showEvent calls this again, so nothing is missed.
void Frequenzseite::aktualisieren() {
    if (!isVisible()) {
        return;
    }
    // anzeigen runs right after the request so the state line, such as the computing note, appears
    // without waiting for the model's signal.
    ergebnisse_->FrequenzAnfordern(frequenz_);
    anzeigen();
}

// Decides what to show, in order: an obstacle in the coil or stack, then a failed computation,
// else the model's current result. gezeigt_ is reset first so that Analyse() and the export
// buttons never refer to an analysis that is no longer shown.
void Frequenzseite::anzeigen() {
    QString zustand;
    gezeigt_.reset();
    const Rechenergebnis<std::shared_ptr<const Frequenzanalyse>> analyse = ergebnisse_->Analyse();
    if (const Frequenzhindernis h = FrequenzhindernisVon(spule_, aufbau_);
        h != Frequenzhindernis::Keines) {
        zustand = text(Hindernistext(h));
    } else if (analyse.Fehlgeschlagen) {
        zustand = QStringLiteral("Frequenzgang: die Rechnung ist fehlgeschlagen");
    } else {
        if (ergebnisse_->Analyserechner().Rechnet()) {
            zustand = QStringLiteral("Frequenzgang wird berechnet…");
        }
        // While a new working frequency is computed, the coil's last analysis stays; it names
        // its frequency. Another coil's never shows.
        gezeigt_ = analyse.Ergebnis.value_or(nullptr);
    }
    ZustandLabel->setText(zustand);
    ZustandLabel->setVisible(!zustand.isEmpty());
    SvgKnopf->setEnabled(gezeigt_ != nullptr);
    PngKnopf->setEnabled(gezeigt_ != nullptr);

    // Without an analysis the header names the requested frequenz_, because there is no analysed
    // frequency to name.
    if (!gezeigt_) {
        ArbeitspunktKopf->setText(QStringLiteral("bei ") + text(Frequenztext(frequenz_)));
        for (const Wertzeile& z : {Widerstand, Induktivitaet, Guete, Impedanz}) {
            z.Gleichstrom->setText(kKeinWert);
            z.Arbeitspunkt->setText(kKeinWert);
        }
        KapazitaetLabel->setText(QStringLiteral("Eigenkapazität: ") + kKeinWert);
        ResonanzLabel->setText(QStringLiteral("Eigenresonanz: ") + kKeinWert);
        ResonanzWarnung->hide();
        GleichstromHinweis->hide();
        Diagramm->Leeren();
        return;
    }
    const Frequenzanalyse& a = *gezeigt_;
    const Frequenzpunkt& f = a.Arbeitspunkt;
    // With an analysis the header names the analysis' own frequency, which can differ from
    // frequenz_ while a new one is computed.
    ArbeitspunktKopf->setText(QStringLiteral("bei ") + text(Frequenztext(f.Frequenz)));
    const auto werte = [](const Wertzeile& z, const std::string& gleich, const std::string& bei) {
        z.Gleichstrom->setText(text(gleich));
        z.Arbeitspunkt->setText(text(bei));
    };
    werte(Widerstand, Widerstandstext(a.Gleichstrom.Widerstand), Widerstandstext(f.Widerstand));
    werte(Induktivitaet, Induktivitaetstext(a.Gleichstrom.Induktivitaet),
          Induktivitaetstext(f.Induktivitaet));
    werte(Guete, Guetetext(a.Gleichstrom.Guete), Guetetext(f.Guete));
    // The impedance is complex; its magnitude is shown.
    werte(Impedanz, Widerstandstext(std::abs(a.Gleichstrom.Impedanz)),
          Widerstandstext(std::abs(f.Impedanz)));
    GleichstromHinweis->show();
    KapazitaetLabel->setText(text(Eigenkapazitaetszeile(*a.Gang)));
    ResonanzLabel->setText(text(Eigenresonanzzeile(*a.Gang)));
    // srf > 0 skips both warnings when no self-resonance is given. For srf = 10 MHz: 12 MHz gives
    // the capacitive warning, 8 MHz (above 7.5 MHz) gives the 75 % warning, and 7 MHz hides the
    // line.
    const double srf = a.Gang->Eigenresonanz();
    if (srf > 0 && f.Frequenz >= srf) {
        ResonanzWarnung->setText(QStringLiteral(
            "Die Arbeitsfrequenz liegt über der Eigenresonanz: die Spule wirkt dort kapazitiv."));
        ResonanzWarnung->show();
    } else if (srf > 0 && f.Frequenz > kResonanzabstand * srf) {
        ResonanzWarnung->setText(
            QStringLiteral("Die Arbeitsfrequenz liegt über 75 % der Eigenresonanz."));
        ResonanzWarnung->show();
    } else {
        ResonanzWarnung->hide();
    }
    Diagramm->Zeigen(a);
}

// A cancelled dialog writes nothing. Otherwise the bytes come from the plot as it is drawn now,
// the name goes through QFile::encodeName into the file system's encoding, and a failed write is
// reported in an error dialog.
void Frequenzseite::speichern(SaveDialog& dialog, bool svg) {
    if (!dialog.Execute()) {
        return;
    }
    const QByteArray daten = svg ? Diagramm->SvgDaten() : Diagramm->PngDaten();
    const Schreibergebnis ergebnis = DateiSicherErsetzen(
        QFile::encodeName(dialog.FileName).toStdString(),
        std::string_view(daten.constData(), static_cast<std::size_t>(daten.size())));
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis, QStringLiteral("Das Diagramm")));
    }
}

// A hidden page reports a zero size so that the tab in front alone sets the column width.
QSize Frequenzseite::sizeHint() const {
    return isVisible() ? QWidget::sizeHint() : QSize(0, 0);
}

QSize Frequenzseite::minimumSizeHint() const {
    return isVisible() ? QWidget::minimumSizeHint() : QSize(0, 0);
}

// updateGeometry makes the layout ask again, because the size hints change with visibility.
// aktualisieren then sends the request that was skipped while the page was hidden.
void Frequenzseite::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateGeometry();
    aktualisieren();
}

// ergebnisse_ is a QPointer and is null once the model is gone, which can happen before this hide.
void Frequenzseite::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateGeometry();
    // Nothing is computed for a page nobody sees; shown again, it carries on from its coil.
    if (ergebnisse_ != nullptr) {
        ergebnisse_->Abbrechen(Ergebnisart::Frequenz);
    }
}

}  // namespace fw::ui
