// flachwickel-cli --json, parsed as a program would: one object with the inputs, the three
// results, the estimates and the files, every number a number in SI units and equal to the
// libraries' own figures, whatever the locale.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/Programmlauf.h"
#include "elektrik/Elektrik.h"
#include "elektrik/Elektriktext.h"
#include "entwurf/Entwurfssuche.h"
#include "model/Spulenparameter.h"
#include "model/Spulenrechnung.h"

namespace {

using Json = nlohmann::json;
using fw::test::Lauf;

class JsonProgramm : public testing::Test {
  protected:
    Json lesen(const std::vector<std::string>& argumente, bool ausFehlerkanal = false) {
        const Lauf lauf = fw::test::ProgrammStarten(
            ordner.pfad(), argumente, {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {}});
        EXPECT_EQ(lauf.status, 0) << lauf.fehler;
        const std::string& text = ausFehlerkanal ? lauf.fehler : lauf.aus;
        EXPECT_TRUE(text.ends_with("}\n"));
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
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
    EXPECT_EQ(e.at("start_radius").at("m").get<double>(), 0.00508);
    EXPECT_EQ(e.at("pitch").at("text"), "41.6667 Mil");
    // 416.66659545898438 tenth-mil of 2.54 µm.
    EXPECT_NEAR(e.at("pitch").at("m").get<double>(), 416.66659545898438 * 2.54e-6, 1e-18);
    EXPECT_NEAR(e.at("width").at("m").get<double>(), 104.16664886474609 * 2.54e-6, 1e-18);
    EXPECT_EQ(e.at("straight").at("m").get<double>(), 0.0);
    EXPECT_EQ(e.at("turns").at("value"), 5);
    EXPECT_EQ(e.at("round"), false);
    EXPECT_EQ(e.at("ccw"), false);
    EXPECT_EQ(e.at("side"), "bottom");
    EXPECT_EQ(e.at("display_unit"), "mil");
    EXPECT_EQ(e.at("copper_thickness_m").get<double>(), 35e-6);

    fw::Berechnung rechnung;
    fw::Rechnen(fw::Standardspule(), rechnung);
    const Json& r = j.at("results");
    EXPECT_EQ(r.at("conductor_length").at("text"), rechnung.Zeilen[0]);
    EXPECT_EQ(r.at("coil_width").at("text"), rechnung.Zeilen[1]);
    EXPECT_EQ(r.at("coil_length").at("text"), rechnung.Zeilen[2]);
    // "11.7708 Inch", "0.7750 Inch", "0.7542 Inch" as metres.
    EXPECT_NEAR(r.at("conductor_length").at("m").get<double>(), 11.7708 * 0.0254, 0.00005 * 0.0254);
    EXPECT_NEAR(r.at("coil_width").at("m").get<double>(), 0.7750 * 0.0254, 0.00005 * 0.0254);
    EXPECT_NEAR(r.at("coil_length").at("m").get<double>(), 0.7542 * 0.0254, 0.00005 * 0.0254);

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
    EXPECT_NEAR(s.at("gap").at("m").get<double>(), elektrik.Bahnabstand * 25.4e-6, 1e-15);
    EXPECT_NEAR(s.at("outer_size").at("x_m").get<double>(), elektrik.AussenBreite * 25.4e-6,
                1e-15);
    EXPECT_NEAR(s.at("outer_size").at("y_m").get<double>(), elektrik.AussenHoehe * 25.4e-6,
                1e-15);
    EXPECT_EQ(s.at("outer_size").at("text"), texte.Aussenmass);
    EXPECT_TRUE(s.at("warnings").empty());

    EXPECT_EQ(j.at("files"), Json::parse(R"([{"kind": "script", "path": "spule.scr"},
        {"kind": "footprint", "path": "Spulen.pretty/S.kicad_mod"}])"));
}

TEST_F(JsonProgramm, WarningsAsCodesAndAMissingInductanceAsNull) {
    // Width above the pitch: the tracks overlap, and 2001 turns are too many: no inductance.
    const Json j = lesen({"--json", "--turns", "2001", "--pitch", "10", "--width", "12", "--mm"});
    const Json& s = j.at("estimates");
    EXPECT_TRUE(s.at("inductance").at("H").is_null());
    const std::string stand = s.at("inductance").at("status");
    EXPECT_TRUE(stand == "too_many_turns" || stand == "overlapping_tracks") << stand;
    ASSERT_EQ(s.at("warnings").size(), 1u);
    EXPECT_EQ(s.at("warnings")[0].at("code"), "short_circuit");
    EXPECT_EQ(s.at("warnings")[0].at("text").get<std::string>().rfind("Warnung: ", 0), 0u);
    EXPECT_LT(s.at("gap").at("m").get<double>(), 0);
    EXPECT_EQ(j.at("inputs").at("display_unit"), "mm");
    EXPECT_EQ(j.at("inputs").at("pitch").at("text"), "0.2540 mm");
    EXPECT_TRUE(j.at("files").empty());
}

TEST_F(JsonProgramm, WithAnOutputOnStandardOutputTheObjectGoesToStandardError) {
    const Json j = lesen({"--json", "-o", "-"}, true);
    EXPECT_EQ(j.at("files"), Json::parse(R"([{"kind": "script", "path": "-"}])"));
}

TEST_F(JsonProgramm, DesignSearchListsEveryRankedCoil) {
    const Json j = lesen({"--json", "--target-inductance", "1uH", "--max-x", "14mm", "--max-y",
                          "12mm", "--shape", "any", "--rules", "6/6mil"});
    fw::Entwurfsanfrage a;
    a.Induktivitaet = 1e-6;
    a.MaxXMil = 14 / 0.0254;
    a.MaxYMil = 12 / 0.0254;
    const fw::Entwurfsergebnis e = fw::EntwurfSuchen(a);
    const Json& liste = j.at("designs");
    ASSERT_EQ(liste.size(), e.Liste.size());
    ASSERT_GE(liste.size(), 2u);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Json& d = liste[i];
        const fw::Entwurfsvorschlag& v = e.Liste[i];
        SCOPED_TRACE(d.dump());
        const double mil = 25.4e-6;
        EXPECT_EQ(d.at("turns"), v.Spule.Windungen);
        EXPECT_NEAR(d.at("pitch_m").get<double>(), 0.1 * v.Spule.Schrittweite * mil, 1e-15);
        EXPECT_NEAR(d.at("width_m").get<double>(), 0.1 * v.Spule.Bahnbreite * mil, 1e-15);
        EXPECT_NEAR(d.at("start_radius_m").get<double>(), 0.1 * v.Spule.Startradius * mil, 1e-15);
        EXPECT_NEAR(d.at("straight_m").get<double>(), v.Spule.Steglaenge * mil, 1e-15);
        EXPECT_EQ(d.at("inductance_H").get<double>(), v.Werte.Induktivitaet);
        EXPECT_EQ(d.at("resistance_ohm").get<double>(), v.Werte.Widerstand);
        EXPECT_TRUE(d.at("q").is_null()) << "ranked by DC resistance";
        EXPECT_NEAR(d.at("outer_size").at("x_m").get<double>(), v.Werte.AussenBreite * mil, 1e-15);
        EXPECT_NEAR(d.at("outer_size").at("y_m").get<double>(), v.Werte.AussenHoehe * mil, 1e-15);
        // The margins are what is left to the rules and the space, never below zero.
        const Json& m = d.at("margins");
        EXPECT_NEAR(m.at("width_m").get<double>(), d.at("width_m").get<double>() - 6 * mil, 1e-9);
        EXPECT_NEAR(m.at("x_m").get<double>(), 0.014 - d.at("outer_size").at("x_m").get<double>(),
                    1e-9);
        EXPECT_NEAR(m.at("y_m").get<double>(), 0.012 - d.at("outer_size").at("y_m").get<double>(),
                    1e-9);
        EXPECT_GE(m.at("gap_m").get<double>(), 0);
        const std::string shape = d.at("shape");
        EXPECT_EQ(shape, v.Spule.Rund ? (v.Spule.Steglaenge > 0 ? "oval" : "round")
                                      : (v.Spule.Steglaenge > 0 ? "rectangular" : "square"));
    }
    // The coil described is the best one.
    EXPECT_EQ(j.at("inputs").at("turns").at("value"), liste[0].at("turns"));
    EXPECT_EQ(j.at("estimates").at("resistance").at("ohm"), liste[0].at("resistance_ohm"));
}

TEST_F(JsonProgramm, WithoutADesignSearchNoList) {
    EXPECT_FALSE(lesen({"--json"}).contains("designs"));
}

}  // namespace
