// The window as designed: caption, place, every control's place, text, hint and settings, the
// fonts, the tab order, the menu, the icon, and closing.
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "Fensterhilfen.h"
#include "Testreihen.h"
#include "ui/Spulensymbol.h"

namespace fw::ui::test {

namespace {

// QTest calls init before and cleanup after each private slot, so every test works on a newly
// built window and leaves none behind.
class Formular : public QObject {
    Q_OBJECT
  private slots:
    void init() { fenster_ = fensterOeffnen(); }
    void cleanup() { fenster_.reset(); }

    void fensterUndTitel();
    void groesseOhneRahmen();
    void steuerelementeAnIhremPlatz();
    void schrittknoepfeWieEntworfen();
    void beschriftungenNehmenDieTextbreite();
    void schriftUndFarben();
    void nurDasWindungsfeldNimmtEingaben();
    void taborder();
    void menue();
    void symbol();
    void beendenUndSchliessfeldSchliessen();

  private:
    // Owned for one test only: init replaces it and cleanup destroys it before the next test.
    std::unique_ptr<TForm1> fenster_;
};

void Formular::fensterUndTitel() {
    const QString titel = fenster_->windowTitle();
    QCOMPARE(titel, QStringLiteral(" Razizaduvar für Eagle – Flachwickel V2.3"));
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral("2.3"));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Flachwickel"));
    // frameGeometry is used instead of geometry, so the position counts from the window's outer
    // corner.
    QCOMPARE(fenster_->frameGeometry().topLeft(), QPoint(197, 122));
    QVERIFY(!fenster_->windowIcon().isNull());
}

void Formular::groesseOhneRahmen() {
    // The offscreen platform draws no frame: the window is the designed outer size less the
    // frame of a sizeable window (4 pixels on each side, a 19-pixel caption).
    QCOMPARE(fenster_->size(), QSize(410 - 8, 381 - 8 - 19));
    // The central widget must begin below the menu bar, so controls at their designed coordinates
    // are not covered by the menu.
    QVERIFY(fenster_->centralWidget()->geometry().top() >= fenster_->menuBar()->height());
    // The lowest result line fits the client area below the menu.
    QVERIFY(fenster_->SLangLabel->geometry().bottom() < fenster_->centralWidget()->height());
    // An ordinary sizeable window.
    QVERIFY(fenster_->maximumSize().width() > 410);
}

void Formular::steuerelementeAnIhremPlatz() {
    // eingabe is compared with isEnabled; AnzEdit is the only row expected to be enabled.
    struct Feld {
        Edit* feld;
        QRect platz;
        const char* hint;
        bool eingabe;
    };
    TForm1& f = *fenster_;
    // QRect takes left, top, width and height: {80, 16, 105, 27} ends at x 80 + 105 − 1 = 184,
    // right before SREUpDown at 185.
    const Feld felder[] = {
        {f.SRadEdit, {80, 16, 105, 27}, "Halber Durchmesser der zentralen Freifläche", false},
        {f.SWEdit, {64, 48, 121, 27}, "Abstand von Bahnmitte zu Bahnmitte", false},
        {f.AnzEdit, {128, 144, 57, 27}, "Anzahl der Windungen", true},
        {f.BahnEdit, {64, 80, 121, 27}, "Breite der Leiterbahn", false},
        {f.StegEdit, {80, 112, 105, 27}, "Steglänge für Rechteck und Oval", false},
    };
    for (const Feld& feld : felder) {
        QCOMPARE(feld.feld->geometry(), feld.platz);
        // fromUtf8 decodes the literals, whose hints contain umlauts.
        QCOMPARE(feld.feld->toolTip(), QString::fromUtf8(feld.hint));
        QCOMPARE(feld.feld->isEnabled(), feld.eingabe);
    }
    struct Kasten {
        CheckBox* kasten;
        QRect platz;
        const char* text;
        const char* hint;
        bool gesetzt;
    };
    // Of the four boxes, only LoetButton starts checked.
    const Kasten kaesten[] = {
        {f.DrehCheckBox,
         {48, 176, 129, 17},
         "Linksdrehend",
         "Drehrichtung der Spule auf Platine",
         false},
        {f.LoetButton,
         {48, 200, 113, 17},
         "Auf Lötseite",
         "Lage auf Platine (Bestückungs- / Lötseite)",
         true},
        {f.RundBtn, {232, 176, 97, 17}, "Rund", "Spulenart (Rund / Quadratisch)", false},
        {f.MMBox,
         {232, 200, 97, 17},
         "Millimeter",
         "Bemasung der Anzeige Millimeter oder mil (1/1000 Inch)",
         false},
    };
    for (const Kasten& kasten : kaesten) {
        QCOMPARE(kasten.kasten->geometry(), kasten.platz);
        QCOMPARE(kasten.kasten->text(), QString::fromUtf8(kasten.text));
        QCOMPARE(kasten.kasten->toolTip(), QString::fromUtf8(kasten.hint));
        QCOMPARE(kasten.kasten->Checked(), kasten.gesetzt);
    }
    // Bevel1 covers x 24 to 376 and y 8 to 224, which encloses every check box; the point (60,
    // 190) lies inside it and inside DrehCheckBox (x 48–176, y 176–192).
    QCOMPARE(f.Bevel1->geometry(), QRect(24, 8, 353, 217));
    // The frame lies beneath the rows: a click inside it reaches the control that stands there.
    QCOMPARE(f.centralWidget()->childAt(QPoint(60, 190)), static_cast<QWidget*>(f.DrehCheckBox));
}

void Formular::schrittknoepfeWieEntworfen() {
    struct Knopf {
        UpDown* knopf;
        QRect platz;
        const char* hint;
        int min, max, schritt;
    };
    TForm1& f = *fenster_;
    // Each quantity keeps one range across its controls: the fine control steps by 1, and the H
    // and V controls by 50, 100 or 1000. Only the Steg controls reach down to 0.
    const Knopf knoepfe[] = {
        {f.SREUpDown, {185, 16, 16, 26}, "Startradius in kleinen Schritten", 1, 32000, 1},
        {f.SWEUpDown, {185, 48, 16, 25}, "Schrittweite in kleinen Schritten", 1, 20000, 1},
        {f.AnzUpDown, {184, 144, 16, 25}, "Anzahl der Windungen in 1er Schritten", 1, 2000, 1},
        {f.BahnUpDown, {185, 80, 16, 27}, "Bahnbreite in kleinen Schritten", 1, 10000, 1},
        {f.StegUpDown, {184, 112, 16, 24}, "Steglänge in kleinen Schritten", 0, 32000, 1},
        {f.SREHUpDown, {64, 16, 16, 24}, "Startradius in großen Schritten", 1, 32000, 50},
        {f.SWEHUpDown, {48, 48, 16, 24}, "Schrittweite in großen Schritten", 1, 20000, 100},
        {f.BahnHUpDown, {48, 80, 16, 24}, "Bahnbreite in großen Schritten", 1, 10000, 100},
        {f.StegHUpDown, {64, 112, 16, 24}, "Steglängel in großen Schritten", 0, 32000, 50},
        {f.AnzHUpDown, {112, 144, 16, 24}, "Anzahl der Windungen in 50er Schritten", 1, 2000, 50},
        {f.StegVUpDown, {48, 112, 16, 24}, "Steglängel in sehr großen Schritten", 0, 32000, 1000},
        {f.SREVUpDown, {48, 16, 16, 24}, "Startradius in sehr großen Schritten", 1, 32000, 100},
    };
    for (const Knopf& k : knoepfe) {
        QCOMPARE(k.knopf->geometry(), k.platz);
        QCOMPARE(k.knopf->toolTip(), QString::fromUtf8(k.hint));
        // QCOMPARE needs both sides of the same type, and the brace form rejects any narrowing
        // conversion to int.
        QCOMPARE(int{k.knopf->Min()}, k.min);
        QCOMPARE(int{k.knopf->Max()}, k.max);
        QCOMPARE(int{k.knopf->Increment()}, k.schritt);
        // Up on top, down below, filling the control between them.
        QCOMPARE(k.knopf->upButton()->arrowType(), Qt::UpArrow);
        QCOMPARE(k.knopf->downButton()->arrowType(), Qt::DownArrow);
        // bottom() is inclusive, so bottom() + 1 is the first row below it. With a height of 26,
        // for example, the up button must end exactly where the down button starts, and the down
        // button's bottom must be row 25.
        QCOMPARE(k.knopf->upButton()->geometry().bottom() + 1,
                 k.knopf->downButton()->geometry().top());
        QCOMPARE(k.knopf->downButton()->geometry().bottom() + 1, k.platz.height());
    }
}

void Formular::beschriftungenNehmenDieTextbreite() {
    struct Beschriftung {
        Label* label;
        QPoint ort;
        const char* text;
        int breite;  // of the text in Arial 16 px bold
        const char* hint;
    };
    TForm1& f = *fenster_;
    const Beschriftung beschriftungen[] = {
        {f.Label1, {208, 20}, "Startradius", 84, "Halber Durchmesser der zentralen Freifläche"},
        {f.Label2, {208, 52}, "Schrittweite", 90, "Abstand von Bahnmitte zu Bahnmitte"},
        {f.Label4, {208, 84}, "Bahnbreite", 84, "Breite der Leiterbahn"},
        {f.StegLabel, {208, 116}, "Steglänge", 77, "Steglänge für Rechteck und Oval"},
        {f.Label3, {208, 148}, "Windungen", 88, "Anzahl der Windungen"},
    };
    // Only the position is fixed, not the whole geometry, because each label's width comes from
    // the text in its font.
    for (const Beschriftung& b : beschriftungen) {
        QCOMPARE(b.label->pos(), b.ort);
        QCOMPARE(b.label->text(), QString::fromUtf8(b.text));
        QCOMPARE(b.label->toolTip(), QString::fromUtf8(b.hint));
        // A metric-compatible font gives the designed widths to a pixel or two.
        QVERIFY2(
            std::abs(b.label->width() - b.breite) <= 2,
            qPrintable(QStringLiteral("%1 is %2 wide").arg(b.label->text()).arg(b.label->width())));
    }
    // These labels are not checked for text; instead their size must equal sizeHint, and breite is
    // unused.
    const Beschriftung ergebnisse[] = {
        {f.LaengeLabel, {64, 240}, "", 0, "Drahtlänge der Spule auf Platine"},
        {f.BreiteLabel, {64, 264}, "", 0, "Breite der Spule auf Platine"},
        {f.SLangLabel, {64, 288}, "", 0, "Länge der Spule auf Platine"},
    };
    for (const Beschriftung& b : ergebnisse) {
        QCOMPARE(b.label->pos(), b.ort);
        QCOMPARE(b.label->toolTip(), QString::fromUtf8(b.hint));
        QCOMPARE(b.label->size(), b.label->sizeHint());  // grows with its line
    }
}

void Formular::schriftUndFarben() {
    TForm1& f = *fenster_;
    // The list holds 17 widgets: five fields, five captions, three result lines and four check
    // boxes.
    const QWidget* texte[] = {
        f.SRadEdit,   f.SWEdit,       f.AnzEdit,    f.BahnEdit,  f.StegEdit,    f.Label1,
        f.Label2,     f.Label3,       f.Label4,     f.StegLabel, f.LaengeLabel, f.BreiteLabel,
        f.SLangLabel, f.DrehCheckBox, f.LoetButton, f.RundBtn,   f.MMBox};
    for (const QWidget* w : texte) {
        // QFontInfo reports the font actually matched rather than the one requested, so a missing
        // family or size shows up here.
        const QFontInfo schrift(w->font());
        QVERIFY2(schrift.family() == QStringLiteral("Arial") ||
                     schrift.family() == QStringLiteral("Liberation Sans"),
                 qPrintable(schrift.family()));
        QCOMPARE(schrift.pixelSize(), 16);
        QVERIFY(schrift.bold());
    }
    QCOMPARE(f.AnzEdit->palette().color(QPalette::Active, QPalette::Text), QColor(128, 128, 128));
    for (const Label* zeile : {f.LaengeLabel, f.BreiteLabel, f.SLangLabel}) {
        QCOMPARE(zeile->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    QCOMPARE(f.palette().color(QPalette::Window), f.palette().color(QPalette::Button));
}

void Formular::nurDasWindungsfeldNimmtEingaben() {
    TForm1& f = *fenster_;
    // keyClicks sends keys to the field itself even when it has no focus, so an unchanged text
    // shows that the field ignores typing, not just that focus went elsewhere.
    for (Edit* anzeige : {f.SRadEdit, f.SWEdit, f.BahnEdit, f.StegEdit}) {
        const QString vorher = anzeige->text();
        QTest::mouseClick(anzeige, Qt::LeftButton);
        QTest::keyClicks(anzeige, "7");
        QCOMPARE(anzeige->text(), vorher);
        QVERIFY(!anzeige->hasFocus());
        QCOMPARE(anzeige->focusPolicy(), Qt::NoFocus);
    }
    // AnzEdit starts as " 5" with a leading space; End places the cursor after the 5, so typing 7
    // yields " 57".
    QTest::mouseClick(f.AnzEdit, Qt::LeftButton);
    QTest::keyClick(f.AnzEdit, Qt::Key_End);
    QTest::keyClicks(f.AnzEdit, "7");
    QCOMPARE(f.AnzEdit->text(), QStringLiteral(" 57"));
}

void Formular::taborder() {
    TForm1& f = *fenster_;
    // Tab moves focus only within the active window, so the window is activated and the test waits
    // for it before AnzEdit takes focus.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.AnzEdit->setFocus();
    QTRY_VERIFY(f.AnzEdit->hasFocus());
    // The designed order, without the display fields, which take no focus.
    const QWidget* erwartet[] = {
        f.AnzUpDown,   f.BahnUpDown, f.DrehCheckBox, f.LoetButton,  f.RundBtn,     f.MMBox,
        f.StegUpDown,  f.SREHUpDown, f.SWEHUpDown,   f.BahnHUpDown, f.StegHUpDown, f.AnzHUpDown,
        f.StegVUpDown, f.SREVUpDown, f.SREUpDown,    f.SWEUpDown,   f.AnzEdit};
    // Each Tab goes to whichever widget has focus at that moment; after 17 steps the chain wraps
    // back to AnzEdit, so the whole cycle is checked.
    for (const QWidget* naechstes : erwartet) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), naechstes);
    }
    // A step control with the focus steps with the arrow keys, like a click.
    f.AnzUpDown->setFocus();
    QTest::keyClick(f.AnzUpDown, Qt::Key_Up);
    // One Up key raises the turns from 5 to 6, the same increment of 1 as a click.
    QCOMPARE(f.AnzEdit->text(), QStringLiteral(" 6"));
}

void Formular::menue() {
    TForm1& f = *fenster_;
    const QList<QAction*> oben = f.MainMenu->actions();
    // "&Datei" first; the "&Extras" menu to its right is the preview's.
    QCOMPARE(oben.size(), 2);
    QCOMPARE(oben[0]->text(), QStringLiteral("&Datei"));
    QCOMPARE(oben[0]->menu(), f.Datei1);
    const QList<QAction*> eintraege = f.Datei1->actions();
    // Separators are actions too, so exact equality with these three entries already rules out any
    // separator among them, and fixes their order.
    QCOMPARE(eintraege, (QList<QAction*>{f.Neu1, f.Scripterzeugen1, f.Beenden1}));
    const QString texte[] = {QStringLiteral("&Neu"), QStringLiteral("&Script erzeugen"),
                             QStringLiteral("&Beenden")};
    for (int i = 0; i < eintraege.size(); ++i) {
        QCOMPARE(eintraege[i]->text(), texte[i]);
        // No entry has a key shortcut; the & in each text only marks the mnemonic letter.
        QVERIFY(eintraege[i]->shortcut().isEmpty());
        QVERIFY(!eintraege[i]->isSeparator());
    }
}

void Formular::symbol() {
    const QImage bild = Spulensymbol();
    QCOMPARE(bild.size(), QSize(32, 32));
    QCOMPARE(bild.format(), QImage::Format_Indexed8);
    QCOMPARE(bild.colorCount(), 16);
    const QRgb weiss = qRgb(255, 255, 255);
    const QRgb blau = qRgb(0, 0, 255);
    const QRgb dunkelrot = qRgb(128, 0, 0);
    int weisse = 0;
    int rote = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb farbe = bild.pixel(x, y);
            // Two pixels at each edge (x or y of 0–1 or 30–31) must be blue; the inner 28 × 28
            // area holds 784 pixels.
            const bool rand = x < 2 || y < 2 || x > 29 || y > 29;
            if (rand) {
                QCOMPARE(farbe, blau);
            } else {
                // White and red add up to 784, so the check below that white exceeds red caps red
                // at 391, while red must also exceed 150.
                QVERIFY(farbe == weiss || farbe == dunkelrot);
                (farbe == weiss ? weisse : rote) += 1;
            }
        }
    }
    // A spiral of several turns, with ground between them.
    QVERIFY2(rote > 150 && weisse > rote, qPrintable(QStringLiteral("%1 red").arg(rote)));
    // The application-wide icon, not only the image, must offer a 32 × 32 size.
    const QList<QSize> groessen = QApplication::windowIcon().availableSizes();
    QVERIFY(groessen.contains(QSize(32, 32)));
}

void Formular::beendenUndSchliessfeldSchliessen() {
    // Closing only hides the window here, and fenster_ still owns it, so the same object can be
    // shown again below.
    fenster_->Beenden1->trigger();
    QVERIFY(!fenster_->isVisible());
    // The close box takes the same way: nothing is asked, the close is not refused.
    fenster_->show();
    // close() returns true only when the close event was accepted.
    QVERIFY(fenster_->close());
    QVERIFY(!fenster_->isVisible());
}

}  // namespace

// Formular sits in an anonymous namespace, so this function is the only way code outside this file
// can get an instance of it.
std::unique_ptr<QObject> FormularTest() {
    return std::make_unique<Formular>();
}

}  // namespace fw::ui::test

#include "FormularTest.moc"
