// The results computed in the background, held beside the coil (Ergebnismodell): a result is
// announced and handed out while the model still has the inputs it was computed for; one
// computed for inputs the model has left since never shows, and is computed again when asked.
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "Fensterhilfen.h"
#include "Testreihen.h"
#include "elektrik/Elektrik.h"
#include "elektrik/Lagenelektrik.h"
#include "ui/Ergebnismodell.h"
#include "ui/Spulenmodell.h"

namespace fw::ui::test {

namespace {

using Aenderung = std::function<void(Spulenmodell&)>;

// Stand-ins for the three computations the views ask for, held by `b`.
void bremsen(Ergebnismodell& e, Bremse& b) {
    const auto geschaetzt = [&b](Elektrik el, std::stop_token stopp) {
        b.aufhalten(stopp, true);
        el.Stand = Induktivitaetsstand::Berechnet;
        el.Induktivitaet = 1e-6;
        b.fertig();
        return el;
    };
    e.Werterechner().SetRechnung(
        [geschaetzt](const Spulenparameter& spule, int kupferUm, std::stop_token stopp) {
            return geschaetzt(SchnelleWerte(spule, kupferUm), std::move(stopp));
        });
    e.Lagenrechner().SetLagenrechnung([geschaetzt](const Spulenparameter& spule,
                                                   const Lagenaufbau& aufbau,
                                                   std::stop_token stopp) {
        return geschaetzt(SchnelleWerte(spule, aufbau), std::move(stopp));
    });
    e.Analyserechner().SetRechnung([&b](const Frequenzauftrag&, std::stop_token stopp) {
        b.aufhalten(stopp, true);
        auto analyse = std::make_shared<const Frequenzanalyse>();
        b.fertig();
        return analyse;
    });
}

// Ergebnisart::Frequenz falls to default and asks for the analysis at 1e6.
void anfordern(Ergebnismodell& e, Ergebnisart art) {
    switch (art) {
        case Ergebnisart::Werte:
            return e.WerteAnfordern();
        case Ergebnisart::Lagen:
            return e.LagenAnfordern();
        default:
            return e.FrequenzAnfordern(1e6);
    }
}

bool rechnet(Ergebnismodell& e, Ergebnisart art) {
    switch (art) {
        case Ergebnisart::Werte:
            return e.Werterechner().Rechnet();
        case Ergebnisart::Lagen:
            return e.Lagenrechner().Rechnet();
        default:
            return e.Analyserechner().Rechnet();
    }
}

bool liegtVor(const Ergebnismodell& e, Ergebnisart art) {
    switch (art) {
        case Ergebnisart::Werte:
            return e.Werte().Ergebnis.has_value();
        case Ergebnisart::Lagen:
            return e.Lagen().Ergebnis.has_value();
        default:
            return e.Analyse().Ergebnis.has_value();
    }
}

// Turns an edit of the layer stack into an Aenderung; a refused stack fails the test inside the
// lambda.
Aenderung aufbau(std::function<void(Lagenaufbau&)> aendern) {
    return [aendern](Spulenmodell& m) {
        Lagenaufbau a = m.Lagen().Aufbau();
        aendern(a);
        QVERIFY(m.Lagen().AufbauSetzen(a));
    };
}

}  // namespace

class Ergebnis : public QObject {
    Q_OBJECT
  private slots:
    void init() { fenster_ = fensterOeffnen(); }
    void cleanup() {
        // A stand-in may still run until the window, and with it the model, is gone.
        fenster_.reset();
        bremsen_.clear();
    }

    void nurFuerDieEingabenDesModells_data();
    void nurFuerDieEingabenDesModells();

  private:
    std::unique_ptr<TForm1> fenster_;
    std::vector<std::unique_ptr<Bremse>> bremsen_;
};

void Ergebnis::nurFuerDieEingabenDesModells_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("lagen");
    QTest::addColumn<Aenderung>("aendern");
    // veraltet: whether the change touches the inputs this result was computed for.
    QTest::addColumn<bool>("veraltet");
    const int werte = static_cast<int>(Ergebnisart::Werte);
    const int lagen = static_cast<int>(Ergebnisart::Lagen);
    const int frequenz = static_cast<int>(Ergebnisart::Frequenz);
    QTest::newRow("Werte: eine Windung mehr") << werte << 1 << Aenderung([](Spulenmodell& m) {
        m.WindungenSetzen(m.Spule().Windungen + 1);
        m.Rechnen();
    }) << true;
    QTest::newRow("Werte: anderes Kupfer")
        << werte << 1 << aufbau([](Lagenaufbau& a) { a.AussenKupferUm = 70; }) << true;
    // Solder side and millimetres are expected to leave the values' inputs unchanged.
    QTest::newRow("Werte: Lötseite und Millimeter") << werte << 1 << Aenderung([](Spulenmodell& m) {
        m.OptionSetzen(&Spulenparameter::Loetseite, true);
        m.OptionSetzen(&Spulenparameter::Millimeter, true);
        m.Melden();
    }) << false;
    // A second layer with the same copper does not change the values' inputs.
    QTest::newRow("Werte: zweite Lage, gleiches Kupfer")
        << werte << 1 << Aenderung([](Spulenmodell& m) { m.Lagen().LagenSetzen(2); }) << false;
    QTest::newRow("Lagen: dünneres Dielektrikum")
        << lagen << 2 << aufbau([](Lagenaufbau& a) { a.DielektrikumMm = {0.2f}; }) << true;
    QTest::newRow("Lagen: eine Partnerspule") << lagen << 2 << Aenderung([](Spulenmodell& m) {
        Partnerspule kopie;
        kopie.Art = Partnerart::Kopie;
        m.Lagen().PartnerSetzen(kopie);
    }) << false;
    QTest::newRow("Frequenz: rund") << frequenz << 1 << Aenderung([](Spulenmodell& m) {
        m.OptionSetzen(&Spulenparameter::Rund, true);
        m.Rechnen();
    }) << true;
    // With one layer the via drill does not enter the frequency inputs.
    QTest::newRow("Frequenz: andere Bohrung auf einer Lage")
        << frequenz << 1 << aufbau([](Lagenaufbau& a) { a.BohrungMm = 0.4f; }) << false;
}

void Ergebnis::nurFuerDieEingabenDesModells() {
    QFETCH(int, art);
    QFETCH(int, lagen);
    QFETCH(Aenderung, aendern);
    QFETCH(bool, veraltet);
    const auto was = static_cast<Ergebnisart>(art);
    Spulenmodell& m = *fenster_->Modell;
    Ergebnismodell& e = m.Ergebnisse();
    m.Lagen().LagenSetzen(lagen);
    Bremse& b = *bremsen_.emplace_back(std::make_unique<Bremse>());
    bremsen(e, b);
    std::vector<Ergebnisart> angekuendigt;
    connect(&e, &Ergebnismodell::ErgebnisGeaendert, this,
            [&angekuendigt](Ergebnisart a) { angekuendigt.push_back(a); });

    // The model changes while its result is computed, and no view asks again.
    anfordern(e, was);
    QTRY_VERIFY(b.laeuft);
    aendern(m);
    b.freigegeben = true;
    QTRY_VERIFY(!rechnet(e, was));
    QCOMPARE(b.aufrufe.load(), 1);
    QCOMPARE(liegtVor(e, was), !veraltet);
    // A stale result is never announced; a current one is announced once.
    QCOMPARE(angekuendigt, veraltet ? std::vector<Ergebnisart>{} : std::vector<Ergebnisart>{was});

    // Asked for again: a stale result is computed for the model's inputs now, a present one
    // is not computed again.
    anfordern(e, was);
    QTRY_VERIFY(!rechnet(e, was));
    // Stale: a second computation for the current inputs; still current: no new computation.
    QCOMPARE(b.aufrufe.load(), veraltet ? 2 : 1);
    QVERIFY(liegtVor(e, was));
    // Either way exactly one announcement in total.
    QCOMPARE(angekuendigt, std::vector<Ergebnisart>{was});
}

std::unique_ptr<QObject> ErgebnisTest() {
    return std::make_unique<Ergebnis>();
}

}  // namespace fw::ui::test

#include "ErgebnisTest.moc"
