// The search against brute force: on a restricted part of the grids, the best coil it lists has
// a resistance within 2 % of the lowest that trying every turns count, pitch and width finds.
// For a given turns count, pitch and width the inductance grows and the resistance grows with the
// start radius, so the best start radius is the smallest that reaches the tolerance band; it is
// found by bisection on the full estimate, which keeps the brute force affordable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "entwurf/Entwurfssuche.h"
#include "entwurf/Entwurfstext.h"
#include "entwurf/Stufenraster.h"

namespace fw {
namespace {

struct Qualitaetsfall {
    const char* name;
    double henry;
    double mm;
    Entwurfsform form;
};

double erschoepfend(const Entwurfsanfrage& a, const Suchbereich& b) {
    const Stufenraster& radien = Stufenraster::Von(Wert::Startradius);
    const Stufenraster& schritte = Stufenraster::Von(Wert::Schrittweite);
    const Stufenraster& breiten = Stufenraster::Von(Wert::Bahnbreite);
    const int radiusHoechstens = radien.LetzterBis(std::min(a.MaxXMil, a.MaxYMil) / 2 * 10);
    double bester = std::numeric_limits<double>::infinity();
    const bool rund = a.Form == Entwurfsform::Rund;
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
                // The smallest start radius whose inductance reaches the lower end of the band.
                int unten = 0;
                int oben = radiusHoechstens;
                const double untergrenze = a.Induktivitaet * (1 - a.Toleranz);
                if (ElektrikAbschaetzen(spule(oben), a.KupferUm).Induktivitaet < untergrenze) {
                    continue;
                }
                while (unten < oben) {
                    const int mitte = (unten + oben) / 2;
                    if (ElektrikAbschaetzen(spule(mitte), a.KupferUm).Induktivitaet < untergrenze) {
                        unten = mitte + 1;
                    } else {
                        oben = mitte;
                    }
                }
                // Smaller ones may still fail a rule (start radius too small): go up a few.
                for (int ri = unten; ri < std::min(unten + 40, radiusHoechstens + 1); ++ri) {
                    if (const auto e = EntwurfPruefen(a, spule(ri))) {
                        bester = std::min(bester, e->Werte.Widerstand);
                        break;
                    }
                }
            }
        }
    }
    return bester;
}

class Qualitaet : public ::testing::TestWithParam<Qualitaetsfall> {};

TEST_P(Qualitaet, BesterEintragNaheAmErschoepfendenOptimum) {
    const Qualitaetsfall& f = GetParam();
    Entwurfsanfrage a;
    a.Induktivitaet = f.henry;
    a.MaxXMil = a.MaxYMil = f.mm / 0.0254;
    a.Form = f.form;
    Entwurfsoptionen o;
    o.Bereich.WindungenMin = 4;
    o.Bereich.WindungenMax = 8;
    o.Bereich.SchrittweiteMin = 600;  // 12.5 mil
    o.Bereich.SchrittweiteMax = 609;  // 12.7 mil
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
                      Qualitaetsfall{"270nRund", 270e-9, 8, Entwurfsform::Rund}),
    [](const ::testing::TestParamInfo<Qualitaetsfall>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace fw
