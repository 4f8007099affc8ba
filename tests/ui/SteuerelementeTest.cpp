// The control layer on its own: the step control's limits, events and 16-bit position, the edit's
// change events.
#include <QTest>
#include <QToolButton>
#include <cstdint>
#include <limits>
#include <vector>

#include "Fensterhilfen.h"
#include "Testreihen.h"
#include "ui/controls/Edit.h"
#include "ui/controls/UpDown.h"

// Registers Arrow as a metatype so addColumn and QFETCH can carry it in a data column. The macro
// has to stand at global scope, outside fw::ui::test.
Q_DECLARE_METATYPE(fw::ui::UpDown::Arrow)

namespace fw::ui::test {

namespace {

// UpDown and Edit are tested on a bare parent widget, without the main window.
class Steuerelemente : public QObject {
    Q_OBJECT
  private slots:
    void einKlickBleibtImBereich_data();
    void einKlickBleibtImBereich();
    void positionAusDemProgrammLoestNichtsAus();
    void gehaltenerPfeilWiederholt();
    void programmtextMeldetVorDemRuecksprung();
    void tippenMeldetJedeAenderung();
};

// Holds one OnClick call. The position is read inside the handler, so it shows whether the step
// was applied before the handler ran.
struct Klick {
    UpDown* sender;
    UpDown::Arrow pfeil;
    std::int16_t position;  // as the handler reads it
};

// Traced rows: 5 + 50 gives 55, and 1990 + 50 = 2040 clamps to 2000. From 0, below min 1, Up gives
// 1. From 2100, Up stays put with no event, while Down lands on max 2000 rather than 2099.
void Steuerelemente::einKlickBleibtImBereich_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("schritt");
    QTest::addColumn<int>("von");
    QTest::addColumn<UpDown::Arrow>("pfeil");
    QTest::addColumn<int>("nach");  // equal to `von`: no event
    using A = UpDown::Arrow;
    QTest::newRow("up by the increment") << 1 << 2000 << 50 << 5 << A::Up << 55;
    QTest::newRow("down by the increment") << 1 << 2000 << 50 << 105 << A::Down << 55;
    QTest::newRow("up stops at max") << 1 << 2000 << 50 << 1990 << A::Up << 2000;
    QTest::newRow("down stops at min") << 0 << 32000 << 1000 << 500 << A::Down << 0;
    QTest::newRow("up at max") << 1 << 2000 << 1 << 2000 << A::Up << 2000;
    QTest::newRow("down at min") << 0 << 32000 << 1 << 0 << A::Down << 0;
    QTest::newRow("largest position") << 1 << 32000 << 100 << 32000 << A::Up << 32000;
    // Positions that code left outside the range (typed turns, very large start radius).
    QTest::newRow("below min, down") << 1 << 2000 << 1 << 0 << A::Down << 0;
    QTest::newRow("below min, up") << 1 << 2000 << 1 << 0 << A::Up << 1;
    QTest::newRow("above max, up") << 1 << 2000 << 50 << 2100 << A::Up << 2100;
    QTest::newRow("above max, down") << 1 << 2000 << 1 << 2100 << A::Down << 2000;
}

// The table values all fit in int16, so the casts for SetRange and SetIncrement lose nothing.
// SetPosition takes von unclamped, which is what lets the last four rows start outside the range.
void Steuerelemente::einKlickBleibtImBereich() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, schritt);
    QFETCH(int, von);
    QFETCH(UpDown::Arrow, pfeil);
    QFETCH(int, nach);
    QWidget eltern;
    auto* knopf = new UpDown(&eltern);
    knopf->setGeometry(0, 0, 16, 26);
    knopf->SetRange(static_cast<std::int16_t>(min), static_cast<std::int16_t>(max));
    knopf->SetIncrement(static_cast<std::int16_t>(schritt));
    knopf->SetPosition(von);
    std::vector<Klick> klicks;
    knopf->SetOnClick([&](UpDown* sender, UpDown::Arrow p) {
        klicks.push_back({sender, p, sender->Position()});
    });
    eltern.show();

    klicken(knopf, pfeil);

    QCOMPARE(knopf->Position(), nach);
    // An unchanged position means the click did nothing, and then no OnClick may fire.
    if (nach == von) {
        QVERIFY(klicks.empty());
    } else {
        QCOMPARE(klicks.size(), std::size_t{1});
        QCOMPARE(klicks[0].sender, knopf);
        QCOMPARE(klicks[0].pfeil, pfeil);
        QCOMPARE(klicks[0].position, nach);
    }
}

// Program writes through SetPosition never fire OnClick, and the read-back is the low 16 bits as a
// signed value: 40000 − 65536 = −25536, 70000 − 65536 = 4464, and INT32_MAX has all low bits set,
// so it reads −1.
void Steuerelemente::positionAusDemProgrammLoestNichtsAus() {
    QWidget eltern;
    auto* knopf = new UpDown(&eltern);
    knopf->SetRange(1, 32000);
    int klicks = 0;
    knopf->SetOnClick([&](UpDown*, UpDown::Arrow) { ++klicks; });
    struct Fall {
        std::int32_t geschrieben;
        std::int16_t gelesen;
    };
    // A 16-bit control keeps the low 16 bits of what it is given, inside its range or not.
    for (const Fall fall : {Fall{2000, 2000}, Fall{0, 0}, Fall{40000, -25536}, Fall{70000, 4464},
                            Fall{-5, -5}, Fall{std::numeric_limits<std::int32_t>::max(), -1}}) {
        knopf->SetPosition(fall.geschrieben);
        QCOMPARE(knopf->Position(), fall.gelesen);
    }
    QCOMPARE(klicks, 0);
}

// The press alone steps once, from 10 to 11. Holding then repeats until at least 14 within five
// seconds, and after the release the position must stay still for 300 ms.
void Steuerelemente::gehaltenerPfeilWiederholt() {
    QWidget eltern;
    auto* knopf = new UpDown(&eltern);
    knopf->setGeometry(0, 0, 16, 26);
    knopf->SetRange(1, 2000);
    knopf->SetPosition(10);
    knopf->SetOnClick([](UpDown*, UpDown::Arrow) {});
    eltern.show();
    QVERIFY(QTest::qWaitForWindowExposed(&eltern));

    QTest::mousePress(knopf->upButton(), Qt::LeftButton);
    QCOMPARE(knopf->Position(), 11);  // the first step comes with the press
    QTRY_VERIFY_WITH_TIMEOUT(knopf->Position() >= 14, 5000);
    QTest::mouseRelease(knopf->upButton(), Qt::LeftButton);
    const std::int16_t losgelassen = knopf->Position();
    QTest::qWait(300);
    QCOMPARE(knopf->Position(), losgelassen);
}

// SetText reports through OnChange before it returns, only when the text differs, and converts
// between UTF-8 std::string and QString both ways.
void Steuerelemente::programmtextMeldetVorDemRuecksprung() {
    QWidget eltern;
    auto* feld = new Edit(&eltern);
    std::vector<std::string> gesehen;
    feld->SetOnChange([&](Edit* sender) { gesehen.push_back(sender->Text()); });

    feld->SetText(" 5");
    QCOMPARE(gesehen, std::vector<std::string>{" 5"});
    feld->SetText(" 5");  // the same text again is no change
    QCOMPARE(gesehen.size(), std::size_t{1});
    feld->SetText("");
    QCOMPARE(gesehen, (std::vector<std::string>{" 5", ""}));
    // Non-ASCII text goes in and out as UTF-8.
    feld->SetText("Länge");
    QCOMPARE(gesehen.back(), std::string("Länge"));
    QCOMPARE(feld->text(), QStringLiteral("Länge"));
}

// Each keystroke is one change: "1", then "12", then Backspace back to "1".
void Steuerelemente::tippenMeldetJedeAenderung() {
    QWidget eltern;
    auto* feld = new Edit(&eltern);
    std::vector<std::string> gesehen;
    feld->SetOnChange([&](Edit* sender) { gesehen.push_back(sender->Text()); });
    eltern.show();

    QTest::keyClicks(feld, "12");
    QTest::keyClick(feld, Qt::Key_Backspace);
    QCOMPARE(gesehen, (std::vector<std::string>{"1", "12", "1"}));
}

}  // namespace

// Factory for UiTestMain's table entry "Steuerelemente"; the returned object is run by
// QTest::qExec.
std::unique_ptr<QObject> SteuerelementeTest() {
    return std::make_unique<Steuerelemente>();
}

}  // namespace fw::ui::test

#include "SteuerelementeTest.moc"
