// Coils on several layers, from the geometry to the files: each layer's path is a continuous
// chain whose current turns the same way round as layer 1's, consecutive layers meet on a via
// that lies on no other copper, and the EAGLE script, the KiCad footprint and the SVG read back
// to exactly those layers and vias. One layer stays the single-layer coil to the byte.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Footprintkupfer.h"
#include "SExpr.h"
#include "export/EagleScript.h"
#include "export/KicadFootprint.h"
#include "export/SvgBild.h"
#include "model/Lagenaufbau.h"
#include "pfad/Lagenpfad.h"
#include "pfad/Spiralpfad.h"
#include "support/Scriptzeilen.h"
#include "support/Testspule.h"

namespace {

using fw::Lagenaufbau;
using fw::Lagenpfad;
using fw::Pfadsegment;
using fw::Segmentart;
using fw::Spulenparameter;
using fw::test::Testspule;

// One coil of the parameterised suite. The name is used as the test name's suffix and in failure
// messages.
struct Fall {
    const char* name;
    Spulenparameter spule;
};

// Lets gtest print a failing case by its name rather than as the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Fall& f) {
    return os << f.name;
}

// Takes the stack that fw::GleichmaessigerAufbau gives for the layer count with the fixed
// arguments shown, then sets how the layers are connected (in series unless asked).
Lagenaufbau aufbau(int lagen, fw::Verschaltung schaltung = fw::Verschaltung::Reihe) {
    Lagenaufbau a = fw::GleichmaessigerAufbau(lagen, 0.2f, 35, 35);
    a.Schaltung = schaltung;
    return a;
}

// Twice the area the chain encloses with the straight line back to its start, half circles as
// their chords plus the half disc on the side they turn: positive counter-clockwise.
double umlauf(const std::vector<Pfadsegment>& segmente) {
    // A shoelace sum over the segments' ends. For example, (0,0)→(1,0)→(1,1)→(0,1) adds 0 + 1 + 1
    // = 2, twice the unit square, positive because it runs counter-clockwise.
    double flaeche = 0;
    for (const Pfadsegment& s : segmente) {
        flaeche += static_cast<double>(s.X1) * s.Y2 - static_cast<double>(s.X2) * s.Y1;
        // Straight pieces add only the cross term. A half circle also adds ±πr², which is twice
        // its half disc.
        if (s.Art != Segmentart::Gerade) {
            // The chord is the diameter: a chord of 10 mil gives r = 5 and adds ±25π.
            const double r = std::hypot(s.X2 - s.X1, s.Y2 - s.Y1) / 2;
            flaeche += (s.Art == Segmentart::HalbkreisCCW ? 1 : -1) * M_PI * r * r;
        }
    }
    return flaeche;
}

// The comparison is exact, with no tolerance. A via or pad therefore has to sit on exactly the
// same float coordinates as the segment end it meets.
bool gleich(float ax, float ay, fw::Pfadpunkt b) {
    return ax == b.X && ay == b.Y;
}

// Fixture for the tests run once per coil listed in INSTANTIATE_TEST_SUITE_P further down.
class LagenFaelle : public testing::TestWithParam<Fall> {};

// How far a point lies from the coil's middle, mil.
double abstand(const Lagenpfad& pfad, float x, float y) {
    // Mitte is used for both x and y, so the coil's middle is the point (Mitte, Mitte).
    return std::hypot(x - pfad.Mitte, y - pfad.Mitte);
}

// For both pad-1 ends and for 2, 3, 4, 7 and 16 layers in series, this checks each layer's chain,
// its spiral's turning sense and direction, the vias between consecutive layers and where the two
// pads sit.
TEST_P(LagenFaelle, SeriesLayersChainThroughTheirViasAndTurnTheSameWay) {
    const Spulenparameter spule = GetParam().spule;
    const std::vector<Pfadsegment> einzeln = fw::SpulenpfadSegmente(spule);
    for (const fw::Pad1Ende ende : {fw::Pad1Ende::Innen, fw::Pad1Ende::Aussen}) {
        for (const int n : {2, 3, 4, 7, 16}) {
            // Names the count and end in every failure, since the loops' assertions would
            // otherwise not tell which combination failed.
            SCOPED_TRACE(testing::Message()
                         << n << (ende == fw::Pad1Ende::Aussen ? " outer" : " inner"));
            Lagenaufbau a = aufbau(n);
            a.Pad1 = ende;
            const Lagenpfad pfad = fw::LagenpfadErzeugen(spule, a);
            // ASSERTs here keep the indexing below in range: n layers in series give n − 1 vias,
            // one for each junction.
            ASSERT_EQ(pfad.Lagen.size(), static_cast<std::size_t>(n));
            ASSERT_EQ(pfad.Vias.size(), static_cast<std::size_t>(n - 1));
            // Layer 1 is the single-layer path from pad 1: from its inner end, or run backwards
            // from its outer end.
            const auto& erste = pfad.Lagen[0];
            // With SpiraleAnfang 0 and this length, layer 1 has no connecting piece in front of
            // its spiral.
            ASSERT_EQ(erste.SpiraleEnde - erste.SpiraleAnfang, einzeln.size());
            EXPECT_EQ(erste.SpiraleAnfang, 0u);
            const bool vonAussen = ende == fw::Pad1Ende::Aussen;
            for (std::size_t i = 0; i < einzeln.size(); ++i) {
                // From the outer end, segment i matches the single path's segment size−1−i with
                // its ends swapped. With 10 segments, i = 0 is compared with einzeln[9], X1
                // against its X2.
                const Pfadsegment& e = einzeln[vonAussen ? einzeln.size() - 1 - i : i];
                EXPECT_EQ(erste.Segmente[i].X1, vonAussen ? e.X2 : e.X1);
                EXPECT_EQ(erste.Segmente[i].Y2, vonAussen ? e.Y1 : e.Y2);
                // Only straight versus arc is compared, because running a half circle backwards
                // swaps its turning sense.
                EXPECT_EQ(erste.Segmente[i].Art == fw::Segmentart::Gerade,
                          e.Art == fw::Segmentart::Gerade);
            }
            EXPECT_TRUE(gleich(erste.Segmente.front().X1, erste.Segmente.front().Y1, pfad.Pad1));
            // Each pad is an end of the single-layer path or, on an even layer, of its mirror
            // image across x: both outside for an even count with pad 1 outside, else pad 1
            // where asked and pad 2 where the count leads.
            const bool pad2Aussen = (n % 2 == 0) == vonAussen;
            // The inner end is the single path's first point and the outer end its last.
            const fw::Pfadpunkt innen{einzeln.front().X1, einzeln.front().Y1};
            const fw::Pfadpunkt aussen{einzeln.back().X2, einzeln.back().Y2};
            EXPECT_EQ(pfad.Pad1, vonAussen ? aussen : innen);
            // Only y is compared for every count. On an even count pad 2 ends on a layer mirrored
            // across x, so its x differs from the single path's.
            EXPECT_EQ(pfad.Pad2.Y, (pad2Aussen ? aussen : innen).Y);
            if (n % 2 == 1) {
                EXPECT_EQ(pfad.Pad2.X, (pad2Aussen ? aussen : innen).X);
            }
            // The reference sign. Running the path backwards negates the area, so the sign flips
            // when layer 1 starts outside.
            const double sinn = umlauf(einzeln) * (vonAussen ? -1 : 1);
            for (int k = 1; k <= n; ++k) {
                const auto& lage = pfad.Lagen[static_cast<std::size_t>(k - 1)];
                EXPECT_EQ(lage.Lage, k);
                // A continuous chain.
                for (std::size_t i = 1; i < lage.Segmente.size(); ++i) {
                    EXPECT_EQ(lage.Segmente[i].X1, lage.Segmente[i - 1].X2);
                    EXPECT_EQ(lage.Segmente[i].Y1, lage.Segmente[i - 1].Y2);
                }
                // Every spiral has the same number of pieces and turns the same way round.
                EXPECT_EQ(lage.SpiraleEnde - lage.SpiraleAnfang, einzeln.size());
                // The spiral without the connecting pieces to the vias, which would distort the
                // area.
                const std::vector<Pfadsegment> spirale(lage.Segmente.begin() + lage.SpiraleAnfang,
                                                       lage.Segmente.begin() + lage.SpiraleEnde);
                // (The open chains close differently, so the areas agree only roughly.)
                EXPECT_GT(umlauf(spirale) / sinn, 0.9);
                EXPECT_LT(umlauf(spirale) / sinn, 1.1);
                // The spiral runs inwards exactly when it says so.
                EXPECT_EQ(lage.Einwaerts, abstand(pfad, spirale.front().X1, spirale.front().Y1) >
                                              abstand(pfad, spirale.back().X2, spirale.back().Y2));
                // It arrives by the via of the junction before and leaves by the next one.
                if (k > 1) {
                    // Via k−2 joins layers k−1 and k.
                    const auto& via = pfad.Vias[static_cast<std::size_t>(k - 2)];
                    EXPECT_EQ(via.VonLage, k - 1);
                    EXPECT_EQ(via.BisLage, k);
                    EXPECT_TRUE(
                        gleich(lage.Segmente.front().X1, lage.Segmente.front().Y1, via.Ort));
                    // Exactly one connecting piece, from the via, comes before the spiral.
                    EXPECT_EQ(lage.SpiraleAnfang, 1u);
                }
                if (k < n) {
                    const auto& via = pfad.Vias[static_cast<std::size_t>(k - 1)];
                    EXPECT_TRUE(gleich(lage.Segmente.back().X2, lage.Segmente.back().Y2, via.Ort));
                    // Exactly one piece after the spiral leads to the next via.
                    EXPECT_EQ(lage.Segmente.size(), lage.SpiraleEnde + 1);
                } else {
                    // Only the last layer carries pad 2, at the end of its chain.
                    EXPECT_EQ(pfad.Pad2Lage, n);
                    EXPECT_TRUE(
                        gleich(lage.Segmente.back().X2, lage.Segmente.back().Y2, pfad.Pad2));
                }
            }
            // No two vias share a place: a via is drilled through every layer.
            std::set<std::pair<float, float>> orte;
            for (const auto& via : pfad.Vias) {
                // insert reports false for a place already taken, so a duplicate via fails here.
                // No via may land on pad 1 either.
                EXPECT_TRUE(orte.insert({via.Ort.X, via.Ort.Y}).second);
                EXPECT_FALSE(gleich(via.Ort.X, via.Ort.Y, pfad.Pad1));
            }
        }
    }
}

// Pad1Aussen only gives true in the cases the table lists. A single layer stays inside even when
// Aussen is asked for, and parallel layers stay inside by default.
TEST(Lagenaufbau, PadOneIsOutsideByDefaultOnlyForAnEvenCountInSeries) {
    struct Fall {
        int lagen;
        fw::Verschaltung schaltung;
        fw::Pad1Ende pad1;
        bool aussen;
    };
    using fw::Pad1Ende;
    using fw::Verschaltung;
    // Each row gives the layer count, the connection, the requested end and the expected answer of
    // Pad1Aussen.
    for (const Fall f : {Fall{1, Verschaltung::Reihe, Pad1Ende::Automatisch, false},
                         Fall{1, Verschaltung::Reihe, Pad1Ende::Aussen, false},
                         Fall{2, Verschaltung::Reihe, Pad1Ende::Automatisch, true},
                         Fall{3, Verschaltung::Reihe, Pad1Ende::Automatisch, false},
                         Fall{3, Verschaltung::Reihe, Pad1Ende::Aussen, true},
                         Fall{4, Verschaltung::Reihe, Pad1Ende::Innen, false},
                         Fall{4, Verschaltung::Parallel, Pad1Ende::Automatisch, false}}) {
        Lagenaufbau a = aufbau(f.lagen, f.schaltung);
        a.Pad1 = f.pad1;
        EXPECT_EQ(a.Pad1Aussen(), f.aussen) << f.lagen << " layers";
    }
}

// Four parallel layers, each with the single-layer path's segment ends, joined by one via at each
// pad, with pad 2 on layer 1.
TEST_P(LagenFaelle, ParallelLayersRepeatLayerOneJoinedAtBothEnds) {
    const Spulenparameter spule = GetParam().spule;
    const std::vector<Pfadsegment> einzeln = fw::SpulenpfadSegmente(spule);
    const Lagenpfad pfad = fw::LagenpfadErzeugen(spule, aufbau(4, fw::Verschaltung::Parallel));
    ASSERT_EQ(pfad.Lagen.size(), 4u);
    for (const auto& lage : pfad.Lagen) {
        ASSERT_EQ(lage.Segmente.size(), einzeln.size());
        for (std::size_t i = 0; i < einzeln.size(); ++i) {
            // Only the segments' end points are compared with the single path.
            EXPECT_EQ(lage.Segmente[i].X2, einzeln[i].X2);
            EXPECT_EQ(lage.Segmente[i].Y2, einzeln[i].Y2);
        }
    }
    // Parallel layers need just two vias, one at each pad, whatever the number of layers.
    ASSERT_EQ(pfad.Vias.size(), 2u);
    EXPECT_EQ(pfad.Vias[0].Ort, pfad.Pad1);
    EXPECT_EQ(pfad.Vias[1].Ort, pfad.Pad2);
    EXPECT_EQ(pfad.Pad2Lage, 1);
}

TEST_P(LagenFaelle, OneLayerIsTheSingleLayerCoilInEveryFile) {
    const Spulenparameter spule = GetParam().spule;
    const Lagenaufbau eine = aufbau(1);
    // A stack of one layer must give byte-identical text to the overloads without a stack, in all
    // three formats.
    EXPECT_EQ(fw::ScriptText(spule, eine), fw::ScriptText(spule));
    EXPECT_EQ(fw::KicadFootprintText(spule, eine, "5 Wdg."),
              fw::KicadFootprintText(spule, "5 Wdg."));
    EXPECT_EQ(fw::SvgText(spule, eine), fw::SvgText(spule));
    const Lagenpfad pfad = fw::LagenpfadErzeugen(spule, eine);
    EXPECT_TRUE(pfad.Vias.empty());
    EXPECT_EQ(pfad.Lagen.at(0).Segmente.size(), fw::SpulenpfadSegmente(spule).size());
}

// Reads "(x y)" pairs of a script line, whatever the locale.
std::vector<std::pair<double, double>> punkte(const std::string& zeile) {
    // Each pair needs a point and exactly four decimals. "(0 0)" in the MARK line does not match,
    // while "(1.0000 -2.5000)" gives one pair.
    static const std::regex paar(R"(\((-?[0-9]+\.[0-9]{4}) (-?[0-9]+\.[0-9]{4})\))");
    std::vector<std::pair<double, double>> p;
    for (auto it = std::sregex_iterator(zeile.begin(), zeile.end(), paar);
         it != std::sregex_iterator(); ++it) {
        double x = 0;
        double y = 0;
        fw::test::ZahlLesen((*it)[1].str(), x);
        fw::test::ZahlLesen((*it)[2].str(), y);
        p.push_back({x, y});
    }
    return p;
}

TEST_P(LagenFaelle, EagleScriptDrawsEveryLayerAndViaOfFourSeriesLayers) {
    const Fall& f = GetParam();
    const Spulenparameter spule = f.spule;
    const Lagenaufbau vier = aufbau(4);
    const Lagenpfad pfad = fw::LagenpfadErzeugen(spule, vier);
    const std::vector<std::string> zeilen = fw::test::zeilenVon(fw::ScriptText(spule, vier));
    // The four header lines and the two trailing lines must exist before any of them is indexed.
    ASSERT_GE(zeilen.size(), 6u);
    EXPECT_EQ(zeilen[0], "GRID mil 100.000000;");
    EXPECT_EQ(zeilen[1], "GRID ON;");
    EXPECT_EQ(zeilen[2], "CHANGE WIDTH 10.4167;");
    EXPECT_EQ(zeilen[3], "CHANGE DRILL 11.8110;");  // 0.3 mm
    EXPECT_EQ(zeilen[zeilen.size() - 2], "CHANGE LAYER Bottom;");
    EXPECT_EQ(zeilen.back(), "MARK (0 0);");
    // Layer 1 on the side the option names, layer 4 on the other, the inner layers in order.
    const std::vector<std::string> lagen = f.spule.Loetseite
                                               ? std::vector<std::string>{"16", "3", "2", "1"}
                                               : std::vector<std::string>{"1", "2", "3", "16"};
    // A cursor through the lines, starting after the four header lines. Every layer block is one
    // CHANGE LAYER line followed by one line for each of its segments, zero-length ones included.
    std::size_t z = 4;
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(zeilen.at(z++), "CHANGE LAYER " + lagen[static_cast<std::size_t>(k)] + ";");
        for (const Pfadsegment& s : pfad.Lagen[static_cast<std::size_t>(k)].Segmente) {
            const std::string& zeile = zeilen.at(z++);
            const char* kopf = s.Art == Segmentart::Gerade        ? "WIRE 'SPULE' ("
                               : s.Art == Segmentart::HalbkreisCW ? "ARC 'SPULE' CW ("
                                                                  : "ARC 'SPULE' CCW (";
            // rfind from position 0 returning 0 means the line starts with the expected command.
            EXPECT_EQ(zeile.rfind(kopf, 0), 0u) << zeile;
            const auto p = punkte(zeile);
            // Arcs carry a third pair that is not compared. Only the first two pairs are checked
            // against the segment's ends.
            ASSERT_EQ(p.size(), s.Art == Segmentart::Gerade ? 2u : 3u) << zeile;
            // 5e-5 is half a unit in the fourth decimal, the precision the script writes.
            EXPECT_NEAR(p[0].first, s.X1, 5e-5);
            EXPECT_NEAR(p[0].second, s.Y1, 5e-5);
            EXPECT_NEAR(p[1].first, s.X2, 5e-5);
            EXPECT_NEAR(p[1].second, s.Y2, 5e-5);
        }
    }
    for (const auto& via : pfad.Vias) {
        const std::string& zeile = zeilen.at(z++);
        // Every via line has the same prefix, reaching through layers 1 to 16.
        EXPECT_EQ(zeile.rfind("VIA 'SPULE' 23.6220 round 1-16 (", 0), 0u) << zeile;
        const auto p = punkte(zeile);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NEAR(p[0].first, via.Ort.X, 5e-5);
        EXPECT_NEAR(p[0].second, via.Ort.Y, 5e-5);
    }
    // After the vias, only the two trailing lines may remain.
    EXPECT_EQ(z, zeilen.size() - 2);
}

// Four series layers in the KiCad footprint: the drawn lines and arcs on each copper layer, the
// connecting pieces carried by pads, and the vias as numbered plated holes.
TEST_P(LagenFaelle, KicadFootprintHoldsEveryLayerAndTheViasAsPlatedHoles) {
    const Fall& f = GetParam();
    const Spulenparameter spule = f.spule;
    const Lagenaufbau vier = aufbau(4);
    const Lagenpfad pfad = fw::LagenpfadErzeugen(spule, vier);
    const fw::test::SExpr fp =
        fw::test::SExprLeser(fw::KicadFootprintText(spule, vier, "x")).Ganz();
    // Converts mil about the middle to mm with y pointing up. For example, x = Mitte + 100 gives
    // 2.54 and y = Mitte + 100 gives −2.54.
    const auto mm = [&](float x, float y) {
        return std::pair<double, double>{(x - pfad.Mitte) * 0.0254, (pfad.Mitte - y) * 0.0254};
    };
    using Punkt = std::pair<double, double>;
    const auto nahe = [](const Punkt& a, const Punkt& b) {
        return std::abs(a.first - b.first) < 1e-6 && std::abs(a.second - b.second) < 1e-6;
    };
    // Groups drawn pieces by their copper layer, which is the second child of their (layer …)
    // entry.
    std::map<std::string, std::vector<const fw::test::SExpr*>> jeLage;
    for (const auto& k : fp.Kinder) {
        if (k.Ist("fp_line") || k.Ist("fp_arc")) {
            jeLage[k.Teil("layer").Kinder.at(1).Atom].push_back(&k);
        }
    }
    // The connecting pieces to the vias are lines of the vias' pads, relative to the pad: on an
    // inner layer in the plated pad's custom layer shape, on an outer one in a pad of the via's
    // number on that copper alone.
    std::map<std::string, std::vector<std::pair<Punkt, Punkt>>> anschluesse;
    std::vector<const fw::test::SExpr*> loecher;
    std::map<std::string, std::string> padlage;
    // Adds the shape's gr_line, shifted by the pad's position, as an absolute connecting piece on
    // that copper. It also requires the anchor to be a circle.
    const auto linie = [&](const fw::test::SExpr& pad, const fw::test::SExpr& form,
                           const std::string& kupfer) {
        const auto& gr = form.Teil("primitives").Teil("gr_line");
        const Punkt ort{pad.Teil("at").Zahl(1), pad.Teil("at").Zahl(2)};
        anschluesse[kupfer].push_back(
            {{ort.first + gr.Teil("start").Zahl(1), ort.second + gr.Teil("start").Zahl(2)},
             {ort.first + gr.Teil("end").Zahl(1), ort.second + gr.Teil("end").Zahl(2)}});
        EXPECT_EQ(form.Teil("options").Teil("anchor").Kinder.at(1).Atom, "circle");
    };
    for (const auto& k : fp.Kinder) {
        if (!k.Ist("pad")) {
            continue;
        }
        // Plated holes are the vias. Their custom padstack layers carry the connecting pieces of
        // the inner layers.
        if (k.Kinder.at(2).Atom == "thru_hole") {
            loecher.push_back(&k);
            if (k.Hat("padstack")) {
                for (const auto& l : k.Teil("padstack").Kinder) {
                    if (l.Ist("layer") && l.Teil("shape").Kinder.at(1).Atom == "custom") {
                        linie(k, l, l.Kinder.at(1).Atom);
                    }
                }
            }
        } else if (k.Kinder.at(3).Atom == "custom") {
            ASSERT_EQ(k.Teil("layers").Kinder.size(), 2u);  // copper only, no mask opening
            linie(k, k, k.Teil("layers").Kinder.at(1).Atom);
        } else {
            // Any remaining pad is pad 1 or pad 2. Its copper layer is recorded under its number,
            // and emplace keeps the first one seen.
            padlage.emplace(k.Kinder.at(1).Atom, k.Teil("layers").Kinder.at(1).Atom);
        }
    }
    const std::vector<std::string> namen =
        f.spule.Loetseite ? std::vector<std::string>{"B.Cu", "In2.Cu", "In1.Cu", "F.Cu"}
                          : std::vector<std::string>{"F.Cu", "In1.Cu", "In2.Cu", "B.Cu"};
    EXPECT_EQ(jeLage.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const int lage = static_cast<int>(k) + 1;
        std::vector<Pfadsegment> gezeichnet;
        std::vector<Pfadsegment> zumVia;
        for (const Pfadsegment& s : pfad.Lagen[k].Segmente) {
            // Segments with no length are left out here, so the count below compares only pieces
            // with a length.
            if (s.X1 == s.X2 && s.Y1 == s.Y2) {
                continue;
            }
            bool anVia = false;
            for (const auto& via : pfad.Vias) {
                // A straight piece on this layer touching one of this layer's vias counts as a
                // connecting piece, not a drawn one.
                anVia = anVia || (s.Art == Segmentart::Gerade &&
                                  (via.VonLage == lage || via.BisLage == lage) &&
                                  (gleich(s.X1, s.Y1, via.Ort) || gleich(s.X2, s.Y2, via.Ort)));
            }
            (anVia ? zumVia : gezeichnet).push_back(s);
        }
        // Every layer joins one via (the outer ones) or two.
        EXPECT_EQ(zumVia.size(), k == 0 || k == 3 ? 1u : 2u) << namen[k];
        const auto& stuecke = jeLage[namen[k]];
        // The drawn pieces must appear in path order, since they are compared index by index.
        ASSERT_EQ(stuecke.size(), gezeichnet.size()) << namen[k];
        for (std::size_t i = 0; i < stuecke.size(); ++i) {
            const Pfadsegment& s = gezeichnet[i];
            const auto a = mm(s.X1, s.Y1);
            const auto b = mm(s.X2, s.Y2);
            const auto& e = *stuecke[i];
            // Counter-clockwise arcs are written from their end.
            const bool umgekehrt = s.Art == Segmentart::HalbkreisCCW;
            const auto& anfang = umgekehrt ? b : a;
            const auto& ende = umgekehrt ? a : b;
            EXPECT_EQ(e.Ist("fp_arc"), s.Art != Segmentart::Gerade);
            EXPECT_NEAR(e.Teil("start").Zahl(1), anfang.first, 1e-6);
            EXPECT_NEAR(e.Teil("start").Zahl(2), anfang.second, 1e-6);
            EXPECT_NEAR(e.Teil("end").Zahl(1), ende.first, 1e-6);
            EXPECT_NEAR(e.Teil("end").Zahl(2), ende.second, 1e-6);
        }
        // The connecting pieces are found by searching, because their order among the pads is not
        // fixed.
        const auto& getragen = anschluesse[namen[k]];
        ASSERT_EQ(getragen.size(), zumVia.size()) << namen[k];
        for (const Pfadsegment& s : zumVia) {
            const Punkt a = mm(s.X1, s.Y1);
            const Punkt b = mm(s.X2, s.Y2);
            bool gefunden = false;
            for (const auto& [von, bis] : getragen) {
                gefunden = gefunden || (nahe(von, a) && nahe(bis, b));
            }
            EXPECT_TRUE(gefunden) << namen[k] << " " << a.first << " " << a.second;
        }
    }
    // The vias are pads of the net tie with pads 1 and 2, so that the layers may connect them.
    EXPECT_EQ(fp.Teil("net_tie_pad_groups").Kinder.at(1).Atom, "1, 2, 3, 4, 5");
    // Pad 1 lies on layer 1's copper and pad 2 on layer 4's.
    EXPECT_EQ(padlage["1"], namen[0]);
    EXPECT_EQ(padlage["2"], namen[3]);
    // The holes follow the vias in order, numbered from 3. Three vias give pads 3, 4 and 5,
    // matching the net-tie group "1, 2, 3, 4, 5".
    ASSERT_EQ(loecher.size(), pfad.Vias.size());
    for (std::size_t i = 0; i < loecher.size(); ++i) {
        const auto& pad = *loecher[i];
        const auto ort = mm(pfad.Vias[i].Ort.X, pfad.Vias[i].Ort.Y);
        EXPECT_EQ(pad.Kinder.at(1).Atom, std::to_string(3 + i));
        EXPECT_NEAR(pad.Teil("at").Zahl(1), ort.first, 1e-6);
        EXPECT_NEAR(pad.Teil("at").Zahl(2), ort.second, 1e-6);
        // The drill and pad size are compared exactly, in mm.
        EXPECT_EQ(pad.Teil("drill").Zahl(1), 0.3);
        EXPECT_EQ(pad.Teil("size").Zahl(1), 0.6);
        // "*.Cu" puts the hole's pad on every copper layer.
        EXPECT_EQ(pad.Teil("layers").Kinder.at(1).Atom, "*.Cu");
    }
}

// The vias' plated holes make a footprint on several layers a through-hole one; its rule area
// lies on every copper layer of the coil over all its copper, the vias' pads included.
TEST_P(LagenFaelle, KicadFootprintOnSeveralLayersIsThroughHoleWithItsRuleArea) {
    // Runs series and parallel stacks of several sizes against the same coil.
    const Spulenparameter spule = GetParam().spule;
    const std::pair<int, fw::Verschaltung> aufbauten[] = {
        {2, fw::Verschaltung::Reihe},    {3, fw::Verschaltung::Reihe},
        {4, fw::Verschaltung::Reihe},    {16, fw::Verschaltung::Reihe},
        {2, fw::Verschaltung::Parallel}, {4, fw::Verschaltung::Parallel}};
    for (const auto& [n, schaltung] : aufbauten) {
        SCOPED_TRACE(std::to_string(n) +
                     (schaltung == fw::Verschaltung::Reihe ? " in series" : " in parallel"));
        const Lagenaufbau a = aufbau(n, schaltung);
        const fw::test::SExpr fp = fw::test::SExprLesen(fw::KicadFootprintText(spule, a, "x"));
        EXPECT_EQ(fp.Teil("attr").Kinder.at(1).Atom, "through_hole");
        EXPECT_TRUE(fw::test::RegelbereichDeckt(fp, fw::test::KupferUmriss(fp)));
        // There must be one copper layer for each layer of the stack, 16 included.
        EXPECT_EQ(fw::test::Kupferlagen(fp).size(), static_cast<std::size_t>(n));
        // Switching Sperrflaeche off must drop the zone entirely.
        EXPECT_FALSE(fw::test::SExprLesen(
                         fw::KicadFootprintText(spule, a, "x", "Spule", {.Sperrflaeche = false}))
                         .Hat("zone"));
    }
}

TEST_P(LagenFaelle, SvgDrawsEachLayerInItsColourWithLayerOneOnTopAndTheVias) {
    const Spulenparameter spule = GetParam().spule;
    const Lagenaufbau vier = aufbau(4);
    const std::string svg = fw::SvgText(spule, vier);
    std::vector<std::size_t> orte;
    std::set<std::string> farben;
    for (int k = 1; k <= 4; ++k) {
        // Every layer has its own group with a fixed id, and its position in the text gives the
        // drawing order.
        const auto ort = svg.find("<g id=\"lage-" + std::to_string(k) + "\"");
        ASSERT_NE(ort, std::string::npos);
        orte.push_back(ort);
        const auto strich = svg.find("stroke=\"", ort);
        // The seven characters after stroke=" are taken as the colour, and four distinct values
        // are required.
        farben.insert(svg.substr(strich + 8, 7));
    }
    EXPECT_EQ(farben.size(), 4u);
    // Drawn from layer 4 to layer 1, so that layer 1 covers the others.
    EXPECT_GT(orte[0], orte[1]);
    EXPECT_GT(orte[1], orte[2]);
    EXPECT_GT(orte[2], orte[3]);
    std::size_t kreise = 0;
    // Counts every "<circle" in the text. Each via must account for exactly two of them.
    for (auto p = svg.find("<circle"); p != std::string::npos; p = svg.find("<circle", p + 1)) {
        ++kreise;
    }
    EXPECT_EQ(kreise, 2 * fw::LagenpfadErzeugen(spule, vier).Vias.size());
}

// Six coils: square, rectangle, round and oval, turning both ways and on both board sides. Each
// test name ends in the case's name.
INSTANTIATE_TEST_SUITE_P(
    Spulen, LagenFaelle,
    testing::Values(
        Fall{"QuadratRechts", Testspule({.Windungen = 5})},
        Fall{"QuadratLinksOben",
             Testspule({.Windungen = 5, .Linksdrehend = true, .Loetseite = false})},
        Fall{"RechteckRechts", Testspule({.Steglaenge = 300, .Windungen = 3})},
        Fall{"RundRechts", Testspule({.Windungen = 5, .Rund = true, .Loetseite = false})},
        Fall{"RundLinks", Testspule({.Windungen = 4, .Rund = true, .Linksdrehend = true})},
        Fall{"OvalLinks", Testspule({.Steglaenge = 250,
                                     .Windungen = 3,
                                     .Rund = true,
                                     .Linksdrehend = true,
                                     .Loetseite = false})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lagenaufbau, LayerNamesFollowTheBoardSide) {
    // Layer 1 on the solder side becomes 16, the last layer otherwise becomes 16, and the layers
    // count backwards from the bottom otherwise. For example, (2, 6, true) gives 5.
    EXPECT_EQ(fw::EagleLage(1, 1, true), 16);
    EXPECT_EQ(fw::EagleLage(1, 1, false), 1);
    EXPECT_EQ(fw::KicadLage(1, 1, true), "B.Cu");
    EXPECT_EQ(fw::EagleLage(2, 6, false), 2);
    EXPECT_EQ(fw::EagleLage(6, 6, false), 16);
    EXPECT_EQ(fw::EagleLage(2, 6, true), 5);
    // Inner layers are numbered from 1 after the first. Layer 5 of 6 gives In4.Cu, and with the
    // sides swapped layer 6 gives F.Cu.
    EXPECT_EQ(fw::KicadLage(5, 6, false), "In4.Cu");
    EXPECT_EQ(fw::KicadLage(6, 6, true), "F.Cu");
    // A layer beyond the count throws instead of giving a name.
    EXPECT_THROW(fw::EagleLage(7, 6, false), std::out_of_range);
}

TEST(Lagenaufbau, PresetsAreBoardsOfOnePointSixMillimetres) {
    for (const auto& vorlage : fw::Aufbauvorlagen()) {
        const Lagenaufbau a = fw::AufbauAusVorlage(vorlage);
        // Every preset has one dielectric between each pair of neighbouring layers.
        EXPECT_EQ(a.DielektrikumMm.size(), static_cast<std::size_t>(a.Lagen - 1));
        EXPECT_NEAR(a.DickeMm(), 1.6, 0.04) << vorlage.Name;
        // Heights add up: from layer 1's mid-plane to layer N's is the board less half the
        // outer copper on each side.
        EXPECT_NEAR(a.HoeheM(a.Lagen) * 1e3, a.DickeMm() - 1e-3 * a.AussenKupferUm, 1e-9);
    }
    // The named preset must exist, since its pointer is dereferenced without a check.
    const Lagenaufbau vier = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("4x1.6"));
    // Thin prepreg outside, the thick core inside.
    EXPECT_LT(vier.DielektrikumMm[0], vier.DielektrikumMm[1]);
    EXPECT_EQ(vier.DielektrikumMm[0], vier.DielektrikumMm[2]);
    EXPECT_EQ(vier.KupferUm(1), 35);
    EXPECT_EQ(vier.KupferUm(2), 18);
    // An unknown preset name gives nullptr.
    EXPECT_EQ(fw::AufbauvorlageNamens("3x1.6"), nullptr);
}

}  // namespace
