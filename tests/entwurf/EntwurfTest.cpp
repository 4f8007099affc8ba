// The design search: every listed coil is one the window's steps make, meets the request by the
// full estimate, and the list is ranked; the inputs (resonance, rules) and the line for a request
// that nothing fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

#include <cmath>
#include <optional>

#include "elektrik/Elektrik.h"
#include "elektrik/Lagenelektrik.h"
#include "entwurf/Entwurfsanfrage.h"
#include "entwurf/Entwurfsguete.h"
#include "entwurf/Entwurfssuche.h"
#include "entwurf/Entwurfstext.h"
#include "entwurf/Regelpruefung.h"
#include "entwurf/Stufenraster.h"
#include "frequenz/Frequenzgang.h"

namespace fw {
namespace {

constexpr double kMilProMm = 1 / 0.0254;

Entwurfsanfrage anfrage(double henry, double mmX, double mmY, Entwurfsform form,
                        Fertigungsregel regel = {6, 6}) {
    Entwurfsanfrage a;
    a.Induktivitaet = henry;
    a.MaxXMil = mmX * kMilProMm;
    a.MaxYMil = mmY * kMilProMm;
    a.Form = form;
    a.Regel = regel;
    return a;
}

Entwurfsanfrage aufLagen(Entwurfsanfrage a, const char* vorlage) {
    a.Aufbau = AufbauAusVorlage(*AufbauvorlageNamens(vorlage));
    return a;
}

Entwurfsanfrage mitToleranz(Entwurfsanfrage a, double toleranz) {
    a.Toleranz = toleranz;
    return a;
}

bool gleicheSpule(const Spulenparameter& s, const Spulenparameter& t) {
    return s.Rund == t.Rund && s.Startradius == t.Startradius && s.Schrittweite == t.Schrittweite &&
           s.Bahnbreite == t.Bahnbreite && s.Steglaenge == t.Steglaenge &&
           s.Windungen == t.Windungen;
}

// The coils handed out as checked: each passes the full estimate again with the values it
// carries, none comes twice, and every listed coil is among them.
void gepruefteBestehen(const Entwurfsanfrage& a, const Entwurfsergebnis& e) {
    for (std::size_t i = 0; i < e.Geprueft.size(); ++i) {
        const Entwurfsvorschlag& g = e.Geprueft[i];
        SCOPED_TRACE("geprüft: " + Entwurfszeile(g));
        const std::optional<Entwurfsvorschlag> nochmal = EntwurfPruefen(a, g.Spule);
        ASSERT_TRUE(nochmal);
        EXPECT_DOUBLE_EQ(nochmal->Werte.Widerstand, g.Werte.Widerstand);
        EXPECT_DOUBLE_EQ(nochmal->Werte.Induktivitaet, g.Werte.Induktivitaet);
        EXPECT_DOUBLE_EQ(nochmal->Werte.AussenBreiteMil, g.Werte.AussenBreiteMil);
        EXPECT_DOUBLE_EQ(nochmal->Werte.AussenHoeheMil, g.Werte.AussenHoeheMil);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(gleicheSpule(e.Geprueft[j].Spule, g.Spule));
        }
    }
    for (const Entwurfsvorschlag& x : e.Liste) {
        EXPECT_TRUE(std::ranges::any_of(e.Geprueft, [&](const Entwurfsvorschlag& g) {
            return gleicheSpule(g.Spule, x.Spule);
        })) << Entwurfszeile(x);
    }
}

// The full estimate of the coil on the request's layers, done afresh.
Elektrik frischGeschaetzt(const Entwurfsanfrage& a, const Spulenparameter& spule) {
    return a.Aufbau.Lagen > 1 ? ElektrikAbschaetzen(spule, a.Aufbau)
                              : ElektrikAbschaetzen(spule, a.KupferUm);
}

TEST(Stufenraster, WerteWieDieSchrittknoepfe) {
    for (Wert wert : {Wert::Startradius, Wert::Schrittweite, Wert::Bahnbreite, Wert::Steglaenge}) {
        const Stufenraster& r = Stufenraster::Von(wert);
        for (int i = 1; i < r.Anzahl(); i += 997) {
            EXPECT_LT(r.WertAn(i - 1), r.WertAn(i)) << static_cast<int>(wert) << " " << i;
            EXPECT_EQ(r.LetzterBis(r.WertAn(i)), i);
            EXPECT_EQ(r.Naechster(r.WertAn(i) + 1e-3), i);
        }
    }
    // The start radius beyond 3200 mil comes from the very large step, in whole mil.
    const Stufenraster& sr = Stufenraster::Von(Wert::Startradius);
    EXPECT_EQ(sr.Anzahl(), 32000 + 28800);
    EXPECT_EQ(sr.An(32000).Stufe, Stufe::SehrGross);
    EXPECT_EQ(sr.An(32000).Position, 3201);
    EXPECT_EQ(sr.WertAn(32000), 32010.0f);
    EXPECT_EQ(sr.LetzterBis(0.5), -1);
}

TEST(Entwurfsanfrage, ResonanzUndRegeln) {
    // 1 MHz with 1 nF: 25.33 µH.
    EXPECT_NEAR(InduktivitaetFuerResonanz(1e6, 1e-9), 25.330e-6, 0.001e-6);
    ASSERT_TRUE(FertigungsregelVon("3.5/3.5 mil"));
    EXPECT_EQ(FertigungsregelVon("3.5/3.5mil")->BreiteMil, 3.5);
    EXPECT_EQ(FertigungsregelVon("5/5mil")->AbstandMil, 5);
    EXPECT_EQ(Regeltext({3.5, 3.5}), "3.5/3.5 mil");
}

// Any rule in figures: width/gap, or with annular ring and drill, in mil or mm; anything else,
// and figures at or below 0, beyond a double or beyond the largest, is no rule.
TEST(Entwurfsanfrage, RegelnInZahlen) {
    const struct {
        const char* text;
        double breite, abstand, ring, bohrung;  // mil; ring and drill 0 when not named
    } gut[] = {{"2/2mil", 2, 2, 0, 0},
               {"6/6/5/12 mil", 6, 6, 5, 12},
               {"0.254/0.127mm", 10, 5, 0, 0},
               {"0.15/0.15/0.127/0.3mm", 0.15 * kMilProMm, 0.15 * kMilProMm, 5, 0.3 * kMilProMm}};
    for (const auto& f : gut) {
        const auto regel = FertigungsregelVon(f.text);
        ASSERT_TRUE(regel) << f.text;
        EXPECT_NEAR(regel->BreiteMil, f.breite, 1e-9) << f.text;
        EXPECT_NEAR(regel->AbstandMil, f.abstand, 1e-9) << f.text;
        EXPECT_NEAR(regel->RestringMil.value_or(0), f.ring, 1e-9) << f.text;
        EXPECT_NEAR(regel->BohrungMil.value_or(0), f.bohrung, 1e-9) << f.text;
    }
    for (const char* schlecht :
         {"", "6/6", "6mil", "6/6/5mil", "6/6/5/12/1mil", "6//6mil", "0/6mil", "-1/6mil",
          "inf/6mil", "nan/6mil", "1e400/6mil", "1001/6mil", "26/1mm", "0x10/6mil", "6/6inch",
          "6,5/6mil", "/6mil", "6/6mil/"}) {
        EXPECT_FALSE(FertigungsregelVon(schlecht)) << schlecht;
    }
}

// The band the search lists coils in: today's ±2 % by default, less the estimate's 0.5 %
// uncertainty, of which a narrow band keeps its middle half.
TEST(Entwurfsanfrage, ToleranzUndListenband) {
    const Entwurfsanfrage vorgabe;
    EXPECT_EQ(vorgabe.Toleranz, 0.02);
    EXPECT_DOUBLE_EQ(Listenband(vorgabe), 0.015);
    EXPECT_DOUBLE_EQ(Listenband(mitToleranz(vorgabe, 0.1)), 0.095);
    EXPECT_DOUBLE_EQ(Listenband(mitToleranz(vorgabe, 0.008)), 0.004);
    const struct {
        double abstand;
        const char* text;
    } faelle[] = {{0.0015, "+0.15 %"}, {-0.012, "-1.20 %"}, {-0.00004, "+0.00 %"},
                  {0, "+0.00 %"},      {0.5, "+50.00 %"},   {-0.00005, "-0.01 %"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(Zielabstandstext(f.abstand), f.text) << f.abstand;
    }
}

struct Fall {
    const char* name;
    Entwurfsanfrage anfrage;
};

class Suche : public ::testing::TestWithParam<Fall> {};

TEST_P(Suche, JederEintragPasstUndDieListeIstGeordnet) {
    const Entwurfsanfrage& a = GetParam().anfrage;
    const Entwurfsergebnis e = EntwurfSuchen(a);
    ASSERT_FALSE(e.Liste.empty()) << e.Grund;
    EXPECT_TRUE(e.Grund.empty());
    for (std::size_t i = 0; i < e.Liste.size(); ++i) {
        const Entwurfsvorschlag& x = e.Liste[i];
        SCOPED_TRACE(Entwurfszeile(x));
        // The coil the window's steps make, exactly.
        const Spulenparameter aus =
            SpuleAusSchritten(x.Spule.Rund, x.Startradius, x.Schrittweite, x.Bahnbreite,
                              x.Steglaenge, x.Spule.Windungen);
        EXPECT_EQ(aus.Startradius, x.Spule.Startradius);
        EXPECT_EQ(aus.Schrittweite, x.Spule.Schrittweite);
        EXPECT_EQ(aus.Bahnbreite, x.Spule.Bahnbreite);
        EXPECT_EQ(aus.Steglaenge, x.Spule.Steglaenge);
        EXPECT_GE(x.Spule.Windungen, 1);
        EXPECT_LE(x.Spule.Windungen, 2000);
        const Elektrik w = frischGeschaetzt(a, aus);
        ASSERT_EQ(w.Stand, Induktivitaetsstand::Berechnet);
        // Inside the band by the estimate's uncertainty, and its distance to the target told.
        EXPECT_LE(std::abs(w.Induktivitaet / a.Induktivitaet - 1), Listenband(a));
        EXPECT_DOUBLE_EQ(x.Zielabstand, w.Induktivitaet / a.Induktivitaet - 1);
        EXPECT_NE(Entwurfszeile(x).find(" (Ziel " + Zielabstandstext(x.Zielabstand) + ")"),
                  std::string::npos);
        // No neighbouring start radius that meets the request lies nearer the target.
        const Stufenraster& radien = Stufenraster::Von(Wert::Startradius);
        const int ri = radien.Naechster(static_cast<double>(aus.Startradius));
        for (int nachbar : {ri - 1, ri + 1}) {
            const Spulenparameter n =
                SpuleAusSchritten(aus.Rund, radien.An(nachbar), x.Schrittweite, x.Bahnbreite,
                                  x.Steglaenge, aus.Windungen);
            if (const std::optional<Entwurfsvorschlag> v = EntwurfPruefen(a, n)) {
                EXPECT_GE(std::abs(v->Zielabstand), std::abs(x.Zielabstand))
                    << "start radius " << 0.1 * n.Startradius << " mil";
            }
        }
        EXPECT_GE(0.1 * aus.Bahnbreite, a.Regel.BreiteMil - 1e-4);
        EXPECT_GE(w.BahnabstandMil, a.Regel.AbstandMil - 1e-4);
        EXPECT_LE(w.AussenBreiteMil, a.MaxXMil + 1e-4);
        EXPECT_LE(w.AussenHoeheMil, a.MaxYMil + 1e-4);
        EXPECT_FALSE(w.Hinweise.Enthaelt(Warnung::Kurzschluss));
        EXPECT_FALSE(w.Hinweise.Enthaelt(Warnung::StartradiusZuKlein));
        EXPECT_FALSE(w.Hinweise.Enthaelt(Warnung::ViaZuNah));
        EXPECT_GE(x.XReserveMil, 0);
        EXPECT_DOUBLE_EQ(x.Werte.Widerstand, w.Widerstand);
        switch (a.Form) {
            case Entwurfsform::Rund:
                EXPECT_TRUE(aus.Rund && aus.Steglaenge == 0);
                break;
            case Entwurfsform::Quadratisch:
                EXPECT_TRUE(!aus.Rund && aus.Steglaenge == 0);
                break;
            case Entwurfsform::Oval:
                EXPECT_TRUE(aus.Rund && aus.Steglaenge > 0);
                break;
            case Entwurfsform::Rechteckig:
                EXPECT_TRUE(!aus.Rund && aus.Steglaenge > 0);
                break;
            case Entwurfsform::Beliebig:
                break;
        }
        if (i > 0) {
            EXPECT_LE(e.Liste[i - 1].Werte.Widerstand, x.Werte.Widerstand);
        }
    }
    // Ranked by resistance the list is the head of the coils checked, ranked alike: none
    // checked and left out is better than a listed one.
    gepruefteBestehen(a, e);
    ASSERT_GE(e.Geprueft.size(), e.Liste.size());
    for (std::size_t i = 0; i < e.Geprueft.size(); ++i) {
        if (i < e.Liste.size()) {
            EXPECT_TRUE(gleicheSpule(e.Geprueft[i].Spule, e.Liste[i].Spule));
        }
        if (i > 0) {
            EXPECT_LE(e.Geprueft[i - 1].Werte.Widerstand, e.Geprueft[i].Werte.Widerstand);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Anfragen, Suche,
    ::testing::Values(Fall{"zehnMikroBeliebig", anfrage(10e-6, 25, 25, Entwurfsform::Beliebig)},
                      Fall{"einMikroRund", anfrage(1e-6, 14, 14, Entwurfsform::Rund)},
                      Fall{"dreiMikroRechteckig",
                           anfrage(3.3e-6, 30, 15, Entwurfsform::Rechteckig, {4, 4})},
                      Fall{"500nOval", anfrage(500e-9, 20, 10, Entwurfsform::Oval, {5, 5})},
                      Fall{"100nQuadratisch", anfrage(100e-9, 8, 8, Entwurfsform::Quadratisch)},
                      Fall{"zweiMikroZweiLagen",
                           aufLagen(anfrage(2.2e-6, 11, 11, Entwurfsform::Quadratisch), "2x1.6")},
                      Fall{"zehnMikroVierLagen",
                           aufLagen(anfrage(10e-6, 15, 15, Entwurfsform::Quadratisch), "4x1.6")},
                      Fall{"zweiMikroFuenfProzent",
                           mitToleranz(anfrage(2e-6, 14, 14, Entwurfsform::Beliebig), 0.05)},
                      Fall{"zweiMikroHalbesProzent",
                           mitToleranz(anfrage(2e-6, 14, 14, Entwurfsform::Rund), 0.005)}),
    [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

TEST(Suche, DurchmesserUndFreieMitte) {
    Entwurfsanfrage a = anfrage(2.2e-6, 0, 0, Entwurfsform::Beliebig);
    a.DurchmesserMil = 15 * kMilProMm;
    a.FreieMitteMil = 4 * kMilProMm;
    const Entwurfsergebnis e = EntwurfSuchen(a);
    ASSERT_FALSE(e.Liste.empty()) << e.Grund;
    for (const Entwurfsvorschlag& x : e.Liste) {
        SCOPED_TRACE(Entwurfszeile(x));
        EXPECT_LE(std::hypot(x.Werte.AussenBreiteMil, x.Werte.AussenHoeheMil) *
                      (x.Spule.Rund && x.Spule.Steglaenge == 0 ? 1 / std::sqrt(2.0) : 1.0),
                  *a.DurchmesserMil + 1e-4);
        EXPECT_GE(0.2 * x.Spule.Startradius - 0.1 * x.Spule.Bahnbreite, a.FreieMitteMil - 1e-4);
    }
}

TEST(Suche, NichtsPasstSagtWarumUndWieVielPlatz) {
    const Entwurfsanfrage a = anfrage(10e-6, 10, 10, Entwurfsform::Beliebig);
    const Entwurfsergebnis e = EntwurfSuchen(a);
    EXPECT_TRUE(e.Liste.empty());
    EXPECT_EQ(
        e.Grund.rfind("10.00 µH passt bei 6/6 mil nicht in 10.0 × 10.0 mm; kleinste Fläche: ", 0),
        0u)
        << e.Grund;
    // The area named really holds such a coil.
    double x = 0;
    double y = 0;
    // The numbers have a decimal point whatever the locale, so they are read without it.
    const std::string flaeche = e.Grund.substr(e.Grund.rfind(": ") + 2);
    const auto mal = flaeche.find(" × ");
    ASSERT_NE(mal, std::string::npos) << e.Grund;
    ASSERT_EQ(std::from_chars(flaeche.data(), flaeche.data() + mal, x).ec, std::errc());
    ASSERT_EQ(std::from_chars(flaeche.data() + mal + 4, flaeche.data() + flaeche.size(), y).ec,
              std::errc());
    Entwurfsanfrage groesser = anfrage(10e-6, x + 0.1, y + 0.1, Entwurfsform::Beliebig);
    EXPECT_FALSE(EntwurfSuchen(groesser).Liste.empty());
    EXPECT_GT(x, 10);
}

TEST(Suche, ZweiLagenFassenWasEineNichtFasst) {
    // One layer needs 16.4 mm, two 12.6 mm.
    const Entwurfsanfrage eine = anfrage(4.7e-6, 14, 14, Entwurfsform::Quadratisch);
    const Entwurfsergebnis ohne = EntwurfSuchen(eine);
    EXPECT_TRUE(ohne.Liste.empty());
    EXPECT_EQ(ohne.Grund.find("Lagen"), std::string::npos) << ohne.Grund;
    const Entwurfsergebnis mit = EntwurfSuchen(aufLagen(eine, "2x1.6"));
    ASSERT_FALSE(mit.Liste.empty()) << mit.Grund;
    EXPECT_EQ(KeinEntwurfText(aufLagen(eine, "2x1.6"), 600, 600),
              "4.700 µH passt bei 6/6 mil nicht in 14.0 × 14.0 mm; kleinste Fläche bei 2 Lagen: "
              "15.2 × 15.2 mm");
}

// On 10 and 16 layers the inner vias need a wide free centre, which the screen's favourites
// (few turns, wide tracks, a small start radius) lack: the search once named a space five times
// too large, or none. The coils named beside each request fit; the search lists one at least as
// good.
TEST(Suche, VieleLagenFindenDieSpulenDieEsGibt) {
    const struct {
        int lagen;
        double mm;
        int windungen;
        double schrittMil, breiteMil, startradiusMil;  // a coil that fits
    } faelle[] = {
        {10, 25, 2, 33, 27, 296.3},   // 10.05 µH in 17.8 × 21.7 mm
        {16, 100, 1, 30, 24, 396.8},  // 9.97 µH in 21.2 × 26.9 mm
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.lagen);
        Entwurfsanfrage a = anfrage(10e-6, f.mm, f.mm, Entwurfsform::Beliebig);
        a.Aufbau = AufbauFuerLagen(f.lagen, 35);
        const Spulenparameter zeuge = SpuleAusSchritten(
            true,
            Stufenraster::Von(Wert::Startradius)
                .An(Stufenraster::Von(Wert::Startradius).Naechster(f.startradiusMil * 10)),
            Stufenraster::Von(Wert::Schrittweite)
                .An(Stufenraster::Von(Wert::Schrittweite).Naechster(f.schrittMil * 10)),
            Stufenraster::Von(Wert::Bahnbreite)
                .An(Stufenraster::Von(Wert::Bahnbreite).Naechster(f.breiteMil * 10)),
            {Stufe::Klein, 0}, f.windungen);
        const std::optional<Entwurfsvorschlag> z = EntwurfPruefen(a, zeuge);
        ASSERT_TRUE(z) << "the coil named fits";
        const Entwurfsergebnis e = EntwurfSuchen(a);
        ASSERT_FALSE(e.Liste.empty()) << e.Grund;
        EXPECT_LE(e.Liste.front().Werte.Widerstand, z->Werte.Widerstand)
            << Entwurfszeile(e.Liste.front()) << "\n"
            << Entwurfszeile(*z);
        for (const Entwurfsvorschlag& x : e.Liste) {
            EXPECT_TRUE(EntwurfPruefen(a, x.Spule)) << Entwurfszeile(x);
        }
    }
}

// Bounds beyond every coil the window makes: a gap rule below the steps' resolution (the track
// as wide as the pitch touched its neighbour) and a space of 50 million km (the closed form was
// solved across it, and its straight lengths overflowed an int). Each still lists the coils
// that fit, at least as good as those of a sensible bound.
TEST(Suche, GrenzenJenseitsJederSpule) {
    Entwurfsanfrage ohneAbstand = anfrage(10e-6, 25, 25, Entwurfsform::Beliebig);
    ohneAbstand.Regel.AbstandMil = 1e-18 * kMilProMm;
    Entwurfsanfrage riesig = anfrage(10e-6, 5e16, 5e16, Entwurfsform::Beliebig);
    const struct {
        const char* name;
        Entwurfsanfrage grenze;
        Entwurfsanfrage vernuenftig;
    } faelle[] = {
        {"Abstand 1e-18 mm", ohneAbstand, anfrage(10e-6, 25, 25, Entwurfsform::Beliebig, {6, 0.1})},
        {"Platz 5e16 mm", riesig, anfrage(10e-6, 300, 300, Entwurfsform::Beliebig)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Entwurfsergebnis e = EntwurfSuchen(f.grenze);
        ASSERT_FALSE(e.Liste.empty()) << e.Grund;
        for (const Entwurfsvorschlag& x : e.Liste) {
            SCOPED_TRACE(Entwurfszeile(x));
            EXPECT_TRUE(EntwurfPruefen(f.grenze, x.Spule));
            EXPECT_GT(x.Werte.BahnabstandMil, 0);
        }
        const Entwurfsergebnis v = EntwurfSuchen(f.vernuenftig);
        ASSERT_FALSE(v.Liste.empty()) << v.Grund;
        EXPECT_LE(e.Liste.front().Werte.Widerstand, v.Liste.front().Werte.Widerstand * 1.001);
    }
}

TEST(Suche, NachGueteBeiDerArbeitsfrequenz) {
    for (const char* stapel : {static_cast<const char*>(nullptr), "2x1.6"}) {
        SCOPED_TRACE(stapel ? stapel : "eine Lage");
        Entwurfsanfrage a = anfrage(1e-6, 14, 14, Entwurfsform::Beliebig);
        if (stapel) {
            a = aufLagen(a, stapel);
        }
        a.Arbeitsfrequenz = 13.56e6;
        const auto guete = [&](const Spulenparameter& spule) {
            // The frequency analysis of the coil as the window's preview runs it: on a stack
            // every layer and via.
            const auto gang = a.Aufbau.Lagen > 1 ? SpulenFrequenzgang(spule, a.Aufbau)
                                                 : SpulenFrequenzgang(spule, a.KupferUm);
            return gang->Bei(13.56e6).Guete;
        };
        const Entwurfsergebnis e = EntwurfSuchen(a);
        ASSERT_GE(e.Liste.size(), 2u) << e.Grund;
        for (std::size_t i = 0; i < e.Liste.size(); ++i) {
            const Entwurfsvorschlag& x = e.Liste[i];
            SCOPED_TRACE(Entwurfszeile(x));
            ASSERT_TRUE(x.Guete);
            EXPECT_NE(Entwurfszeile(x).find(", Q = "), std::string::npos);
            EXPECT_NEAR(*x.Guete, guete(x.Spule), 1e-9 * *x.Guete);
            EXPECT_TRUE(EntwurfPruefen(a, x.Spule));
            if (i > 0) {
                EXPECT_GE(*e.Liste[i - 1].Guete, *x.Guete);
            }
        }
        // Checked by Q: every coil whose Q was computed, the highest of them listed first.
        gepruefteBestehen(a, e);
        for (const Entwurfsvorschlag& g : e.Geprueft) {
            ASSERT_TRUE(g.Guete);
            EXPECT_LE(*g.Guete, *e.Liste.front().Guete);
        }
        // Ranked by DC resistance, the first coil has no higher Q than the first ranked by Q.
        Entwurfsanfrage gleich = a;
        gleich.Arbeitsfrequenz.reset();
        const Entwurfsergebnis g = EntwurfSuchen(gleich);
        ASSERT_FALSE(g.Liste.empty());
        EXPECT_FALSE(g.Liste.front().Guete);
        EXPECT_LE(guete(g.Liste.front().Spule), *e.Liste.front().Guete);
    }
}

TEST(Suche, AnhaltenUndEigeneBewertung) {
    const Entwurfsanfrage a = anfrage(10e-6, 25, 25, Entwurfsform::Beliebig);
    std::stop_source stopp;
    stopp.request_stop();
    EXPECT_TRUE(EntwurfSuchen(a, {}, stopp.get_token()).Abgebrochen);

    // A later module may rank by another measure: here the smallest outer area first.
    Entwurfsoptionen o;
    o.Bewertung = [](const Entwurfsvorschlag& e) {
        return e.Werte.AussenBreiteMil * e.Werte.AussenHoeheMil;
    };
    const Entwurfsergebnis e = EntwurfSuchen(a, o);
    ASSERT_GE(e.Liste.size(), 2u);
    for (std::size_t i = 1; i < e.Liste.size(); ++i) {
        EXPECT_LE(o.Bewertung(e.Liste[i - 1]), o.Bewertung(e.Liste[i]));
    }
}

// The coil against the board's rules: each breach once, with what the coil has and what the rule
// asks; what the rule does not name, or the coil does not have, is not checked.
TEST(Regelpruefung, NamesEachRuleTheCoilOrItsViasBreak) {
    Spulenparameter spule = Standardspule();  // 10.4 mil track, 31.25 mil gap
    Lagenaufbau zwei = AufbauFuerLagen(2, 35);
    zwei.BohrungMm = 0.2f;
    zwei.ViaPadMm = 0.35f;  // a 0.075 mm ring
    Spulenparameter eng = spule;
    eng.Startradius = 300;  // no room for the via row of four layers in the free centre
    const struct {
        const char* name;
        Spulenparameter spule;
        Lagenaufbau aufbau;
        const char* regel;
        std::vector<Regelart> verstoesse;
    } faelle[] = {
        {"one layer within 6/6", spule, Lagenaufbau{}, "6/6mil", {}},
        {"track below", spule, Lagenaufbau{}, "12/6mil", {Regelart::Breite}},
        {"gap below", spule, Lagenaufbau{}, "6/40mil", {Regelart::Abstand}},
        {"ring and drill unnamed", spule, zwei, "6/6mil", {}},
        {"ring and drill below",
         spule,
         zwei,
         "6/6/5/12mil",
         {Regelart::Restring, Regelart::Bohrung}},
        {"ring and drill met", spule, zwei, "6/6/2.9/7.8mil", {}},
        {"vias of one layer are none", spule, Lagenaufbau{}, "6/6/5/12mil", {}},
        {"via near a turn", eng, AufbauFuerLagen(4, 35), "6/6mil", {Regelart::ViaAbstand}},
    };
    for (const auto& f : faelle) {
        const Elektrik e = ElektrikAbschaetzen(f.spule, f.aufbau);
        const auto verstoesse = RegelnPruefen(f.spule, f.aufbau, e, *FertigungsregelVon(f.regel));
        std::vector<Regelart> arten;
        for (const Regelverstoss& v : verstoesse) {
            arten.push_back(v.Art);
            EXPECT_LT(v.IstMil, v.MindestMil) << f.name;
        }
        EXPECT_EQ(arten, f.verstoesse) << f.name;
    }
}

}  // namespace
}  // namespace fw
