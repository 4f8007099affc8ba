// flachwickel-cli --json, parsed as a program would: one object with the inputs, the three
// results, the estimates and the files, every number a number in SI units and equal to the
// libraries' own figures, whatever the locale.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Programmlauf.h"
#include "elektrik/Elektrik.h"
#include "elektrik/Elektriktext.h"
#include "entwurf/Entwurfssuche.h"
#include "frequenz/Frequenzgang.h"
#include "frequenz/Frequenztext.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "model/Spulenrechnung.h"

namespace {

using Json = nlohmann::json;
using fw::test::Lauf;

// gtest builds the fixture anew for each TEST_F, so every test parses objects from runs in its own
// ordner.
class JsonProgramm : public testing::Test {
  protected:
    Json lesen(const std::vector<std::string>& argumente, bool ausFehlerkanal = false) {
        // Every run gets a German locale in LC_ALL and LANG, so any number written through the
        // locale would show a decimal comma and break parsing or the exact comparisons.
        const Lauf lauf = fw::test::ProgrammStarten(
            ordner.pfad(), argumente, {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {}});
        // The helper returns a value, so it uses EXPECT, which gtest allows there, rather than
        // ASSERT; a failed run still reaches the parse below.
        EXPECT_EQ(lauf.status, 0) << lauf.fehler;
        const std::string& text = ausFehlerkanal ? lauf.fehler : lauf.aus;
        EXPECT_TRUE(text.ends_with("}\n"));
        // The first newline must be the last character: the whole object is a single line.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
        // Json::parse throws on malformed text, which fails the calling test.
        return Json::parse(text);
    }
    fw::test::Arbeitsordner ordner;
};

TEST_F(JsonProgramm, DefaultCoilWithTheLibrariesFigures) {
    const Json j = lesen({"--json", "-o", "spule.scr", "--kicad", "Spulen.pretty/S.kicad_mod"});
    EXPECT_EQ(j.at("format"), "flachwickel-cli");
    EXPECT_EQ(j.at("version"), 1);

    const Json& e = j.at("inputs");
    EXPECT_EQ(e.at("start_radius").at("text"), "200.0 Mil");
    // 200 mil × 25.4 µm = 5.08 mm, compared exactly rather than within a tolerance.
    EXPECT_EQ(e.at("start_radius").at("m").get<double>(), 0.00508);
    EXPECT_EQ(e.at("pitch").at("text"), "41.6667 Mil");
    // 416.66659545898438 tenth-mil of 2.54 µm.
    EXPECT_NEAR(e.at("pitch").at("m").get<double>(), 416.66659545898438 * 2.54e-6, 1e-18);
    // The width is derived the same way, from its stored 104.16664886474609 tenth-mil, a quarter
    // of the pitch's stored value; 1e-18 m leaves room for only the last bits of the product.
    EXPECT_NEAR(e.at("width").at("m").get<double>(), 104.16664886474609 * 2.54e-6, 1e-18);
    EXPECT_EQ(e.at("straight").at("m").get<double>(), 0.0);
    EXPECT_EQ(e.at("turns").at("value"), 5);
    EXPECT_EQ(e.at("round"), false);
    EXPECT_EQ(e.at("ccw"), false);
    // The side, the display unit and the copper are the defaults when no option sets them; the
    // copper is given in metres, 35 µm.
    EXPECT_EQ(e.at("side"), "bottom");
    EXPECT_EQ(e.at("display_unit"), "mil");
    EXPECT_EQ(e.at("copper_thickness_m").get<double>(), 35e-6);

    fw::Berechnung rechnung;
    // Rechnen fills Zeilen; its first three texts are the conductor length, coil width and coil
    // length, which the object must carry unchanged.
    fw::Rechnen(fw::Standardspule(), rechnung);
    const Json& r = j.at("results");
    EXPECT_EQ(r.at("conductor_length").at("text"), rechnung.Zeilen[0]);
    EXPECT_EQ(r.at("coil_width").at("text"), rechnung.Zeilen[1]);
    EXPECT_EQ(r.at("coil_length").at("text"), rechnung.Zeilen[2]);
    // "11.7708 Inch", "0.7750 Inch", "0.7542 Inch" as metres.
    EXPECT_NEAR(r.at("conductor_length").at("m").get<double>(), 11.7708 * 0.0254, 0.00005 * 0.0254);
    // The tolerance is half of the printed fourth decimal, 0.00005 inch, expressed in metres.
    EXPECT_NEAR(r.at("coil_width").at("m").get<double>(), 0.7750 * 0.0254, 0.00005 * 0.0254);
    EXPECT_NEAR(r.at("coil_length").at("m").get<double>(), 0.7542 * 0.0254, 0.00005 * 0.0254);

    // Estimated with 35 µm copper, the thickness the inputs report, so both sides describe the
    // same coil.
    const fw::Elektrik elektrik = fw::ElektrikAbschaetzen(fw::Standardspule(), 35);
    const fw::Elektriktexte texte = fw::ElektriktexteVon(elektrik, false);
    const Json& s = j.at("estimates");
    // Numbers round-trip exactly.
    EXPECT_EQ(s.at("inductance").at("H").get<double>(), elektrik.Induktivitaet);
    EXPECT_EQ(s.at("inductance").at("status"), "computed");
    EXPECT_EQ(s.at("inductance").at("text"), texte.Induktivitaet);
    EXPECT_EQ(s.at("inductance").at("method"), texte.Methode);
    EXPECT_EQ(s.at("resistance").at("ohm").get<double>(), elektrik.Widerstand);
    EXPECT_EQ(s.at("resistance").at("text"), texte.Widerstand);
    // Sizes are kept in mil; 25.4e-6 converts them to metres, and 1e-15 m absorbs the rounding of
    // that product.
    EXPECT_NEAR(s.at("gap").at("m").get<double>(), elektrik.BahnabstandMil * 25.4e-6, 1e-15);
    EXPECT_NEAR(s.at("outer_size").at("x_m").get<double>(), elektrik.AussenBreiteMil * 25.4e-6,
                1e-15);
    EXPECT_NEAR(s.at("outer_size").at("y_m").get<double>(), elektrik.AussenHoeheMil * 25.4e-6,
                1e-15);
    EXPECT_EQ(s.at("outer_size").at("text"), texte.Aussenmass);
    // The default coil raises no warning, so the list is present but empty.
    EXPECT_TRUE(s.at("warnings").empty());

    // Files are listed in the order script, then footprint, each with its path exactly as given on
    // the command line.
    EXPECT_EQ(j.at("files"), Json::parse(R"([{"kind": "script", "path": "spule.scr"},
        {"kind": "footprint", "path": "Spulen.pretty/S.kicad_mod"}])"));
}

TEST_F(JsonProgramm, WarningsAsCodesAndAMissingInductanceAsNull) {
    // Width above the pitch: the tracks overlap, and 2001 turns are too many: no inductance.
    const Json j = lesen({"--json", "--turns", "2001", "--pitch", "10", "--width", "12", "--mm"});
    const Json& s = j.at("estimates");
    // A missing inductance is JSON null, not zero and not an absent key.
    EXPECT_TRUE(s.at("inductance").at("H").is_null());
    const std::string stand = s.at("inductance").at("status");
    // Either reason is accepted, since both hold for this coil.
    EXPECT_TRUE(stand == "too_many_turns" || stand == "overlapping_tracks") << stand;
    // The overlap gives exactly one warning, coded short_circuit, whose text keeps the printed
    // "Warnung: " prefix.
    ASSERT_EQ(s.at("warnings").size(), 1u);
    EXPECT_EQ(s.at("warnings")[0].at("code"), "short_circuit");
    EXPECT_EQ(s.at("warnings")[0].at("text").get<std::string>().rfind("Warnung: ", 0), 0u);
    // A width above the pitch leaves a negative gap, and it is reported as it is.
    EXPECT_LT(s.at("gap").at("m").get<double>(), 0);
    EXPECT_EQ(j.at("inputs").at("display_unit"), "mm");
    // --pitch 10 is read in mil, and --mm only changes the display: 10 × 0.0254 = 0.2540 mm.
    EXPECT_EQ(j.at("inputs").at("pitch").at("text"), "0.2540 mm");
    // No -o or --kicad was given, so no files are listed.
    EXPECT_TRUE(j.at("files").empty());
}

TEST_F(JsonProgramm, WithAnOutputOnStandardOutputTheObjectGoesToStandardError) {
    // With -o - the script takes standard output, so the object is read from standard error, and
    // the file list names "-".
    const Json j = lesen({"--json", "-o", "-"}, true);
    EXPECT_EQ(j.at("files"), Json::parse(R"([{"kind": "script", "path": "-"}])"));
}

TEST_F(JsonProgramm, DesignSearchListsEveryRankedCoil) {
    // --shape any: the library request below sets no Form.
    const Json j = lesen({"--json", "--target-inductance", "1uH", "--max-x", "14mm", "--max-y",
                          "12mm", "--shape", "any", "--rules", "6/6mil"});
    fw::Entwurfsanfrage a;
    a.Induktivitaet = 1e-6;
    // Millimetres to mil: 14 mm ≈ 551.2 mil and 12 mm ≈ 472.4 mil.
    a.MaxXMil = 14 / 0.0254;
    a.MaxYMil = 12 / 0.0254;
    const fw::Entwurfsergebnis e = fw::EntwurfSuchen(a);
    const Json& liste = j.at("designs");
    // The object lists every coil the library ranks, in the same order, since entries are paired
    // by index.
    ASSERT_EQ(liste.size(), e.Liste.size());
    ASSERT_GE(liste.size(), 2u);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Json& d = liste[i];
        const fw::Entwurfsvorschlag& v = e.Liste[i];
        SCOPED_TRACE(d.dump());
        const double mil = 25.4e-6;
        EXPECT_EQ(d.at("turns"), v.Spule.Windungen);
        // Pitch, width and start radius are held in tenth-mil, hence the extra 0.1; the straight
        // length is held in mil.
        EXPECT_NEAR(d.at("pitch_m").get<double>(), 0.1 * v.Spule.Schrittweite * mil, 1e-15);
        EXPECT_NEAR(d.at("width_m").get<double>(), 0.1 * v.Spule.Bahnbreite * mil, 1e-15);
        EXPECT_NEAR(d.at("start_radius_m").get<double>(), 0.1 * v.Spule.Startradius * mil, 1e-15);
        EXPECT_NEAR(d.at("straight_m").get<double>(), v.Spule.Steglaenge * mil, 1e-15);
        EXPECT_EQ(d.at("inductance_H").get<double>(), v.Werte.Induktivitaet);
        EXPECT_EQ(d.at("resistance_ohm").get<double>(), v.Werte.Widerstand);
        // q is null when no working frequency is given.
        EXPECT_TRUE(d.at("q").is_null()) << "ranked by DC resistance";
        EXPECT_EQ(d.at("target_deviation").get<double>(), v.Zielabstand);
        // target_deviation is a fraction of the target, not a percentage: an inductance of 1.012
        // µH gives 1.012 − 1 = 0.012.
        EXPECT_NEAR(d.at("target_deviation").get<double>(),
                    d.at("inductance_H").get<double>() / 1e-6 - 1, 1e-12);
        // The same ±1.5 % band as the printed list, written as a fraction: 0.015.
        EXPECT_LE(std::abs(d.at("target_deviation").get<double>()), 0.015);
        EXPECT_NEAR(d.at("outer_size").at("x_m").get<double>(), v.Werte.AussenBreiteMil * mil,
                    1e-15);
        EXPECT_NEAR(d.at("outer_size").at("y_m").get<double>(), v.Werte.AussenHoeheMil * mil,
                    1e-15);
        // The margins are what is left to the rules and the space, never below zero.
        const Json& m = d.at("margins");
        // The width margin is the track width less the 6 mil set by --rules 6/6mil.
        EXPECT_NEAR(m.at("width_m").get<double>(), d.at("width_m").get<double>() - 6 * mil, 1e-9);
        // The space margins are the 14 × 12 mm window less the coil's outer size on each axis.
        EXPECT_NEAR(m.at("x_m").get<double>(), 0.014 - d.at("outer_size").at("x_m").get<double>(),
                    1e-9);
        EXPECT_NEAR(m.at("y_m").get<double>(), 0.012 - d.at("outer_size").at("y_m").get<double>(),
                    1e-9);
        // The gap margin is only checked to be non-negative.
        EXPECT_GE(m.at("gap_m").get<double>(), 0);
        const std::string shape = d.at("shape");
        // Shape names follow two flags: a round coil with a straight part is oval and without one
        // is round; square sides with a straight part are rectangular and without one square.
        EXPECT_EQ(shape, v.Spule.Rund ? (v.Spule.Steglaenge > 0 ? "oval" : "round")
                                      : (v.Spule.Steglaenge > 0 ? "rectangular" : "square"));
    }
    // The coil described is the best one.
    EXPECT_EQ(j.at("inputs").at("turns").at("value"), liste[0].at("turns"));
    EXPECT_EQ(j.at("estimates").at("resistance").at("ohm"), liste[0].at("resistance_ohm"));
}

// --frequency and --sweep put the analysis the lines and the table show into the object, each
// figure the library's own; every other key stays as it is without them.
TEST_F(JsonProgramm, FrequencyAndSweepInTheObject) {
    // The library's own analysis of the default coil with 35 µm copper, against which each figure
    // is compared.
    const auto gang = fw::SpulenFrequenzgang(fw::Standardspule(), 35);
    ASSERT_TRUE(gang);
    // Kept mutable so that the frequency key can be erased below.
    Json j = lesen({"--json", "--frequency", "13.56MHz"});
    ASSERT_TRUE(j.contains("frequency"));
    Json f = j.at("frequency");
    EXPECT_EQ(f.at("status"), "computed");
    const fw::Frequenzpunkt p = gang->Bei(13.56e6);
    const Json& at = f.at("at");
    EXPECT_EQ(at.at("Hz").get<double>(), 13.56e6);
    EXPECT_EQ(at.at("resistance_ohm").get<double>(), p.Widerstand);
    EXPECT_EQ(at.at("inductance_H").get<double>(), p.Induktivitaet);
    EXPECT_EQ(at.at("q").get<double>(), p.Guete);
    EXPECT_EQ(at.at("impedance_ohm").get<double>(), std::abs(p.Impedanz));
    // The object carries the impedance as magnitude and phase; the phase in degrees is arg·180/π,
    // compared within 1e-12.
    EXPECT_NEAR(at.at("impedance_phase_deg").get<double>(), std::arg(p.Impedanz) * 180 / M_PI,
                1e-12);
    EXPECT_EQ(at.at("text"), fw::Frequenzzeile(p));
    EXPECT_EQ(f.at("self_capacitance").at("F").get<double>(), gang->Eigenkapazitaet());
    EXPECT_EQ(f.at("self_capacitance").at("text"), fw::Eigenkapazitaetszeile(*gang));
    EXPECT_EQ(f.at("self_resonance").at("Hz").get<double>(), gang->Eigenresonanz());
    EXPECT_EQ(f.at("self_resonance").at("text"), fw::Eigenresonanzzeile(*gang));
    EXPECT_FALSE(f.contains("sweep"));
    // Without its frequency key, the object must equal a plain --json run, so --frequency adds
    // that key and changes nothing else.
    j.erase("frequency");
    EXPECT_EQ(j, lesen({"--json"}));

    // With --sweep the table takes standard output and the object goes to standard error.
    const Json s = lesen({"--json", "--sweep", "1MHz:100MHz:5"}, true);
    f = s.at("frequency");
    // A sweep alone carries no single point.
    EXPECT_FALSE(f.contains("at"));
    // The same start, stop and count as "1MHz:100MHz:5".
    const std::vector<fw::Frequenzpunkt> verlauf = gang->Verlauf(1e6, 100e6, 5);
    const Json& sweep = f.at("sweep");
    ASSERT_EQ(sweep.size(), verlauf.size());
    for (std::size_t i = 0; i < verlauf.size(); ++i) {
        const Json& q = sweep[i];
        SCOPED_TRACE(q.dump());
        // Each point holds exactly six keys; the phase is only checked to be a number.
        EXPECT_EQ(q.size(), 6u);
        EXPECT_EQ(q.at("Hz").get<double>(), verlauf[i].Frequenz);
        EXPECT_EQ(q.at("resistance_ohm").get<double>(), verlauf[i].Widerstand);
        EXPECT_EQ(q.at("inductance_H").get<double>(), verlauf[i].Induktivitaet);
        EXPECT_EQ(q.at("q").get<double>(), verlauf[i].Guete);
        EXPECT_EQ(q.at("impedance_ohm").get<double>(), std::abs(verlauf[i].Impedanz));
        EXPECT_TRUE(q.at("impedance_phase_deg").is_number());
    }

    // Beyond the analysis: the reason, and no figures.
    const Json ohne =
        lesen({"--json", "--turns", "300", "--frequency", "1MHz", "--sweep", "1MHz:2MHz:2"}, true);
    const Json& o = ohne.at("frequency");
    EXPECT_EQ(o.at("status"), "too_many_turns");
    EXPECT_EQ(o.at("text"), fw::Hindernistext(fw::Frequenzhindernis::ZuVieleWindungen));
    EXPECT_FALSE(o.contains("at"));
    EXPECT_FALSE(o.contains("sweep"));
    // A run without --frequency or --sweep has no frequency key at all.
    EXPECT_FALSE(lesen({"--json"}).contains("frequency"));

    // Coils the analysis refuses name their reason too.
    const struct {
        std::vector<std::string> spule;
        const char* stand;
    } refused[] = {
        {{"--width", "200"}, "overlapping_tracks"},
        {{"--round", "--start-radius", "5"}, "start_radius_too_small"},
    };
    for (const auto& fall : refused) {
        std::vector<std::string> argumente = fall.spule;
        argumente.insert(argumente.end(), {"--json", "--frequency", "1MHz"});
        // This j shadows the object above; only its frequency part is kept.
        const Json j = lesen(argumente).at("frequency");
        // The overlap and a start radius that is too small each have their own status code.
        EXPECT_EQ(j.at("status"), fall.stand);
        EXPECT_FALSE(j.contains("at"));
    }
}

TEST_F(JsonProgramm, WithoutADesignSearchNoList) {
    // Without a target the object has no designs key, rather than an empty list.
    EXPECT_FALSE(lesen({"--json"}).contains("designs"));
}

// The number after `vor` in a printed line, read without the locale, and half a unit of its
// last digit.
struct Gedruckt {
    double wert = 0;
    double halbeStelle = 0;
};
Gedruckt zahlNach(const std::string& zeile, std::string_view vor) {
    const auto ort = zeile.find(vor);
    EXPECT_NE(ort, std::string::npos) << zeile;
    // A missing prefix is recorded as a failure and yields a zero value with a zero tolerance.
    if (ort == std::string::npos) {
        return {};
    }
    const char* anfang = zeile.data() + ort + vor.size();
    Gedruckt g;
    // from_chars reads a '.' decimal point whatever locale the run had.
    const auto [ende, fehler] = std::from_chars(anfang, zeile.data() + zeile.size(), g.wert);
    EXPECT_EQ(fehler, std::errc()) << zeile;
    const std::string_view zahl(anfang, static_cast<std::size_t>(ende - anfang));
    const auto punkt = zahl.find('.');
    const auto stellen = punkt == std::string_view::npos ? 0 : zahl.size() - punkt - 1;
    // Half a unit of the last digit: "0.2540" has four decimals and gives 0.00005, while "12" has
    // none and gives 0.5.
    g.halbeStelle = 0.5 * std::pow(10.0, -static_cast<double>(stellen));
    return g;
}

// Layers and a partner: the object holds the stack, the coupling and its placement, and every
// figure is the one the printed lines show for the same command line.
TEST_F(JsonProgramm, LayersAndPartnerCarryTheFiguresOfThePrintedLines) {
    struct Fall {
        std::vector<std::string> argumente;
        int lagen;
        const char* schaltung;
        std::vector<double> dielektrikumM;
        double innenKupferM;
        double bohrungM;
        double viaPadM;
        bool partner;
        std::vector<std::string> warnungen;
        // Distance and offset default to zero for cases that place no partner.
        double abstandM = 0;
        double versatzXM = 0;
    };
    // For 4x1.6 the expected dielectrics are 0.21, 1.065 and 0.21 mm, with 18 µm inner copper, a
    // 0.3 mm drill and a 0.6 mm pad.
    const Fall faelle[] = {
        {{"--stack", "4x1.6", "--partner", "copy", "--distance", "2mm"},
         4,
         "series",
         {0.21e-3, 1.065e-3, 0.21e-3},
         18e-6,
         0.3e-3,
         0.6e-3,
         true,
         {},
         2e-3},
        {{"--layers", "2", "--layer-gap", "0.4mm", "--parallel", "--via-drill", "0.4mm",
          "--via-pad", "0.8mm", "--mm"},
         2,
         "parallel",
         {0.4e-3},
         35e-6,
         0.4e-3,
         0.8e-3,
         false,
         {}},
        // The via in a free centre too small for it reaches the innermost turns.
        {{"--stack", "4x1.6", "--start-radius", "0.6mm"},
         4,
         "series",
         {0.21e-3, 1.065e-3, 0.21e-3},
         18e-6,
         0.3e-3,
         0.6e-3,
         false,
         {"via_too_close"}},
        // One layer: no stack; the partner turned over and aside.
        {{"--partner", "copy", "--distance", "3mm", "--offset-x", "5mm", "--partner-flipped"},
         1,
         "",
         {},
         0,
         0,
         0,
         true,
         {},
         3e-3,
         5e-3},
    };
    for (const Fall& f : faelle) {
        std::string befehl;
        for (const std::string& a : f.argumente) {
            befehl += a + " ";
        }
        SCOPED_TRACE(befehl);
        std::vector<std::string> mitJson = f.argumente;
        mitJson.push_back("--json");
        const Json j = lesen(mitJson);
        // The same arguments without --json, under the same locale, give the printed lines that
        // each figure is compared against.
        const fw::test::Lauf lauf = fw::test::ProgrammStarten(
            ordner.pfad(), f.argumente, {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {}});
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        std::vector<std::string> zeilen;
        std::istringstream aus(lauf.aus);
        for (std::string zeile; std::getline(aus, zeile);) {
            zeilen.push_back(zeile);
        }
        // Returns the first printed line that starts with the prefix; if none does, the failure is
        // recorded and an empty line is returned.
        const auto zeileMit = [&](std::string_view anfang) {
            for (const std::string& z : zeilen) {
                if (z.starts_with(anfang)) {
                    return z;
                }
            }
            ADD_FAILURE() << "no line " << anfang << " in\n" << lauf.aus;
            return std::string();
        };

        const Json& e = j.at("estimates");
        const std::string induktivitaet = zeileMit("Induktivität ≈ ");
        EXPECT_EQ(e.at("inductance").at("text"), induktivitaet);
        // Formatting the H value with the library's Induktivitaetstext must reproduce the printed
        // line, so the number carries the same figure.
        EXPECT_EQ("Induktivität ≈ " + fw::Induktivitaetstext(e.at("inductance").at("H")),
                  induktivitaet);
        const std::string widerstand = zeileMit("Widerstand (20 °C");
        EXPECT_EQ(e.at("resistance").at("text"), widerstand);
        const double ohm = e.at("resistance").at("ohm");
        const Gedruckt gedruckt = zahlNach(widerstand, ") = ");
        // The exact ohms may differ from the printed ones by half a unit of the last digit
        // printed.
        EXPECT_NEAR(ohm, gedruckt.wert, gedruckt.halbeStelle);
        std::vector<std::string> codes;
        for (const Json& w : e.at("warnings")) {
            codes.push_back(w.at("code"));
            // Each warning's text must be, in full, a line of the printed output.
            EXPECT_EQ(w.at("text"), zeileMit(w.at("text").get<std::string>()));
        }
        // Codes are compared in order; an empty expected list asks for no warnings.
        EXPECT_EQ(codes, f.warnungen);

        const Json& in = j.at("inputs");
        if (f.lagen == 1) {
            EXPECT_FALSE(in.contains("layers"));
            EXPECT_FALSE(e.contains("board_thickness"));
        } else {
            const Json& l = in.at("layers");
            EXPECT_EQ(l.at("count"), f.lagen);
            EXPECT_EQ(l.at("connection"), f.schaltung);
            const std::vector<double> dielektrikum = l.at("dielectric_m");
            ASSERT_EQ(dielektrikum.size(), f.dielektrikumM.size());
            // Board thickness is 35 µm outer copper twice, inner copper for each further layer,
            // then each dielectric; for 4x1.6 that is 0.07 + 2 × 0.018 + 0.21 + 1.065 + 0.21 =
            // 1.591 mm.
            double dicke = 2 * 35e-6 + (f.lagen - 2) * f.innenKupferM;
            for (std::size_t i = 0; i < dielektrikum.size(); ++i) {
                EXPECT_NEAR(dielektrikum[i], f.dielektrikumM[i], 1e-9);
                dicke += dielektrikum[i];
            }
            EXPECT_EQ(l.at("copper_outer_m").get<double>(), 35e-6);
            EXPECT_NEAR(l.at("copper_inner_m").get<double>(), f.innenKupferM, 1e-12);
            EXPECT_NEAR(l.at("via").at("drill_m").get<double>(), f.bohrungM, 1e-9);
            EXPECT_NEAR(l.at("via").at("pad_m").get<double>(), f.viaPadM, 1e-9);
            const std::string aufbau = zeileMit("Lagen: ");
            EXPECT_EQ(e.at("board_thickness").at("text"), aufbau);
            // The stack line begins with the count and the connection, for example "Lagen: 4 in
            // Reihe" or "Lagen: 2 parallel".
            EXPECT_EQ(aufbau.rfind(std::string("Lagen: ") + std::to_string(f.lagen) +
                                       (f.schaltung == std::string_view("series") ? " in Reihe"
                                                                                  : " parallel"),
                                   0),
                      0u);
            const double m = e.at("board_thickness").at("m");
            EXPECT_NEAR(m, dicke, 1e-9);
            const Gedruckt mm = zahlNach(aufbau, "Aufbau ");
            // The printed millimetres, scaled to metres, agree within half their last digit.
            EXPECT_NEAR(m, 1e-3 * mm.wert, 1e-3 * mm.halbeStelle);
        }

        if (!f.partner) {
            EXPECT_FALSE(in.contains("partner"));
            EXPECT_FALSE(e.contains("coupling"));
            // Without a partner, nothing of the coupling may appear, and the remaining checks are
            // skipped.
            continue;
        }
        const Json& p = in.at("partner");
        EXPECT_EQ(p.at("source"), "copy");
        EXPECT_FALSE(p.contains("layers"));  // a copy lies on our stack
        EXPECT_NEAR(p.at("distance_m").get<double>(), f.abstandM, 1e-12);
        EXPECT_NEAR(p.at("offset_x_m").get<double>(), f.versatzXM, 1e-12);
        EXPECT_EQ(p.at("offset_y_m").get<double>(), 0.0);
        const Json& k = e.at("coupling");
        EXPECT_EQ(k.at("status"), "computed");
        const std::string l2 = zeileMit("Induktivität der Partnerspule ≈ ");
        const std::string m = zeileMit("Gegeninduktivität M ≈ ");
        const std::string kopplung = zeileMit("Kopplungsfaktor k = ");
        EXPECT_EQ(k.at("texts"), Json({l2, m, kopplung}));
        // Both coils alike: the same inductance, which is ours.
        EXPECT_EQ("Induktivität ≈ " + fw::Induktivitaetstext(k.at("inductance_H")), induktivitaet);
        EXPECT_EQ("Induktivität der Partnerspule ≈ " +
                      fw::Induktivitaetstext(k.at("partner_inductance_H")),
                  l2);
        EXPECT_EQ("Gegeninduktivität M ≈ " + fw::Induktivitaetstext(k.at("mutual_inductance_H")),
                  m);
        const double kWert = k.at("k");
        const Gedruckt k4 = zahlNach(kopplung, "k = ");
        EXPECT_NEAR(kWert, k4.wert, k4.halbeStelle);
        // k must equal M / √(L · L2) computed from the object's own figures.
        EXPECT_NEAR(kWert,
                    k.at("mutual_inductance_H").get<double>() /
                        std::sqrt(k.at("inductance_H").get<double>() *
                                  k.at("partner_inductance_H").get<double>()),
                    1e-12);
        // Turned over, the partner's flux opposes ours.
        EXPECT_EQ(kWert < 0, p.at("flipped").get<bool>());
    }
}

// A partner from a design file on two layers: its stack, as the file alone gives it, beside its
// placement, and its inductance that of the file alone; on one layer no stack, as for a coil.
// Pad 1 as chosen and the end it gives: outside only for a series stack, by choice or with an
// even count.
TEST_F(JsonProgramm, AStacksPad1IsTheChoiceAndTheEndItGives) {
    const struct {
        std::vector<std::string> argumente;
        const char* wahl;
        bool aussen;
    } faelle[] = {
        {{"--layers", "2"}, "auto", true},
        {{"--layers", "3"}, "auto", false},
        {{"--layers", "4", "--pad1", "inner"}, "inner", false},
        {{"--layers", "3", "--pad1", "outer"}, "outer", true},
        {{"--layers", "2", "--parallel"}, "auto", false},
    };
    for (const auto& f : faelle) {
        auto argumente = f.argumente;
        argumente.push_back("--json");
        const Json l = lesen(argumente).at("inputs").at("layers");
        // pad1 echoes the choice, and pad1_outer is the end it gives: auto with 2 layers gives the
        // outside, with 3 the inside, and a parallel stack the inside even with 2.
        EXPECT_EQ(l.at("pad1"), f.wahl) << argumente[1] << argumente[2];
        EXPECT_EQ(l.at("pad1_outer"), f.aussen) << argumente[1] << argumente[2];
    }
}

TEST_F(JsonProgramm, PartnerFromADesignFileCarriesItsStack) {
    // Two design files are saved first, one on a 2x1.6 stack and one on a single layer, both with
    // seven turns.
    lesen({"--stack", "2x1.6", "--turns", "7", "--save-design", "zwei.flachwickel", "--json"});
    lesen({"--turns", "7", "--save-design", "eine.flachwickel", "--json"});
    // The two-layer design loaded as our own coil serves as the reference for the partner's stack
    // and inductance.
    const Json allein = lesen({"--design", "zwei.flachwickel", "--json"});
    const Json j = lesen({"--partner", "zwei.flachwickel", "--distance", "2mm", "--json"});
    const Json& p = j.at("inputs").at("partner");
    EXPECT_EQ(p.at("source"), "zwei.flachwickel");
    EXPECT_EQ(p.at("layers"), allein.at("inputs").at("layers"));
    // The partner's stack belongs to the partner alone; our coil stays on one layer.
    EXPECT_FALSE(j.at("inputs").contains("layers"));
    const double l2 = j.at("estimates").at("coupling").at("partner_inductance_H");
    const double l = allein.at("estimates").at("inductance").at("H");
    // The values must agree within a relative 1e-12 of the lone coil's inductance.
    EXPECT_NEAR(l2, l, 1e-12 * l);

    const Json eine = lesen({"--partner", "eine.flachwickel", "--distance", "2mm", "--json"});
    // A one-layer design used as partner carries no layers key.
    EXPECT_FALSE(eine.at("inputs").at("partner").contains("layers"));
}

}  // namespace
