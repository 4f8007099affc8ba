// What holds for every window the program opens: each menu entry and button with its own
// keyboard letter, new windows wholly on the main window's screen, drawings and values that stay
// readable at the largest coils, and save dialogs that never open in a folder where nothing can
// be saved.
#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "Fensterhilfen.h"
#include "Speicherdialog.h"
#include "Testreihen.h"
#include "export/EagleScript.h"
#include "pfad/Spiralpfad.h"
#include "ui/Begrenzungsfeld.h"
#include "ui/Entwurfsassistent.h"
#include "ui/Entwurfsdiagramm.h"
#include "ui/Entwurfstabelle.h"
#include "ui/Fensterplatz.h"
#include "ui/Fonts.h"
#include "ui/ansicht/Beschriftung.h"
#include "ui/ansicht/Elektrikanzeige.h"
#include "ui/ansicht/Spulenansicht.h"
#include "ui/ansicht/Vorschaufenster.h"
#include "ui/controls/OpenDialog.h"
#include "ui/controls/Ordnervorschlag.h"
#include "ui/controls/SaveDialog.h"

namespace fw::ui::test {

namespace {

// Turns the points into sorted (x, y) pairs, so comparisons against expected lists ignore the
// order in which a series holds its points. Equal points stay as separate entries, so a duplicated
// point must appear as often in both lists.
std::vector<std::pair<double, double>> paare(const QList<QPointF>& punkte) {
    std::vector<std::pair<double, double>> p;
    for (const QPointF& q : punkte) {
        p.emplace_back(q.x(), q.y());
    }
    std::ranges::sort(p);
    return p;
}

// The plot of the dialog after a search: a point for each coil checked (outer size in mm, and
// resistance or Q), the front exactly the points no other beats in both, the listed coils and
// the chosen row marked.
void diagrammPruefen(Entwurfsassistent& d, bool nachGuete) {
    // QVERIFY and QCOMPARE inside this helper only return from the helper. Callers must check
    // QTest::currentTestFailed() afterwards before they go on.
    const Entwurfsergebnis& e = d.Ergebnis();
    QVERIFY(!e.Geprueft.empty());
    QVERIFY(d.Diagramm->GroessenAchse->labelsVisible() && d.Diagramm->WertAchse->labelsVisible());
    std::vector<std::pair<double, double>> alle;
    const auto punkt = [&](const Entwurfsvorschlag& v) {
        // The x value is the larger outer side, converted at 0.0254 mm per mil. For example, 1000
        // mil wide and 800 mil high gives 25.4 mm.
        const double mm = std::max(v.Werte.AussenBreiteMil, v.Werte.AussenHoeheMil) * 0.0254;
        // In Q mode this dereferences Guete without checking it, so every checked proposal must
        // carry a Q whenever nachGuete is true.
        return std::pair{mm, nachGuete ? *v.Guete : v.Werte.Widerstand};
    };
    for (const Entwurfsvorschlag& v : e.Geprueft) {
        alle.push_back(punkt(v));
    }
    std::ranges::sort(alle);
    QCOMPARE(d.Diagramm->WertAchse->titleText(),
             nachGuete ? QStringLiteral("Güte Q") : QStringLiteral("Widerstand (Ω)"));
    QCOMPARE(d.Diagramm->GroessenAchse->titleText(), QStringLiteral("Außenmaß (mm)"));
    // Every checked coil must be plotted, with nothing extra and nothing missing.
    QCOMPARE(paare(d.Diagramm->Geprueft->points()), alle);
    // Dominated: another is no larger and no worse, and differs.
    const auto besserOderGleich = [&](double a, double b) { return nachGuete ? a >= b : a <= b; };
    std::vector<std::pair<double, double>> front;
    for (const auto& p : alle) {
        // This is a quadratic scan over all points. q != p compares values, so two identical
        // points never dominate each other and both belong to the front. For example, (10 mm, 5 Ω)
        // dominates (12 mm, 5 Ω) by resistance, so only the 10 mm point stays.
        const bool beherrscht = std::ranges::any_of(alle, [&](const auto& q) {
            return q != p && q.first <= p.first && besserOderGleich(q.second, p.second);
        });
        if (!beherrscht) {
            front.push_back(p);
        }
    }
    // A non-empty checked set always has at least one undominated point, the smallest coil with
    // the best value. An empty front would therefore mean the scan or the data is wrong.
    QVERIFY(!front.empty());
    QCOMPARE(paare(d.Diagramm->Front->points()), front);
    // Drawn as a line from the smallest coil on.
    const QList<QPointF> linie = d.Diagramm->Front->points();
    // The comparison above sorts before comparing, so it cannot see the stored order. This
    // separate check makes sure the line series is stored left to right, so it is not drawn
    // zig-zagging back.
    for (qsizetype i = 1; i < linie.size(); ++i) {
        QVERIFY(linie[i - 1].x() <= linie[i].x());
    }
    const QList<QPointF> gelistet = d.Diagramm->Gelistet->points();
    // The listed series is compared index by index with Ergebnis().Liste, so its i-th point must
    // belong to the i-th listed coil.
    QCOMPARE(gelistet.size(), static_cast<qsizetype>(e.Liste.size()));
    for (std::size_t i = 0; i < e.Liste.size(); ++i) {
        const auto [x, y] = punkt(e.Liste[i]);
        QCOMPARE(gelistet[static_cast<qsizetype>(i)].x(), x);
        QCOMPARE(gelistet[static_cast<qsizetype>(i)].y(), y);
    }
    // The last row is taken first, then row 0, so the marker must actually move. Vorschlag maps a
    // table row to a proposal index, which also indexes the listed series. This only holds while
    // proposal indices and list order agree.
    for (int zeile : {d.Tabelle->rowCount() - 1, 0}) {
        d.Tabelle->selectRow(zeile);
        const QList<QPointF> gewaehlt = d.Diagramm->Gewaehlt->points();
        QCOMPARE(gewaehlt.size(), 1);
        QCOMPARE(gewaehlt.front(), gelistet[d.Tabelle->Vorschlag(zeile)]);
    }
}

// The letter after a single '&', lower case; nothing when the text has none.
QChar kuerzel(const QString& text) {
    // The loop stops one before the end, so a trailing '&' has no letter and yields a null QChar.
    // "&&" is an escaped literal ampersand and is skipped. For example, "A && &Bx" skips the pair
    // and returns 'b'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] == u'&') {
                ++i;
                continue;
            }
            // The letter is lower-cased so that "&Speichern" and "&speichern" count as the same
            // keyboard letter.
            return text[i + 1].toLower();
        }
    }
    return {};
}

// Fails unless every text has a letter and no two texts share one.
void eigeneBuchstaben(const QString& wo, const QStringList& texte) {
    // Keyed by the lower-case letter. When emplace finds the letter already taken, it returns the
    // existing entry, so the message names the text that claimed the letter first.
    std::map<QChar, QString> vergeben;
    for (const QString& text : texte) {
        const QChar b = kuerzel(text);
        QVERIFY2(!b.isNull(), qPrintable(wo + QStringLiteral(": ohne Buchstaben: ") + text));
        const auto [platz, neu] = vergeben.emplace(b, text);
        QVERIFY2(neu, qPrintable(wo + QStringLiteral(": ") + platz->second +
                                 QStringLiteral(" und ") + text + QStringLiteral(" teilen ") + b));
    }
}

// The menu bar's titles, the window's buttons and its fields' labels, which answer Alt+letter
// together, and each
// menu's entries among themselves.
void fensterPruefen(QWidget& fenster) {
    QStringList oben;
    // Only a menu bar that is a direct child counts. This keeps menu bars of any nested windows
    // out of this window's Alt+letter set.
    if (auto* leiste = fenster.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (QAction* a : leiste->actions()) {
            oben << a->text();
        }
    }
    for (QAbstractButton* knopf : fenster.findChildren<QAbstractButton*>()) {
        // A button counts only if its top-level window is this one, so buttons of child dialogs
        // are checked with their own window. Buttons without a letter are left out here, while
        // menu entries without one fail.
        if (knopf->window() == &fenster && !kuerzel(knopf->text()).isNull()) {
            oben << knopf->text();
        }
    }
    // A label's letter moves the focus to its field: Alt+letter as well.
    for (QLabel* beschriftung : fenster.findChildren<QLabel*>()) {
        if (beschriftung->window() == &fenster && beschriftung->buddy() != nullptr &&
            !kuerzel(beschriftung->text()).isNull()) {
            oben << beschriftung->text();
        }
    }
    eigeneBuchstaben(fenster.windowTitle(), oben);
    // findChildren searches recursively, so submenus are checked too. Letters only need to be
    // unique within one menu, so each menu gets its own set. Separators have no text and would
    // otherwise fail as letterless.
    for (QMenu* menue : fenster.findChildren<QMenu*>()) {
        QStringList eintraege;
        for (QAction* a : menue->actions()) {
            if (!a->isSeparator()) {
                eintraege << a->text();
            }
        }
        eigeneBuchstaben(menue->title(), eintraege);
    }
}

class Fenster : public QObject {
    Q_OBJECT
  private slots:
    void kuerzelVerschieden() {
        const auto f = fensterOeffnen();
        // At least two menus are required so that the check cannot pass just because no menu was
        // found.
        QVERIFY(f->findChildren<QMenu*>().size() >= 2);
        fensterPruefen(*f);
        // The preview is a separate top-level window with its own Alt+letter scope, so it is
        // opened and checked on its own.
        f->Vorschau1->trigger();
        QVERIFY(f->Vorschau != nullptr);
        fensterPruefen(*f->Vorschau);
    }

    // Two turn counts, one at 2000 and one far beyond it. The view is expected to draw the coil as
    // a band at both.
    void dichteSpuleAlsBand_data() {
        QTest::addColumn<QString>("windungen");
        QTest::newRow("2000") << QStringLiteral("2000");
        QTest::newRow("100000") << QStringLiteral("100000");
    }
    void dichteSpuleAlsBand() {
        QFETCH(QString, windungen);
        const auto f = fensterOeffnen();
        tippen(f->AnzEdit, windungen);
        f->Vorschau1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(f->Vorschau));
        Spulenansicht& a = *f->Vorschau->Ansicht;
        QVERIFY(a.alsBand());
        // Across the band, from the centre to the outermost turn: one colour, no moiré.
        const QImage bild = a.grab().toImage();
        // The frame's Mitte is passed as both x and y of the centre. The rightmost extent is then
        // the largest segment end x.
        const double mitte = fw::PfadeingabeVon(f->Modell->Spule()).Rahmen.Mitte;
        double rechts = mitte;
        for (const Pfadsegment& s : a.segmente()) {
            rechts = std::max({rechts, double{s.X1}, double{s.X2}});
        }
        const QPointF c = a.aufBild(mitte, mitte);
        const double r = a.aufBild(rechts, mitte).x();
        // At least 100 pixels between centre and outer edge are required, so the sample below
        // spans enough pixels to show moiré if there were any.
        QVERIFY(r - c.x() > 100);
        std::set<QRgb> farben;
        // Samples one pixel row through the centre, from 30 % to 80 % of the radius, which keeps
        // clear of the inner start and the outer end. Widget coordinates are scaled to image
        // pixels, because the grabbed image may be larger than the widget at a device pixel ratio
        // above 1.
        for (int x = static_cast<int>(c.x() + 0.3 * (r - c.x()));
             x < static_cast<int>(c.x() + 0.8 * (r - c.x())); ++x) {
            farben.insert(bild.pixel(x * bild.width() / a.width(),
                                     static_cast<int>(c.y()) * bild.height() / a.height()));
        }
        QCOMPARE(farben.size(), std::size_t{1});
        // A single colour that is not white shows the band is actually painted, not left blank.
        QVERIFY(QColor(*farben.begin()) != QColor(Qt::white));

        // Zoomed in far enough, the turns are drawn one by one again.
        for (int i = 0; i < 40 && a.alsBand(); ++i) {
            QWheelEvent rad(c, a.mapToGlobal(c), QPoint(), QPoint(0, 120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&a, &rad);
        }
        QVERIFY(!a.alsBand());
    }

    void werteOhneUmbruch() {
        const auto f = fensterOeffnen();
        // 100000 turns together with the MMBox click is the widest case for the value texts.
        tippen(f->AnzEdit, QStringLiteral("100000"));
        QTest::mouseClick(f->MMBox, Qt::LeftButton);
        f->Vorschau1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(f->Vorschau));
        const Elektrikanzeige& e = *f->Vorschau->Anzeige;
        // Beyond the turns the sum is run for, the inductance line is a sentence, which wraps.
        QVERIFY(!e.InduktivitaetLabel->text().endsWith(QStringLiteral("H")));
        QVERIFY(e.InduktivitaetLabel->wordWrap());
        for (QLabel* wert :
             {e.MethodeLabel, e.WiderstandLabel, e.AbstandLabel, e.AussenmassLabel}) {
            QVERIFY2(!wert->wordWrap(), qPrintable(wert->text()));
            // The label being at least as wide as its text's advance means no characters are cut
            // off.
            QVERIFY2(wert->width() >= wert->fontMetrics().horizontalAdvance(wert->text()),
                     qPrintable(wert->text()));
        }
        QVERIFY(e.WiderstandLabel->text().endsWith(QStringLiteral(" Ω")));
        QVERIFY(e.MethodeLabel->text().contains(QStringLiteral("Greenhouse/Grover")));
    }

    void uebernehmenWieKlicks() {
        // Window a takes the proposal directly. Window b reaches the same coil through the spin
        // buttons and the RundBtn click, so any difference in displays, result lines or script
        // shows that taking a proposal does not match user input.
        const auto a = fensterOeffnen();
        fw::Entwurfsvorschlag v;
        v.Startradius = {fw::Stufe::Klein, 2010};
        v.Schrittweite = {fw::Stufe::Klein, 1990};
        v.Bahnbreite = {fw::Stufe::Klein, 505};
        v.Steglaenge = {fw::Stufe::Klein, 3};
        v.Spule = fw::SpuleAusSchritten(true, v.Startradius, v.Schrittweite, v.Bahnbreite,
                                        v.Steglaenge, 7);
        a->VorschlagUebernehmen(v);
        // The same coil by clicks.
        const auto b = fensterOeffnen();
        using P = UpDown::Arrow;
        klicken(b->SREUpDown, P::Up, 10);
        klicken(b->SWEUpDown, P::Down, 10);
        klicken(b->BahnUpDown, P::Up, 5);
        klicken(b->StegUpDown, P::Up, 3);
        klicken(b->AnzUpDown, P::Up, 2);
        QTest::mouseClick(b->RundBtn, Qt::LeftButton);
        QCOMPARE(anzeigen(*a), anzeigen(*b));
        QCOMPARE(ergebniszeilen(*a), ergebniszeilen(*b));
        QCOMPARE(fw::ScriptText(a->Modell->Spule()), fw::ScriptText(b->Modell->Spule()));
        const auto knoepfe = [](const TForm1& f) {
            std::vector<int> p;
            // Positions are collected in findChildren order. Comparing them relies on both windows
            // creating their UpDowns in the same order, which holds because both come from
            // fensterOeffnen.
            for (UpDown* k : f.findChildren<UpDown*>()) {
                p.push_back(k->Position());
            }
            return p;
        };
        QCOMPARE(knoepfe(*a), knoepfe(*b));
        QCOMPARE(a->Modell->Spule().Windungen, 7);
        QCOMPARE(a->Modell->Spule().Startradius, v.Spule.Startradius);
        QVERIFY(a->RundBtn->Checked());
    }

    void assistentSuchtUndUebernimmt() {
        const auto f = fensterOeffnen();
        f->Entwurfsassistent1->trigger();
        QVERIFY(f->Assistent != nullptr);
        Entwurfsassistent& d = *f->Assistent;
        fensterPruefen(d);
        d.InduktivitaetFeld->setValue(1);
        d.BreiteFeld->setValue(14);
        d.HoeheFeld->setValue(14);
        d.FormBox->setCurrentIndex(d.FormBox->findText(QStringLiteral("rund")));
        // The tolerance typed is the band searched.
        QCOMPARE(d.Anfrage().Toleranz, 0.02);
        d.ToleranzFeld->setValue(5);
        QCOMPARE(d.Anfrage().Toleranz, 0.05);
        // Cancelled at once: nothing is listed, and the dialog says so.
        QTest::mouseClick(d.SuchenKnopf, Qt::LeftButton);
        // The search is cancelled right after it starts. The qWait gives any result that was
        // already on its way time to arrive, so an empty table afterwards shows a late result is
        // dropped.
        QTest::mouseClick(d.AbbrechenKnopf, Qt::LeftButton);
        QVERIFY(!d.Sucht());
        QTest::qWait(50);
        QCOMPARE(d.Tabelle->rowCount(), 0);
        QVERIFY(!d.Diagramm->GroessenAchse->labelsVisible());
        QVERIFY(!d.Diagramm->WertAchse->labelsVisible());
        QVERIFY2(d.Meldung->text().contains(QStringLiteral("abgebrochen")),
                 qPrintable(d.Meldung->text()));
        QVERIFY2(d.Fortschritt->text().startsWith(QStringLiteral("abgebrochen")),
                 qPrintable(d.Fortschritt->text()));
        // Searched to the end, in the background.
        QTest::mouseClick(d.SuchenKnopf, Qt::LeftButton);
        // The search runs in the background, so the wait is up to 60 s rather than QTRY's default.
        QTRY_VERIFY_WITH_TIMEOUT(!d.Sucht(), 60000);
        QVERIFY(d.Tabelle->rowCount() > 0);
        QCOMPARE(d.Vorschlaege().size(), static_cast<std::size_t>(d.Tabelle->rowCount()));
        for (const Entwurfsvorschlag& v : d.Vorschlaege()) {
            // The 1e-12 allows for floating-point rounding at the edge of the band.
            QVERIFY2(std::abs(v.Zielabstand) <= fw::Listenband(d.Anfrage()) + 1e-12,
                     qPrintable(QString::number(v.Zielabstand)));
        }
        diagrammPruefen(d, false);
        // diagrammPruefen's failures only leave the helper, so the test stops here instead of
        // going on with a broken state.
        if (QTest::currentTestFailed()) {
            return;
        }
        // Sorted by another column, the row chosen is the coil taken.
        d.Tabelle->sortByColumn(Entwurfstabelle::Widerstand, Qt::DescendingOrder);
        d.Tabelle->selectRow(0);
        const int gewaehlt = d.Tabelle->Vorschlag(0);
        QCOMPARE(d.Gewaehlt(), gewaehlt);
        QVERIFY(gewaehlt >= 0);
        double hoechster = 0;
        for (const Entwurfsvorschlag& v : d.Vorschlaege()) {
            hoechster = std::max(hoechster, v.Werte.Widerstand);
        }
        QCOMPARE(d.Vorschlaege()[static_cast<std::size_t>(gewaehlt)].Werte.Widerstand, hoechster);
        QTest::mouseClick(d.UebernehmenKnopf, Qt::LeftButton);
        const fw::Spulenparameter& s = f->Modell->Spule();
        const fw::Spulenparameter& e = d.Vorschlaege()[static_cast<std::size_t>(gewaehlt)].Spule;
        QCOMPARE(s.Startradius, e.Startradius);
        QCOMPARE(s.Schrittweite, e.Schrittweite);
        QCOMPARE(s.Bahnbreite, e.Bahnbreite);
        QCOMPARE(s.Steglaenge, e.Steglaenge);
        QCOMPARE(s.Windungen, e.Windungen);
        QCOMPARE(s.Rund, true);
        // Taking a one-layer proposal leaves the model on a single layer.
        QCOMPARE(f->Modell->Lagen().Aufbau().Lagen, 1);

        // On a stack: the coil of each layer and the stack itself, as the preview's "Lagen"
        // section would set it; back on one layer the model's stack goes with it.
        d.LagenBox->setCurrentIndex(d.LagenBox->findData(QStringLiteral("2x1.6")));
        QTest::mouseClick(d.SuchenKnopf, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!d.Sucht(), 60000);
        QVERIFY(d.Tabelle->rowCount() > 0);
        QTest::mouseClick(d.UebernehmenKnopf, Qt::LeftButton);
        // No row is selected after this fresh search. The check expects the first proposal to be
        // taken and the dialog's stack to be copied into the model.
        QCOMPARE(f->Modell->Spule().Startradius, d.Vorschlaege().front().Spule.Startradius);
        QCOMPARE(f->Modell->Spule().Windungen, d.Vorschlaege().front().Spule.Windungen);
        QCOMPARE(f->Modell->Lagen().Aufbau(), d.Anfrage().Aufbau);
        QVERIFY(d.Meldung->text().contains(QStringLiteral("2 Lagen")));
        diagrammPruefen(d, false);
        if (QTest::currentTestFailed()) {
            return;
        }
        // Index 0 of the layer box, searched and taken again, must bring the model back to one
        // layer.
        d.LagenBox->setCurrentIndex(0);
        QTest::mouseClick(d.SuchenKnopf, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!d.Sucht(), 60000);
        QTest::mouseClick(d.UebernehmenKnopf, Qt::LeftButton);
        QCOMPARE(f->Modell->Lagen().Aufbau().Lagen, 1);

        // Ranked by Q: Q over size, higher is better.
        d.ArbeitsfrequenzFeld->setValue(13.56);
        QTest::mouseClick(d.SuchenKnopf, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!d.Sucht(), 120000);
        QVERIFY(d.Tabelle->rowCount() > 0);
        diagrammPruefen(d, true);
    }

    // Closing the dialog, by its button or by Escape, stops the search; its result, on its way
    // or not, never reaches the closed dialog.
    void assistentSchliessenHaeltDieSucheAn() {
        const auto f = fensterOeffnen();
        f->Entwurfsassistent1->trigger();
        Entwurfsassistent& d = *f->Assistent;
        // Two layers plus a working frequency make the search run long enough that it is still
        // going when the dialog is closed.
        d.LagenBox->setCurrentIndex(d.LagenBox->findData(QStringLiteral("2x1.6")));
        d.ArbeitsfrequenzFeld->setValue(13.56);
        // close() and reject() are the two ways the dialog can be shut, by its button or by
        // Escape, and each is tried in turn.
        const std::function<void()> schliessen[] = {[&] { d.close(); }, [&] { d.reject(); }};
        for (const auto& zu : schliessen) {
            // The dialog is shown again on each pass, because the previous pass left it closed.
            d.show();
            QTest::mouseClick(d.SuchenKnopf, Qt::LeftButton);
            QVERIFY(d.Sucht());
            zu();
            QVERIFY(!d.isVisible());
            QVERIFY(!d.Sucht());
            // Waits for a result that may already have been posted. Rows or proposals appearing
            // after this would mean a closed dialog still took results.
            QTest::qWait(100);
            QCOMPARE(d.Tabelle->rowCount(), 0);
            QVERIFY(d.Vorschlaege().empty());
        }
    }

    // The list is a table: each figure its column with the unit in the header, numbers sorted
    // by value (as text "10.20" would come before "9.925"), the rank kept with its coil, the
    // distance to the target in per cent; Q only when the list is ranked by it.
    void entwurfstabelleSortiertNachZahlen() {
        // Zielabstand is measured against a 10 µH target. For example, 10.2 µH gives 0.02, shown
        // as "+2.00", 9.925 µH gives -0.0075, shown as "-0.75", and exactly 10 µH gives 0, shown
        // as "0.00" without a sign.
        const auto vorschlag = [](double henry, double ohm, std::optional<double> q, int wdg) {
            Entwurfsvorschlag v;
            v.Spule.Windungen = static_cast<std::uint32_t>(wdg);
            v.Werte.Induktivitaet = henry;
            v.Zielabstand = henry / 10e-6 - 1;
            v.Werte.Widerstand = ohm;
            v.Guete = q;
            return v;
        };
        // The values are chosen so that text order and numeric order differ. "10.25" Ω against
        // "9.5" Ω and 100 turns against 9 would sort wrongly as strings.
        const std::vector<Entwurfsvorschlag> liste = {
            vorschlag(10.2e-6, 9.5, 89.9, 9),
            vorschlag(9.925e-6, 10.25, 100.5, 10),
            vorschlag(10.0e-6, 2.125, std::nullopt, 100),
        };
        Entwurfstabelle t;
        t.Zeigen(liste, true);
        QCOMPARE(t.rowCount(), 3);
        QCOMPARE(t.horizontalHeaderItem(Entwurfstabelle::Induktivitaet)->text(),
                 QStringLiteral("L (µH)"));
        QCOMPARE(t.horizontalHeaderItem(Entwurfstabelle::Widerstand)->text(),
                 QStringLiteral("R (Ω)"));
        QCOMPARE(t.horizontalHeaderItem(Entwurfstabelle::Abweichung)->text(),
                 QStringLiteral("Abweichung (%)"));
        QVERIFY(!t.isColumnHidden(Entwurfstabelle::Guete));
        QCOMPARE(t.item(0, Entwurfstabelle::Abweichung)->text(), QStringLiteral("+2.00"));
        QCOMPARE(t.item(1, Entwurfstabelle::Abweichung)->text(), QStringLiteral("-0.75"));
        QCOMPARE(t.item(2, Entwurfstabelle::Abweichung)->text(), QStringLiteral("0.00"));
        QCOMPARE(t.item(1, Entwurfstabelle::Induktivitaet)->text(), QStringLiteral("9.925"));
        struct Sortierung {
            Entwurfstabelle::Spalte spalte;
            Qt::SortOrder richtung;
            std::vector<int> vorschlaege;  // top to bottom
        };
        // Expected orders traced from the list: L ascending is 9.925, 10.0, 10.2, giving {1, 2,
        // 0}. R ascending is 2.125, 9.5, 10.25, giving {2, 0, 1}. Turns descending is 100, 10, 9.
        // Q descending puts 100.5, then 89.9, then the one without Q last. Rank ascending restores
        // the given order.
        const Sortierung sortierungen[] = {
            {Entwurfstabelle::Induktivitaet, Qt::AscendingOrder, {1, 2, 0}},
            {Entwurfstabelle::Widerstand, Qt::AscendingOrder, {2, 0, 1}},
            {Entwurfstabelle::Windungen, Qt::DescendingOrder, {2, 1, 0}},
            {Entwurfstabelle::Guete, Qt::DescendingOrder, {1, 0, 2}},
            {Entwurfstabelle::Abweichung, Qt::AscendingOrder, {1, 2, 0}},
            {Entwurfstabelle::Rang, Qt::AscendingOrder, {0, 1, 2}},
        };
        for (const Sortierung& s : sortierungen) {
            t.sortByColumn(s.spalte, s.richtung);
            std::vector<int> oben;
            for (int z = 0; z < t.rowCount(); ++z) {
                oben.push_back(t.Vorschlag(z));
                // ZeileVon must be the inverse of Vorschlag after every sort, so a proposal can
                // always be found in its current row.
                QCOMPARE(t.ZeileVon(t.Vorschlag(z)), z);
            }
            QCOMPARE(oben, s.vorschlaege);
        }
        // Shown again without Q ranking, the Q column is hidden.
        t.Zeigen(liste, false);
        QVERIFY(t.isColumnHidden(Entwurfstabelle::Guete));
    }

    // A target typed beyond its field is set to the limit and said so beside the fields.
    void assistentMeldetBegrenzteWerte() {
        // A dialog with a callback that does nothing and no parent, enough to test its fields
        // alone.
        Entwurfsassistent d([](const Entwurfsvorschlag&, const Lagenaufbau&) {}, nullptr);
        d.show();
        QDoubleSpinBox* feld = d.InduktivitaetFeld;
        feld->setFocus();
        // Ctrl+A selects the field's content first, so the typed digits replace the default rather
        // than being added to it.
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, QStringLiteral("999999"));
        QTest::keyClick(feld, Qt::Key_Return);
        QCOMPARE(feld->value(), 100000.0);
        QVERIFY(d.Hinweis->isVisibleTo(&d));
        QCOMPARE(d.Hinweis->text(),
                 QStringLiteral("Induktivität: 999999 auf 100000.000 µH begrenzt (erlaubt "
                                "0.001 µH bis 100000.000 µH)."));
        // The field is in µH, so the clamped 100000 µH reaches the request as 0.1 H.
        QCOMPARE(d.Anfrage().Induktivitaet, 0.1);
    }

    void assistentEingabenErreichenDieAnfrage() {
        struct Fall {
            const char* name;
            std::function<void(Entwurfsassistent&)> eingeben;
            std::function<void(const Entwurfsanfrage&)> pruefen;
        };
        // kMil converts millimetres to mil, about 39.37 mil per millimetre. For example, the
        // default 25 mm limit becomes about 984.25 mil.
        constexpr double kMil = 1 / 0.0254;
        const Fall faelle[] = {
            {"Vorgaben", [](Entwurfsassistent&) {},
             [&](const Entwurfsanfrage& a) {
                 QCOMPARE(a.Induktivitaet, 10e-6);
                 QCOMPARE(a.MaxXMil, 25 * kMil);
                 QVERIFY(!a.DurchmesserMil);
                 QCOMPARE(a.FreieMitteMil, 0.0);
                 QCOMPARE(a.Regel.BreiteMil, 6.0);
                 QCOMPARE(a.KupferUm, 35);
                 QVERIFY(!a.Arbeitsfrequenz);
                 QCOMPARE(a.Aufbau.Lagen, 1);
             }},
            {"Resonanz",
             [](Entwurfsassistent& d) {
                 d.ZielBox->setCurrentIndex(1);
                 d.ResonanzFeld->setValue(6.78);
                 d.KapazitaetFeld->setValue(220);
             },
             [](const Entwurfsanfrage& a) {
                 QCOMPARE(a.Induktivitaet, InduktivitaetFuerResonanz(6.78e6, 220e-12));
             }},
            {"Durchmesser und freie Mitte",
             [](Entwurfsassistent& d) {
                 d.PlatzBox->setCurrentIndex(1);
                 d.DurchmesserFeld->setValue(18.5);
                 d.FreieMitteFeld->setValue(4);
             },
             [&](const Entwurfsanfrage& a) {
                 QVERIFY(a.DurchmesserMil);
                 QCOMPARE(*a.DurchmesserMil, 18.5 * kMil);
                 QCOMPARE(a.FreieMitteMil, 4 * kMil);
             }},
            {"eigene Regel",
             [](Entwurfsassistent& d) {
                 d.RegelBox->setCurrentIndex(d.RegelBox->findText(QStringLiteral("eigene")));
                 d.MindestbreiteFeld->setValue(4.5);
                 d.MindestabstandFeld->setValue(5.5);
             },
             [](const Entwurfsanfrage& a) {
                 QCOMPARE(a.Regel.BreiteMil, 4.5);
                 QCOMPARE(a.Regel.AbstandMil, 5.5);
             }},
            {"Vorlage statt eigener Werte",
             [](Entwurfsassistent& d) {
                 // The own width is typed first, then a template is chosen. The template's 3.5 mil
                 // must win over the earlier typed 4.5.
                 d.MindestbreiteFeld->setValue(4.5);
                 d.RegelBox->setCurrentIndex(d.RegelBox->findText(QStringLiteral("3.5/3.5 mil")));
             },
             [](const Entwurfsanfrage& a) { QCOMPARE(a.Regel.BreiteMil, 3.5); }},
            {"Kupfer und Arbeitsfrequenz",
             [](Entwurfsassistent& d) {
                 d.KupferBox->setCurrentIndex(d.KupferBox->findData(70));
                 d.ArbeitsfrequenzFeld->setValue(13.56);
             },
             [](const Entwurfsanfrage& a) {
                 QCOMPARE(a.KupferUm, 70);
                 QVERIFY(a.Arbeitsfrequenz);
                 QCOMPARE(*a.Arbeitsfrequenz, 13.56e6);
             }},
            {"vier Lagen: nach der Güte des Stapels",
             [](Entwurfsassistent& d) {
                 d.ArbeitsfrequenzFeld->setValue(13.56);
                 d.KupferBox->setCurrentIndex(d.KupferBox->findData(18));
                 d.LagenBox->setCurrentIndex(d.LagenBox->findData(QStringLiteral("4x1.6")));
             },
             [](const Entwurfsanfrage& a) {
                 QCOMPARE(a.Aufbau.Lagen, 4);
                 QCOMPARE(a.Aufbau.KupferUm(1), 18);
                 QVERIFY(a.Arbeitsfrequenz);
                 QCOMPARE(*a.Arbeitsfrequenz, 13.56e6);
             }},
        };
        // Each case gets a fresh dialog, so inputs from one case never carry over into the next.
        for (const Fall& fall : faelle) {
            Entwurfsassistent d([](const Entwurfsvorschlag&, const Lagenaufbau&) {}, nullptr);
            fall.eingeben(d);
            const Entwurfsanfrage a = d.Anfrage();
            fall.pruefen(a);
            // QCOMPARE inside the pruefen lambda only returns from the lambda. This check stops
            // the loop and names the case that failed.
            if (QTest::currentTestFailed()) {
                qWarning("Fall: %s", fall.name);
                return;
            }
        }
    }

    void platzTabelle_data() {
        QTest::addColumn<QRect>("schirm");
        QTest::addColumn<QRect>("haupt");
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<QSize>("mindestens");
        QTest::addColumn<QRect>("platz");
        // The shared main window rect spans x 197 to 607 and y 122 to 503.
        const QRect haupt(197, 122, 410, 381);
        const QSize vorschau(820, 520);
        const QSize klein(600, 400);
        // Traced from the rows: on the right the preview starts 8 px past the main window (607 + 8
        // = 615). Narrowed to the screen edge, 1280 - 615 gives 665, which is still at least the
        // 600 minimum. With a 700 minimum it no longer fits and is placed at the main window's own
        // corner instead.
        QTest::newRow("rechts daneben")
            << QRect(0, 0, 1920, 1080) << haupt << vorschau << klein << QRect(615, 122, 820, 520);
        QTest::newRow("1280 breit: rechts schmaler")
            << QRect(0, 0, 1280, 1024) << haupt << vorschau << klein << QRect(615, 122, 665, 520);
        QTest::newRow("1280 breit, zu schmal: darüber")
            << QRect(0, 0, 1280, 1024) << haupt << vorschau << QSize(700, 400)
            << QRect(197, 122, 820, 520);
        // On the left the preview ends 8 px before the main window (1400 - 8 - 820 = 572).
        // Narrowed, it runs from 0 to 792. On the second screen the expected rect ends at that
        // screen's right edge, 1920 + 1280 = 3200.
        QTest::newRow("links daneben") << QRect(0, 0, 1920, 1080) << QRect(1400, 100, 410, 381)
                                       << vorschau << klein << QRect(572, 100, 820, 520);
        QTest::newRow("links schmaler") << QRect(0, 0, 1280, 800) << QRect(800, 100, 410, 381)
                                        << vorschau << klein << QRect(0, 100, 792, 520);
        QTest::newRow("zweiter Schirm") << QRect(1920, 0, 1280, 1024) << QRect(2400, 50, 410, 381)
                                        << vorschau << klein << QRect(2380, 50, 820, 520);
        // The bottom row expects the preview pulled up to 800 - 520 = 280, at 100 + 410 + 8 = 518,
        // and narrowed to 1280 - 518 = 762. With the main window partly off screen at -300, the
        // expected x is -300 + 410 + 8 = 118.
        QTest::newRow("unten abgeschnitten") << QRect(0, 0, 1280, 800) << QRect(100, 700, 410, 381)
                                             << vorschau << klein << QRect(518, 280, 762, 520);
        QTest::newRow("Hauptfenster links hinaus")
            << QRect(0, 0, 1920, 1080) << QRect(-300, 100, 410, 381) << vorschau << klein
            << QRect(118, 100, 820, 520);
        // A window larger than the screen is expected to fill the whole screen. When the usable
        // area starts at y 30, the preview starts there even though the main window's top is at 0.
        QTest::newRow("größer als der Schirm")
            << QRect(0, 0, 800, 600) << haupt << QSize(1000, 700) << klein << QRect(0, 0, 800, 600);
        QTest::newRow("Leiste oben") << QRect(0, 30, 1920, 1050) << QRect(50, 0, 410, 381)
                                     << vorschau << klein << QRect(468, 30, 820, 520);
    }
    void platzTabelle() {
        QFETCH(QRect, schirm);
        QFETCH(QRect, haupt);
        QFETCH(QSize, groesse);
        QFETCH(QSize, mindestens);
        QFETCH(QRect, platz);
        QCOMPARE(Fensterplatz(schirm, haupt, groesse, mindestens), platz);
    }

    // The real preview beside the real main window on a 1280×800 screen: the main window's
    // values stay in sight, and the preview is no narrower than its layout allows.
    void vorschauNebenDemHauptfensterBei1280x800() {
        const auto f = fensterOeffnen();
        f->Vorschau1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(f->Vorschau));
        const QRect schirm(0, 0, 1280, 800);
        const QRect haupt = f->frameGeometry();
        const QSize mindestens = f->Vorschau->minimumSizeHint();
        // Asks for 940×580, more than fits beside the main window on this screen, so the placement
        // has to narrow the preview. The checks then require no overlap, a fit on the screen and
        // at least the minimum size.
        const QRect platz = Fensterplatz(schirm, haupt, QSize(940, 580), mindestens);
        QVERIFY2(!platz.intersects(haupt), qPrintable(QStringLiteral("%1,%2 %3×%4 over %5,%6 %7×%8")
                                                          .arg(platz.x())
                                                          .arg(platz.y())
                                                          .arg(platz.width())
                                                          .arg(platz.height())
                                                          .arg(haupt.x())
                                                          .arg(haupt.y())
                                                          .arg(haupt.width())
                                                          .arg(haupt.height())));
        QVERIFY(schirm.contains(platz));
        QVERIFY(platz.width() >= mindestens.width());
        QVERIFY(platz.height() >= mindestens.height());
        // No section, shown, asks for more than that width: the window never grows over the
        // screen's edge when the user turns to another tab.
        for (int i = 0; i < f->Vorschau->Abschnitte->count(); ++i) {
            f->Vorschau->Abschnitte->setCurrentIndex(i);
            QTest::qWait(20);
            QVERIFY2(f->Vorschau->minimumSizeHint().width() <= platz.width(),
                     qPrintable(f->Vorschau->Abschnitte->tabText(i)));
        }
    }

    void vorschauGanzAufDemSchirm() {
        const auto f = fensterOeffnen();
        // Uses the available area of the main window's own screen, which excludes panels, as the
        // area the preview must stay inside.
        const QRect schirm = f->screen()->availableGeometry();
        f->Vorschau1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(f->Vorschau));
        QVERIFY2(schirm.contains(f->Vorschau->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3×%4")
                                .arg(f->Vorschau->frameGeometry().x())
                                .arg(f->Vorschau->frameGeometry().y())
                                .arg(f->Vorschau->frameGeometry().width())
                                .arg(f->Vorschau->frameGeometry().height())));
    }

    void ordnerVorschlag_data() {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<bool>("bleibt");
        // Kernel pseudo folders, an empty string, a missing folder and a plain file must all be
        // replaced. Only an existing real folder is kept. %tmp is swapped for the temporary folder
        // in the test below.
        QTest::newRow("/proc") << QStringLiteral("/proc") << false;
        QTest::newRow("/proc/self") << QStringLiteral("/proc/self") << false;
        QTest::newRow("/sys") << QStringLiteral("/sys") << false;
        QTest::newRow("/sys/kernel") << QStringLiteral("/sys/kernel") << false;
        QTest::newRow("leer") << QString() << false;
        QTest::newRow("Ordner") << QStringLiteral("%tmp") << true;
        QTest::newRow("verschwunden") << QStringLiteral("%tmp/weg") << false;
        QTest::newRow("Datei") << QStringLiteral("%tmp/datei") << false;
    }
    void ordnerVorschlag() {
        QFETCH(QString, ordner);
        QFETCH(bool, bleibt);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // Opening the file for writing creates it, so the "Datei" row names an existing file
        // rather than a folder. "weg" is never created.
        QFile datei(tmp.filePath(QStringLiteral("datei")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        ordner.replace(QStringLiteral("%tmp"), tmp.path());
        const QString ersatz = QStringLiteral("/ersatz");
        QCOMPARE(Vorschlagsordner(ordner, ersatz), bleibt ? ordner : ersatz);
        // The temporary folder itself must not count as a pseudo file system, or the "Ordner" row
        // would pass for the wrong reason.
        QCOMPARE(Pseudodateisystem(tmp.path()), false);
    }

    void speicherdialogMeidetProc() {
        const auto f = fensterOeffnen();
        Benutzer benutzer(*f->SpeichernDialog);
        // Every Execute is cancelled, and each proposal the dialog made is recorded for the checks
        // below.
        benutzer.abbrechen();
        f->SpeichernDialog->FileName = QStringLiteral("/proc/Spule.SCR");
        QVERIFY(!f->SpeichernDialog->Execute());
        // A bare name is proposed in the current folder, which is no better when it is /proc.
        const QString vorher = QDir::currentPath();
        // A bare name is resolved in the current folder, so the current folder is moved into /proc
        // for this one call.
        QVERIFY(QDir::setCurrent(QStringLiteral("/proc")));
        f->SpeichernDialog->FileName = QStringLiteral("Spule");
        const bool bestaetigt = f->SpeichernDialog->Execute();
        // The previous folder is restored before anything is checked, so a failing check cannot
        // leave the process in /proc.
        QDir::setCurrent(vorher);
        QVERIFY(!bestaetigt);
        const auto& v = benutzer.vorschlaege();
        QCOMPARE(v.size(), std::size_t{2});
        for (const Vorschlag& vorschlag : v) {
            QCOMPARE(vorschlag.ordner, QDir::homePath());
            // Both proposals fall back to the home folder. The first keeps the full name
            // "Spule.SCR", and the bare name stays "Spule" without an extension.
            QCOMPARE(vorschlag.name,
                     QStringLiteral("Spule") +
                         (&vorschlag == &v[0] ? QStringLiteral(".SCR") : QString()));
        }
        // A folder that can take the file is proposed as it was.
        QTemporaryDir tmp;
        f->SpeichernDialog->FileName = tmp.filePath(QStringLiteral("Spule.SCR"));
        QVERIFY(!f->SpeichernDialog->Execute());
        // back() is the third proposal. A writable temporary folder must be proposed unchanged, as
        // an absolute path.
        QCOMPARE(v.back().ordner, QDir(tmp.path()).absolutePath());
    }

    // The open dialogs propose their folder as the save dialogs do, whatever folder Qt remembers
    // from an earlier dialog: the proposed file's, or for a bare name the current one, and the
    // home folder for one where nothing can be opened from.
    void oeffnendialogOrdner_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("ordner");
        // The rows' expected folders are compared after %tmp is replaced and after
        // QDir::absolutePath.
        QTest::newRow("ohne Namen: der aktuelle") << QString() << QDir::currentPath();
        QTest::newRow("im Ordner der Datei")
            << QStringLiteral("%tmp/a.flachwickel") << QStringLiteral("%tmp");
        QTest::newRow("/proc") << QStringLiteral("/proc/a.flachwickel") << QDir::homePath();
        QTest::newRow("/sys/kernel") << QStringLiteral("/sys/kernel/a") << QDir::homePath();
        QTest::newRow("/dev") << QStringLiteral("/dev/a.flachwickel") << QDir::homePath();
        QTest::newRow("/dev/shm") << QStringLiteral("/dev/shm/a") << QDir::homePath();
        QTest::newRow("verschwunden") << QStringLiteral("%tmp/weg/a") << QDir::homePath();
    }
    void oeffnendialogOrdner() {
        QFETCH(QString, datei);
        QFETCH(QString, ordner);
        QTemporaryDir tmp;
        QTemporaryDir gemerkt;
        datei.replace(QStringLiteral("%tmp"), tmp.path());
        ordner.replace(QStringLiteral("%tmp"), tmp.path());
        // Qt remembers the folder the last dialog showed.
        SaveDialog vorher(nullptr);
        vorher.FileName = QDir(gemerkt.path()).filePath(QStringLiteral("x"));
        Benutzer frueher(vorher);
        frueher.bestaetigen(gemerkt.path());
        QVERIFY(vorher.Execute());

        OpenDialog dialog(nullptr);
        dialog.FileName = datei;
        Benutzer benutzer(dialog);
        benutzer.abbrechen();
        QVERIFY(!dialog.Execute());
        QCOMPARE(benutzer.vorschlaege().at(0).ordner, QDir(ordner).absolutePath());
        // Cancelling must leave FileName as it was set.
        QCOMPARE(dialog.FileName, datei);
    }

    // A folder typed into the name field (or entered any other way) that no dialog may show is
    // left again at once for the one shown before, in the open and the save dialog alike.
    void getippterKernelordnerWirdVerlassen_data() {
        QTest::addColumn<bool>("speichern");
        QTest::addColumn<QString>("getippt");
        // Builds six rows: each of the three folders, typed into the open dialog and into the save
        // dialog.
        for (const bool speichern : {false, true}) {
            for (const char* ordner : {"/proc", "/sys/kernel", "/dev"}) {
                QTest::addRow("%s %s", speichern ? "speichern" : "öffnen", ordner)
                    << speichern << QString::fromLatin1(ordner);
            }
        }
    }
    void getippterKernelordnerWirdVerlassen() {
        QFETCH(bool, speichern);
        QFETCH(QString, getippt);
        QTemporaryDir tmp;
        // The absolute path is the folder the dialog starts in and must return to after the typed
        // folder.
        const QString start = QDir(tmp.path()).absolutePath();
        QStringList gesehen;
        const auto tippen = [&](QFileDialog& d) {
            // "fileNameEdit" is the object name of the name field in Qt's own widget-based file
            // dialog. Without it the runner records nothing, and the size check below fails.
            auto* feld = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (feld == nullptr) {
                return false;
            }
            namensfeldFokussieren(d, *feld);
            feld->selectAll();
            QTest::keyClicks(feld, getippt);
            QTest::keyClick(feld, Qt::Key_Return);
            // The folder is recorded right after Return and again 20 ms later. The test requires
            // both readings, but only the later one must be the start folder, so leaving the typed
            // folder may happen with a short delay.
            gesehen << d.directory().absolutePath();
            QTest::qWait(20);
            gesehen << d.directory().absolutePath();
            // Rejecting and returning false ends Execute without a chosen file, which the QVERIFY
            // on Execute expects.
            d.reject();
            return false;
        };
        const QString datei = QDir(start).filePath(QStringLiteral("a.scr"));
        if (speichern) {
            SaveDialog dialog(nullptr);
            dialog.FileName = datei;
            dialog.SetRunner(tippen);
            QVERIFY(!dialog.Execute());
        } else {
            OpenDialog dialog(nullptr);
            dialog.FileName = datei;
            dialog.SetRunner(tippen);
            QVERIFY(!dialog.Execute());
        }
        QCOMPARE(gesehen.size(), 2);
        QCOMPARE(gesehen.back(), start);
    }

    // The dialogs name a file's type by its name alone; Qt's own guess reads the content (the
    // header of this picture; the next kernel message of /proc/kmsg, for ever).
    void dateitypOhneInhaltLesen() {
        QTemporaryDir tmp;
        // The file name carries no extension, so a type other than "Datei" could only come from
        // reading the bytes written below.
        const QString bild = tmp.filePath(QStringLiteral("bild"));
        QFile datei(bild);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
        datei.close();
        QString typ;
        QString ordnertyp;
        OpenDialog dialog(nullptr);
        dialog.FileName = bild;
        dialog.SetRunner([&](QFileDialog& d) {
            typ = d.iconProvider()->type(QFileInfo(bild));
            // The folder gets "Ordner", so the provider still tells folders from files without
            // reading anything.
            ordnertyp = d.iconProvider()->type(QFileInfo(tmp.path()));
            return false;
        });
        QVERIFY(!dialog.Execute());
        QCOMPARE(typ, QStringLiteral("Datei"));
        QCOMPARE(ordnertyp, QStringLiteral("Ordner"));
    }

    // The names of the marked points and the band's note stand where they cover no ring and
    // no other text, inside the drawing and above its foot line.
    void beschriftungTabelle_data() {
        QTest::addColumn<QList<QPointF>>("punkte");
        QTest::addColumn<bool>("hinweis");
        QTest::newRow("zwei Pads dicht beieinander")
            << QList<QPointF>{{200, 150}, {204, 152}} << false;
        QTest::newRow("übereinander") << QList<QPointF>{{200, 150}, {200, 150}} << false;
        QTest::newRow("rechts oben in der Ecke") << QList<QPointF>{{395, 8}, {380, 20}} << false;
        QTest::newRow("links unten") << QList<QPointF>{{8, 270}, {30, 276}} << false;
        QTest::newRow("Hinweis über dem äußeren Ende")
            << QList<QPointF>{{200, 150}, {60, 14}} << true;
        QTest::newRow("Hinweis: oben frei") << QList<QPointF>{{200, 150}, {200, 260}} << true;
    }
    void beschriftungTabelle() {
        QFETCH(QList<QPointF>, punkte);
        QFETCH(bool, hinweis);
        // Texts are 44×18 and the note 300×18 in a 400×280 area starting at (6, 4). The rows put
        // points close together, on the same spot, near corners and near the top edge.
        const QRectF flaeche(6, 4, 400, 280);
        std::vector<Markierung> m;
        for (const QPointF& p : punkte) {
            m.push_back({p, QSizeF(44, 18)});
        }
        const Beschriftung b = BeschriftungPlatzieren(
            m, flaeche, {}, hinweis ? std::optional(QSizeF(300, 18)) : std::nullopt);
        QCOMPARE(b.Texte.size(), m.size());
        QCOMPARE(b.Ringe.size(), m.size());
        std::vector<QRectF> texte = b.Texte;
        if (b.Hinweis) {
            texte.push_back(*b.Hinweis);
            // The note must sit flush against the top or the bottom edge of the area.
            const bool oben = b.Hinweis->top() == flaeche.top();
            QVERIFY(oben || b.Hinweis->bottom() == flaeche.bottom());
        }
        QCOMPARE(b.Hinweis.has_value(), hinweis);
        for (std::size_t i = 0; i < texte.size(); ++i) {
            QVERIFY(flaeche.contains(texte[i]));
            for (const QRectF& ring : b.Ringe) {
                // Two points on the same spot leave no free place beside both rings.
                if (punkte.size() == 2 && punkte[0] == punkte[1] && i < 2) {
                    break;
                }
                QVERIFY(!texte[i].intersects(ring));
            }
            for (std::size_t k = i + 1; k < texte.size(); ++k) {
                QVERIFY(!texte[i].intersects(texte[k]));
            }
        }
    }

    // A coil too dense for single turns: the note stands clear of both ends' rings and names.
    void bandhinweisDecktKeineMarke() {
        // Square, wide and tall views, because a free place for the note depends on the view's
        // proportions.
        for (const QSize groesse : {QSize(300, 300), QSize(600, 300), QSize(300, 600)}) {
            Spulenansicht ansicht;
            ansicht.resize(groesse);
            fw::Spulenparameter spule = fw::Standardspule();
            spule.Windungen = 400;
            ansicht.setSpule(spule);
            QVERIFY(ansicht.alsBand());
            const Beschriftung b = ansicht.beschriftung();
            QVERIFY(b.Hinweis.has_value());
            // Two rings, one for each end of the coil, as the test's comment says.
            QCOMPARE(b.Ringe.size(), std::size_t{2});
            for (const std::vector<QRectF>* marken : {&b.Ringe, &b.Texte}) {
                for (const QRectF& r : *marken) {
                    QVERIFY2(
                        !b.Hinweis->intersects(r),
                        qPrintable(
                            QStringLiteral("%1×%2").arg(groesse.width()).arg(groesse.height())));
                }
            }
        }
    }

    // The main window keeps its designed size and place, and cannot be made so small that a
    // designed control leaves it.
    void hauptfensterMindestgroesse() {
        const auto f = fensterOeffnen();
        // The designed size and position. The next step tries to shrink the window far below them.
        QCOMPARE(f->size(), QSize(402, 354));
        QCOMPARE(f->pos(), QPoint(197, 122));
        f->resize(50, 30);
        QTest::qWait(20);
        // At least one side has to shrink. Otherwise the containment check below would pass only
        // because the window never got smaller.
        QVERIFY(f->width() < 402 || f->height() < 354);
        const QWidget* flaeche = f->centralWidget();
        const auto controls =
            flaeche->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // More than 20 direct controls, so an empty or wrongly chosen widget cannot pass the loop
        // without checking anything.
        QVERIFY(controls.size() > 20);
        for (const QWidget* control : controls) {
            // Controls are named by their tool tips in the failure message.
            QVERIFY2(flaeche->rect().contains(control->geometry()), qPrintable(control->toolTip()));
        }
        // The menu bar must end above the central area, so no control slides under it at the
        // minimum size.
        QVERIFY(f->menuBar()->geometry().bottom() < flaeche->geometry().top());
    }

    // The window's font is a sans-serif chosen by name, never a fixed-width font that the
    // system may hand out as its default sans-serif.
    void schrift_data() {
        QTest::addColumn<QStringList>("installiert");
        QTest::addColumn<QString>("gewaehlt");
        // The rows expect the sans-serif face even when a mono or serif face of the same family
        // comes first. DejaVu Sans is taken over Liberation Sans even when it is listed after it,
        // and a list with only mono faces, or an empty one, yields an empty name.
        QTest::newRow("nur Liberation")
            << QStringList{QStringLiteral("Liberation Mono"), QStringLiteral("Liberation Serif"),
                           QStringLiteral("Liberation Sans")}
            << QStringLiteral("Liberation Sans");
        QTest::newRow("DejaVu zuerst")
            << QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Mono"),
                           QStringLiteral("DejaVu Sans")}
            << QStringLiteral("DejaVu Sans");
        QTest::newRow("nur Mono") << QStringList{QStringLiteral("Liberation Mono")} << QString();
        QTest::newRow("nichts") << QStringList{} << QString();
    }
    void schrift() {
        QFETCH(QStringList, installiert);
        QFETCH(QString, gewaehlt);
        QCOMPARE(SerifenloseWaehlen(installiert), gewaehlt);
        const auto f = fensterOeffnen();
        QVERIFY(!QFontInfo(f->menuBar()->font()).fixedPitch());
        QVERIFY(!QFontInfo(QApplication::font()).fixedPitch());
        // The family is compared only when this system's installed fonts give a choice. With an
        // empty choice only the no-fixed-pitch checks apply.
        const QString installierte = SerifenloseWaehlen(QFontDatabase::families());
        if (!installierte.isEmpty()) {
            QCOMPARE(QFontInfo(f->menuBar()->font()).family(), installierte);
        }
    }
};

}  // namespace

// Hands a new instance of the test class to the caller, which owns it from then on.
std::unique_ptr<QObject> FensterTest() {
    return std::make_unique<Fenster>();
}

}  // namespace fw::ui::test

#include "FensterTest.moc"
