// The preview window: the drawing against the script's own lines, the estimates and their
// warnings, following every control of the main window, and the inductance estimated in the
// background (arriving, stale results dropped, stopped on close and on destruction).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <charconv>
#include <cmath>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "Fensterhilfen.h"
#include "Testreihen.h"
#include "elektrik/Elektrik.h"
#include "elektrik/Elektriktext.h"
#include "export/EagleScript.h"
#include "pfad/Spiralpfad.h"
#include "ui/ansicht/Elektrikanzeige.h"
#include "ui/ansicht/Spulenansicht.h"
#include "ui/ansicht/Vorschaufenster.h"
#include "ui/rechner/Induktivitaetsrechner.h"

namespace fw::ui::test {

namespace {

using A = UpDown::Arrow;

// One WIRE or ARC line of a script, its points as printed.
struct Scriptsegment {
    fw::Segmentart art;
    double punkte[4];
};

// Reads "(x y)" at `p`, without the locale, whose decimal comma would misread the points.
const char* punktLesen(const char* p, const char* ende, double& x, double& y) {
    p = std::find(p, ende, '(') + 1;
    p = std::from_chars(p, ende, x).ptr;
    while (p < ende && *p == ' ') {
        ++p;
    }
    return std::from_chars(p, ende, y).ptr;
}

std::vector<Scriptsegment> scriptsegmente(const std::string& script) {
    std::vector<Scriptsegment> segmente;
    std::size_t anfang = 0;
    while (anfang < script.size()) {
        const std::size_t ende = script.find("\r\n", anfang);
        const std::string zeile = script.substr(anfang, ende - anfang);
        anfang = ende + 2;
        Scriptsegment s{};
        if (zeile.starts_with("WIRE ")) {
            s.art = fw::Segmentart::Gerade;
        } else if (zeile.starts_with("ARC CW ")) {
            s.art = fw::Segmentart::HalbkreisCW;
        } else if (zeile.starts_with("ARC CCW ")) {
            s.art = fw::Segmentart::HalbkreisCCW;
        } else {
            continue;
        }
        const char* p = zeile.data();
        const char* e = p + zeile.size();
        p = punktLesen(p, e, s.punkte[0], s.punkte[1]);
        punktLesen(p, e, s.punkte[2], s.punkte[3]);
        segmente.push_back(s);
    }
    return segmente;
}

std::vector<fw::Pfadsegment> pfadVon(const fw::Spulenparameter& spule) {
    return fw::SpulenpfadSegmente(spule);
}

bool gleich(const std::vector<fw::Pfadsegment>& a, const std::vector<fw::Pfadsegment>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.Art == y.Art && x.X1 == y.X1 && x.Y1 == y.Y1 && x.X2 == y.X2 && x.Y2 == y.Y2;
    });
}

bool gleicheSpule(const fw::Spulenparameter& a, const fw::Spulenparameter& b) {
    return a.Startradius == b.Startradius && a.Schrittweite == b.Schrittweite &&
           a.Bahnbreite == b.Bahnbreite && a.Steglaenge == b.Steglaenge &&
           a.Windungen == b.Windungen && a.Rund == b.Rund && a.Linksdrehend == b.Linksdrehend &&
           a.Loetseite == b.Loetseite && a.Millimeter == b.Millimeter;
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A computation in place of the real estimate, held by `b`, that then hands out `henry`.
Induktivitaetsrechner::Rechnung rechnung(Bremse& b, bool stoppBeachten, double henry) {
    return [&b, stoppBeachten, henry](const fw::Spulenparameter& spule, int kupferUm,
                                      std::stop_token stopp) {
        b.aufhalten(stopp, stoppBeachten);
        fw::Elektrik e = fw::SchnelleWerte(spule, kupferUm);
        e.Stand = stopp.stop_requested() && stoppBeachten ? fw::Induktivitaetsstand::Abgebrochen
                                                          : fw::Induktivitaetsstand::Berechnet;
        e.Induktivitaet = henry;
        b.fertig();
        return e;
    };
}

class Vorschau : public QObject {
    Q_OBJECT
  private slots:
    void init() { fenster_ = fensterOeffnen(); }
    void cleanup() {
        // The window's estimates may still run a test's computation until it is gone.
        fenster_.reset();
        bremsen_.clear();
    }

    void fensterUndMenue();
    void zeichnungZeigtDieSegmenteDesScripts_data();
    void zeichnungZeigtDieSegmenteDesScripts();
    void folgtJedemSteuerelementUndNeu();
    void warnungenAnIhrenSchwellen();
    void induktivitaetKommtAusDemHintergrund();
    void veraltetesErgebnisWirdVerworfen();
    void kupferdickeAendertDenWiderstand();
    void geschlossenWirdNichtsBerechnet();
    void zerstoerenStopptDieRechnung();
    void zoomenUndEinpassen();
    void gleicheSpuleWirdNichtNeuGezeichnet();

  private:
    Vorschaufenster& oeffnen() { return vorschauOeffnen(*fenster_); }
    Bremse& bremse() { return bremsen_.emplace_back(); }

    std::unique_ptr<TForm1> fenster_;
    std::list<Bremse> bremsen_;
};

void Vorschau::fensterUndMenue() {
    TForm1& f = *fenster_;
    const QList<QAction*> oben = f.MainMenu->actions();
    QCOMPARE(oben.size(), 2);
    QCOMPARE(oben[0]->menu(), f.Datei1);
    QCOMPARE(oben[1]->text(), QStringLiteral("&Extras"));
    QCOMPARE(oben[1]->menu(), f.Extras1);
    QList<QAction*> eintraege;
    for (QAction* a : f.Extras1->actions()) {
        if (!a->isSeparator()) {
            eintraege.push_back(a);
        }
    }
    QCOMPARE(eintraege, (QList<QAction*>{f.Vorschau1, f.KicadSpeichern1, f.SvgSpeichern1,
                                         f.DxfSpeichern1, f.SpiceSpeichern1, f.EntwurfOeffnen1,
                                         f.EntwurfSpeichern1, f.Entwurfsassistent1}));
    QCOMPARE(f.Vorschau1->text(), QStringLiteral("&Vorschau"));
    QCOMPARE(f.KicadSpeichern1->text(), QStringLiteral("&KiCad-Footprint speichern…"));
    QCOMPARE(f.SvgSpeichern1->text(), QStringLiteral("&SVG speichern…"));
    QCOMPARE(f.SpiceSpeichern1->text(), QStringLiteral("SPICE-&Modell speichern…"));

    // Nothing is built before it is asked for.
    QVERIFY(f.Vorschau == nullptr);
    Vorschaufenster& v = oeffnen();
    QCOMPARE(v.windowTitle(), QStringLiteral("Vorschau"));
    QVERIFY(v.isWindow());
    QCOMPARE(v.windowModality(), Qt::NonModal);
    QVERIFY(v.maximumWidth() > v.width());
    // The main window still takes clicks while the preview is open.
    klicken(f.AnzUpDown, A::Up);
    QCOMPARE(f.AnzEdit->Text(), std::string(" 6"));
    // Opening it again brings back the same window.
    v.close();
    QVERIFY(!v.isVisible());
    f.Vorschau1->trigger();
    QCOMPARE(f.Vorschau, &v);
    QVERIFY(v.isVisible());
}

void Vorschau::zeichnungZeigtDieSegmenteDesScripts_data() {
    QTest::addColumn<bool>("rund");
    QTest::addColumn<bool>("links");
    QTest::addColumn<int>("stegklicks");  // large steps of 50 mil
    QTest::addColumn<int>("windungen");
    QTest::newRow("quadratisch") << false << false << 0 << 5;
    QTest::newRow("rechteckig linksdrehend") << false << true << 3 << 4;
    QTest::newRow("rund") << true << false << 0 << 5;
    QTest::newRow("oval linksdrehend") << true << true << 2 << 3;
    QTest::newRow("eine Windung") << true << false << 0 << 1;
}

void Vorschau::zeichnungZeigtDieSegmenteDesScripts() {
    QFETCH(bool, rund);
    QFETCH(bool, links);
    QFETCH(int, stegklicks);
    QFETCH(int, windungen);
    TForm1& f = *fenster_;
    Vorschaufenster& v = oeffnen();
    if (rund) {
        QTest::mouseClick(f.RundBtn, Qt::LeftButton);
    }
    if (links) {
        QTest::mouseClick(f.DrehCheckBox, Qt::LeftButton);
    }
    klicken(f.StegHUpDown, A::Up, stegklicks);
    tippen(f.AnzEdit, QString::number(windungen));

    fw::Spulenparameter erwartet = fw::Standardspule();
    erwartet.Rund = rund;
    erwartet.Linksdrehend = links;
    erwartet.Steglaenge = 50.0f * stegklicks;
    erwartet.Windungen = windungen;
    const std::vector<Scriptsegment> script = scriptsegmente(fw::ScriptText(erwartet));
    const std::vector<fw::Pfadsegment>& gezeigt = v.Ansicht->segmente();
    QCOMPARE(gezeigt.size(), script.size());
    QVERIFY(!script.empty());
    for (std::size_t i = 0; i < script.size(); ++i) {
        const fw::Pfadsegment& s = gezeigt[i];
        QCOMPARE(s.Art, script[i].art);
        const double punkte[] = {s.X1, s.Y1, s.X2, s.Y2};
        for (int k = 0; k < 4; ++k) {
            // The script prints four decimals of the same float.
            QVERIFY2(std::abs(punkte[k] - script[i].punkte[k]) <= 0.5e-4,
                     qPrintable(QStringLiteral("segment %1 point %2").arg(i).arg(k)));
        }
    }

    // Painted in copper along every piece; the free centre stays clear.
    const QImage bild = v.Ansicht->grab().toImage();
    QCOMPARE(bild.size(), v.Ansicht->size());
    const QColor kupfer = v.Ansicht->kupferfarbe();
    const QPointF marken[] = {v.Ansicht->aufBild(gezeigt.front().X1, gezeigt.front().Y1),
                              v.Ansicht->aufBild(gezeigt.back().X2, gezeigt.back().Y2)};
    for (const fw::Pfadsegment& s : gezeigt) {
        const QPointF mitte = v.Ansicht->segmentPfad(s).pointAtPercent(0.5);
        QVERIFY(bild.rect().contains(mitte.toPoint()));
        // The rings that mark the ends lie over the copper. A line a pixel wide may fall between
        // pixel centres (where it sits moves with the fonts that lay out the window), so the
        // copper is looked for in the pixels around the point.
        if (QLineF(mitte, marken[0]).length() > 9 && QLineF(mitte, marken[1]).length() > 9) {
            bool getroffen = false;
            for (int dx = -1; dx <= 1 && !getroffen; ++dx) {
                for (int dy = -1; dy <= 1 && !getroffen; ++dy) {
                    getroffen = bild.pixelColor(mitte.toPoint() + QPoint(dx, dy)) == kupfer;
                }
            }
            QVERIFY2(getroffen, qPrintable(QStringLiteral("segment %1 at %2,%3")
                                               .arg(&s - gezeigt.data())
                                               .arg(mitte.x())
                                               .arg(mitte.y())));
        }
    }
    const float zentrum = fw::PfadeingabeVon(erwartet).Rahmen.Mitte;
    QVERIFY(bild.pixelColor(v.Ansicht->aufBild(zentrum, zentrum).toPoint()) != kupfer);
    // The whole coil fits the view.
    const QRectF rand = QRectF(bild.rect()).adjusted(1, 1, -1, -1);
    for (const fw::Pfadsegment& s : gezeigt) {
        const QRectF r = v.Ansicht->segmentPfad(s).boundingRect();
        QVERIFY(rand.contains(r.topLeft()) && rand.contains(r.bottomRight()));
    }
}

void Vorschau::folgtJedemSteuerelementUndNeu() {
    TForm1& f = *fenster_;
    Vorschaufenster& v = oeffnen();
    struct Aktion {
        const char* name;
        std::function<void()> tun;
    };
    const auto knopf = [&](UpDown* k, A pfeil) { return [k, pfeil] { klicken(k, pfeil); }; };
    const auto kasten = [&](CheckBox* k) { return [k] { QTest::mouseClick(k, Qt::LeftButton); }; };
    const Aktion aktionen[] = {
        {"SREUpDown", knopf(f.SREUpDown, A::Up)},
        {"SREHUpDown", knopf(f.SREHUpDown, A::Down)},
        {"SREVUpDown", knopf(f.SREVUpDown, A::Up)},
        {"SWEUpDown", knopf(f.SWEUpDown, A::Down)},
        {"SWEHUpDown", knopf(f.SWEHUpDown, A::Up)},
        {"BahnUpDown", knopf(f.BahnUpDown, A::Up)},
        {"BahnHUpDown", knopf(f.BahnHUpDown, A::Up)},
        {"StegUpDown", knopf(f.StegUpDown, A::Up)},
        {"StegHUpDown", knopf(f.StegHUpDown, A::Up)},
        {"StegVUpDown", knopf(f.StegVUpDown, A::Up)},
        {"AnzUpDown", knopf(f.AnzUpDown, A::Up)},
        {"AnzHUpDown", knopf(f.AnzHUpDown, A::Up)},
        {"AnzEdit", [&] { tippen(f.AnzEdit, QStringLiteral("3")); }},
        {"AnzEdit leer", [&] { leeren(f.AnzEdit); }},
        {"AnzEdit wieder", [&] { QTest::keyClicks(f.AnzEdit, QStringLiteral("4")); }},
        {"RundBtn", kasten(f.RundBtn)},
        {"DrehCheckBox", kasten(f.DrehCheckBox)},
        {"LoetButton", kasten(f.LoetButton)},
        {"MMBox", kasten(f.MMBox)},
        {"Neu", [&] { f.Neu1->trigger(); }},
        {"MMBox zurück", kasten(f.MMBox)},
        {"LoetButton zurück", kasten(f.LoetButton)},
    };
    for (const Aktion& aktion : aktionen) {
        const fw::Spulenparameter vorher = f.Modell->Spule();
        aktion.tun();
        const fw::Spulenparameter spule = f.Modell->Spule();
        QVERIFY2(!gleicheSpule(spule, vorher), aktion.name);

        QVERIFY2(gleich(v.Ansicht->segmente(), pfadVon(spule)), aktion.name);
        QVERIFY2(v.Ansicht->lagetext().contains(spule.Loetseite ? "Bottom" : "Top"), aktion.name);
        QVERIFY2(v.Ansicht->rastertext().endsWith(spule.Millimeter ? " mm" : " Mil"), aktion.name);
        const fw::Elektriktexte t =
            fw::ElektriktexteVon(fw::SchnelleWerte(spule, 35), spule.Millimeter);
        QCOMPARE(v.Anzeige->WiderstandLabel->text(), text(t.Widerstand));
        QCOMPARE(v.Anzeige->AbstandLabel->text(), text(t.Bahnabstand));
        QCOMPARE(v.Anzeige->AussenmassLabel->text(), text(t.Aussenmass));
    }

    // "&Neu" brought back the default values with the boxes as they are: round, counter-clockwise.
    fw::Spulenparameter erwartet = fw::Standardspule();
    erwartet.Rund = true;
    erwartet.Linksdrehend = true;
    QVERIFY(gleich(v.Ansicht->segmente(), pfadVon(erwartet)));
    const std::string induktivitaet =
        fw::ElektriktexteVon(fw::ElektrikAbschaetzen(erwartet, 35), false).Induktivitaet;
    QTRY_COMPARE_WITH_TIMEOUT(v.Anzeige->InduktivitaetLabel->text(), text(induktivitaet), 20000);
}

void Vorschau::warnungenAnIhrenSchwellen() {
    TForm1& f = *fenster_;
    Vorschaufenster& v = oeffnen();
    const Elektrikanzeige& a = *v.Anzeige;
    const QColor rot(200, 0, 0);
    const QColor orange(215, 110, 0);
    // Which warnings show: short circuit, below 5 mil, start radius.
    const auto warnungen = [&] {
        return std::array<bool, 3>{!a.KurzschlussLabel->isHidden(),
                                   !a.MindestabstandLabel->isHidden(),
                                   !a.StartradiusLabel->isHidden()};
    };
    using W = std::array<bool, 3>;
    QCOMPARE(warnungen(), (W{false, false, false}));
    QCOMPARE(a.KurzschlussLabel->palette().color(QPalette::WindowText), rot);
    QCOMPARE(a.MindestabstandLabel->palette().color(QPalette::WindowText), orange);
    QCOMPARE(a.StartradiusLabel->palette().color(QPalette::WindowText), rot);

    // Pitch 2000 positions (41.6667 mil); width 1760 positions leaves exactly 5 mil.
    klicken(f.BahnHUpDown, A::Up, 12);
    klicken(f.BahnUpDown, A::Up, 60);
    QCOMPARE(a.AbstandLabel->text(), QStringLiteral("Bahnabstand = 5.0000 Mil"));
    QCOMPARE(warnungen(), (W{false, false, false}));
    klicken(f.BahnUpDown, A::Up);
    QCOMPARE(warnungen(), (W{false, true, false}));
    QVERIFY(a.MindestabstandLabel->text().contains(QStringLiteral("5 Mil")));
    QTest::mouseClick(f.MMBox, Qt::LeftButton);
    QVERIFY(a.MindestabstandLabel->text().contains(QStringLiteral("0.127 mm")));
    QTest::mouseClick(f.MMBox, Qt::LeftButton);
    klicken(f.BahnUpDown, A::Down);
    QCOMPARE(warnungen(), (W{false, false, false}));

    // Width equal to the pitch: the tracks touch; one pitch less still leaves a sliver.
    klicken(f.BahnHUpDown, A::Up, 2);
    klicken(f.BahnUpDown, A::Up, 40);
    QCOMPARE(a.AbstandLabel->text(), QStringLiteral("Bahnabstand = 0.0000 Mil"));
    QCOMPARE(warnungen(), (W{true, false, false}));
    // Over touching or overlapping tracks no inductance is given, not even once the background
    // estimate has answered.
    const QString nichtBerechnet =
        QStringLiteral("Induktivität: bei überlappenden Bahnen nicht berechnet");
    QCOMPARE(a.InduktivitaetLabel->text(), nichtBerechnet);
    klicken(f.BahnUpDown, A::Up);
    QCOMPARE(warnungen(), (W{true, false, false}));
    QTest::qWait(300);
    QCOMPARE(a.InduktivitaetLabel->text(), nichtBerechnet);
    klicken(f.BahnUpDown, A::Down, 2);
    QCOMPARE(warnungen(), (W{false, true, false}));
    QVERIFY(a.InduktivitaetLabel->text() != nichtBerechnet);

    // The start radius against the default width of 10.4167 mil: 5.3 mil is enough, 5.2 is not.
    f.Neu1->trigger();
    QCOMPARE(warnungen(), (W{false, false, false}));
    klicken(f.SREVUpDown, A::Down, 2);  // down to 1 mil
    QCOMPARE(warnungen(), (W{false, false, true}));
    klicken(f.SREHUpDown, A::Up);  // 6.0 mil
    klicken(f.SREUpDown, A::Down, 7);
    QCOMPARE(f.SRadEdit->Text(), std::string("      5.3 Mil"));
    QCOMPARE(warnungen(), (W{false, false, false}));
    klicken(f.SREUpDown, A::Down);
    QCOMPARE(warnungen(), (W{false, false, true}));
    QVERIFY(a.StartradiusLabel->text().contains(QStringLiteral("Startradius")));

    // Warnings inform; the script can still be written.
    QVERIFY(f.Scripterzeugen1->isEnabled());
}

void Vorschau::induktivitaetKommtAusDemHintergrund() {
    fenster_->Vorschau1->trigger();
    Vorschaufenster& v = *fenster_->Vorschau;
    // Shown at once, before any event has been handled: the estimate runs elsewhere.
    QVERIFY2(v.Anzeige->InduktivitaetLabel->text().contains(QStringLiteral("wird berechnet…")),
             qPrintable(v.Anzeige->InduktivitaetLabel->text()));
    QVERIFY(v.Rechner().Rechnet());
    const fw::Elektrik erwartet = fw::ElektrikAbschaetzen(fw::Standardspule(), 35);
    QCOMPARE(erwartet.Stand, fw::Induktivitaetsstand::Berechnet);
    const fw::Elektriktexte t = fw::ElektriktexteVon(erwartet, false);
    QTRY_COMPARE_WITH_TIMEOUT(v.Anzeige->InduktivitaetLabel->text(), text(t.Induktivitaet), 20000);
    QVERIFY(!v.Rechner().Rechnet());
    QCOMPARE(v.Anzeige->MethodeLabel->text(), QStringLiteral("Verfahren: ") + text(t.Methode));
    QVERIFY(v.BerechneteElektrik(fw::Standardspule()).has_value());
    QCOMPARE(v.BerechneteElektrik(fw::Standardspule())->Induktivitaet, erwartet.Induktivitaet);

    // The unit and the board side leave the path as it is: no new estimate.
    QTest::mouseClick(fenster_->MMBox, Qt::LeftButton);
    QTest::mouseClick(fenster_->LoetButton, Qt::LeftButton);
    QVERIFY(!v.Rechner().Rechnet());
    QCOMPARE(v.Anzeige->InduktivitaetLabel->text(), text(t.Induktivitaet));
    // Another path starts one.
    klicken(fenster_->AnzUpDown, A::Up);
    QVERIFY(v.Rechner().Rechnet());
    QVERIFY(v.Anzeige->InduktivitaetLabel->text().contains(QStringLiteral("wird berechnet…")));
    QVERIFY(!v.BerechneteElektrik(fenster_->Modell->Spule()).has_value());
}

void Vorschau::veraltetesErgebnisWirdVerworfen() {
    TForm1& f = *fenster_;
    Vorschaufenster& v = oeffnen();
    // The first estimate ignores its stop and finishes late with 1 H; the one after it gives
    // 2 µH at once.
    Bremse& spaet = bremse();
    v.Rechner().SetRechnung(rechnung(spaet, false, 1.0));
    klicken(f.AnzUpDown, A::Up);
    std::vector<double> angekommen;
    connect(&v.Rechner(), &Induktivitaetsrechner::Fertig, this,
            [&](const std::optional<fw::Elektrik>& e) {
                angekommen.push_back(e ? e->Induktivitaet : -1);
            });
    QTRY_VERIFY(spaet.laeuft);
    Bremse& schnell = bremse();
    schnell.freigegeben = true;
    v.Rechner().SetRechnung(rechnung(schnell, true, 2e-6));
    klicken(f.AnzUpDown, A::Up);
    QTRY_VERIFY(spaet.stoppGesehen);
    spaet.freigegeben = true;

    QTRY_COMPARE(v.Anzeige->InduktivitaetLabel->text(), QStringLiteral("Induktivität ≈ 2.000 µH"));
    QTest::qWait(50);
    QVERIFY(angekommen == std::vector<double>{2e-6});
    QCOMPARE(schnell.aufrufe.load(), 1);
    QVERIFY(spaet.beendet);
}

void Vorschau::kupferdickeAendertDenWiderstand() {
    Vorschaufenster& v = oeffnen();
    QComboBox* box = v.Anzeige->KupferBox;
    QCOMPARE(box->count(), 4);
    QCOMPARE(box->currentText(), QStringLiteral("35 µm"));
    QCOMPARE(v.Anzeige->WiderstandLabel->text(),
             QStringLiteral("Widerstand (20 °C, 35 µm Cu) = 0.556 Ω"));
    const int dicken[] = {18, 35, 70, 105};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(box->itemData(i).toInt(), dicken[i]);
    }

    // Picked with the keyboard, as a user may: one step down to 70 µm.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(v.KupferUm(), 70);
    const fw::Spulenparameter spule = fw::Standardspule();
    QCOMPARE(v.Anzeige->WiderstandLabel->text(),
             text(fw::ElektriktexteVon(fw::SchnelleWerte(spule, 70), false).Widerstand));
    QVERIFY(v.Anzeige->WiderstandLabel->text().contains(QStringLiteral("70 µm")));
    // The bar's thickness enters the inductance too: estimated again for 70 µm.
    QVERIFY(v.Rechner().Rechnet());
    QTRY_COMPARE_WITH_TIMEOUT(
        v.Anzeige->InduktivitaetLabel->text(),
        text(fw::ElektriktexteVon(fw::ElektrikAbschaetzen(spule, 70), false).Induktivitaet), 20000);
}

void Vorschau::geschlossenWirdNichtsBerechnet() {
    TForm1& f = *fenster_;
    Vorschaufenster& v = oeffnen();
    Bremse& bremse = this->bremse();
    v.Rechner().SetRechnung(rechnung(bremse, true, 1e-6));
    klicken(f.AnzUpDown, A::Up);
    QTRY_VERIFY(bremse.laeuft);

    // Closing stops the running estimate.
    v.close();
    QTRY_VERIFY(bremse.stoppGesehen);
    QTRY_VERIFY(bremse.beendet);
    QVERIFY(!v.Rechner().Rechnet());
    // While closed the window neither computes nor draws.
    klicken(f.AnzUpDown, A::Up);
    QTest::mouseClick(f.RundBtn, Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(bremse.aufrufe.load(), 1);
    QVERIFY(!v.Rechner().Rechnet());

    // Opened again it shows the coil as it is now and estimates it.
    bremse.freigegeben = true;
    f.Vorschau1->trigger();
    QVERIFY(gleich(v.Ansicht->segmente(), pfadVon(f.Modell->Spule())));
    QTRY_COMPARE(bremse.aufrufe.load(), 2);
    QTRY_COMPARE(v.Anzeige->InduktivitaetLabel->text(), QStringLiteral("Induktivität ≈ 1.000 µH"));
}

void Vorschau::zerstoerenStopptDieRechnung() {
    Vorschaufenster& v = oeffnen();
    Bremse& bremse = this->bremse();
    v.Rechner().SetRechnung(rechnung(bremse, true, 1e-6));
    klicken(fenster_->AnzUpDown, A::Up);
    QTRY_VERIFY(bremse.laeuft);
    // The main window goes with its preview open and an estimate running: the destruction asks
    // it to stop and waits for it.
    fenster_.reset();
    QVERIFY(bremse.stoppGesehen);
    QVERIFY(bremse.beendet);
    // What the estimate posted on its way out is never delivered.
    QTest::qWait(20);
}

void Vorschau::zoomenUndEinpassen() {
    Vorschaufenster& v = oeffnen();
    Spulenansicht& ansicht = *v.Ansicht;
    const double eingepasst = ansicht.pixelProMil();
    // Zoom in about a point off the centre: the point of the board under the pointer stays.
    const QPointF zeiger(ansicht.width() * 0.3, ansicht.height() * 0.6);
    const double xMil = 500.0;
    const double yMil = 400.0;
    const QPointF vorher = ansicht.aufBild(xMil, yMil);
    QWheelEvent rad(zeiger, ansicht.mapToGlobal(zeiger), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&ansicht, &rad);
    QCOMPARE(ansicht.pixelProMil(), eingepasst * 1.25 * 1.25);
    QVERIFY(!ansicht.eingepasst());
    const QPointF nachher = ansicht.aufBild(xMil, yMil);
    const QPointF erwartet = zeiger + (vorher - zeiger) * 1.5625;
    QVERIFY(std::abs(nachher.x() - erwartet.x()) < 1e-6);
    QVERIFY(std::abs(nachher.y() - erwartet.y()) < 1e-6);
    // A changed coil keeps the user's zoom ...
    klicken(fenster_->AnzUpDown, A::Up);
    QCOMPARE(ansicht.pixelProMil(), eingepasst * 1.5625);
    // ... until "Einpassen" fits it again.
    QTest::mouseClick(v.EinpassenKnopf, Qt::LeftButton);
    QVERIFY(ansicht.eingepasst());
    QVERIFY(ansicht.pixelProMil() < eingepasst);  // six turns are larger than five
}

// Typing on past the turn limit hands the preview the coil it shows already: a path of 400000
// pieces is not laid out and drawn again for every key (it held up typing for seconds). A change
// of the coil is drawn as ever.
void Vorschau::gleicheSpuleWirdNichtNeuGezeichnet() {
    TForm1& f = *fenster_;
    Vorschaufenster& v = oeffnen();
    tippen(f.AnzEdit, QStringLiteral("100000"));
    QCoreApplication::processEvents();
    struct Malzaehler : QObject {
        int anzahl = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            anzahl += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } zaehler;
    v.Ansicht->installEventFilter(&zaehler);
    QTest::keyClicks(f.AnzEdit, QStringLiteral("123"));
    QCoreApplication::processEvents();
    QCOMPARE(f.Modell->Spule().Windungen, 100000123);
    QCOMPARE(zaehler.anzahl, 0);

    tippen(f.AnzEdit, QStringLiteral("7"));
    QTRY_VERIFY(zaehler.anzahl > 0);
    QVERIFY(gleich(v.Ansicht->segmente(), pfadVon(f.Modell->Spule())));
    v.Ansicht->removeEventFilter(&zaehler);
}

}  // namespace

std::unique_ptr<QObject> VorschauTest() {
    return std::make_unique<Vorschau>();
}

}  // namespace fw::ui::test

#include "VorschauTest.moc"
