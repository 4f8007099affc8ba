// The KiCad footprint read back with our own S-expression reader: every piece of the path once,
// in millimetres with y down, half circles as arcs through their half-way point, pads on the two
// ends, layers on the chosen board side, and numbers that no locale changes.
#include "export/KicadFootprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Footprintkupfer.h"
#include "Referenzpfad.h"
#include "SExpr.h"
#include "support/TempOrdner.h"
#include "support/Testspule.h"

namespace {

using fw::Spulenparameter;
using fw::test::MmPunkt;
using fw::test::SExpr;
using fw::test::Testspule;

MmPunkt punktVon(const SExpr& e) {
    return {e.Zahl(1), e.Zahl(2)};
}

struct Kupferzug {
    bool bogen = false;
    MmPunkt a, mitte, b;
    double breite = 0;
    bool benutzt = false;
};

const std::string& lageVon(const SExpr& e) {
    return e.Teil("layer").Kinder.at(1).Atom;
}

// Every bare atom that looks like a number must be one, written with a decimal point.
void zahlenPruefen(const SExpr& e) {
    if (!e.Liste) {
        if (!e.Zitiert && !e.Atom.empty() &&
            (e.Atom[0] == '-' || (e.Atom[0] >= '0' && e.Atom[0] <= '9'))) {
            double wert = 0;
            EXPECT_TRUE(fw::test::ZahlLesen(e.Atom, wert)) << e.Atom;
        }
        return;
    }
    for (const SExpr& k : e.Kinder) {
        zahlenPruefen(k);
    }
}

struct Fall {
    const char* name;
    Spulenparameter spule;
    std::size_t geraden;  // copper lines expected in the file
    std::size_t boegen;   // copper arcs expected in the file
};

std::ostream& operator<<(std::ostream& os, const Fall& f) {
    return os << f.name;
}

class KicadFootprintFaelle : public testing::TestWithParam<Fall> {};

TEST_P(KicadFootprintFaelle, ReadBackMatchesThePath) {
    const Fall& fall = GetParam();
    const Spulenparameter& s = fall.spule;
    const std::string wert = "5 Wdg., 611 nH";
    const std::string text = fw::KicadFootprintText(s, wert);
    SExpr fp;
    ASSERT_NO_THROW(fp = fw::test::SExprLesen(text));
    zahlenPruefen(fp);

    ASSERT_EQ(fp.Kopf(), "footprint");
    EXPECT_EQ(fp.Kinder.at(1).Atom, "Spule");
    // KiCad 9's format, which KiCad's own upgrade leaves as it is (scripts/kicad-check.sh).
    EXPECT_EQ(fp.Teil("version").Zahl(1), 20241229);
    EXPECT_EQ(fp.Teil("generator").Kinder.at(1).Atom, "flachwickel");
    EXPECT_TRUE(fp.Hat("embedded_fonts"));
    // Only the nets of pads 1 and 2 may meet in the coil's copper; the old "net tie" keyword
    // let any net cross it unreported.
    EXPECT_EQ(fp.Teil("net_tie_pad_groups").Kinder.at(1).Atom, "1, 2");
    EXPECT_EQ(fp.Teil("tags").Kinder.at(1).Atom.find("net tie"), std::string::npos);

    const std::string seite = s.Loetseite ? "B." : "F.";
    const std::string kupfer = seite + "Cu";
    EXPECT_EQ(lageVon(fp), kupfer);

    const double breite = s.Bahnbreite * 0.00254;
    std::vector<Kupferzug> zuege;
    std::vector<const SExpr*> pads;
    const SExpr* hof = nullptr;
    int fabReferenzen = 0;
    for (const SExpr& e : fp.Kinder) {
        if (!e.Liste) {
            continue;
        }
        if (e.Ist("fp_line") || e.Ist("fp_arc") || e.Ist("fp_rect")) {
            EXPECT_EQ(lageVon(e).substr(0, 2), seite) << e.Kopf();
        }
        if (e.Ist("fp_line") || e.Ist("fp_arc")) {
            ASSERT_EQ(lageVon(e), kupfer);
            Kupferzug z;
            z.bogen = e.Ist("fp_arc");
            z.a = punktVon(e.Teil("start"));
            z.b = punktVon(e.Teil("end"));
            if (z.bogen) {
                z.mitte = punktVon(e.Teil("mid"));
            }
            z.breite = e.Teil("stroke").Teil("width").Zahl(1);
            zuege.push_back(z);
        } else if (e.Ist("pad")) {
            pads.push_back(&e);
        } else if (e.Ist("fp_rect")) {
            EXPECT_EQ(lageVon(e), seite + "CrtYd");
            hof = &e;
        } else if (e.Ist("property") || e.Ist("fp_text")) {
            // The reference as KiCad's libraries write it: the placeholder on the silkscreen and
            // the board's reference once more on the fab layer.
            const std::string art = e.Kinder.at(1).Atom;
            const std::string inhalt = e.Kinder.at(2).Atom;
            if (art == "Reference") {
                EXPECT_EQ(lageVon(e), seite + "SilkS");
                EXPECT_EQ(inhalt, "REF**");
            } else if (art == "Value") {
                EXPECT_EQ(lageVon(e), seite + "Fab");
                EXPECT_EQ(inhalt, wert);
            } else if (art == "user") {
                EXPECT_EQ(lageVon(e), seite + "Fab");
                EXPECT_EQ(inhalt, "${REFERENCE}");
                ++fabReferenzen;
            } else {
                EXPECT_TRUE(e.Hat("hide")) << art;
            }
            const SExpr& effekte = e.Teil("effects");
            EXPECT_EQ(
                effekte.Hat("justify") && effekte.Teil("justify").Kinder.at(1).Atom == "mirror",
                s.Loetseite)
                << art;
        }
    }

    // Every piece of the path with a length once, as a line or an arc as it is drawn.
    const fw::test::Referenzpfad pfad = fw::test::ReferenzpfadVon(s);
    EXPECT_EQ(zuege.size(), pfad.stuecke.size());
    EXPECT_EQ(std::count_if(zuege.begin(), zuege.end(), [](auto& z) { return !z.bogen; }),
              static_cast<std::ptrdiff_t>(fall.geraden));
    EXPECT_EQ(std::count_if(zuege.begin(), zuege.end(), [](auto& z) { return z.bogen; }),
              static_cast<std::ptrdiff_t>(fall.boegen));
    for (const auto& r : pfad.stuecke) {
        const bool bogen = r.art != fw::Segmentart::Gerade;
        int treffer = 0;
        for (auto& z : zuege) {
            // An arc may run either way between the two ends; KiCad's own direction is checked
            // below.
            const bool gleich = nahe(z.a, r.a) && nahe(z.b, r.b);
            const bool gedreht = bogen && nahe(z.a, r.b) && nahe(z.b, r.a);
            if (z.benutzt || z.bogen != bogen || !(gleich || gedreht)) {
                continue;
            }
            z.benutzt = true;
            ++treffer;
            if (bogen) {
                const MmPunkt zentrum{(r.a.x + r.b.x) / 2, (r.a.y + r.b.y) / 2};
                const double radius = std::hypot(r.b.x - r.a.x, r.b.y - r.a.y) / 2;
                EXPECT_NEAR(std::hypot(z.mitte.x - zentrum.x, z.mitte.y - zentrum.y), radius, 2e-6);
                const double links = fw::test::linksVonSehne(r.a, r.b, z.mitte);
                if (r.art == fw::Segmentart::HalbkreisCW) {
                    EXPECT_GT(links, 0) << "clockwise half circle bulges to the left";
                } else {
                    EXPECT_LT(links, 0) << "counter-clockwise half circle bulges right";
                }
                // KiCad keeps only centre and ends and draws clockwise from start to end: an arc
                // written the other way round would come out on the wrong side.
                EXPECT_GT(fw::test::linksVonSehne(z.a, z.b, z.mitte), 0)
                    << "arc not clockwise from start to end";
            }
            break;
        }
        EXPECT_EQ(treffer, 1) << "piece (" << r.a.x << " " << r.a.y << ") (" << r.b.x << " "
                              << r.b.y << ")";
    }
    const auto gleich = [](const MmPunkt& p, const MmPunkt& q) { return p.x == q.x && p.y == q.y; };
    for (std::size_t i = 0; i < zuege.size(); ++i) {
        EXPECT_NEAR(zuege[i].breite, breite, 1e-6);
        // The same stored point gives the same text: no end point moves between two pieces.
        if (i > 0) {
            const Kupferzug& v = zuege[i - 1];
            const Kupferzug& n = zuege[i];
            EXPECT_TRUE(gleich(v.a, n.a) || gleich(v.a, n.b) || gleich(v.b, n.a) ||
                        gleich(v.b, n.b))
                << "pieces " << i - 1 << " and " << i << " do not meet";
        }
    }

    EXPECT_EQ(fabReferenzen, 1);
    // Pad 2 twice in one place: see KicadFootprint.cpp.
    ASSERT_EQ(pads.size(), 3u);
    EXPECT_EQ(pads[0]->Kinder.at(1).Atom, "1");
    for (const SExpr* p : pads) {
        const bool innen = p->Kinder.at(1).Atom == "1";
        EXPECT_TRUE(innen || p->Kinder.at(1).Atom == "2");
        EXPECT_TRUE(nahe(punktVon(p->Teil("at")), innen ? pfad.anfang : pfad.ende))
            << "pad " << p->Kinder.at(1).Atom;
        EXPECT_NEAR(p->Teil("size").Zahl(1), breite, 1e-6);
        const SExpr& lagen = p->Teil("layers");
        ASSERT_EQ(lagen.Kinder.size(), 3u);
        EXPECT_EQ(lagen.Kinder[1].Atom, kupfer);
        EXPECT_EQ(lagen.Kinder[2].Atom, seite + "Mask");
    }

    // The courtyard keeps its clearance from all copper, the track width included.
    ASSERT_NE(hof, nullptr);
    const MmPunkt lo = punktVon(hof->Teil("start"));
    const MmPunkt ru = punktVon(hof->Teil("end"));
    const double rand = breite / 2 + 0.25 - 1e-6;
    auto umschlossen = [&](const MmPunkt& q) {
        EXPECT_LE(lo.x, q.x - rand);
        EXPECT_LE(lo.y, q.y - rand);
        EXPECT_GE(ru.x, q.x + rand);
        EXPECT_GE(ru.y, q.y + rand);
    };
    umschlossen(pfad.anfang);
    umschlossen(pfad.ende);
    for (const auto& z : zuege) {
        umschlossen(z.a);
        umschlossen(z.b);
        if (z.bogen) {
            umschlossen(z.mitte);
        }
    }
}

// One layer: an SMD footprint (no plated hole), whose rule area against copper pours is the one
// thing added to it; without the rule area the file is what it was.
TEST_P(KicadFootprintFaelle, RuleAreaCoversTheCopperAndIsAllThatIsAdded) {
    const Spulenparameter& s = GetParam().spule;
    const std::string mit = fw::KicadFootprintText(s, "x");
    const std::string ohne = fw::KicadFootprintText(s, "x", "Spule", {.Sperrflaeche = false});
    const SExpr fp = fw::test::SExprLesen(mit);
    fw::test::Mmrechteck soll = fw::test::KupferUmriss(fp);
    const MmPunkt start = fw::test::ReferenzpfadVon(s).startpunkt;
    soll.Einschliessen(start.x, start.y, s.Bahnbreite * 0.00254 / 2);
    EXPECT_TRUE(fw::test::RegelbereichDeckt(fp, soll));
    EXPECT_EQ(fp.Teil("attr").Kinder.at(1).Atom, "smd");
    const auto anfang = mit.find("\t(zone\n");
    ASSERT_NE(anfang, std::string::npos);
    const auto ende = mit.find("\n\t)\n", anfang);
    ASSERT_NE(ende, std::string::npos);
    EXPECT_EQ(mit.substr(0, anfang) + mit.substr(ende + 4), ohne);
    EXPECT_FALSE(fw::test::SExprLesen(ohne).Hat("zone"));
}

// Counts by hand from the path rules: the square coil has 4·W + 1 lines; the round clockwise coil
// has 4·W segments, the counter-clockwise one a lead-in more, and without Steglaenge its straight
// pieces have no length.
INSTANTIATE_TEST_SUITE_P(
    Spulen, KicadFootprintFaelle,
    testing::Values(
        Fall{"SquareClockwiseSolderSide", Testspule({.Windungen = 5}), 21, 0},
        Fall{"RectangleCcwComponentSide",
             Testspule(
                 {.Steglaenge = 100, .Windungen = 5, .Linksdrehend = true, .Loetseite = false}),
             21, 0},
        Fall{"RoundClockwiseNoStraights", Testspule({.Windungen = 5, .Rund = true}), 0, 10},
        Fall{"RoundCcwNoStraights",
             Testspule({.Windungen = 2, .Rund = true, .Linksdrehend = true, .Loetseite = false}), 1,
             4},
        Fall{"OvalClockwise",
             Testspule({.Steglaenge = 100, .Windungen = 1, .Rund = true, .Loetseite = false}), 2,
             2},
        Fall{"OvalCcwSolderSide",
             Testspule({.Steglaenge = 100, .Windungen = 3, .Rund = true, .Linksdrehend = true}), 7,
             6},
        Fall{"SquareNoTurns", Testspule({.Windungen = 0, .Loetseite = false}), 1, 0},
        Fall{"RoundNoTurns", Testspule({.Windungen = 0, .Rund = true}), 0, 0}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

MmPunkt padOrt(const SExpr& fp, const char* nummer) {
    for (const SExpr& e : fp.Kinder) {
        if (e.Ist("pad") && e.Kinder.at(1).Atom == nummer) {
            return punktVon(e.Teil("at"));
        }
    }
    throw std::runtime_error("no pad");
}

TEST(KicadFootprint, DefaultCoilWorkedByHand) {
    // Square, 5 turns: starts at (500, 700) mil and ends at (500, 908.3334) mil about the
    // centre (500, 500); 200 mil are 5.08 mm, y turned downwards.
    const SExpr fp = fw::test::SExprLesen(fw::KicadFootprintText(fw::Standardspule(), "x"));
    EXPECT_TRUE(nahe(padOrt(fp, "1"), {0, -5.08}));
    EXPECT_TRUE(nahe(padOrt(fp, "2"), {0, -10.371668}));
    const SExpr& erste = fp.Teil("fp_line");
    EXPECT_TRUE(nahe(punktVon(erste.Teil("start")), {0, -5.08}));
    EXPECT_TRUE(nahe(punktVon(erste.Teil("end")), {5.08, -5.08}));
    EXPECT_EQ(erste.Teil("stroke").Teil("width").Kinder.at(1).Atom, "0.264583");

    // Round: the first half circle runs clockwise from the top over the right-hand side.
    Spulenparameter rund = fw::Standardspule();
    rund.Rund = true;
    const SExpr bogen = fw::test::SExprLesen(fw::KicadFootprintText(rund, "x")).Teil("fp_arc");
    EXPECT_TRUE(nahe(punktVon(bogen.Teil("start")), {0, -5.08}));
    EXPECT_TRUE(nahe(punktVon(bogen.Teil("mid")), {5.08, 0}));
    EXPECT_TRUE(nahe(punktVon(bogen.Teil("end")), {0, 5.08}));

    // Counter-clockwise: from the top over the left-hand side, half a pitch (0.529167 mm) left of
    // the centre, and written from its lower end up so that KiCad draws it clockwise.
    rund.Linksdrehend = true;
    const SExpr links = fw::test::SExprLesen(fw::KicadFootprintText(rund, "x")).Teil("fp_arc");
    EXPECT_TRUE(nahe(punktVon(links.Teil("start")), {-0.529167, 5.08}));
    EXPECT_TRUE(nahe(punktVon(links.Teil("mid")), {-5.609167, 0}));
    EXPECT_TRUE(nahe(punktVon(links.Teil("end")), {-0.529167, -5.08}));
}

TEST(KicadFootprint, TextsWithQuotesAndBackslashesReadBackUnchanged) {
    const std::string wert = "5 Wdg. \"klein\" C:\\spulen";
    const SExpr fp =
        fw::test::SExprLesen(fw::KicadFootprintText(fw::Standardspule(), wert, "Spule \"A\""));
    EXPECT_EQ(fp.Kinder.at(1).Atom, "Spule \"A\"");
    for (const SExpr& e : fp.Kinder) {
        if (e.Ist("property") && e.Kinder.at(1).Atom == "Value") {
            EXPECT_EQ(e.Kinder.at(2).Atom, wert);
        }
    }
}

TEST(KicadFootprint, NameFromFileName) {
    const std::pair<const char*, const char*> faelle[] = {
        {"/home/ich/bibliothek.pretty/Kupferspule.kicad_mod", "Kupferspule"},
        {"Spule 5 Wdg.kicad_mod", "Spule 5 Wdg"},
        {"/tmp/ohne_endung", "ohne_endung"},
        {"/tmp/.kicad_mod", "Spule"},
        {"", "Spule"},
    };
    for (const auto& [datei, name] : faelle) {
        EXPECT_EQ(fw::FootprintnameAusDatei(datei), name) << datei;
    }
}

using KicadFootprintDatei = fw::test::TempOrdner;

TEST_F(KicadFootprintDatei, WritesTheFootprintNamedAfterTheFile) {
    const std::string pfad = ordner + "/Kupferspule.kicad_mod";
    const auto ergebnis = fw::KicadFootprintSchreiben(pfad, fw::Standardspule(), "5 Wdg.");
    ASSERT_TRUE(ergebnis) << ergebnis.Grund;
    EXPECT_EQ(lesen(pfad), fw::KicadFootprintText(fw::Standardspule(), "5 Wdg.", "Kupferspule"));
}

TEST_F(KicadFootprintDatei, MissingLibraryFolderIsMadeOneLevelOnly) {
    const std::string bibliothek = ordner + "/Spulen.pretty";
    const auto ergebnis =
        fw::KicadFootprintSchreiben(bibliothek + "/Spule12.kicad_mod", fw::Standardspule(), "x");
    ASSERT_TRUE(ergebnis) << ergebnis.Grund;
    EXPECT_EQ(lesen(bibliothek + "/Spule12.kicad_mod"),
              fw::KicadFootprintText(fw::Standardspule(), "x", "Spule12"));
    // Into the existing library again.
    EXPECT_TRUE(
        fw::KicadFootprintSchreiben(bibliothek + "/Spule13.kicad_mod", fw::Standardspule(), "x"));

    // Two levels missing: nothing is made.
    const std::string tief = ordner + "/fehlt/Tief.pretty";
    const auto zweiStufen =
        fw::KicadFootprintSchreiben(tief + "/Spule.kicad_mod", fw::Standardspule(), "x");
    EXPECT_EQ(zweiStufen.Fehlernummer, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(ordner + "/fehlt"));

    // A folder of another name is not made.
    EXPECT_EQ(
        fw::KicadFootprintSchreiben(ordner + "/Spulen/Spule.kicad_mod", fw::Standardspule(), "x")
            .Fehlernummer,
        ENOENT);
    EXPECT_FALSE(std::filesystem::exists(ordner + "/Spulen"));

    // A footprint that cannot be written (a name longer than the file system takes) leaves no
    // new folder behind.
    const std::string langerName(300, 'L');
    const auto zuLang =
        fw::KicadFootprintSchreiben(ordner + "/Neu.pretty/" + langerName, fw::Standardspule(), "x");
    EXPECT_EQ(zuLang.Fehlernummer, ENAMETOOLONG);
    EXPECT_FALSE(std::filesystem::exists(ordner + "/Neu.pretty"));
}

TEST(KicadFootprint, LibraryFolderOfAFile) {
    const std::pair<const char*, const char*> faelle[] = {
        {"Spule.pretty/Spule12.kicad_mod", "Spule.pretty"},
        {"/home/ich/lib/Spulen.pretty//S.kicad_mod", "/home/ich/lib/Spulen.pretty"},
        {"/home/ich/Spulen/S.kicad_mod", ""},
        {"S.kicad_mod", ""},
        {".pretty/S.kicad_mod", ""},
        {"a.pretty.alt/S.kicad_mod", ""},
    };
    for (const auto& [datei, bibliothek] : faelle) {
        EXPECT_EQ(fw::BibliotheksordnerAusDatei(datei), bibliothek) << datei;
    }
}

TEST_F(KicadFootprintDatei, MissingFolderIsReported) {
    const std::string pfad = ordner + "/fehlt/Spule.kicad_mod";
    const auto ergebnis = fw::KicadFootprintSchreiben(pfad, fw::Standardspule(), "x");
    EXPECT_FALSE(ergebnis);
    EXPECT_EQ(ergebnis.Fehlernummer, ENOENT);
    EXPECT_EQ(ergebnis.Datei, pfad);
}

TEST_F(KicadFootprintDatei, CoilBeyondKicadsRangeIsNotWritten) {
    // 32000 mil start radius and 2000 turns of 416 mil: some 20 m across, where KiCad reads no
    // coordinate beyond 1.5 m from the origin.
    Spulenparameter riesig = fw::Standardspule();
    fw::WertAusPosition(riesig, fw::Wert::Startradius, fw::Stufe::SehrGross, 32000);
    fw::WertAusPosition(riesig, fw::Wert::Schrittweite, fw::Stufe::Klein, 20000);
    riesig.Windungen = 2000;
    const std::string pfad = ordner + "/Riesig.kicad_mod";
    const auto ergebnis = fw::KicadFootprintSchreiben(pfad, riesig, "x");
    EXPECT_FALSE(ergebnis);
    EXPECT_EQ(ergebnis.Art, fw::Fehlerart::ZuGrossFuerKicad);
    EXPECT_EQ(ergebnis.Datei, pfad);
    EXPECT_FALSE(std::ifstream(pfad).good());

    // 2000 turns of the default pitch reach 2.1 m; 1400 turns, 1.49 m, still fit.
    Spulenparameter gross = fw::Standardspule();
    gross.Windungen = 2000;
    EXPECT_EQ(fw::KicadFootprintSchreiben(ordner + "/Gross.kicad_mod", gross, "x").Art,
              fw::Fehlerart::ZuGrossFuerKicad);
    gross.Windungen = 1400;
    EXPECT_TRUE(fw::KicadFootprintSchreiben(ordner + "/Gross.kicad_mod", gross, "x"));
}

}  // namespace
