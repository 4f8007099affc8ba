// Whole script files: the opening and closing lines, the frame, the line format and the properties
// every script must have.
#include "export/EagleScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/Spulenrahmen.h"
#include "pfad/Spiralpfad.h"
#include "support/Scriptzeilen.h"
#include "support/TempOrdner.h"

namespace {

using fw::Spulenparameter;
using fw::Stufe;
using fw::Wert;
using Zeilen = std::vector<std::string>;

// Compares the whole script of the default coil. It has four header lines, then 21 WIRE lines (4 ×
// 5 turns plus one closing piece), then the layer line and the MARK. The first segment starts at
// the centre 500 plus the start radius 200, so y = 700. Each later segment starts where the one
// before ended.
TEST(EagleScript, DefaultCoilFileAsAWhole) {
    // Right after the start: square, clockwise, solder side.
    const std::string erwartet =
        "GRID mil 100.000000;\r\n"
        "GRID ON;\r\n"
        "CHANGE LAYER Bottom;\r\n"
        "CHANGE WIDTH 10.4167;\r\n"
        "WIRE (500.0000 700.0000) (700.0000 700.0000);\r\n"
        "WIRE (700.0000 700.0000) (700.0000 300.0000);\r\n"
        "WIRE (700.0000 300.0000) (279.1667 300.0000);\r\n"
        "WIRE (279.1667 300.0000) (279.1667 741.6666);\r\n"
        "WIRE (279.1667 741.6666) (741.6666 741.6666);\r\n"
        "WIRE (741.6666 741.6666) (741.6666 258.3333);\r\n"
        "WIRE (741.6666 258.3333) (237.5000 258.3333);\r\n"
        "WIRE (237.5000 258.3333) (237.5000 783.3333);\r\n"
        "WIRE (237.5000 783.3333) (783.3333 783.3333);\r\n"
        "WIRE (783.3333 783.3333) (783.3333 216.6666);\r\n"
        "WIRE (783.3333 216.6666) (195.8333 216.6666);\r\n"
        "WIRE (195.8333 216.6666) (195.8333 825.0000);\r\n"
        "WIRE (195.8333 825.0000) (825.0000 825.0000);\r\n"
        "WIRE (825.0000 825.0000) (825.0000 174.9999);\r\n"
        "WIRE (825.0000 174.9999) (154.1666 174.9999);\r\n"
        "WIRE (154.1666 174.9999) (154.1666 866.6667);\r\n"
        "WIRE (154.1666 866.6667) (866.6667 866.6667);\r\n"
        "WIRE (866.6667 866.6667) (866.6667 133.3333);\r\n"
        "WIRE (866.6667 133.3333) (112.4999 133.3333);\r\n"
        "WIRE (112.4999 133.3333) (112.4999 908.3334);\r\n"
        "WIRE (112.4999 908.3334) (500.0000 908.3334);\r\n"
        "CHANGE LAYER Bottom;\r\n"
        "MARK (0 0);\r\n";
    // ScriptText returns the complete file as one string, so this comparison also pins every CR LF
    // ending.
    EXPECT_EQ(fw::ScriptText(fw::Standardspule()), erwartet);
}

// Builds the same coil twice, once on the component side, and checks line by line that only index
// 2, the third line, differs.
TEST(EagleScript, ComponentSideChangesOnlyTheThirdLine) {
    Spulenparameter s = fw::Standardspule();
    s.Loetseite = false;
    const Zeilen oben = fw::test::zeilenVon(fw::ScriptText(s));
    const Zeilen unten = fw::test::zeilenVon(fw::ScriptText(fw::Standardspule()));
    ASSERT_EQ(oben.size(), unten.size());
    for (std::size_t i = 0; i < oben.size(); ++i) {
        if (i == 2) {
            EXPECT_EQ(oben[i], "CHANGE LAYER Top;");
            EXPECT_EQ(unten[i], "CHANGE LAYER Bottom;");
        } else {
            EXPECT_EQ(oben[i], unten[i]) << "line " << i + 1;
        }
    }
    // The closing layer line stays Bottom for a Top coil as well, so the line before MARK does not
    // follow Loetseite.
    EXPECT_EQ(oben[oben.size() - 2], "CHANGE LAYER Bottom;");
}

// Position 1 on the small step is the least each value takes. The width comes out as 0.0208 mil
// and the start radius as 0.1 mil.
TEST(EagleScript, SmallestValues) {
    Spulenparameter s;
    s.Loetseite = true;
    fw::WertAusPosition(s, Wert::Startradius, Stufe::Klein, 1);
    fw::WertAusPosition(s, Wert::Schrittweite, Stufe::Klein, 1);
    fw::WertAusPosition(s, Wert::Bahnbreite, Stufe::Klein, 1);
    fw::WertAusPosition(s, Wert::Windungen, Stufe::Klein, 1);
    const Zeilen z = fw::test::zeilenVon(fw::ScriptText(s));
    EXPECT_EQ(z[3], "CHANGE WIDTH 0.0208;");
    // The first segment starts at (Mitte, Mitte + Radius0) = (100, 100.1) and runs one radius to
    // the right, to x = 100.1.
    EXPECT_EQ(z[4], "WIRE (100.0000 100.1000) (100.1000 100.1000);");
    const fw::Spulenrahmen r = fw::PfadeingabeVon(s).Rahmen;
    EXPECT_EQ(r.Mitte, 100.0f);
    EXPECT_EQ(r.Radius0, 0.1f);
}

// One row of the frame table: the inputs for WertAusPosition and Windungen, and the Mitte and
// Radius0 that PfadeingabeVon must derive from them.
struct RahmenFall {
    std::int16_t startradius;  // small step position, or very large with `sehrGross`
    bool sehrGross;
    std::int16_t schrittweitePosition;
    std::int32_t windungen;
    float mitte;
    float radius0;
};

// With this step the expected centre grows by 40 per turn: 300 at none, 340 at one and 500 at
// five. Raising the start radius from 200 to 3200 moves the centre by the same 3000, from 178270
// to 181270.
TEST(EagleScript, FrameCentreAndItsWrap) {
    const RahmenFall faelle[] = {
        {2000, false, 2000, 5, 500, 200},
        {2000, false, 2000, 0, 300, 200},
        {2000, false, 2000, 1, 340, 200},
        {2000, false, 20000, 1573, 350, 200},  // 65561 steps of 10 mil wrap to 25
        {2000, false, 20000, 2000, 178270, 200},
        {3200, true, 20000, 2000, 181270, 3200},
    };
    for (const RahmenFall& f : faelle) {
        Spulenparameter s;
        fw::WertAusPosition(s, Wert::Startradius, f.sehrGross ? Stufe::SehrGross : Stufe::Klein,
                            f.startradius);
        fw::WertAusPosition(s, Wert::Schrittweite, Stufe::Klein, f.schrittweitePosition);
        s.Windungen = f.windungen;
        const fw::Spulenrahmen r = fw::PfadeingabeVon(s).Rahmen;
        EXPECT_EQ(r.Mitte, f.mitte) << f.windungen << " turns";
        EXPECT_EQ(r.Radius0, f.radius0);
    }
}

// Width position 10000 × 0.0208333 gives 208.3333 mil. 2000 square turns give 4 × 2000 + 1 = 8001
// path lines between the four header lines and the two closing lines.
TEST(EagleScript, LargestCoilHeaderAndLineCount) {
    Spulenparameter s;
    s.Loetseite = true;
    fw::WertAusPosition(s, Wert::Startradius, Stufe::SehrGross, 3200);
    fw::WertAusPosition(s, Wert::Schrittweite, Stufe::Klein, 20000);
    fw::WertAusPosition(s, Wert::Bahnbreite, Stufe::Klein, 10000);
    s.Windungen = 2000;
    const Zeilen z = fw::test::zeilenVon(fw::ScriptText(s));
    EXPECT_EQ(z[3], "CHANGE WIDTH 208.3333;");
    // The first wire starts at the centre 181270 plus the start radius 3200, which is 184470.
    EXPECT_EQ(z[4], "WIRE (181270.0000 184470.0000) (184470.0000 184470.0000);");
    EXPECT_EQ(z.size(), 4u + 8001u + 2u);
}

// A few numbers of a line: the points in the order written.
std::vector<std::string> punkte(const std::string& zeile) {
    // Collects each parenthesised group, brackets included, by scanning from one '(' to the next.
    // An ARC line yields three groups and a WIRE line two.
    std::vector<std::string> p;
    for (std::size_t auf = zeile.find('('); auf != std::string::npos;
         auf = zeile.find('(', auf + 1)) {
        p.push_back(zeile.substr(auf, zeile.find(')', auf) - auf + 1));
    }
    return p;
}

struct Vielfalt {
    std::int16_t startradius, schrittweite, bahnbreite, steglaenge;
    std::int32_t windungen;
};

// Seven coils each get all eight flag combinations. Every script must be ASCII with CR LF line
// ends only and have the expected line count. Its path lines must form one chain, each starting at
// the point where the one before it ended.
TEST(EagleScript, EveryScriptIsOneContinuousChainOfCrLfAsciiLines) {
    const Vielfalt spulen[] = {
        {2000, 2000, 500, 0, 5},  {1, 1, 1, 0, 1},          {32000, 20000, 10000, 32000, 7},
        {150, 333, 77, 12, 37},   {9999, 48, 480, 1000, 0}, {2000, 20000, 500, 0, 1573},
        {123, 4567, 89, 3, 2000},
    };
    for (const Vielfalt& v : spulen) {
        for (int variante = 0; variante < 8; ++variante) {
            Spulenparameter s;
            fw::WertAusPosition(s, Wert::Startradius, Stufe::Klein, v.startradius);
            fw::WertAusPosition(s, Wert::Schrittweite, Stufe::Klein, v.schrittweite);
            fw::WertAusPosition(s, Wert::Bahnbreite, Stufe::Klein, v.bahnbreite);
            fw::WertAusPosition(s, Wert::Steglaenge, Stufe::Klein, v.steglaenge);
            s.Windungen = v.windungen;
            // Bits 0, 1 and 2 of variante choose Rund, Linksdrehend and Loetseite, so the loop
            // covers all eight combinations.
            s.Rund = variante & 1;
            s.Linksdrehend = variante & 2;
            s.Loetseite = variante & 4;
            SCOPED_TRACE(testing::Message() << "start " << v.startradius << ", turns "
                                            << v.windungen << ", variant " << variante);

            const std::string text = fw::ScriptText(s);
            for (std::size_t i = 0; i < text.size(); ++i) {
                const auto c = static_cast<unsigned char>(text[i]);
                ASSERT_TRUE(c < 0x80 && c != 0);
                // A line feed may only follow a carriage return. The next assert requires every
                // carriage return to be followed by a line feed, so the two only ever appear as a
                // pair.
                ASSERT_EQ(c == '\n', i > 0 && text[i - 1] == '\r') << "bare line feed at " << i;
                ASSERT_EQ(c == '\r', i + 1 < text.size() && text[i + 1] == '\n');
            }
            ASSERT_EQ(text.substr(text.size() - 2), "\r\n");

            const Zeilen z = fw::test::zeilenVon(text);
            const std::size_t w = static_cast<std::size_t>(v.windungen);
            // A round clockwise coil takes 4 path lines per turn, and every other variant adds one
            // closing piece. With 5 turns that is 20 or 21.
            const std::size_t pfadzeilen = 4 * w + (s.Rund && !s.Linksdrehend ? 0 : 1);
            // Four header lines and two closing lines surround the path.
            ASSERT_EQ(z.size(), 6 + pfadzeilen);
            // With no turn the square's closing piece starts from the centre, not the start point.
            std::string vorher = w == 0 ? "" : punkte(z[4]).front();
            for (std::size_t i = 4; i < 4 + pfadzeilen; ++i) {
                const auto p = punkte(z[i]);
                const bool bogen = z[i].rfind("ARC ", 0) == 0;
                ASSERT_TRUE(bogen || z[i].rfind("WIRE ", 0) == 0) << z[i];
                ASSERT_EQ(p.size(), bogen ? 3u : 2u) << z[i];
                if (bogen) {
                    // An arc's third group must repeat its end point.
                    ASSERT_EQ(p[2], p[1]) << z[i];
                    // The direction word of each arc must match Linksdrehend.
                    ASSERT_EQ(z[i].rfind(s.Linksdrehend ? "ARC CCW " : "ARC CW ", 0), 0u);
                }
                if (!vorher.empty()) {
                    ASSERT_EQ(p[0], vorher) << "line " << i + 1;
                }
                // The end point of this line becomes the required start point of the next.
                vorher = p[1];
            }
        }
    }
}

using ScriptDatei = fw::test::TempOrdner;

// A file far longer than the script is written first. Afterwards the whole file must equal the
// script text, so any leftover bytes of the old file would fail the comparison.
TEST_F(ScriptDatei, WritesExactlyTheTextAndReplacesAnOldFile) {
    const std::string pfad = ordner + "/Spule.SCR";
    {
        std::ofstream alt(pfad);
        alt << "an older and much longer file that must not leave a tail behind\n\n\n\n\n\n\n\n\n"
            << std::string(5000, 'x');
    }
    Spulenparameter s = fw::Standardspule();
    s.Rund = true;
    ASSERT_TRUE(fw::ScriptSchreiben(pfad, s));
    EXPECT_EQ(lesen(pfad), fw::ScriptText(s));
}

// Writing into a directory that does not exist must fail, report the path exactly as given and
// carry a non-empty reason.
TEST_F(ScriptDatei, FailureNamesTheFileAndTheReason) {
    const std::string pfad = ordner + "/fehlt/Spule.SCR";
    const fw::Schreibergebnis e = fw::ScriptSchreiben(pfad, fw::Standardspule());
    EXPECT_FALSE(e);
    EXPECT_EQ(e.Datei, pfad);
    EXPECT_FALSE(e.Grund.empty());
}

}  // namespace
