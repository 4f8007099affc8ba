// Snapping typed lengths onto the steps of the window's controls: every text the window shows
// comes back as its own step, halfway cases and range ends follow the stated rules, and the
// arithmetic is exact on the typed decimal.
#include "cli/Schrittraster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fw::RasterVon;
using fw::Schrittzahl;
using fw::Spulenparameter;
using fw::Wert;
using fw::cli::Einrasten;
using fw::cli::LaengeLesen;

// The four length values whose rasters are checked.
constexpr Wert kLaengen[] = {Wert::Startradius, Wert::Schrittweite, Wert::Bahnbreite,
                             Wert::Steglaenge};

std::optional<fw::Stufenschritt> einrasten(Wert wert, const std::string& text) {
    // A text that does not parse is recorded as a failure, but the test goes on and snaps whatever
    // length came back.
    const auto lesung = LaengeLesen(text);
    EXPECT_EQ(lesung.Status, fw::cli::Lesestatus::Gelesen) << text;
    // Gives no step when the length lies outside the raster's range.
    return Einrasten(RasterVon(wert), lesung.Laenge);
}

// The window's display text of `wert` after `text` was snapped, or "out" when it was refused.
std::string angezeigt(Wert wert, const std::string& text) {
    // Snaps the length, stores the step into a default coil and formats it in mil. The result can
    // be compared directly with the text a user would see.
    const auto schritt = einrasten(wert, text);
    if (!schritt) {
        return "out";
    }
    Spulenparameter spule;
    fw::WertAusPosition(spule, wert, schritt->Stufe, schritt->Position);
    return fw::Anzeigetext(spule, wert, false);
}

// " 41.6667 Mil" -> "41.6667Mil": what a user copies from the window, without the blanks.
std::string ohneLeerzeichen(const std::string& text) {
    std::string ergebnis;
    for (char c : text) {
        if (c != ' ') {
            ergebnis += c;
        }
    }
    return ergebnis;
}

TEST(Schrittraster, EveryDisplayedValueTypedBackGivesItsOwnStep) {
    for (const Wert wert : kLaengen) {
        const auto& raster = RasterVon(wert);
        int abweichungen = 0;
        // Stops a value after five mismatches, so that a broken raster does not flood the output
        // with thousands of failures.
        for (int index = 0; index < Schrittzahl(raster) && abweichungen < 5; ++index) {
            const auto schritt = fw::SchrittAn(raster, index);
            Spulenparameter spule;
            fw::WertAusPosition(spule, wert, schritt.Stufe, schritt.Position);
            // Both the mil text and the mm text must come back to the same step. The mm text, with
            // its coarser rounding, is the harder case.
            for (const bool millimeter : {false, true}) {
                const std::string text = ohneLeerzeichen(fw::Anzeigetext(spule, wert, millimeter));
                const auto zurueck = einrasten(wert, text);
                // A refused text counts as a mismatch just as much as a text that lands on another
                // step or position.
                if (!zurueck || zurueck->Stufe != schritt.Stufe ||
                    zurueck->Position != schritt.Position) {
                    ADD_FAILURE() << "value " << static_cast<int>(wert) << " step " << index
                                  << " shown as " << text << " snaps elsewhere";
                    ++abweichungen;
                }
            }
        }
    }
}

// With strictly rising values, two neighbouring steps can never share a value, so the nearest step
// to any length is unique except at exact ties.
TEST(Schrittraster, StepValuesRiseStrictlySoNearestIsWellDefined) {
    for (const Wert wert : kLaengen) {
        const auto& raster = RasterVon(wert);
        for (int index = 1; index < Schrittzahl(raster); ++index) {
            ASSERT_LT(fw::WertAn(raster, index - 1), fw::WertAn(raster, index))
                << "value " << static_cast<int>(wert) << " step " << index;
        }
    }
}

struct Fall {
    Wert wert;
    std::string text;
    std::string anzeige;  // in mil, or "out"
};

TEST(Schrittraster, NearestStepHalfwayCasesAndRangeEnds) {
    // Each case pairs a typed text with the expected display. The cases sit on both sides of every
    // tie and every range end.
    const std::vector<Fall> faelle = {
        // Tenth-mil steps up to 3200 mil, whole mil above; exactly halfway takes the larger.
        {Wert::Startradius, "100.04", "    100.0 Mil"},
        {Wert::Startradius, "200.05", "    200.1 Mil"},
        {Wert::Startradius, "200.0499999999999", "    200.0 Mil"},
        {Wert::Startradius, "3200.4999", "   3200.0 Mil"},
        {Wert::Startradius, "3200.5", "   3201.0 Mil"},
        {Wert::Startradius, "5000.4", "   5000.0 Mil"},
        {Wert::Startradius, "5000.5", "   5001.0 Mil"},
        {Wert::Startradius, "0.05", "      0.1 Mil"},
        {Wert::Startradius, "0.0499", "out"},
        {Wert::Startradius, "32000.4999", "  32000.0 Mil"},
        {Wert::Startradius, "32000.5", "out"},
        // 5.08127 mm is exactly 2000.5 tenth-mil: the exact reading sees the tie.
        {Wert::Startradius, "5.08127mm", "    200.1 Mil"},
        {Wert::Startradius, "0.00127mm", "      0.1 Mil"},
        {Wert::Startradius, "0.00126mm", "out"},
        {Wert::Schrittweite, "1mm", " 39.3750 Mil"},
        {Wert::Schrittweite, "41.6667", " 41.6667 Mil"},
        {Wert::Schrittweite, "0.0105", " 0.0208 Mil"},
        {Wert::Schrittweite, "0.0104", "out"},
        {Wert::Schrittweite, "0", "out"},
        {Wert::Schrittweite, "416.67", " 416.6666 Mil"},
        {Wert::Schrittweite, "416.7", "out"},
        {Wert::Bahnbreite, "10", " 10.0000 Mil"},
        {Wert::Bahnbreite, "208.34", " 208.3333 Mil"},
        {Wert::Bahnbreite, "208.4", "out"},
        {Wert::Steglaenge, "0.4999", "      0.0 Mil"},
        {Wert::Steglaenge, "0.5", "      1.0 Mil"},
        {Wert::Steglaenge, "-0", "      0.0 Mil"},
        {Wert::Steglaenge, "-0.1", "out"},
        {Wert::Steglaenge, "25.4mm", "   1000.0 Mil"},
        {Wert::Steglaenge, "32000.4", "  32000.0 Mil"},
        {Wert::Steglaenge, "32000.5", "out"},
    };
    // Compares the whole padded display text, so the chosen precision and the unit are checked as
    // well.
    for (const Fall& fall : faelle) {
        EXPECT_EQ(angezeigt(fall.wert, fall.text), fall.anzeige)
            << "value " << static_cast<int>(fall.wert) << " typed " << fall.text;
    }
}

TEST(Schrittraster, RangeShownInMessagesIsAcceptedAtBothEnds) {
    const std::vector<std::pair<Wert, std::string>> bereiche = {
        {Wert::Startradius, "0.1 to 32000.0 mil (0.0025 to 812.8000 mm)"},
        {Wert::Schrittweite, "0.0208 to 416.6666 mil (0.0005 to 10.5833 mm)"},
        {Wert::Bahnbreite, "0.0208 to 208.3333 mil (0.0005 to 5.2917 mm)"},
        {Wert::Steglaenge, "0.0 to 32000.0 mil (0.0000 to 812.8000 mm)"},
    };
    for (const auto& [wert, erwartet] : bereiche) {
        const auto& raster = RasterVon(wert);
        // The range text that error messages show for this raster.
        const std::string text = fw::cli::Bereichstext(raster);
        ASSERT_EQ(text, erwartet);
        // "a to b mil (c to d mm)": each bound, typed back, is the first or the last step.
        std::vector<std::string> woerter;
        // Splits the text at single blanks. For "0.1 to 32000.0 mil (0.0025 to 812.8000 mm)" this
        // gives "0.1", "to", "32000.0", "mil", "(0.0025", "to", "812.8000" and "mm)".
        for (std::size_t anfang = 0; anfang < text.size();) {
            const auto ende = text.find(' ', anfang);
            woerter.push_back(text.substr(anfang, ende - anfang));
            // When no blank is left, find returns npos, substr takes the rest, and moving anfang
            // to the end stops the loop.
            anfang = ende == std::string::npos ? text.size() : ende + 1;
        }
        // Order: lower bound in mil, upper in mil, lower in mm (the '(' dropped), upper in mm.
        const std::string grenzen[] = {woerter[0], woerter[2], woerter[4].substr(1) + "mm",
                                       woerter[6] + "mm"};
        for (int i = 0; i < 4; ++i) {
            const auto schritt = einrasten(wert, grenzen[i]);
            // Even entries are lower bounds and must hit step 0. Odd entries are upper bounds and
            // must hit the last step.
            const auto soll = fw::SchrittAn(raster, i % 2 == 0 ? 0 : Schrittzahl(raster) - 1);
            ASSERT_TRUE(schritt.has_value()) << grenzen[i];
            EXPECT_EQ(schritt->Position, soll.Position) << grenzen[i];
            EXPECT_EQ(schritt->Stufe, soll.Stufe) << grenzen[i];
        }
    }
}

}  // namespace
