// The parameter controls: start-up loading, coupled step controls, typed turns, the unit switch,
// the option boxes and "&Neu", driven through the real widgets.
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Fensterhilfen.h"
#include "Testreihen.h"
#include "model/Spulenrechnung.h"
#include "support/Testspule.h"

namespace fw::ui::test {

namespace {

using A = UpDown::Arrow;

// The result lines of a coil, from the coil model itself: these tests check what the window
// hands to the calculation, not the calculation.
std::array<std::string, 3> zeilenVon(const fw::Spulenparameter& spule, bool mm = false) {
    // Builds the expected result lines from the coil model rather than from the window. The mm
    // flag goes straight to Ergebniszeilen; every call in this file leaves it false, so the lines
    // come out in the Inch form the window shows at start-up.
    return fw::Ergebniszeilen(fw::GroessenBerechnen(spule), mm);
}

// Starts from a copy of the default coil and lets one test case change a single field. The result
// is the coil the window should hold after that case's one click.
fw::Spulenparameter standardMit(std::function<void(fw::Spulenparameter&)> aendern) {
    fw::Spulenparameter spule = fw::Standardspule();
    aendern(spule);
    return spule;
}

// Qt Test calls init before each slot and cleanup after it, so every slot begins with a freshly
// opened window in its start-up state and leaves nothing behind.
class Parameter : public QObject {
    Q_OBJECT
  private slots:
    void init() { fenster_ = fensterOeffnen(); }
    void cleanup() { fenster_.reset(); }

    void nachDemStartDieStandardspule();
    void schritteKoppelnIhreGeschwister();
    void sehrGrosserSchrittZaehltGanzeMil();
    void klickAmEndeAendertNichts();
    void zwoelfTippenUndLeeren();
    void getippteWindungen_data();
    void getippteWindungen();
    void grosserWindungsschrittNachDemTippen();
    void windungsschrittRechnetZweimal();
    void einheitHinUndZurueck();
    void neuLaedtDieVorgabenInDerGewaehltenEinheit();
    void optionenRechnen();

  private:
    // Owned by the test. The looping slots reassign it so that each case gets a new window.
    std::unique_ptr<TForm1> fenster_;
};

void Parameter::nachDemStartDieStandardspule() {
    const TForm1& f = *fenster_;
    QCOMPARE(anzeigen(f), (std::array<std::string, 5>{"    200.0 Mil", " 41.6667 Mil",
                                                      " 10.4167 Mil", "      0.0 Mil", " 5"}));
    QCOMPARE(ergebniszeilen(f), (std::array<std::string, 3>{"Leitungslänge = 11.7708 Inch",
                                                            "Spulenbreite = 0.7750 Inch",
                                                            "Spulenlänge = 0.7542 Inch"}));
    // Pairs one step control with the position it must hold right after start-up.
    struct Stand {
        const UpDown* knopf;
        int position;
    };
    for (const Stand s :
         {Stand{f.SREUpDown, 2000}, Stand{f.SREHUpDown, 2000}, Stand{f.SREVUpDown, 200},
          Stand{f.SWEUpDown, 2000}, Stand{f.SWEHUpDown, 2000}, Stand{f.AnzUpDown, 5},
          Stand{f.AnzHUpDown, 5}, Stand{f.BahnUpDown, 500}, Stand{f.BahnHUpDown, 500},
          Stand{f.StegUpDown, 0}, Stand{f.StegHUpDown, 0}, Stand{f.StegVUpDown, 0}}) {
        QCOMPARE(int{s.knopf->Position()}, s.position);
    }
    // The exact float literals are the stored lengths: Startradius 2000 shows as "200.0 Mil" and
    // Schrittweite 416.6666 as "41.6667 Mil". Berechnet stays 0, so opening the window does not
    // count as a calculation.
    QCOMPARE(f.Modell->Spule().Startradius, 2000.0f);
    QCOMPARE(f.Modell->Spule().Schrittweite, 416.66659545898438f);
    QCOMPARE(f.Modell->Spule().Bahnbreite, 104.16664886474609f);
    QCOMPARE(f.Modell->Spule().Steglaenge, 0.0f);
    QCOMPARE(f.Modell->Spule().Windungen, 5);
    QCOMPARE(f.Modell->Rechnung().Berechnet, 0);
}

// Each case clicks one control and checks three things: its coupled siblings, the one display
// field it feeds, and the result lines. The SRE pair counts tenths of a mil, while SREV counts
// whole mil, so SREV going from 200 to 300 sets the other two to 3000. The turns H step moves 5 to
// 55.
void Parameter::schritteKoppelnIhreGeschwister() {
    struct Fall {
        const char* name;
        UpDown* TForm1::*knopf;
        A pfeil;
        std::vector<std::pair<UpDown * TForm1::*, int>> positionen;
        // Only this entry of the five display texts may change; the other four must equal their
        // texts from before the click.
        std::size_t feld;  // index into anzeigen()
        const char* text;
        // Produces the expected coil from the default one. The SWE cases use WertAusPosition
        // because position 2100 gives a Schrittweite of 437.4999, not a round number.
        std::function<void(fw::Spulenparameter&)> spule;
    };
    const Fall faelle[] = {
        {"SREUpDown up",
         &TForm1::SREUpDown,
         A::Up,
         {{&TForm1::SREUpDown, 2001}, {&TForm1::SREHUpDown, 2001}, {&TForm1::SREVUpDown, 200}},
         0,
         "    200.1 Mil",
         [](fw::Spulenparameter& s) { s.Startradius = 2001; }},
        {"SREHUpDown down",
         &TForm1::SREHUpDown,
         A::Down,
         {{&TForm1::SREUpDown, 1950}, {&TForm1::SREHUpDown, 1950}, {&TForm1::SREVUpDown, 195}},
         0,
         "    195.0 Mil",
         [](fw::Spulenparameter& s) { s.Startradius = 1950; }},
        {"SREVUpDown up",
         &TForm1::SREVUpDown,
         A::Up,
         {{&TForm1::SREUpDown, 3000}, {&TForm1::SREHUpDown, 3000}, {&TForm1::SREVUpDown, 300}},
         0,
         "    300.0 Mil",
         [](fw::Spulenparameter& s) { s.Startradius = 3000; }},
        {"SWEHUpDown up",
         &TForm1::SWEHUpDown,
         A::Up,
         {{&TForm1::SWEUpDown, 2100}, {&TForm1::SWEHUpDown, 2100}},
         1,
         " 43.7500 Mil",
         [](fw::Spulenparameter& s) { s.Schrittweite = 437.49993896484375f; }},
        {"SWEUpDown down",
         &TForm1::SWEUpDown,
         A::Down,
         {{&TForm1::SWEUpDown, 1999}, {&TForm1::SWEHUpDown, 1999}},
         1,
         " 41.6458 Mil",
         [](fw::Spulenparameter& s) {
             // Position 1999 is one below the start position 2000, so the expected Schrittweite is
             // just under 416.6666, shown as 41.6458 Mil.
             fw::WertAusPosition(s, fw::Wert::Schrittweite, fw::Stufe::Klein, 1999);
         }},
        {"BahnHUpDown up",
         &TForm1::BahnHUpDown,
         A::Up,
         {{&TForm1::BahnUpDown, 600}, {&TForm1::BahnHUpDown, 600}},
         2,
         " 12.5000 Mil",
         [](fw::Spulenparameter& s) {
             fw::WertAusPosition(s, fw::Wert::Bahnbreite, fw::Stufe::Gross, 600);
         }},
        {"StegVUpDown up",
         &TForm1::StegVUpDown,
         A::Up,
         {{&TForm1::StegUpDown, 1000}, {&TForm1::StegHUpDown, 1000}, {&TForm1::StegVUpDown, 1000}},
         3,
         "   1000.0 Mil",
         [](fw::Spulenparameter& s) { s.Steglaenge = 1000; }},
        {"StegHUpDown up",
         &TForm1::StegHUpDown,
         A::Up,
         {{&TForm1::StegUpDown, 50}, {&TForm1::StegHUpDown, 50}, {&TForm1::StegVUpDown, 50}},
         3,
         "     50.0 Mil",
         [](fw::Spulenparameter& s) { s.Steglaenge = 50; }},
        {"AnzHUpDown up",
         &TForm1::AnzHUpDown,
         A::Up,
         {{&TForm1::AnzUpDown, 55}, {&TForm1::AnzHUpDown, 55}},
         4,
         " 55",
         [](fw::Spulenparameter& s) { s.Windungen = 55; }},
    };
    // Reopening the window here means every case starts from the default coil, with Berechnet at 0
    // and all positions at their start values.
    for (const Fall& fall : faelle) {
        fenster_ = fensterOeffnen();
        TForm1& f = *fenster_;
        const auto vorher = anzeigen(f);
        klicken(f.*fall.knopf, fall.pfeil);
        for (const auto& [knopf, position] : fall.positionen) {
            QVERIFY2(int{(f.*knopf)->Position()} == position, fall.name);
        }
        auto erwartet = vorher;
        erwartet[fall.feld] = fall.text;
        QVERIFY2(anzeigen(f) == erwartet, fall.name);
        const fw::Spulenparameter spule = standardMit(fall.spule);
        QVERIFY2(ergebniszeilen(f) == zeilenVon(spule), fall.name);
        // A single click on any of these controls must count as exactly one calculation.
        QCOMPARE(f.Modell->Rechnung().Berechnet, 1);
    }
}

// Five small steps add 5 tenths: 2005, shown as 200.5 Mil. SREV still reads 200 because it holds
// whole mil. Its next step goes to 300 mil, which drops the half, so Startradius is exactly 3000.
void Parameter::sehrGrosserSchrittZaehltGanzeMil() {
    TForm1& f = *fenster_;
    klicken(f.SREUpDown, A::Up, 5);
    QCOMPARE(f.Modell->Spule().Startradius, 2005.0f);
    QCOMPARE(int{f.SREVUpDown->Position()}, 200);
    QCOMPARE(f.SRadEdit->Text(), std::string("    200.5 Mil"));
    klicken(f.SREVUpDown, A::Up);
    QCOMPARE(f.Modell->Spule().Startradius, 3000.0f);
    QCOMPARE(int{f.SREUpDown->Position()}, 3000);
    QCOMPARE(int{f.SREHUpDown->Position()}, 3000);
    // In millimetres the same value.
    QTest::mouseClick(f.MMBox, Qt::LeftButton);
    // 300 mil times 0.0254 mm per mil gives 7.62 mm, shown as " 7.6200 mm".
    QCOMPARE(f.SRadEdit->Text(), std::string(" 7.6200 mm"));
}

// Each case parks one control at an end of its range and clicks outward. Nothing may change: not
// the position, not the texts, not the coil, no SpuleGeaendert signal and no calculation.
void Parameter::klickAmEndeAendertNichts() {
    struct Fall {
        UpDown* TForm1::*knopf;
        int position;  // written from code first; -1 leaves the start position
        A pfeil;
    };
    const Fall faelle[] = {
        {&TForm1::StegUpDown, -1, A::Down},  {&TForm1::StegVUpDown, -1, A::Down},
        {&TForm1::SREUpDown, 1, A::Down},    {&TForm1::SREVUpDown, 32000, A::Up},
        {&TForm1::SWEHUpDown, 20000, A::Up}, {&TForm1::BahnUpDown, 1, A::Down},
        {&TForm1::AnzUpDown, 2000, A::Up},   {&TForm1::AnzHUpDown, 1, A::Down},
    };
    for (const Fall& fall : faelle) {
        fenster_ = fensterOeffnen();
        TForm1& f = *fenster_;
        UpDown* knopf = f.*fall.knopf;
        if (fall.position >= 0) {
            // The baseline below is taken after this write, so the checks measure only the click.
            // Berechnet must still be 0 afterwards, so writing the position from code did not
            // count a calculation either.
            knopf->SetPosition(fall.position);
        }
        const auto texte = anzeigen(f);
        const fw::Spulenparameter spule = f.Modell->Spule();
        QSignalSpy geaendert(f.Modell, &Spulenmodell::SpuleGeaendert);
        klicken(knopf, fall.pfeil);
        // The start cases expect position 0, because the Steg controls start at 0.
        QCOMPARE(knopf->Position(),
                 static_cast<std::int16_t>(fall.position >= 0 ? fall.position : 0));
        QCOMPARE(anzeigen(f), texte);
        QCOMPARE(f.Modell->Spule().Startradius, spule.Startradius);
        QCOMPARE(f.Modell->Spule().Schrittweite, spule.Schrittweite);
        QCOMPARE(f.Modell->Spule().Bahnbreite, spule.Bahnbreite);
        QCOMPARE(f.Modell->Spule().Steglaenge, spule.Steglaenge);
        QCOMPARE(f.Modell->Spule().Windungen, spule.Windungen);
        QCOMPARE(geaendert.count(), 0);
        QCOMPARE(f.Modell->Rechnung().Berechnet, 0);  // no calculation since the start
    }
}

// An empty turns field sets the turns to 0 but leaves the shown lines alone and does not
// calculate.
void Parameter::zwoelfTippenUndLeeren() {
    TForm1& f = *fenster_;
    const auto fuenf = ergebniszeilen(f);
    leeren(f.AnzEdit);
    // No digits: 0 turns, and the lines still show the 5-turn coil.
    QCOMPARE(f.Modell->Spule().Windungen, 0);
    QCOMPARE(int{f.AnzUpDown->Position()}, 0);
    QCOMPARE(ergebniszeilen(f), fuenf);
    QCOMPARE(f.Modell->Rechnung().Berechnet, 0);

    std::vector<std::string> zeilen;
    // The lambda records the length line on every text change. Typing "12" fires it twice, once
    // for "1" and once for "12", so the first entry is the one-turn line.
    connect(f.AnzEdit, &QLineEdit::textChanged, this,
            [&] { zeilen.push_back(f.LaengeLabel->Caption()); });
    QTest::keyClicks(f.AnzEdit, "12");
    QCOMPARE(zeilen,
             (std::vector<std::string>{"Leitungslänge = 1.7042 Inch",
                                       zeilenVon(fw::test::Testspule({.Windungen = 12}))[0]}));
    QCOMPARE(f.Modell->Spule().Windungen, 12);
    QCOMPARE(int{f.AnzUpDown->Position()}, 12);
    // Typed turns move only the small turns step. The large one keeps its own position of 5.
    QCOMPARE(int{f.AnzHUpDown->Position()}, 5);

    // Clearing the counter lets the second emptying of the field show that it, too, does not
    // calculate.
    f.Modell->BerechnetLoeschen();
    const auto zwoelf = ergebniszeilen(f);
    leeren(f.AnzEdit);
    QCOMPARE(f.Modell->Spule().Windungen, 0);
    QCOMPARE(ergebniszeilen(f), zwoelf);
    QCOMPARE(f.Modell->Rechnung().Berechnet, 0);
}

// Each row gives what is typed, the stored turns, the small step's position and the turns the
// lines are calculated with; the counter column uses -1 to mean no calculation.
void Parameter::getippteWindungen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("windungen");
    QTest::addColumn<int>("position");       // of AnzUpDown: the low 16 bits
    QTest::addColumn<int>("gerechnet_mit");  // turns the lines show; -1: not recalculated
    // The leading digits are read and the rest ignored: " 42abc" gives 42, and a leading "+7"
    // gives 7.
    QTest::newRow("digits then letters") << " 42abc" << 42 << 42 << 42;
    QTest::newRow("plus sign") << "+7" << 7 << 7 << 7;
    QTest::newRow("letters first") << "abc" << 0 << 0 << -1;
    QTest::newRow("blanks") << "   " << 0 << 0 << -1;
    QTest::newRow("zero") << "0" << 0 << 0 << -1;
    // Outside the steps' range: the one turns rule of the coil model applies in the calculation.
    QTest::newRow("negative") << "-5" << -5 << -5 << 0;
    QTest::newRow("above the steps") << "2500" << 2500 << 2500 << 2500;
    // The position keeps the low 16 bits: 70000 minus 65536 gives 4464.
    QTest::newRow("beyond 16 bits") << "70000" << 70000 << 4464 << 70000;
    // The typed number is stored as the int maximum, 2147483647. Its low 16 bits are all ones,
    // which read as -1 in a signed 16-bit position.
    QTest::newRow("beyond 32 bits") << "99999999999" << 2147483647 << -1 << 2147483647;
}

void Parameter::getippteWindungen() {
    QFETCH(QString, text);
    QFETCH(int, windungen);
    QFETCH(int, position);
    QFETCH(int, gerechnet_mit);
    TForm1& f = *fenster_;
    const auto vorher = ergebniszeilen(f);
    tippen(f.AnzEdit, text);
    QCOMPARE(f.Modell->Spule().Windungen, windungen);
    QCOMPARE(int{f.AnzUpDown->Position()}, position);
    QCOMPARE(int{f.AnzHUpDown->Position()}, 5);
    // The field keeps exactly what was typed; it is not reformatted.
    QCOMPARE(f.AnzEdit->text(), text);
    // Rows marked -1 must leave both the lines and the Berechnet counter exactly as they were
    // before typing.
    if (gerechnet_mit < 0) {
        QCOMPARE(ergebniszeilen(f), vorher);
        QCOMPARE(f.Modell->Rechnung().Berechnet, 0);
    } else {
        QCOMPARE(ergebniszeilen(f), zeilenVon(fw::test::Testspule({.Windungen = gerechnet_mit})));
    }
}

// After typing 100 turns, the large step still sits at 5. Its click therefore goes from 5 to 55,
// not from 100, and it overwrites the typed turns, the field text and the small step.
void Parameter::grosserWindungsschrittNachDemTippen() {
    TForm1& f = *fenster_;
    tippen(f.AnzEdit, "100");
    QCOMPARE(int{f.AnzUpDown->Position()}, 100);
    QCOMPARE(int{f.AnzHUpDown->Position()}, 5);
    klicken(f.AnzHUpDown, A::Up);
    QCOMPARE(f.Modell->Spule().Windungen, 55);
    QCOMPARE(f.AnzEdit->Text(), std::string(" 55"));
    QCOMPARE(int{f.AnzUpDown->Position()}, 55);
    QCOMPARE(ergebniszeilen(f), zeilenVon(fw::test::Testspule({.Windungen = 55})));
}

void Parameter::windungsschrittRechnetZweimal() {
    TForm1& f = *fenster_;
    // The spies count signal emissions, not the Berechnet counter, so they show the nested
    // calculation that the counter does not.
    QSignalSpy texte(f.AnzEdit, &QLineEdit::textChanged);
    QSignalSpy rechnungen(f.Modell, &Spulenmodell::SpuleGeaendert);
    // The step's new text runs the change handler inside the step: two calculations.
    klicken(f.AnzUpDown, A::Up);
    QCOMPARE(texte.count(), 1);
    QCOMPARE(rechnungen.count(), 2);
    QCOMPARE(f.AnzEdit->Text(), std::string(" 6"));

    // Loading the defaults: five handlers and the closing calculation, and the turns step
    // changes the text from " 6" to " 5".
    texte.clear();
    rechnungen.clear();
    f.Neu1->trigger();
    QCOMPARE(texte.count(), 1);
    QCOMPARE(rechnungen.count(), 7);
    // A second time the field already shows " 5": no change, one calculation fewer.
    texte.clear();
    rechnungen.clear();
    f.Neu1->trigger();
    QCOMPARE(texte.count(), 0);
    QCOMPARE(rechnungen.count(), 6);
}

// The turns text "5x" shows that switching the unit never rewrites the turns field.
void Parameter::einheitHinUndZurueck() {
    TForm1& f = *fenster_;
    tippen(f.AnzEdit, "5x");
    const auto mil = anzeigen(f);
    const auto milZeilen = ergebniszeilen(f);

    QTest::mouseClick(f.MMBox, Qt::LeftButton);
    QVERIFY(f.MMBox->Checked());
    // Each mil value is multiplied by 0.0254: 200 mil gives 5.08 mm, and 41.6667 mil gives 1.0583
    // mm.
    QCOMPARE(anzeigen(f), (std::array<std::string, 5>{" 5.0800 mm", " 1.0583 mm", " 0.2646 mm",
                                                      " 0.0000 mm", "5x"}));
    QCOMPARE(ergebniszeilen(f),
             (std::array<std::string, 3>{"Leitungslänge =   0.299 m", "Spulenbreite =   1.968 cm",
                                         "Spulenlänge =   1.916 cm"}));

    QTest::mouseClick(f.MMBox, Qt::LeftButton);
    QVERIFY(!f.MMBox->Checked());
    // Switching back must give exactly the earlier texts, so the round trip loses nothing to
    // rounding.
    QCOMPARE(anzeigen(f), mil);
    QCOMPARE(ergebniszeilen(f), milZeilen);
}

// Every parameter is moved away from its default and both boxes are set before "&Neu" is
// triggered.
void Parameter::neuLaedtDieVorgabenInDerGewaehltenEinheit() {
    TForm1& f = *fenster_;
    klicken(f.SREVUpDown, A::Up);
    klicken(f.SWEHUpDown, A::Up);
    klicken(f.BahnUpDown, A::Down);
    klicken(f.StegVUpDown, A::Up);
    tippen(f.AnzEdit, "33");
    QTest::mouseClick(f.MMBox, Qt::LeftButton);
    QTest::mouseClick(f.RundBtn, Qt::LeftButton);

    f.Neu1->trigger();

    QCOMPARE(anzeigen(f), (std::array<std::string, 5>{" 5.0800 mm", " 1.0583 mm", " 0.2646 mm",
                                                      " 0.0000 mm", " 5"}));
    QCOMPARE(int{f.SREVUpDown->Position()}, 200);
    QCOMPARE(int{f.StegVUpDown->Position()}, 0);
    QCOMPARE(int{f.AnzHUpDown->Position()}, 5);
    // The boxes keep their states: a round coil in millimetres.
    QVERIFY(f.MMBox->Checked());
    QVERIFY(f.RundBtn->Checked());
    // The round coil's 9.2285 Inch times 0.0254 gives 0.2344 m, shown with three decimals as 0.234
    // m.
    QCOMPARE(ergebniszeilen(f)[0], std::string("Leitungslänge =   0.234 m"));
}

// The round option changes only the wire length, from 11.7708 to 9.2285 Inch; both size lines stay
// the same.
void Parameter::optionenRechnen() {
    TForm1& f = *fenster_;
    const auto eckig = ergebniszeilen(f);
    QTest::mouseClick(f.RundBtn, Qt::LeftButton);
    QCOMPARE(ergebniszeilen(f),
             (std::array<std::string, 3>{"Leitungslänge = 9.2285 Inch", eckig[1], eckig[2]}));

    // The direction recalculates without changing a line; the board side does not calculate.
    f.Modell->BerechnetLoeschen();
    // The direction box counts one calculation, so Berechnet must read 1.
    QTest::mouseClick(f.DrehCheckBox, Qt::LeftButton);
    QVERIFY(f.DrehCheckBox->Checked());
    QCOMPARE(f.Modell->Rechnung().Berechnet, 1);
    f.Modell->BerechnetLoeschen();
    const auto vorher = ergebniszeilen(f);
    const auto texte = anzeigen(f);
    QSignalSpy geaendert(f.Modell, &Spulenmodell::SpuleGeaendert);
    // This click unchecks the board side box: no calculation is counted, and the lines and texts
    // stay as they were.
    QTest::mouseClick(f.LoetButton, Qt::LeftButton);
    QVERIFY(!f.LoetButton->Checked());
    QCOMPARE(f.Modell->Rechnung().Berechnet, 0);
    QCOMPARE(ergebniszeilen(f), vorher);
    QCOMPARE(anzeigen(f), texte);
    QCOMPARE(geaendert.count(), 1);  // a view of the coil still hears of it
    QVERIFY(!f.Modell->Spule().Loetseite);
    // The direction set by the earlier click is still in the coil; the board side click did not
    // reset it.
    QVERIFY(f.Modell->Spule().Linksdrehend);
}

}  // namespace

// Returns a new Parameter test object as a QObject, owned by the caller.
std::unique_ptr<QObject> ParameterTest() {
    return std::make_unique<Parameter>();
}

}  // namespace fw::ui::test

#include "ParameterTest.moc"
