// The search against brute force: on a restricted part of the grids, the best coil it lists has
// a resistance within 2 % of the lowest (or a Q within 2 % of the highest) that trying every turns
// count, pitch and width finds, each with the start radius that brings it nearest the target.
// The inductance grows with the start radius, so that radius is found by bisection on the full
// estimate, which keeps the brute force affordable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "elektrik/Lagenelektrik.h"
#include "entwurf/Entwurfsguete.h"
#include "entwurf/Entwurfssuche.h"
#include "entwurf/Entwurfstext.h"
#include "entwurf/Stufenraster.h"
#include "model/Lagenaufbau.h"

namespace fw {
namespace {

struct Qualitaetsfall {
    const char* name;
    double henry;
    double mm;
    Entwurfsform form;
    double hertz = 0;              // the working frequency when ranked by Q
    const char* stapel = nullptr;  // a stack preset; one layer without
};

Entwurfsanfrage anfrageAus(const Qualitaetsfall& f) {
    Entwurfsanfrage a;
    a.Induktivitaet = f.henry;
    a.MaxXMil = a.MaxYMil = f.mm / 0.0254;
    a.Form = f.form;
    if (f.stapel) {
        a.Aufbau = AufbauAusVorlage(*AufbauvorlageNamens(f.stapel));
    }
    if (f.hertz > 0) {
        a.Arbeitsfrequenz = f.hertz;
    }
    return a;
}

Entwurfsoptionen eingeschraenkt() {
    Entwurfsoptionen o;
    o.Bereich.WindungenMin = 4;
    o.Bereich.WindungenMax = 8;
    o.Bereich.SchrittweiteMin = 600;  // 12.5 mil
    o.Bereich.SchrittweiteMax = 609;  // 12.7 mil
    return o;
}

// For every turns count, pitch and width of the restricted grid, the coil the search should take:
// among those that meet the request with its band's margin (EntwurfPruefen), the one nearest the
// target. The inductance grows with the start radius; the coils that meet the request form one
// run of indices (too small for the free centre below it, too large for the space above it), so
// the nearest lies on either side of where the inductance reaches the target: just below, or
// where the run ends below that, and just above, or where the run begins above it.
template <typename Jedes>
void jedesZiel(const Entwurfsanfrage& a, const Suchbereich& b, Jedes jedes) {
    const Stufenraster& radien = Stufenraster::Von(Wert::Startradius);
    const Stufenraster& schritte = Stufenraster::Von(Wert::Schrittweite);
    const Stufenraster& breiten = Stufenraster::Von(Wert::Bahnbreite);
    const int radiusHoechstens = radien.LetzterBis(std::min(a.MaxXMil, a.MaxYMil) / 2 * 10);
    const bool rund = a.Form == Entwurfsform::Rund;
    const double band = Listenband(a);
    for (int n = b.WindungenMin; n <= b.WindungenMax; ++n) {
        for (int si = b.SchrittweiteMin - 1; si <= b.SchrittweiteMax - 1; ++si) {
            const double p = schritte.WertAn(si) / 10.0;
            for (int bi = 0; bi < breiten.Anzahl(); ++bi) {
                const double w = breiten.WertAn(bi) / 10.0;
                if (w > p - a.Regel.AbstandMil) {
                    break;
                }
                if (w < a.Regel.BreiteMil) {
                    continue;
                }
                const auto spule = [&](int ri) {
                    return SpuleAusSchritten(rund, radien.An(ri), schritte.An(si), breiten.An(bi),
                                             {Stufe::Klein, 0}, n);
                };
                const auto induktivitaet = [&](int ri) {
                    return (a.Aufbau.Lagen > 1 ? ElektrikAbschaetzen(spule(ri), a.Aufbau)
                                               : ElektrikAbschaetzen(spule(ri), a.KupferUm))
                        .Induktivitaet;
                };
                // The first index at or above `grenze`.
                const auto erster = [&](double grenze) {
                    int unten = 0;
                    int oben = radiusHoechstens + 1;
                    while (unten < oben) {
                        const int mitte = (unten + oben) / 2;
                        if (induktivitaet(mitte) < grenze) {
                            unten = mitte + 1;
                        } else {
                            oben = mitte;
                        }
                    }
                    return unten;
                };
                const int anfang = erster(a.Induktivitaet * (1 - band));
                const int ende = std::min(erster(a.Induktivitaet * (1 + band) * (1 + 1e-12)) - 1,
                                          radiusHoechstens);
                if (anfang > ende) {
                    continue;
                }
                const int ziel = erster(a.Induktivitaet);
                const auto pruefen = [&](int ri) { return EntwurfPruefen(a, spule(ri)); };
                std::optional<Entwurfsvorschlag> bester;
                const auto nehmen = [&](std::optional<Entwurfsvorschlag> e) {
                    if (e &&
                        (!bester || std::abs(e->Zielabstand) < std::abs(bester->Zielabstand))) {
                        bester = std::move(e);
                    }
                };
                // Below the target: the largest index that meets the request; a run starting a
                // few indices above the band's lower end (the free centre) is found by walking.
                if (const int oben = std::min(ziel - 1, ende); oben >= anfang) {
                    if (auto e = pruefen(oben)) {
                        nehmen(std::move(e));
                    } else {
                        int gut = -1;
                        for (int ri = anfang; ri <= std::min(anfang + 40, oben); ++ri) {
                            if (pruefen(ri)) {
                                gut = ri;
                                break;
                            }
                        }
                        if (gut >= 0) {
                            int schlecht = oben;
                            while (schlecht - gut > 1) {
                                const int mitte = (gut + schlecht) / 2;
                                (pruefen(mitte) ? gut : schlecht) = mitte;
                            }
                            nehmen(pruefen(gut));
                        }
                    }
                }
                // Above it: the smallest.
                for (int ri = std::max(ziel, anfang); ri <= std::min(ende, ziel + 40); ++ri) {
                    if (auto e = pruefen(ri)) {
                        nehmen(std::move(e));
                        break;
                    }
                }
                if (bester) {
                    jedes(*bester);
                }
            }
        }
    }
}

// The lowest resistance among the coils nearest the target.
double erschoepfend(const Entwurfsanfrage& a, const Suchbereich& b) {
    double bester = std::numeric_limits<double>::infinity();
    jedesZiel(a, b,
              [&](const Entwurfsvorschlag& e) { bester = std::min(bester, e.Werte.Widerstand); });
    return bester;
}

// The highest Q among the coils nearest the target.
double erschoepfendeGuete(const Entwurfsanfrage& a, const Suchbereich& b) {
    double bester = 0;
    jedesZiel(a, b, [&](const Entwurfsvorschlag& e) {
        if (const auto q = a.Aufbau.Lagen > 1 ? GueteBei(e.Spule, a.Aufbau, *a.Arbeitsfrequenz)
                                              : GueteBei(e.Spule, a.KupferUm, *a.Arbeitsfrequenz)) {
            bester = std::max(bester, *q);
        }
    });
    return bester;
}

class Qualitaet : public ::testing::TestWithParam<Qualitaetsfall> {};

TEST_P(Qualitaet, BesterEintragNaheAmErschoepfendenOptimum) {
    const Qualitaetsfall& f = GetParam();
    const Entwurfsanfrage a = anfrageAus(f);
    Entwurfsoptionen o = eingeschraenkt();
    if (a.Aufbau.Lagen > 1) {
        // The estimate of all layers costs ten times one layer's: half the pitches.
        o.Bereich.SchrittweiteMax = 604;
    }
    const Entwurfsergebnis e = EntwurfSuchen(a, o);
    ASSERT_FALSE(e.Liste.empty()) << e.Grund;
    const double optimum = erschoepfend(a, o.Bereich);
    ASSERT_TRUE(std::isfinite(optimum));
    EXPECT_LE(e.Liste.front().Werte.Widerstand, optimum * 1.02)
        << Entwurfszeile(e.Liste.front()) << "\noptimum " << optimum << " Ω";
}

INSTANTIATE_TEST_SUITE_P(
    Anfragen, Qualitaet,
    ::testing::Values(Qualitaetsfall{"330nQuadratisch", 330e-9, 8, Entwurfsform::Quadratisch},
                      Qualitaetsfall{"270nRund", 270e-9, 8, Entwurfsform::Rund},
                      Qualitaetsfall{"500nQuadratischZweiLagen", 500e-9, 8,
                                     Entwurfsform::Quadratisch, 0, "2x1.6"}),
    [](const ::testing::TestParamInfo<Qualitaetsfall>& info) {
        return std::string(info.param.name);
    });

class Guetequalitaet : public ::testing::TestWithParam<Qualitaetsfall> {};

TEST_P(Guetequalitaet, BesterEintragNaheAmErschoepfendenOptimum) {
    const Qualitaetsfall& f = GetParam();
    const Entwurfsanfrage a = anfrageAus(f);
    // Q costs a hundred times the DC estimate: half the pitches (on two layers a third).
    Entwurfsoptionen o = eingeschraenkt();
    o.Bereich.SchrittweiteMax = a.Aufbau.Lagen > 1 ? 603 : 604;
    const Entwurfsergebnis e = EntwurfSuchen(a, o);
    ASSERT_FALSE(e.Liste.empty()) << e.Grund;
    for (std::size_t i = 1; i < e.Liste.size(); ++i) {
        ASSERT_TRUE(e.Liste[i - 1].Guete && e.Liste[i].Guete);
        EXPECT_GE(*e.Liste[i - 1].Guete, *e.Liste[i].Guete) << "ranked by Q";
    }
    const double optimum = erschoepfendeGuete(a, o.Bereich);
    ASSERT_GT(optimum, 0);
    ASSERT_TRUE(e.Liste.front().Guete);
    EXPECT_GE(*e.Liste.front().Guete, optimum * 0.98)
        << Entwurfszeile(e.Liste.front()) << "\noptimum Q " << optimum;
}

INSTANTIATE_TEST_SUITE_P(
    Anfragen, Guetequalitaet,
    ::testing::Values(Qualitaetsfall{"330nQuadratisch13M56", 330e-9, 8, Entwurfsform::Quadratisch,
                                     13.56e6},
                      Qualitaetsfall{"270nRund6M78", 270e-9, 8, Entwurfsform::Rund, 6.78e6},
                      Qualitaetsfall{"500nQuadratischZweiLagen13M56", 500e-9, 8,
                                     Entwurfsform::Quadratisch, 13.56e6, "2x1.6"}),
    [](const ::testing::TestParamInfo<Qualitaetsfall>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace fw
