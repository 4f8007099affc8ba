// The preview's "Frequenz" page: the working frequency as typed (unit, decimal comma, errors),
// the values beside the DC ones as the frequency library computes them, the plot (series, log
// axes, self-resonance and cursor) and its SVG and PNG files, the analysis in the background
// (stale results dropped, nothing computed while the page is not seen), a coil on a stack of
// layers, coils without an analysis.
#include <QChart>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QXmlStreamReader>
#include <cmath>
#include <complex>
#include <functional>
#include <list>
#include <optional>
#include <set>

#include "Fensterhilfen.h"
#include "Speicherdialog.h"
#include "Testreihen.h"
#include "elektrik/Elektriktext.h"
#include "frequenz/Eigenkapazitaet.h"
#include "frequenz/Frequenzgang.h"
#include "frequenz/Frequenztext.h"
#include "model/Schrittraster.h"
#include "ui/abschnitte/Lagenabschnitt.h"
#include "ui/ansicht/Elektrikanzeige.h"
#include "ui/ansicht/Frequenzdiagramm.h"
#include "ui/ansicht/Frequenzseite.h"
#include "ui/ansicht/Vorschaufenster.h"

namespace fw::ui::test {

namespace {

using A = UpDown::Arrow;

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The real analysis of a coil, for stand-ins to hand out under other values.
// The numbers each axis shows: three at least, all in one form (plain decimals, or all powers
// of ten; on the linear L axis all with the same decimals).
void achsenbeschriftungPruefen(const Frequenzdiagramm& d) {
    for (const QLogValueAxis* achse : {d.FrequenzAchse, d.OhmAchse, d.GueteAchse}) {
        QVERIFY(achse->labelsVisible());
        QStringList texte;
        for (int k = static_cast<int>(std::ceil(std::log10(achse->min()) - 1e-9));
             k <= static_cast<int>(std::floor(std::log10(achse->max()) + 1e-9)); ++k) {
            texte << QString::asprintf(achse->labelFormat().toLatin1().constData(),
                                       std::pow(10.0, k));
        }
        QVERIFY2(texte.size() >= 3, qPrintable(achse->titleText() + ": " + texte.join(' ')));
        const auto hochzahl = [](const QString& t) { return t.contains(QLatin1Char('e')); };
        QVERIFY2(std::all_of(texte.begin(), texte.end(), hochzahl) ||
                     std::none_of(texte.begin(), texte.end(), hochzahl),
                 qPrintable(achse->titleText() + ": " + texte.join(' ')));
    }
    const QValueAxis* l = d.HenryAchse;
    QVERIFY(l->labelsVisible());
    QVERIFY2(l->tickCount() >= 4, qPrintable(QString::number(l->tickCount())));
    QStringList texte;
    for (int i = 0; i < l->tickCount(); ++i) {
        texte << QString::asprintf(l->labelFormat().toLatin1().constData(),
                                   l->min() + i * (l->max() - l->min()) / (l->tickCount() - 1));
    }
    const QRegularExpression stellen(QStringLiteral("^\\d+(\\.\\d+)?$"));
    for (const QString& t : texte) {
        QVERIFY2(stellen.match(t).hasMatch() &&
                     t.size() - t.indexOf('.') == texte.front().size() - texte.front().indexOf('.'),
                 qPrintable(texte.join(' ')));
    }
    QCOMPARE(QSet<QString>(texte.begin(), texte.end()).size(), texte.size());
}

std::shared_ptr<const Frequenzanalyse> echteAnalyse(const Spulenparameter& spule) {
    return FrequenzanalyseBerechnen(spule, Lagenaufbau{}, Leiterplatte{}, 1e6, nullptr);
}

// A stand-in analysis held by `b` that then hands out `vorlage` with the working point's
// resistance set to `ohm`.
Frequenzrechner::Rechnung rechnung(Bremse& b, std::shared_ptr<const Frequenzanalyse> vorlage,
                                   bool stoppBeachten, double ohm) {
    return
        [&b, vorlage, stoppBeachten, ohm](const Frequenzauftrag& auftrag, std::stop_token stopp) {
            b.aufhalten(stopp, stoppBeachten);
            auto a = std::make_shared<Frequenzanalyse>(*vorlage);
            a->Arbeitspunkt.Frequenz = auftrag.Frequenz;
            a->Arbeitspunkt.Widerstand = ohm;
            b.fertig();
            return std::shared_ptr<const Frequenzanalyse>(a);
        };
}

class Frequenz : public Fenstertest {
    Q_OBJECT
  private slots:
    void feldLesen_data();
    void feldLesen();
    void falscherTextRechnetNichts();
    void langerFalscherTextVerbreitertNichts();
    void werteWieDieBibliothek();
    void diagramm();
    void diagrammSpeichern();
    void veraltetesErgebnisWirdVerworfen();
    void nurGesehenWirdGerechnet();
    void aufDemLagenaufbau();
    void leiterplatteUndLack();
    void ohneAnalyse_data();
    void ohneAnalyse();
    void ueberlappendesKupfer_data();
    void ueberlappendesKupfer();

  private:
    // The page's analysis may still run a test's stand-in until the window is gone.
    void fensterGeschlossen() override { bremsen_.clear(); }

    // The preview with its frequency tab in front.
    Frequenzseite& seiteOeffnen() {
        Vorschaufenster& v = vorschauOeffnen(*fenster_);
        v.Abschnitte->setCurrentWidget(v.Frequenz);
        return *v.Frequenz;
    }
    static void eingeben(Frequenzseite& s, const QString& zahl) {
        s.FrequenzFeld->setFocus();
        s.FrequenzFeld->selectAll();
        QTest::keyClicks(s.FrequenzFeld, zahl);
        QTest::keyClick(s.FrequenzFeld, Qt::Key_Return);
    }
    static bool fertig(Frequenzseite& s) {
        return !s.Rechner().Rechnet() && s.Analyse() != nullptr;
    }
    Bremse& bremse() { return bremsen_.emplace_back(); }

    std::list<Bremse> bremsen_;
};

void Frequenz::feldLesen_data() {
    QTest::addColumn<QString>("zahl");
    QTest::addColumn<QString>("einheit");
    QTest::addColumn<double>("hertz");  // 0: not a frequency
    QTest::newRow("MHz") << "13.56"
                         << "MHz" << 13.56e6;
    QTest::newRow("Komma") << "6,78"
                           << "MHz" << 6.78e6;
    QTest::newRow("kHz") << " 125 "
                         << "kHz" << 125e3;
    QTest::newRow("Hz") << "50"
                        << "Hz" << 50.0;
    QTest::newRow("Einheit getippt") << "13,56 MHz"
                                     << "Hz" << 13.56e6;
    QTest::newRow("Einheit ohne Leerzeichen") << "100kHz"
                                              << "MHz" << 100e3;
    QTest::newRow("bis 1 GHz") << "1000"
                               << "MHz" << 1e9;
    QTest::newRow("über 1 GHz") << "1000,1"
                                << "MHz" << 0.0;
    QTest::newRow("null") << "0"
                          << "kHz" << 0.0;
    QTest::newRow("negativ") << "-1"
                             << "MHz" << 0.0;
    QTest::newRow("Tausenderpunkt") << "1.000,5"
                                    << "kHz" << 0.0;
    QTest::newRow("Buchstaben") << "abc"
                                << "MHz" << 0.0;
    QTest::newRow("leer") << ""
                          << "MHz" << 0.0;
    QTest::newRow("fremde Einheit") << "1 GHz"
                                    << "MHz" << 0.0;
}

void Frequenz::feldLesen() {
    QFETCH(QString, zahl);
    QFETCH(QString, einheit);
    QFETCH(double, hertz);
    const std::optional<double> gelesen = FrequenzfeldLesen(zahl, einheit);
    if (hertz == 0) {
        QVERIFY2(!gelesen, qPrintable(QString::number(gelesen.value_or(0))));
    } else {
        QVERIFY(gelesen);
        QCOMPARE(*gelesen, hertz);
    }
}

// A text that is no frequency is named in red; nothing is computed for it and the values shown
// stay those of the frequency they name.
void Frequenz::falscherTextRechnetNichts() {
    Frequenzseite& s = seiteOeffnen();
    QTRY_VERIFY_WITH_TIMEOUT(fertig(s), 20000);
    const QString kopf = s.ArbeitspunktKopf->text();
    Bremse& b = bremse();
    b.freigegeben = true;
    s.Rechner().SetRechnung(rechnung(b, s.Analyse(), true, 7));

    eingeben(s, QStringLiteral("1,2,3"));
    QVERIFY(s.FehlerLabel->isVisible());
    QVERIFY2(s.FehlerLabel->text().contains(QStringLiteral("„1,2,3 MHz“ ist keine Frequenz")),
             qPrintable(s.FehlerLabel->text()));
    s.EinheitBox->setCurrentText(QStringLiteral("kHz"));
    QVERIFY(s.FehlerLabel->text().contains(QStringLiteral("„1,2,3 kHz“")));
    QVERIFY(!s.Rechner().Rechnet());
    QTest::qWait(20);
    QCOMPARE(b.aufrufe.load(), 0);
    QCOMPARE(s.Frequenz(), 1e6);
    QCOMPARE(s.ArbeitspunktKopf->text(), kopf);

    // Put right, it is computed.
    eingeben(s, QStringLiteral("2,5"));
    QVERIFY(!s.FehlerLabel->isVisible());
    QCOMPARE(s.Frequenz(), 2.5e3);
    QTRY_COMPARE(s.ArbeitspunktKopf->text(), QStringLiteral("bei 2.5 kHz"));
    QCOMPARE(b.aufrufe.load(), 1);
    QCOMPARE(s.Widerstand.Arbeitspunkt->text(), QStringLiteral("7.000 Ω"));
}

// Every figure is the library's, in its words, for the coil and the copper the window shows.
// An error line wraps within the window as it is: 300 digits typed neither widen the preview
// nor its least width, and the line still names what was typed.
void Frequenz::langerFalscherTextVerbreitertNichts() {
    Frequenzseite& s = seiteOeffnen();
    Vorschaufenster& v = *fenster_->Vorschau;
    QTest::qWait(50);
    const int breite = v.width();
    const int mindestens = v.minimumSizeHint().width();
    eingeben(s, QString(300, QLatin1Char('9')));
    QVERIFY(s.FehlerLabel->isVisible());
    QVERIFY2(s.FehlerLabel->text().startsWith(QStringLiteral("„9999")),
             qPrintable(s.FehlerLabel->text()));
    QTest::qWait(50);
    QCOMPARE(v.width(), breite);
    QCOMPARE(v.minimumSizeHint().width(), mindestens);
    QVERIFY(s.FehlerLabel->width() <= s.width());
    QVERIFY(s.FehlerLabel->height() > 0);
}

void Frequenz::werteWieDieBibliothek() {
    Frequenzseite& s = seiteOeffnen();
    QVERIFY(s.ZustandLabel->text().contains(QStringLiteral("wird berechnet…")));
    eingeben(s, QStringLiteral("6,78"));
    // A thicker copper, and a round coil of seven turns.
    fenster_->Vorschau->Anzeige->KupferBox->setCurrentIndex(
        fenster_->Vorschau->Anzeige->KupferBox->findData(70));
    klicken(fenster_->AnzUpDown, A::Up, 2);
    QTest::mouseClick(fenster_->RundBtn, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(fertig(s), 30000);
    QVERIFY(!s.ZustandLabel->isVisible());

    const Spulenparameter spule = fenster_->Modell->Spule();
    QCOMPARE(spule.Windungen, 7);
    QVERIFY(spule.Rund);
    const auto gang = SpulenFrequenzgang(spule, 70);
    QVERIFY(gang);
    const Frequenzpunkt bei = gang->Bei(6.78e6);
    const Frequenzpunkt dc = gang->Bei(0);
    QCOMPARE(s.ArbeitspunktKopf->text(), QStringLiteral("bei 6.78 MHz"));
    const struct {
        const Frequenzseite::Wertzeile& zeile;
        std::string gleich, arbeit;
    } erwartet[] = {
        {s.Widerstand, Widerstandstext(dc.Widerstand), Widerstandstext(bei.Widerstand)},
        {s.Induktivitaet, Induktivitaetstext(dc.Induktivitaet),
         Induktivitaetstext(bei.Induktivitaet)},
        {s.Guete, Guetetext(dc.Guete), Guetetext(bei.Guete)},
        {s.Impedanz, Widerstandstext(std::abs(dc.Impedanz)),
         Widerstandstext(std::abs(bei.Impedanz))},
    };
    for (const auto& e : erwartet) {
        QCOMPARE(e.zeile.Gleichstrom->text(), text(e.gleich));
        QCOMPARE(e.zeile.Arbeitspunkt->text(), text(e.arbeit));
    }
    // The skin and proximity effect are there at 6.78 MHz.
    QVERIFY(bei.Widerstand > 1.2 * dc.Widerstand);
    QCOMPARE(s.KapazitaetLabel->text(), text(Eigenkapazitaetszeile(*gang)));
    QCOMPARE(s.ResonanzLabel->text(), text(Eigenresonanzzeile(*gang)));
    QVERIFY(!s.ResonanzWarnung->isVisible());

    // Near and above the self-resonance the page says so.
    const double srf = gang->Eigenresonanz();
    const struct {
        double f;
        const char* warnung;
    } nahe[] = {{0.8 * srf, "über 75 % der Eigenresonanz"}, {1.2 * srf, "kapazitiv"}};
    for (const auto& n : nahe) {
        s.EinheitBox->setCurrentText(QStringLiteral("kHz"));
        eingeben(s, QString::number(std::round(n.f / 1e3)));
        QTRY_VERIFY_WITH_TIMEOUT(fertig(s) && s.Analyse()->Arbeitspunkt.Frequenz == s.Frequenz(),
                                 20000);
        QVERIFY(s.ResonanzWarnung->isVisible());
        QVERIFY2(s.ResonanzWarnung->text().contains(QString::fromUtf8(n.warnung)),
                 qPrintable(s.ResonanzWarnung->text()));
    }
}

void Frequenz::diagramm() {
    Frequenzseite& s = seiteOeffnen();
    QTRY_VERIFY_WITH_TIMEOUT(fertig(s), 20000);
    const Frequenzdiagramm& d = *s.Diagramm;
    const Frequenzanalyse& a = *s.Analyse();
    QStringList namen;
    for (QAbstractSeries* serie : d.chart()->series()) {
        namen << serie->name();
        const QList<QAbstractAxis*> achsen = serie->attachedAxes();
        QCOMPARE(achsen.size(), 2);
        // L changes by a few per cent below the self-resonance: a linear axis; the rest span
        // decades.
        for (QAbstractAxis* achse : achsen) {
            QCOMPARE(achse->type(), achse == d.HenryAchse ? QAbstractAxis::AxisTypeValue
                                                          : QAbstractAxis::AxisTypeLogValue);
        }
    }
    QCOMPARE(namen, (QStringList{"R", "|Z|", "L", "Q", "Eigenresonanz", "Arbeitsfrequenz"}));
    QCOMPARE(d.Widerstand->attachedAxes().at(1), d.OhmAchse);
    QCOMPARE(d.Induktivitaet->attachedAxes().at(1), d.HenryAchse);
    QCOMPARE(d.Guete->attachedAxes().at(1), d.GueteAchse);

    // The curves cover the band; the self-resonance is marked where |Z| peaks, the working
    // frequency where the page says.
    const double srf = a.Gang->Eigenresonanz();
    QVERIFY(srf > 0);
    QVERIFY(d.FrequenzAchse->min() <= 1.0 && d.FrequenzAchse->max() >= srf / 1e6);
    QCOMPARE(d.Widerstand->count(), int(a.Verlauf.size()));
    for (const QLineSeries* strich : {d.Eigenresonanz, d.Arbeitsfrequenz}) {
        QCOMPARE(strich->count(), 2);
        QCOMPARE(strich->at(0).x(), strich->at(1).x());
        QCOMPARE(strich->at(0).y(), d.OhmAchse->min());
        QCOMPARE(strich->at(1).y(), d.OhmAchse->max());
    }
    QCOMPARE(d.Eigenresonanz->at(0).x(), srf / 1e6);
    QCOMPARE(d.Arbeitsfrequenz->at(0).x(), 1.0);
    QPointF spitze;
    for (const QPointF& p : d.Impedanz->points()) {
        if (p.y() > spitze.y()) {
            spitze = p;
        }
    }
    QVERIFY2(std::abs(spitze.x() / (srf / 1e6) - 1) < 0.02,
             qPrintable(QString::number(spitze.x())));
    // Every value lies inside its axis.
    for (QLineSeries* serie : {d.Widerstand, d.Impedanz, d.Induktivitaet, d.Guete}) {
        const QAbstractAxis* y = serie->attachedAxes().at(1);
        const double min =
            y == d.HenryAchse ? d.HenryAchse->min() : static_cast<const QLogValueAxis*>(y)->min();
        const double max =
            y == d.HenryAchse ? d.HenryAchse->max() : static_cast<const QLogValueAxis*>(y)->max();
        for (const QPointF& p : serie->points()) {
            QVERIFY(p.y() >= min && p.y() <= max);
        }
    }
    // Above the self-resonance the coil is capacitive: Q ends there.
    QVERIFY(!d.Guete->points().isEmpty());
    QCOMPARE(d.Guete->points().back().x(), srf / 1e6);
    QVERIFY(std::any_of(a.Verlauf.begin(), a.Verlauf.end(),
                        [&](const Frequenzpunkt& p) { return p.Frequenz > srf && p.Guete > 0; }));
    for (const QPointF& p : d.Guete->points()) {
        QVERIFY(p.x() <= srf / 1e6);
    }
    achsenbeschriftungPruefen(d);
    // L at DC is the filaments' figure; beside it, why "Werte" may show another.
    QVERIFY(s.GleichstromHinweis->isVisible());
    QVERIFY(s.GleichstromHinweis->text().contains(QStringLiteral("„Werte“")));
}

void Frequenz::diagrammSpeichern() {
    Frequenzseite& s = seiteOeffnen();
    QVERIFY(!s.SvgKnopf->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(fertig(s), 20000);
    QVERIFY(s.SvgKnopf->isEnabled());
    Benutzer svg(*s.SvgDialog);
    svg.bestaetigen(ordner_->path());
    Benutzer png(*s.PngDialog);
    png.bestaetigen(ordner_->path());
    QTest::mouseClick(s.SvgKnopf, Qt::LeftButton);
    QTest::mouseClick(s.PngKnopf, Qt::LeftButton);
    QCOMPARE(svg.vorschlaege().at(0).name, QStringLiteral("Frequenzgang"));
    QCOMPARE(svg.vorschlaege().at(0).endung, QStringLiteral("svg"));
    QCOMPARE(png.vorschlaege().at(0).endung, QStringLiteral("png"));

    // The SVG is well-formed XML whose texts are the legend and axis numbers with a point.
    QXmlStreamReader xml(dateiinhalt(ordner_->filePath(QStringLiteral("Frequenzgang.svg"))));
    QStringList texte;
    bool svgWurzel = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("svg")) {
            svgWurzel = true;
        }
        if (xml.isStartElement() && xml.name() == QStringLiteral("text")) {
            texte << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(svgWurzel);
    const QString alle = texte.join(QLatin1Char(' '));
    for (const char* erwartet :
         {"R", "|Z|", "L", "Q", "Eigenresonanz", "Arbeitsfrequenz", "f / MHz", "L / µH", "0.1"}) {
        QVERIFY2(texte.contains(QString::fromUtf8(erwartet)), qPrintable(alle));
    }
    // Nothing shortened for want of room, no decimal comma.
    QVERIFY2(!alle.contains(QStringLiteral("...")) && !alle.contains(QStringLiteral("…")),
             qPrintable(alle));
    QVERIFY2(texte.filter(QRegularExpression(QStringLiteral("\\d,\\d"))).isEmpty(),
             qPrintable(alle));

    QImage bild;
    QVERIFY(bild.load(ordner_->filePath(QStringLiteral("Frequenzgang.png")), "PNG"));
    // Its own size, not the widget's: sharp enough to print.
    QCOMPARE(bild.size(), Frequenzdiagramm::kBildgroesse * Frequenzdiagramm::kPngFaktor);
    QVERIFY(bild.width() >= 1200);
    QVERIFY(s.Diagramm->width() < bild.width());
    // Not blank: the curves are drawn.
    std::set<QRgb> farben;
    for (int y = 0; y < bild.height(); y += 3) {
        for (int x = 0; x < bild.width(); x += 3) {
            farben.insert(bild.pixel(x, y));
        }
    }
    QVERIFY(farben.size() > 10);
}

void Frequenz::veraltetesErgebnisWirdVerworfen() {
    Frequenzseite& s = seiteOeffnen();
    const auto vorlage = echteAnalyse(fw::Standardspule());
    QVERIFY(vorlage);
    // The first analysis ignores its stop and finishes late; the one after it at once.
    Bremse& spaet = bremse();
    s.Rechner().SetRechnung(rechnung(spaet, vorlage, false, 111));
    klicken(fenster_->AnzUpDown, A::Up);
    QTRY_VERIFY(spaet.laeuft);
    std::vector<double> angekommen;
    connect(&s.Rechner(), &Frequenzrechner::Fertig, this,
            [&](std::shared_ptr<const Frequenzanalyse> a) {
                angekommen.push_back(a ? a->Arbeitspunkt.Widerstand : -1);
            });
    Bremse& schnell = bremse();
    schnell.freigegeben = true;
    s.Rechner().SetRechnung(rechnung(schnell, vorlage, true, 222));
    klicken(fenster_->AnzUpDown, A::Up);
    QTRY_VERIFY(spaet.stoppGesehen);
    spaet.freigegeben = true;
    QTRY_COMPARE(s.Widerstand.Arbeitspunkt->text(), QStringLiteral("222.0 Ω"));
    QTRY_VERIFY(spaet.beendet);
    QTest::qWait(50);
    QVERIFY(angekommen == std::vector<double>{222});
    QCOMPARE(s.Widerstand.Arbeitspunkt->text(), QStringLiteral("222.0 Ω"));
}

// The analysis runs only while its tab is in front of an open preview.
void Frequenz::nurGesehenWirdGerechnet() {
    TForm1& f = *fenster_;
    f.Vorschau1->trigger();
    Vorschaufenster& v = *f.Vorschau;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    Frequenzseite& s = *v.Frequenz;
    const auto vorlage = echteAnalyse(fw::Standardspule());
    Bremse& b = bremse();
    s.Rechner().SetRechnung(rechnung(b, vorlage, true, 5));
    QCOMPARE(v.Abschnitte->currentIndex(), 0);
    QCOMPARE(v.Abschnitte->tabText(0), QStringLiteral("&Werte"));
    QCOMPARE(v.Abschnitte->tabText(v.Abschnitte->indexOf(&s)), QStringLiteral("Fre&quenz"));
    klicken(f.AnzUpDown, A::Up);
    QTest::qWait(20);
    QCOMPARE(b.aufrufe.load(), 0);

    // In front, the coil as it is now is analysed.
    v.Abschnitte->setCurrentWidget(&s);
    QTRY_VERIFY(b.laeuft);
    QCOMPARE(b.aufrufe.load(), 1);
    QVERIFY(s.ZustandLabel->text().contains(QStringLiteral("wird berechnet…")));
    // Another tab, or a closed window, stops it.
    v.Abschnitte->setCurrentIndex(0);
    QTRY_VERIFY(b.stoppGesehen);
    QVERIFY(!s.Rechner().Rechnet());
    b.stoppGesehen = false;
    v.Abschnitte->setCurrentWidget(&s);
    QTRY_COMPARE(b.aufrufe.load(), 2);
    v.close();
    QTRY_VERIFY(b.stoppGesehen);
    QTRY_VERIFY(b.beendet);
    QTest::mouseClick(f.RundBtn, Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(b.aufrufe.load(), 2);

    // Opened again, it carries on with the coil as it is now.
    b.freigegeben = true;
    f.Vorschau1->trigger();
    QTRY_VERIFY(fertig(s));
    QCOMPARE(b.aufrufe.load(), 3);
    QCOMPARE(s.Widerstand.Arbeitspunkt->text(), QStringLiteral("5.000 Ω"));
}

// A coil on several layers is analysed on the model's stack, as the library analyses it there;
// the analysis of another stack is never shown for it.
void Frequenz::aufDemLagenaufbau() {
    Frequenzseite& s = seiteOeffnen();
    QTRY_VERIFY_WITH_TIMEOUT(fertig(s), 20000);
    const QString eineLage = s.Induktivitaet.Arbeitspunkt->text();
    // On one layer the vias are not part of the coil: its analysis stands.
    Lagenaufbau andereVias = fenster_->Modell->Lagen().Aufbau();
    andereVias.BohrungMm = 0.4f;
    QVERIFY(fenster_->Modell->Lagen().AufbauSetzen(andereVias));
    QVERIFY(!s.Rechner().Rechnet());
    QVERIFY(s.Analyse() != nullptr);
    const Spulenparameter spule = fenster_->Modell->Spule();
    const Lagenaufbau aufbau = AufbauFuerLagen(2, 35);
    QVERIFY(fenster_->Modell->Lagen().AufbauSetzen(aufbau));
    QVERIFY(s.Analyse() == nullptr);
    QVERIFY(s.ZustandLabel->text().contains(QStringLiteral("wird berechnet…")));
    QTRY_VERIFY_WITH_TIMEOUT(fertig(s), 30000);
    QVERIFY(!s.ZustandLabel->isVisible());

    const auto gang = SpulenFrequenzgang(spule, aufbau);
    QVERIFY(gang);
    const Frequenzpunkt bei = gang->Bei(1e6);
    const Frequenzpunkt dc = gang->Bei(0);
    const struct {
        QLabel* label;
        std::string erwartet;
    } erwartet[] = {
        {s.Widerstand.Gleichstrom, Widerstandstext(dc.Widerstand)},
        {s.Widerstand.Arbeitspunkt, Widerstandstext(bei.Widerstand)},
        {s.Induktivitaet.Gleichstrom, Induktivitaetstext(dc.Induktivitaet)},
        {s.Induktivitaet.Arbeitspunkt, Induktivitaetstext(bei.Induktivitaet)},
        {s.Guete.Arbeitspunkt, Guetetext(bei.Guete)},
        {s.Impedanz.Arbeitspunkt, Widerstandstext(std::abs(bei.Impedanz))},
        {s.KapazitaetLabel, Eigenkapazitaetszeile(*gang)},
        {s.ResonanzLabel, Eigenresonanzzeile(*gang)},
    };
    for (const auto& e : erwartet) {
        QCOMPARE(e.label->text(), text(e.erwartet));
    }
    // Two layers in series: far more than the one layer's inductance.
    QVERIFY2(s.Induktivitaet.Arbeitspunkt->text() != eineLage, qPrintable(eineLage));

    // Another dielectric alone is another coil: its analysis starts afresh.
    Lagenaufbau duenner = aufbau;
    duenner.DielektrikumMm = {0.2f};
    QVERIFY(fenster_->Modell->Lagen().AufbauSetzen(duenner));
    QVERIFY(s.Analyse() == nullptr);
    QVERIFY(s.Rechner().Rechnet());
    QTRY_VERIFY_WITH_TIMEOUT(fertig(s), 30000);
    QCOMPARE(s.KapazitaetLabel->text(),
             text(Eigenkapazitaetszeile(*SpulenFrequenzgang(spule, duenner))));
}

// The Lagen section's board fields reach the winding capacitance as the library takes them, one
// change after another; a stack's board is its dielectric, so its thickness is not offered.
void Frequenz::leiterplatteUndLack() {
    Frequenzseite& s = seiteOeffnen();
    Lagenabschnitt& l = *fenster_->Vorschau->Lagen;
    QTRY_VERIFY_WITH_TIMEOUT(fertig(s), 20000);
    const Spulenparameter spule = fenster_->Modell->Spule();
    const int kupferUm = fenster_->Modell->Lagen().Aufbau().AussenKupferUm;
    const auto kapazitaet = [&](const Leiterplatte& platte) {
        Frequenzeinstellung einstellung;
        einstellung.Isolierung = DielektrikumVon(platte);
        return text(Eigenkapazitaetszeile(*SpulenFrequenzgang(spule, kupferUm, einstellung)));
    };
    QCOMPARE(s.KapazitaetLabel->text(), kapazitaet(Leiterplatte{}));
    const struct {
        const char* name;
        std::function<void()> eingeben;
        Leiterplatte platte;
    } schritte[] = {
        {"ε_r 3", [&] { l.EpsRBox->setValue(3); }, {.EpsR = 3}},
        {"ohne Lack", [&] { l.LackBox->click(); }, {.EpsR = 3, .Lack = false}},
        {"0,4 mm",
         [&] { l.PlattendickeBox->setValue(0.4); },
         {.DickeMm = 0.4f, .EpsR = 3, .Lack = false}},
    };
    QString vorher = s.KapazitaetLabel->text();
    for (const auto& schritt : schritte) {
        schritt.eingeben();
        QCOMPARE(fenster_->Modell->Lagen().Platte(), schritt.platte);
        QTRY_VERIFY_WITH_TIMEOUT(fertig(s), 30000);
        QCOMPARE(s.KapazitaetLabel->text(), kapazitaet(schritt.platte));
        QVERIFY2(s.KapazitaetLabel->text() != vorher, schritt.name);
        vorher = s.KapazitaetLabel->text();
    }
    QVERIFY(l.PlattendickeBox->isEnabled());
    fenster_->Modell->Lagen().LagenSetzen(2);
    QVERIFY(!l.PlattendickeBox->isEnabled());
    QVERIFY(l.EpsRBox->isEnabled());
}

void Frequenz::ohneAnalyse_data() {
    QTest::addColumn<int>("lagen");
    QTest::addColumn<QString>("windungen");
    QTest::newRow("201 Windungen") << 1 << "201";
    // The limit counts the turns of every layer.
    QTest::newRow("zwei Lagen mit 101") << 2 << "101";
}

// A coil without an analysis shows one line and no figures, and nothing is computed.
void Frequenz::ohneAnalyse() {
    QFETCH(int, lagen);
    QFETCH(QString, windungen);
    Frequenzseite& s = seiteOeffnen();
    QTRY_VERIFY_WITH_TIMEOUT(fertig(s), 20000);
    Bremse& b = bremse();
    b.freigegeben = true;
    s.Rechner().SetRechnung(rechnung(b, s.Analyse(), true, 1));
    // Typed one key at a time, the turns pass through coils that are analysed; the last of those
    // analyses may still start after the last key (slowly so under a sanitizer), so its count is
    // taken once it has finished.
    tippen(fenster_->AnzEdit, windungen);
    QTRY_VERIFY_WITH_TIMEOUT(!s.Rechner().Rechnet(), 20000);
    const int aufrufe = b.aufrufe;
    s.SpuleZeigen(fenster_->Modell->Spule(), AufbauFuerLagen(lagen, 35));
    QCOMPARE(s.ZustandLabel->text(),
             QString::fromStdString(Hindernistext(Frequenzhindernis::ZuVieleWindungen)));
    QVERIFY(s.ZustandLabel->isVisible());
    QVERIFY(!s.Rechner().Rechnet());
    QVERIFY(s.Analyse() == nullptr);
    for (const Frequenzseite::Wertzeile& z : {s.Widerstand, s.Induktivitaet, s.Guete, s.Impedanz}) {
        QCOMPARE(z.Gleichstrom->text(), QStringLiteral("–"));
        QCOMPARE(z.Arbeitspunkt->text(), QStringLiteral("–"));
    }
    QCOMPARE(s.Diagramm->Widerstand->count(), 0);
    // An empty plot has no numbers on its axes.
    for (const QAbstractAxis* achse : s.Diagramm->chart()->axes()) {
        QVERIFY(!achse->labelsVisible());
    }
    QVERIFY(s.GleichstromHinweis->isHidden());
    QVERIFY(!s.SvgKnopf->isEnabled());
    QTest::qWait(20);
    QCOMPARE(b.aufrufe.load(), aufrufe);
}

void Frequenz::ueberlappendesKupfer_data() {
    QTest::addColumn<bool>("rund");
    QTest::addColumn<int>("feld");
    QTest::addColumn<double>("mil");
    QTest::addColumn<int>("hindernis");
    // A round coil's innermost half circle folded over itself crashed the window.
    const int s = static_cast<int>(Wert::Startradius);
    const int innen = static_cast<int>(Frequenzhindernis::StartradiusZuKlein);
    const int ueber = static_cast<int>(Frequenzhindernis::Ueberlappend);
    QTest::newRow("rund, Startradius 5") << true << s << 5.0 << innen;
    QTest::newRow("eckig, Startradius 1") << false << s << 1.0 << innen;
    QTest::newRow("Bahnbreite 200")
        << false << static_cast<int>(Wert::Bahnbreite) << 200.0 << ueber;
    QTest::newRow("Schrittweite 5")
        << false << static_cast<int>(Wert::Schrittweite) << 5.0 << ueber;
}

// Copper that overlaps itself, stepped to in the main window with the frequency page open: the
// page names why there is no analysis, and the window carries on.
void Frequenz::ueberlappendesKupfer() {
    QFETCH(bool, rund);
    QFETCH(int, feld);
    QFETCH(double, mil);
    QFETCH(int, hindernis);
    Frequenzseite& s = seiteOeffnen();
    QTRY_VERIFY_WITH_TIMEOUT(fertig(s), 20000);
    if (rund) {
        QTest::mouseClick(fenster_->RundBtn, Qt::LeftButton, {}, QPoint(5, 8));
        QVERIFY(fenster_->RundBtn->Checked());
    }
    // The step nearest the length, set as its step control sets it.
    const Schrittraster& raster = RasterVon(static_cast<Wert>(feld));
    int naechster = 0;
    for (int i = 1; i < Schrittzahl(raster); ++i) {
        if (std::abs(WertAn(raster, i) - 10 * mil) <
            std::abs(WertAn(raster, naechster) - 10 * mil)) {
            naechster = i;
        }
    }
    const Stufenschritt schritt = SchrittAn(raster, naechster);
    fenster_->Modell->WertAusPosition(static_cast<Wert>(feld), schritt.Stufe, schritt.Position);
    fenster_->Modell->Rechnen();
    QTRY_COMPARE_WITH_TIMEOUT(s.ZustandLabel->text(),
                              text(Hindernistext(static_cast<Frequenzhindernis>(hindernis))),
                              20000);
    QVERIFY(!s.Rechner().Rechnet());
    QVERIFY(s.Analyse() == nullptr);
    QCOMPARE(FrequenzhindernisVon(fenster_->Modell->Spule()),
             static_cast<Frequenzhindernis>(hindernis));
}

}  // namespace

std::unique_ptr<QObject> FrequenzTest() {
    return std::make_unique<Frequenz>();
}

}  // namespace fw::ui::test

#include "FrequenzTest.moc"
