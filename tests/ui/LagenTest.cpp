// The preview's sections for layers and the partner coil: each setting reaches the model, the
// drawing and the estimates; every layer and via is drawn, the chosen layer on top; the estimates
// of several layers and the coupling arrive from the background with stale ones dropped; the
// window's exports hold every layer and via, refuse what cannot hold layers, and with one layer
// stay byte for byte what they were.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "Fensterhilfen.h"
#include "Speicherdialog.h"
#include "Testreihen.h"
#include "elektrik/Bauteilwert.h"
#include "elektrik/Elektriktext.h"
#include "elektrik/Kopplung.h"
#include "elektrik/Lagenelektrik.h"
#include "export/DxfZeichnung.h"
#include "export/EagleScript.h"
#include "export/Entwurfsdatei.h"
#include "export/KicadFootprint.h"
#include "export/Lagenbild.h"
#include "export/SvgBild.h"
#include "frequenz/SpiceModell.h"
#include "pfad/Lagenpfad.h"
#include "support/Fifowaechter.h"
#include "ui/Begrenzungsfeld.h"
#include "ui/Spicerechner.h"
#include "ui/abschnitte/Lagenabschnitt.h"
#include "ui/abschnitte/Partnerabschnitt.h"
#include "ui/ansicht/Elektrikanzeige.h"
#include "ui/ansicht/Spulenansicht.h"
#include "ui/ansicht/Vorschaufenster.h"
#include "ui/rechner/Hintergrundrechner.h"
#include "ui/rechner/Induktivitaetsrechner.h"

using Lagenaktion = std::function<void(fw::ui::Lagenabschnitt&)>;
Q_DECLARE_METATYPE(fw::Lagenaufbau)
Q_DECLARE_METATYPE(Lagenaktion)

namespace fw::ui::test {

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A pick from a list as the user makes it.
void waehlen(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

bool gleich(const std::vector<fw::Pfadsegment>& a, const std::vector<fw::Pfadsegment>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.Art == y.Art && x.X1 == y.X1 && x.Y1 == y.Y1 && x.X2 == y.X2 && x.Y2 == y.Y2;
    });
}

// The number after "k = " in the coupling lines.
double kopplungsfaktor(const QString& zeilen) {
    const std::string t = zeilen.toStdString();
    const auto stelle = t.find("k = ");
    double k = 99;
    if (stelle != std::string::npos) {
        std::from_chars(t.data() + stelle + 4, t.data() + t.size(), k);
    }
    return k;
}

class Lagen : public Fenstertest {
    Q_OBJECT
  private slots:
    void abschnitte();
    void einstellungFolgtDemModell_data();
    void einstellungFolgtDemModell();
    void zeichnungZeigtJedeLageUndDieVias();
    void veralteteLagenschaetzungWirdVerworfen();
    void partnerspule_data();
    void partnerspule();
    void partnerUeberdecktDieSpule();
    void partnerAusEntwurfsdatei_data();
    void partnerAusEntwurfsdatei();
    void partnerAusFifoWartetNicht();
    void exporteEnthaltenJedeLage();
    void entwurfHaeltDieLagen();
    void eineLageBleibtByteGleich();
    void getippteGrenzwerteWerdenGemeldet();
    void abschnittGanzSichtbar_data();
    void abschnittGanzSichtbar();
    void padnamenGetrennt_data();
    void padnamenGetrennt();

  private:
    Vorschaufenster& oeffnen() { return vorschauOeffnen(*fenster_); }
    const fw::Lagenaufbau& aufbau() const { return fenster_->Modell->Lagen().Aufbau(); }
};

void Lagen::abschnitte() {
    Vorschaufenster& v = oeffnen();
    QCOMPARE(v.Abschnitte->count(), 4);
    QCOMPARE(v.Abschnitte->tabText(0), QStringLiteral("&Werte"));
    QCOMPARE(v.Abschnitte->tabText(1), QStringLiteral("La&gen"));
    QCOMPARE(v.Abschnitte->tabText(2), QStringLiteral("&Partnerspule"));
    QCOMPARE(v.Abschnitte->tabText(3), QStringLiteral("Fre&quenz"));
    // One layer and no partner at first: the Lagen section says so and offers nothing that
    // only several layers have; nothing beyond the one-layer estimate runs.
    QCOMPARE(aufbau().Lagen, 1);
    QVERIFY(!v.Lagen->EinlagigLabel->isHidden());
    QVERIFY(v.Lagen->InduktivitaetLabel->isHidden());
    QVERIFY(!v.Lagen->SchaltungBox->isEnabled());
    QVERIFY(v.WerteHinweisLabel->isHidden());
    QVERIFY(!v.Lagenrechner().Rechnet());
    QVERIFY(!v.Kopplungsrechner().Rechnet());
    QVERIFY(v.Partner->KopplungLabel->isHidden());
}

// Each row: what the user does in the Lagen section, starting from four layers.
void Lagen::einstellungFolgtDemModell_data() {
    QTest::addColumn<Lagenaktion>("tun");
    QTest::addColumn<fw::Lagenaufbau>("erwartet");
    const fw::Lagenaufbau vier = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("4x1.6"));
    using Tun = Lagenaktion;
    QTest::newRow("vier Lagen: die Vorlage") << Tun([](Lagenabschnitt&) {}) << vier;
    QTest::newRow("drei Lagen: 1,6 mm gleichmäßig")
        << Tun([](Lagenabschnitt& l) { l.LagenBox->setValue(3); })
        << fw::GleichmaessigerAufbau(3, static_cast<float>((1.6 - 0.105) / 2), 35, 35);
    fw::Lagenaufbau sechs = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("6x1.6"));
    QTest::newRow("Vorlage sechs Lagen")
        << Tun([](Lagenabschnitt& l) { waehlen(l.AufbauBox, 2); }) << sechs;
    fw::Lagenaufbau eigener = vier;
    eigener.DielektrikumMm[1] = 0.5f;
    QTest::newRow("ein Dielektrikum geändert")
        << Tun([](Lagenabschnitt& l) { l.DielektrikumBoxen[1]->setValue(0.5); }) << eigener;
    fw::Lagenaufbau kupfer = vier;
    kupfer.InnenKupferUm = 70;
    kupfer.AussenKupferUm = 105;
    QTest::newRow("Kupfer innen und außen") << Tun([](Lagenabschnitt& l) {
        l.InnenKupferBox->setCurrentIndex(l.InnenKupferBox->findData(70));
        l.AussenKupferBox->setCurrentIndex(l.AussenKupferBox->findData(105));
    }) << kupfer;
    fw::Lagenaufbau parallel = vier;
    parallel.Schaltung = fw::Verschaltung::Parallel;
    QTest::newRow("parallel") << Tun([](Lagenabschnitt& l) { l.SchaltungBox->setCurrentIndex(1); })
                              << parallel;
    fw::Lagenaufbau via = vier;
    via.BohrungMm = 0.4f;
    via.ViaPadMm = 0.8f;
    QTest::newRow("Via") << Tun([](Lagenabschnitt& l) {
        l.ViaPadBox->setValue(0.8);
        l.BohrungBox->setValue(0.4);
    }) << via;
    // A pad not larger than its drill is no via: refused, the field shows the model's value.
    QTest::newRow("Pad kleiner als Bohrung")
        << Tun([](Lagenabschnitt& l) { l.ViaPadBox->setValue(0.2); }) << vier;
}

void Lagen::einstellungFolgtDemModell() {
    QFETCH(Lagenaktion, tun);
    QFETCH(fw::Lagenaufbau, erwartet);
    Vorschaufenster& v = oeffnen();
    Lagenabschnitt& l = *v.Lagen;
    l.LagenBox->setValue(4);
    tun(l);
    QVERIFY(aufbau() == erwartet);
    const fw::Spulenparameter spule = fenster_->Modell->Spule();

    // The fields show the model's stack.
    QCOMPARE(l.LagenBox->value(), erwartet.Lagen);
    const fw::Aufbauvorlage* vorlage = fw::VorlageVon(erwartet);
    QCOMPARE(l.AufbauBox->currentText(), vorlage != nullptr
                                             ? text(std::string(vorlage->Beschreibung))
                                             : QStringLiteral("Eigener Aufbau"));
    for (std::size_t i = 0; i < l.DielektrikumBoxen.size(); ++i) {
        const bool da = i + 1 < static_cast<std::size_t>(erwartet.Lagen);
        QCOMPARE(l.DielektrikumBoxen[i]->isVisibleTo(&l), da);
        if (da) {
            QCOMPARE(static_cast<float>(l.DielektrikumBoxen[i]->value()),
                     erwartet.DielektrikumMm[i]);
        }
    }
    QCOMPARE(static_cast<float>(l.ViaPadBox->value()), erwartet.ViaPadMm);
    QCOMPARE(v.Anzeige->KupferBox->currentData().toInt(), erwartet.AussenKupferUm);
    QCOMPARE(l.ObenBox->count(), erwartet.Lagen);
    QVERIFY(!v.WerteHinweisLabel->isHidden());

    // The drawing shows these layers ...
    const fw::Lagenpfad pfad = fw::LagenpfadErzeugen(spule, erwartet);
    QCOMPARE(v.Ansicht->lagenzahl(), erwartet.Lagen);
    for (int k = 1; k <= erwartet.Lagen; ++k) {
        QVERIFY2(gleich(v.Ansicht->lagensegmente(k), pfad.Lagen[k - 1].Segmente),
                 qPrintable(QStringLiteral("Lage %1").arg(k)));
    }
    QCOMPARE(v.Ansicht->vias().size(), pfad.Vias.size());
    // ... and the whole coil's estimates arrive for them; "Werte" keeps layer 1's.
    const fw::Elektrik e = fw::ElektrikAbschaetzen(spule, erwartet);
    const fw::Elektriktexte t = fw::ElektriktexteVon(e, spule.Millimeter);
    QTRY_COMPARE_WITH_TIMEOUT(l.InduktivitaetLabel->text(), text(t.Induktivitaet), 20000);
    QCOMPARE(l.WiderstandLabel->text(), text(t.Widerstand));
    QCOMPARE(l.AufbauLabel->text(), text(t.Aufbau));
    QCOMPARE(l.AussenmassLabel->text(), text(t.Aussenmass));
    QCOMPARE(v.Anzeige->WiderstandLabel->text(),
             text(fw::ElektriktexteVon(fw::SchnelleWerte(spule, erwartet.AussenKupferUm),
                                       spule.Millimeter)
                      .Widerstand));
}

void Lagen::zeichnungZeigtJedeLageUndDieVias() {
    Vorschaufenster& v = oeffnen();
    // Wide tracks at few turns, so that every piece is some pixels wide.
    klicken(fenster_->BahnHUpDown, UpDown::Arrow::Up, 4);
    tippen(fenster_->AnzEdit, QStringLiteral("3"));
    v.Lagen->LagenBox->setValue(4);
    Spulenansicht& a = *v.Ansicht;
    QCOMPARE(a.lagenzahl(), 4);
    QVERIFY(!a.vias().empty());
    const auto abseits = [&](QPointF p) {
        // Away from the rings that mark the pads and from the vias, which lie over the copper.
        for (const QPointF& via : a.vias()) {
            if (QLineF(p, a.aufBild(via.x(), via.y())).length() < a.viaPadMil() * a.pixelProMil()) {
                return false;
            }
        }
        const auto& eins = a.lagensegmente(1);
        const auto& letzte = a.lagensegmente(4);
        return QLineF(p, a.aufBild(eins.front().X1, eins.front().Y1)).length() > 12 &&
               QLineF(p, a.aufBild(letzte.back().X2, letzte.back().Y2)).length() > 12;
    };
    std::vector<QColor> farben;
    for (int oben = 1; oben <= 4; ++oben) {
        v.Lagen->ObenBox->setCurrentIndex(oben - 1);
        QCOMPARE(a.obenlage(), oben);
        QVERIFY(v.Lagen->ObenBox->currentText().startsWith(QStringLiteral("Lage %1 – ").arg(oben)));
        const QImage bild = a.grab().toImage();
        const QColor farbe = a.lagenfarbe(oben);
        farben.push_back(farbe);
        QCOMPARE(a.kupferfarbe(), farbe);
        // The layer on top shows its own colour along every piece.
        int geprueft = 0;
        for (const fw::Pfadsegment& s : a.lagensegmente(oben)) {
            const QPointF mitte = a.segmentPfad(s).pointAtPercent(0.5);
            if (abseits(mitte)) {
                QCOMPARE(bild.pixelColor(mitte.toPoint()), farbe);
                ++geprueft;
            }
        }
        QVERIFY(geprueft > 4);
        // Every via is a ring with its hole.
        for (const QPointF& via : a.vias()) {
            const QPointF mitte = a.aufBild(via.x(), via.y());
            QCOMPARE(bild.pixelColor(mitte.toPoint()), QColor(Qt::white));
            const double ring = (a.viaPadMil() + a.bohrungMil()) / 4 * a.pixelProMil();
            QCOMPARE(bild.pixelColor((mitte + QPointF(0, ring)).toPoint()),
                     QColor(0x60, 0x60, 0x60));
        }
        // Layer 2 (the mirror of layer 1) shows beneath layer 1, paler than on top.
        if (oben == 1) {
            int beneath = 0;
            for (const fw::Pfadsegment& s : a.lagensegmente(2)) {
                const QPointF mitte = a.segmentPfad(s).pointAtPercent(0.5);
                const QColor c = bild.pixelColor(mitte.toPoint());
                if (abseits(mitte) && c != farbe && c != a.lagenfarbe(2) && c.red() < 250 &&
                    c.blue() > c.red()) {
                    ++beneath;
                }
            }
            QVERIFY(beneath > 0);
        }
    }
    // Four layers, four colours; the same as the SVG picture's.
    for (std::size_t i = 0; i < farben.size(); ++i) {
        for (std::size_t j = i + 1; j < farben.size(); ++j) {
            QVERIFY(farben[i] != farben[j]);
        }
    }
    const std::string svg = fw::SvgText(fenster_->Modell->Spule(), aufbau());
    for (const QColor& farbe : farben) {
        QVERIFY2(svg.find(farbe.name().toStdString()) != std::string::npos,
                 qPrintable(farbe.name()));
    }
    // Back to one layer: the coil as the one-layer script draws it, red or blue.
    v.Lagen->LagenBox->setValue(1);
    QCOMPARE(a.lagenzahl(), 1);
    QVERIFY(a.vias().empty());
    QCOMPARE(a.kupferfarbe(), QColor(40, 70, 210));
}

void Lagen::veralteteLagenschaetzungWirdVerworfen() {
    Vorschaufenster& v = oeffnen();
    // The first estimate ignores its stop and ends late with 1 H; the next gives 3 µH at once.
    const auto frei = std::make_shared<std::atomic<bool>>(false);
    const auto laeuft = std::make_shared<std::atomic<bool>>(false);
    v.Lagenrechner().SetLagenrechnung(
        [frei, laeuft](const fw::Spulenparameter& s, const fw::Lagenaufbau& a, std::stop_token) {
            *laeuft = true;
            while (!*frei) {
                QThread::msleep(1);
            }
            fw::Elektrik e = fw::SchnelleWerte(s, a);
            e.Stand = fw::Induktivitaetsstand::Berechnet;
            e.Induktivitaet = 1.0;
            return e;
        });
    v.Lagen->LagenBox->setValue(2);
    QVERIFY(v.Lagen->InduktivitaetLabel->text().contains(QStringLiteral("wird berechnet…")));
    QTRY_VERIFY(*laeuft);
    v.Lagenrechner().SetLagenrechnung(
        [](const fw::Spulenparameter& s, const fw::Lagenaufbau& a, std::stop_token) {
            fw::Elektrik e = fw::SchnelleWerte(s, a);
            e.Stand = fw::Induktivitaetsstand::Berechnet;
            e.Induktivitaet = 3e-6;
            return e;
        });
    v.Lagen->LagenBox->setValue(3);
    *frei = true;
    QTRY_COMPARE(v.Lagen->InduktivitaetLabel->text(), QStringLiteral("Induktivität ≈ 3.000 µH"));
    QTest::qWait(50);
    QCOMPARE(v.Lagen->InduktivitaetLabel->text(), QStringLiteral("Induktivität ≈ 3.000 µH"));
    QVERIFY(!v.Lagenrechner().Rechnet());
    // Closing the window stops and forgets it.
    v.Lagen->LagenBox->setValue(4);
    QVERIFY(v.Lagenrechner().Rechnet());
    v.close();
    QVERIFY(!v.Lagenrechner().Rechnet());
}

// Each row: the partner's settings; the coupling shown is the core's, in its words, with k of
// the sign and size the physics says.
void Lagen::partnerspule_data() {
    QTest::addColumn<int>("lagen");
    QTest::addColumn<double>("abstand");
    QTest::addColumn<double>("versatzX");
    QTest::addColumn<bool>("gewendet");
    QTest::addColumn<double>("kMin");
    QTest::addColumn<double>("kMax");
    QTest::newRow("Kopie 2 mm darüber") << 1 << 2.0 << 0.0 << false << 0.05 << 0.999;
    QTest::newRow("Kopie gewendet") << 1 << 2.0 << 0.0 << true << -0.999 << -0.05;
    QTest::newRow("Kopie weit weg") << 1 << 500.0 << 0.0 << false << -0.0005 << 0.0005;
    QTest::newRow("Kopie daneben") << 1 << 0.5 << 40.0 << false << -0.2 << -0.0001;
    QTest::newRow("zwei Lagen, Kopie") << 2 << 3.0 << 0.0 << false << 0.05 << 0.999;
}

void Lagen::partnerspule() {
    QFETCH(int, lagen);
    QFETCH(double, abstand);
    QFETCH(double, versatzX);
    QFETCH(bool, gewendet);
    QFETCH(double, kMin);
    QFETCH(double, kMax);
    Vorschaufenster& v = oeffnen();
    v.Lagen->LagenBox->setValue(lagen);
    Partnerabschnitt& p = *v.Partner;
    QVERIFY(!p.AbstandBox->isEnabled());
    waehlen(p.ArtBox, 1);
    QCOMPARE(fenster_->Modell->Lagen().Partner().Art, Partnerart::Kopie);
    QVERIFY(p.AbstandBox->isEnabled());
    p.AbstandBox->setValue(abstand);
    p.VersatzXBox->setValue(versatzX);
    p.GewendetBox->setChecked(gewendet);
    QVERIFY(p.KopplungLabel->text().contains(QStringLiteral("wird berechnet…")));

    const fw::Spulenparameter spule = fenster_->Modell->Spule();
    const fw::Kopplung k = fw::KopplungAbschaetzen(spule, aufbau(), spule, aufbau(),
                                                   {1e-3 * abstand, 1e-3 * versatzX, 0, gewendet});
    QCOMPARE(k.Stand, fw::Induktivitaetsstand::Berechnet);
    QStringList zeilen;
    for (const std::string& z : fw::Kopplungstexte(k)) {
        zeilen.push_back(text(z));
    }
    QTRY_COMPARE_WITH_TIMEOUT(p.KopplungLabel->text(), zeilen.join(QLatin1Char('\n')), 20000);
    const double faktor = kopplungsfaktor(p.KopplungLabel->text());
    QVERIFY2(faktor >= kMin && faktor <= kMax, qPrintable(p.KopplungLabel->text()));
    fw::Elektrik eigene;
    eigene.Stand = fw::Induktivitaetsstand::Berechnet;
    eigene.Induktivitaet = k.L1;
    QCOMPARE(p.InduktivitaetLabel->text(), text(fw::ElektriktexteVon(eigene, false).Induktivitaet));
    // A copy has this coil's inductance, which the whole coil's estimate gives as well.
    QCOMPARE(k.L1, k.L2);

    // "Keine" ends it.
    waehlen(p.ArtBox, 0);
    QVERIFY(p.KopplungLabel->isHidden());
    QVERIFY(!v.Kopplungsrechner().Rechnet());
}

// A copy at distance 0 lies in our plane over our copper (k came out as 1.0000): the tab says so
// instead of a coupling, and an offset that moves it aside gives the coupling again.
void Lagen::partnerUeberdecktDieSpule() {
    Vorschaufenster& v = oeffnen();
    Partnerabschnitt& p = *v.Partner;
    waehlen(p.ArtBox, 1);
    p.AbstandBox->setValue(0);
    fw::Kopplung ueberdeckt;
    ueberdeckt.Stand = fw::Induktivitaetsstand::Ueberdeckt;
    QTRY_COMPARE_WITH_TIMEOUT(p.KopplungLabel->text(), text(fw::Kopplungstexte(ueberdeckt).front()),
                              20000);
    QVERIFY(!p.KopplungLabel->text().contains(QStringLiteral("Kopplungsfaktor")));
    p.VersatzXBox->setValue(40);
    QTRY_VERIFY_WITH_TIMEOUT(p.KopplungLabel->text().contains(QStringLiteral("Kopplungsfaktor")),
                             20000);
}

// Each row: this coil's layers and those of the partner's design file, on which the partner lies
// (a one-layer file in the window's copper).
void Lagen::partnerAusEntwurfsdatei_data() {
    QTest::addColumn<int>("lagen");
    QTest::addColumn<fw::Lagenaufbau>("partneraufbau");
    const fw::Lagenaufbau zwei = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("2x1.6"));
    QTest::newRow("eine Lage neben einer") << 1 << fw::Lagenaufbau{};
    QTest::newRow("zwei Lagen neben einer") << 1 << zwei;
    QTest::newRow("eine Lage neben zweien") << 2 << fw::Lagenaufbau{};
}

void Lagen::partnerAusEntwurfsdatei() {
    QFETCH(int, lagen);
    QFETCH(fw::Lagenaufbau, partneraufbau);
    Vorschaufenster& v = oeffnen();
    v.Lagen->LagenBox->setValue(lagen);
    Partnerabschnitt& p = *v.Partner;
    fw::Spulenparameter partner = fw::Standardspule();
    partner.Windungen = 8;
    partner.Rund = true;
    fw::Entwurf entwurf = *fw::EntwurfAusSpule(partner);
    entwurf.Aufbau = partneraufbau;
    QVERIFY(fw::EntwurfSchreiben(datei("Partner.flachwickel").toStdString(), entwurf));
    QFile kaputt(datei("kaputt.flachwickel"));
    QVERIFY(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("{\"format\": 1}");
    kaputt.close();

    // A file that is no design: reported, and the partner stays as it was.
    Benutzer benutzer(*p.DateiDialog);
    benutzer.bestaetigen(ordner_->path(), QStringLiteral("kaputt.flachwickel"));
    {
        Meldungsfaenger meldungen;
        waehlen(p.ArtBox, 2);
        QCOMPARE(meldungen.meldungen().size(), std::size_t{1});
        QVERIFY2(meldungen.meldungen()[0].text.contains(QStringLiteral("kaputt.flachwickel")),
                 qPrintable(meldungen.meldungen()[0].text));
    }
    QCOMPARE(fenster_->Modell->Lagen().Partner().Art, Partnerart::Keine);
    QCOMPARE(p.ArtBox->currentIndex(), 0);

    benutzer.bestaetigen(ordner_->path(), QStringLiteral("Partner.flachwickel"));
    waehlen(p.ArtBox, 2);
    QCOMPARE(fenster_->Modell->Lagen().Partner().Art, Partnerart::Entwurfsdatei);
    QCOMPARE(p.DateiLabel->text(), QStringLiteral("Partner.flachwickel"));
    const fw::Spulenparameter spule = fenster_->Modell->Spule();
    const fw::Partnerlage lage{2e-3, 0, 0, false};
    const fw::Kopplung k = fw::KopplungAbschaetzen(spule, aufbau(), partner, partneraufbau, lage);
    QTRY_COMPARE_WITH_TIMEOUT(p.KopplungLabel->text(),
                              text(fw::Kopplungstexte(k)[0] + "\n" + fw::Kopplungstexte(k)[1] +
                                   "\n" + fw::Kopplungstexte(k)[2]),
                              20000);
    // The partner's inductance is that of its own coil on its own stack, not this one's.
    const double l2 = fw::ElektrikAbschaetzen(partner, partneraufbau).Induktivitaet;
    QVERIFY2(std::abs(k.L2 - l2) <= 1e-9 * l2, qPrintable(QString::number(k.L2 - l2)));
    if (!(partneraufbau == aufbau())) {
        const fw::Kopplung aufUnserem =
            fw::KopplungAbschaetzen(spule, aufbau(), partner, aufbau(), lage);
        QVERIFY(aufUnserem.L2 != k.L2 && aufUnserem.M != k.M);
    }
}

// A FIFO chosen as the partner's design file: refused at once in German, the partner unchanged.
void Lagen::partnerAusFifoWartetNicht() {
    Vorschaufenster& v = oeffnen();
    Partnerabschnitt& p = *v.Partner;
    const QString rohr = datei("Rohr.flachwickel");
    QCOMPARE(mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
    Benutzer benutzer(*p.DateiDialog);
    benutzer.bestaetigen(ordner_->path(), QStringLiteral("Rohr.flachwickel"));
    Meldungsfaenger meldungen;
    {
        fw::test::Fifowaechter waechter(QFile::encodeName(rohr).toStdString());
        waehlen(p.ArtBox, 2);
        QVERIFY2(!waechter.Ausgeloest(), "the partner section waited for a writer");
    }
    QCOMPARE(meldungen.meldungen().size(), std::size_t{1});
    QCOMPARE(meldungen.meldungen()[0].text,
             QStringLiteral("Die Partnerspule „%1“ kann nicht geöffnet werden:\nDas ist keine "
                            "gewöhnliche Datei (sondern etwa eine Pipe oder ein Gerät) und damit "
                            "kein Flachwickel-Entwurf.")
                 .arg(rohr));
    QCOMPARE(fenster_->Modell->Lagen().Partner().Art, Partnerart::Keine);
}

void Lagen::exporteEnthaltenJedeLage() {
    TForm1& f = *fenster_;
    Vorschaufenster& v = oeffnen();
    v.Lagen->LagenBox->setValue(4);
    const fw::Spulenparameter spule = f.Modell->Spule();
    const fw::Lagenaufbau vier = aufbau();
    const fw::Lagenpfad pfad = fw::LagenpfadErzeugen(spule, vier);

    // The script of every layer from the Lagen section: each "CHANGE LAYER n;" followed by
    // exactly its layer's pieces, then a VIA at every via.
    Benutzer skript(*v.Lagen->ScriptDialog);
    skript.bestaetigen(ordner_->path());
    QTest::mouseClick(v.Lagen->ScriptKnopf, Qt::LeftButton);
    const QByteArray script = dateiinhalt(datei("Spule.SCR"));
    QCOMPARE(script, QByteArray::fromStdString(fw::ScriptText(spule, vier)));
    std::map<int, int> stuecke;  // EAGLE layer → wires and arcs
    int lage = 0;
    std::vector<std::string> vias;
    for (const QByteArray& zeile : script.split('\n')) {
        if (zeile.startsWith("CHANGE LAYER ")) {
            lage = zeile.mid(13).chopped(2).toInt();
        } else if (zeile.startsWith("WIRE ") || zeile.startsWith("ARC ")) {
            ++stuecke[lage];
        } else if (zeile.startsWith("VIA ")) {
            vias.push_back(zeile.toStdString());
        }
    }
    for (int k = 1; k <= 4; ++k) {
        QCOMPARE(stuecke[fw::EagleLage(k, 4, spule.Loetseite)],
                 static_cast<int>(pfad.Lagen[k - 1].Segmente.size()));
    }
    QCOMPARE(vias.size(), pfad.Vias.size());
    QCOMPARE(skript.vorschlaege().at(0).titel, QStringLiteral("Script aller Lagen speichern"));
    QVERIFY(!v.Lagen->ScriptHinweisLabel->isHidden());

    // The main window's script stays layer 1 alone.
    Benutzer haupt(*f.SpeichernDialog);
    haupt.bestaetigen(ordner_->path(), QStringLiteral("Lage1.SCR"));
    f.Scripterzeugen1->trigger();
    QCOMPARE(dateiinhalt(datei("Lage1.SCR")), QByteArray::fromStdString(fw::ScriptText(spule)));

    // The footprint: every layer's pieces on its copper layer, the vias as plated pads, the
    // value with the inductance of the whole coil.
    Benutzer kicad(*f.KicadDialog);
    kicad.bestaetigen(ordner_->path());
    f.KicadSpeichern1->trigger();
    const std::string wert = fw::Bauteilwert(spule, fw::ElektrikAbschaetzen(spule, vier));
    QTRY_COMPARE_WITH_TIMEOUT(dateiinhalt(datei("Spule.kicad_mod")),
                              QByteArray::fromStdString(fw::KicadFootprintText(spule, vier, wert)),
                              20000);
    const std::string footprint = dateiinhalt(datei("Spule.kicad_mod")).toStdString();
    const fw::Lagenbild bild = fw::LagenbildErzeugen(spule, vier);
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "(layer \"" + fw::KicadLage(k, 4, spule.Loetseite) + "\")";
        int auf = 0;
        for (std::size_t stelle = footprint.find("(fp_"); stelle != std::string::npos;
             stelle = footprint.find("(fp_", stelle + 1)) {
            const std::size_t ende = footprint.find("\n\t)", stelle);
            const std::string block = footprint.substr(stelle, ende - stelle);
            if ((block.starts_with("(fp_line") || block.starts_with("(fp_arc")) &&
                block.find(name) != std::string::npos) {
                ++auf;
            }
        }
        // The connecting piece to each via of the layer is part of that via's pad.
        int anVias = 0;
        for (const auto& via : pfad.Vias) {
            anVias += via.VonLage == k || via.BisLage == k ? 1 : 0;
        }
        QCOMPARE(auf + anVias, static_cast<int>(bild.Lagen[k - 1].Stuecke.size()));
    }
    int durch = 0;
    for (std::size_t stelle = footprint.find("thru_hole"); stelle != std::string::npos;
         stelle = footprint.find("thru_hole", stelle + 1)) {
        ++durch;
    }
    QCOMPARE(durch, static_cast<int>(pfad.Vias.size()));

    // The SPICE model of the stack, fitted in the background.
    Benutzer spice(*f.SpiceDialog);
    spice.bestaetigen(ordner_->path());
    f.SpiceSpeichern1->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!f.SpiceRechner->Rechnet(), 60000);
    const auto spiceText = fw::SpulenSpiceText(spule, vier);
    QVERIFY(spiceText);
    QCOMPARE(dateiinhalt(datei("Spule.cir")), QByteArray::fromStdString(*spiceText));

    // The picture from the Extras menu and from the preview's button.
    Benutzer svg(*f.SvgDialog);
    svg.bestaetigen(ordner_->path());
    QTest::mouseClick(v.SvgKnopf, Qt::LeftButton);
    QCOMPARE(dateiinhalt(datei("Spule.svg")), QByteArray::fromStdString(fw::SvgText(spule, vier)));

    // The DXF drawing, one drawing layer per copper layer.
    Benutzer dxf(*f.DxfDialog);
    dxf.bestaetigen(ordner_->path());
    f.DxfSpeichern1->trigger();
    QCOMPARE(dateiinhalt(datei("Spule.dxf")), QByteArray::fromStdString(fw::DxfText(spule, vier)));
    QVERIFY(fw::DxfText(spule, vier) != fw::DxfText(spule));
}

// A design holds the stack: a coil on four layers in parallel saved, the window taken back to
// one layer and another coil, then the design opened: the same coil on the same stack, which
// the preview's section shows; a version 1 design takes the coil back to one layer.
void Lagen::entwurfHaeltDieLagen() {
    TForm1& f = *fenster_;
    Vorschaufenster& v = oeffnen();
    v.Lagen->LagenBox->setValue(4);
    v.Lagen->SchaltungBox->setCurrentIndex(1);
    klicken(f.AnzUpDown, UpDown::Arrow::Up, 3);
    const fw::Lagenaufbau vier = aufbau();
    QCOMPARE(vier.Lagen, 4);
    QVERIFY(vier.Schaltung == fw::Verschaltung::Parallel);
    const fw::Spulenparameter spule = f.Modell->Spule();

    Benutzer speichern(*f.EntwurfSpeichernDialog);
    speichern.bestaetigen(ordner_->path(), QStringLiteral("Vier"));
    Meldungsfaenger meldungen;
    f.EntwurfSpeichern1->trigger();
    QVERIFY(meldungen.meldungen().empty());
    fw::Entwurf erwartet = *fw::EntwurfAusSpule(spule);
    erwartet.Aufbau = vier;
    QCOMPARE(dateiinhalt(datei("Vier.flachwickel")),
             QByteArray::fromStdString(fw::EntwurfText(erwartet)));

    v.Lagen->LagenBox->setValue(1);
    klicken(f.AnzUpDown, UpDown::Arrow::Down, 2);
    QCOMPARE(aufbau().Lagen, 1);
    Benutzer vierOeffnen(*f.EntwurfOeffnenDialog);
    vierOeffnen.bestaetigen(ordner_->path(), QStringLiteral("Vier.flachwickel"));
    f.EntwurfOeffnen1->trigger();
    QVERIFY(aufbau() == vier);
    QCOMPARE(v.Lagen->LagenBox->value(), 4);
    QCOMPARE(v.Lagen->SchaltungBox->currentIndex(), 1);
    QCOMPARE(fw::ScriptText(f.Modell->Spule()), fw::ScriptText(spule));

    QVERIFY(fw::EntwurfSchreiben(QFile::encodeName(datei("Eine.flachwickel")).toStdString(),
                                 *fw::EntwurfAusSpule(spule)));
    Benutzer eineOeffnen(*f.EntwurfOeffnenDialog);
    eineOeffnen.bestaetigen(ordner_->path(), QStringLiteral("Eine.flachwickel"));
    f.EntwurfOeffnen1->trigger();
    QCOMPARE(aufbau().Lagen, 1);
    QCOMPARE(v.Lagen->LagenBox->value(), 1);
    QVERIFY(meldungen.meldungen().empty());
}

// Layers set up and taken back, and a partner beside: every file the window writes is the
// one-layer file, byte for byte.
void Lagen::eineLageBleibtByteGleich() {
    TForm1& f = *fenster_;
    Vorschaufenster& v = oeffnen();
    v.Lagen->LagenBox->setValue(3);
    v.Lagen->SchaltungBox->setCurrentIndex(1);
    v.Lagen->LagenBox->setValue(1);
    waehlen(v.Partner->ArtBox, 1);
    QCOMPARE(aufbau().Lagen, 1);
    const fw::Spulenparameter spule = f.Modell->Spule();

    Benutzer skript(*v.Lagen->ScriptDialog);
    skript.bestaetigen(ordner_->path(), QStringLiteral("alle.SCR"));
    QTest::mouseClick(v.Lagen->ScriptKnopf, Qt::LeftButton);
    QCOMPARE(dateiinhalt(datei("alle.SCR")), QByteArray::fromStdString(fw::ScriptText(spule)));
    Benutzer haupt(*f.SpeichernDialog);
    haupt.bestaetigen(ordner_->path());
    f.Scripterzeugen1->trigger();
    QCOMPARE(dateiinhalt(datei("Spule.SCR")), QByteArray::fromStdString(fw::ScriptText(spule)));
    Benutzer svg(*f.SvgDialog);
    svg.bestaetigen(ordner_->path());
    f.SvgSpeichern1->trigger();
    QCOMPARE(dateiinhalt(datei("Spule.svg")), QByteArray::fromStdString(fw::SvgText(spule)));
    Benutzer dxf(*f.DxfDialog);
    dxf.bestaetigen(ordner_->path());
    f.DxfSpeichern1->trigger();
    QCOMPARE(dateiinhalt(datei("Spule.dxf")), QByteArray::fromStdString(fw::DxfText(spule)));
    Benutzer entwurf(*f.EntwurfSpeichernDialog);
    entwurf.bestaetigen(ordner_->path());
    f.EntwurfSpeichern1->trigger();
    QCOMPARE(dateiinhalt(datei("Spule.flachwickel")),
             QByteArray::fromStdString(fw::EntwurfText(*fw::EntwurfAusSpule(spule))));
    Benutzer kicad(*f.KicadDialog);
    kicad.bestaetigen(ordner_->path());
    f.KicadSpeichern1->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(
        dateiinhalt(datei("Spule.kicad_mod")),
        QByteArray::fromStdString(fw::KicadFootprintText(
            spule, fw::Bauteilwert(spule, fw::ElektrikAbschaetzen(spule, 35)), "Spule")),
        20000);
    QVERIFY(!v.Lagenrechner().Rechnet());
}

// A value typed beyond a field's range is set to the limit with a note that names the field,
// the value typed and the range (a plain spin box dropped the keys: 999 became 9 without a
// word); a via the model refuses is put back with the reason; a value taken as typed ends the
// note.
void Lagen::getippteGrenzwerteWerdenGemeldet() {
    Vorschaufenster& v = oeffnen();
    Lagenabschnitt& l = *v.Lagen;
    Partnerabschnitt& p = *v.Partner;
    l.LagenBox->setValue(2);
    waehlen(p.ArtBox, p.ArtBox->findData(static_cast<int>(Partnerart::Kopie)));
    struct Fall {
        const char* name;
        std::function<QAbstractSpinBox*()> feld;
        const char* getippt;
        std::function<double()> wert;
        double erwartet;
        QLabel* hinweis;
        const char* text;  // empty: no note
    };
    const Fall faelle[] = {
        {"Lagen", [&] { return l.LagenBox; }, "999", [&] { return double(aufbau().Lagen); }, 16,
         l.HinweisLabel, "Lagen: 999 auf 16 begrenzt (erlaubt 1 bis 16)."},
        {"Lagen im Bereich", [&] { return l.LagenBox; }, "3",
         [&] { return double(aufbau().Lagen); }, 3, l.HinweisLabel, ""},
        {"Dielektrikum", [&] { return l.DielektrikumBoxen[0]; }, "99999",
         [&] { return double(aufbau().DielektrikumMm[0]); }, 10, l.HinweisLabel,
         "Dielektrikum 1–2: 99999 auf 10.0000 mm begrenzt (erlaubt 0.0010 mm bis 10.0000 mm)."},
        {"Via-Bohrung zu groß für das Pad", [&] { return l.BohrungBox; }, "5",
         [&] { return double(aufbau().BohrungMm); }, double(fw::Lagenaufbau{}.BohrungMm),
         l.HinweisLabel, "das Pad muss größer als die Bohrung sein"},
        {"Via-Pad zu klein", [&] { return l.ViaPadBox; }, "0.1",
         [&] { return double(aufbau().ViaPadMm); }, double(fw::Lagenaufbau{}.ViaPadMm),
         l.HinweisLabel, "Via-Pad 0.100 mm und Bohrung"},
        {"Versatz x", [&] { return p.VersatzXBox; }, "-5000",
         [&] { return fenster_->Modell->Lagen().Partner().VersatzXMm; }, -1000, p.HinweisLabel,
         "Versatz x: -5000 auf -1000.000 mm begrenzt (erlaubt -1000.000 mm bis 1000.000 mm)."},
        {"Abstand", [&] { return p.AbstandBox; }, "123456789",
         [&] { return fenster_->Modell->Lagen().Partner().AbstandMm; }, 1000, p.HinweisLabel,
         "Abstand: 123456789 auf 1000.000 mm begrenzt"},
    };
    for (const Fall& fall : faelle) {
        QAbstractSpinBox* feld = fall.feld();
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, QString::fromUtf8(fall.getippt));
        QTest::keyClick(feld, Qt::Key_Return);
        QCOMPARE(fall.wert(), fall.erwartet);
        const QString text = QString::fromUtf8(fall.text);
        QVERIFY2(fall.hinweis->isHidden() == text.isEmpty(), fall.name);
        QVERIFY2(fall.hinweis->text().contains(text),
                 qPrintable(QStringLiteral("%1: %2").arg(fall.name, fall.hinweis->text())));
    }
}

// At the preview's default size (and at the least size its layout allows) every row of the
// Lagen section lies wholly in its visible width: no label, value, unit or arrow is cut at the
// right, and with nothing to scroll sideways, the focus moving to a field cannot push the labels'
// first letters out of sight either.
void Lagen::abschnittGanzSichtbar_data() {
    QTest::addColumn<int>("lagen");
    QTest::addColumn<double>("viaPadMm");  // large: the via warning shows
    QTest::addColumn<bool>("kleinsteBreite");
    QTest::newRow("vier Lagen") << 4 << 0.0 << false;
    QTest::newRow("sechs Lagen, Via-Warnung") << 6 << 10.0 << false;
    QTest::newRow("sechs Lagen, Via-Warnung, kleinste Breite") << 6 << 10.0 << true;
    QTest::newRow("eine Lage") << 1 << 0.0 << false;
}

void Lagen::abschnittGanzSichtbar() {
    QFETCH(int, lagen);
    QFETCH(double, viaPadMm);
    QFETCH(bool, kleinsteBreite);
    Vorschaufenster& v = oeffnen();
    v.Abschnitte->setCurrentIndex(1);
    fenster_->Modell->Lagen().LagenSetzen(lagen);
    if (viaPadMm > 0) {
        fw::Lagenaufbau a = aufbau();
        a.ViaPadMm = static_cast<float>(viaPadMm);
        QVERIFY(fenster_->Modell->Lagen().AufbauSetzen(a));
        QTRY_VERIFY(v.Lagen->ViaWarnungLabel->isVisible());
    }
    if (lagen > 1) {
        QTRY_VERIFY_WITH_TIMEOUT(!v.Lagenrechner().Rechnet(), 30000);
    }
    v.resize(kleinsteBreite ? v.minimumSizeHint() : QSize(940, 580));
    QTest::qWait(50);
    auto* rolle = qobject_cast<QScrollArea*>(v.Abschnitte->currentWidget());
    QVERIFY(rolle != nullptr);
    QCOMPARE(rolle->horizontalScrollBar()->maximum(), 0);
    const QWidget* sicht = rolle->viewport();
    int geprueft = 0;
    for (QWidget* w : v.Lagen->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(v.Lagen)) {
            continue;
        }
        ++geprueft;
        const QRect r(w->mapTo(sicht, QPoint(0, 0)), w->size());
        const QString name =
            QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
            (qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : w->toolTip());
        QVERIFY2(r.left() >= 0 && r.right() < sicht->width(),
                 qPrintable(QStringLiteral("%1: %2…%3 of %4")
                                .arg(name)
                                .arg(r.left())
                                .arg(r.right())
                                .arg(sicht->width())));
        const auto* label = qobject_cast<QLabel*>(w);
        const int noetig = label != nullptr && !label->wordWrap() ? label->sizeHint().width()
                                                                  : w->minimumSizeHint().width();
        QVERIFY2(w->width() >= noetig,
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(name).arg(w->width()).arg(noetig)));
    }
    QVERIFY(geprueft > 5);
    // The preset's description, wider than its box, is whole in the box's hint.
    QVERIFY(v.Lagen->AufbauBox->toolTip().startsWith(v.Lagen->AufbauBox->currentText()));
}

// The names of pads 1 and 2 stand apart, and none covers a pad's ring, on every stack.
void Lagen::padnamenGetrennt_data() {
    QTest::addColumn<int>("lagen");
    QTest::addColumn<bool>("parallel");
    for (int n : {2, 3, 4, 6}) {
        QTest::addRow("%d Lagen in Reihe", n) << n << false;
        QTest::addRow("%d Lagen parallel", n) << n << true;
    }
}

void Lagen::padnamenGetrennt() {
    QFETCH(int, lagen);
    QFETCH(bool, parallel);
    Vorschaufenster& v = oeffnen();
    fenster_->Modell->Lagen().LagenSetzen(lagen);
    fw::Lagenaufbau a = aufbau();
    a.Schaltung = parallel ? fw::Verschaltung::Parallel : fw::Verschaltung::Reihe;
    QVERIFY(fenster_->Modell->Lagen().AufbauSetzen(a));
    const Beschriftung b = v.Ansicht->beschriftung();
    QCOMPARE(b.Texte.size(), std::size_t{2});
    QVERIFY(!b.Texte[0].intersects(b.Texte[1]));
    for (const QRectF& text : b.Texte) {
        QVERIFY(QRectF(v.Ansicht->rect()).contains(text));
        for (const QRectF& ring : b.Ringe) {
            QVERIFY(!text.intersects(ring));
        }
    }
}

}  // namespace

std::unique_ptr<QObject> LagenTest() {
    return std::make_unique<Lagen>();
}

}  // namespace fw::ui::test

#include "LagenTest.moc"
