// The SVG picture read back: well-formed, at true size in millimetres, the path data running
// through every piece of the coil's path, half circles as arcs turning the right way.
#include "export/SvgBild.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Referenzpfad.h"
#include "support/Testspule.h"

namespace {

using fw::Spulenparameter;
using fw::test::MmPunkt;
using fw::test::Testspule;

// One tag's name and its attributes; a name given twice keeps the last value.
struct Element {
    std::string name;
    std::map<std::string, std::string> attribute;
};

// Reads the tags of the document, checking that every opened element is closed in order and
// that there is one root; returns every element with its attributes.
std::vector<Element> elementeLesen(const std::string& text) {
    std::vector<Element> elemente;
    std::vector<std::string> offen;
    int wurzeln = 0;
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string::npos) {
        // A declaration such as <?xml ...?> is skipped; pos is left at its ?> and the next search
        // moves past it.
        if (text.compare(pos, 2, "<?") == 0) {
            pos = text.find("?>", pos);
            if (pos == std::string::npos) {
                throw std::runtime_error("unclosed declaration");
            }
            continue;
        }
        const auto ende = text.find('>', pos);
        if (ende == std::string::npos) {
            throw std::runtime_error("unclosed tag");
        }
        std::string tag = text.substr(pos + 1, ende - pos - 1);
        pos = ende + 1;
        // A closing tag must name the innermost open element, so misnested tags throw.
        if (tag.front() == '/') {
            if (offen.empty() || offen.back() != tag.substr(1)) {
                throw std::runtime_error("unbalanced </" + tag.substr(1) + ">");
            }
            offen.pop_back();
            continue;
        }
        // A trailing slash makes an empty element, which is never pushed as open.
        const bool leer = tag.back() == '/';
        if (leer) {
            tag.pop_back();
        }
        Element e;
        std::size_t i = 0;
        while (i < tag.size() && !std::isspace(static_cast<unsigned char>(tag[i]))) {
            e.name += tag[i++];
        }
        for (;;) {
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) {
                ++i;
            }
            if (i >= tag.size()) {
                break;
            }
            // Attributes must be written name="value" with double quotes; when no =" follows,
            // gleich + 2 wraps around, but the check on gleich throws regardless.
            const auto gleich = tag.find("=\"", i);
            const auto schluss = tag.find('"', gleich + 2);
            if (gleich == std::string::npos || schluss == std::string::npos) {
                throw std::runtime_error("bad attribute in <" + e.name + ">");
            }
            e.attribute[tag.substr(i, gleich - i)] = tag.substr(gleich + 2, schluss - gleich - 2);
            i = schluss + 1;
        }
        // An element that starts while nothing is open counts as a root, so a second top-level
        // element makes wurzeln 2 and the document is rejected at the end; text between tags is
        // not examined.
        if (offen.empty()) {
            ++wurzeln;
        }
        if (!leer) {
            offen.push_back(e.name);
        }
        elemente.push_back(e);
    }
    if (!offen.empty() || wurzeln != 1) {
        throw std::runtime_error("not one closed root element");
    }
    return elemente;
}

// The first element of that name in document order.
const Element& element(const std::vector<Element>& alle, const std::string& name) {
    for (const Element& e : alle) {
        if (e.name == name) {
            return e;
        }
    }
    throw std::runtime_error("no <" + name + ">");
}

// A complete dot-decimal number, with an optional unit after it.
double zahl(const std::string& text, const std::string& einheit = "") {
    // The unit must end the text exactly: zahl("21.4mm", "mm") gives 21.4, while "21.4 mm" or a
    // leading + is not a number for from_chars.
    if (text.size() < einheit.size() ||
        text.compare(text.size() - einheit.size(), einheit.size(), einheit) != 0) {
        throw std::runtime_error("no unit " + einheit + " in " + text);
    }
    const char* ende = text.data() + text.size() - einheit.size();
    double wert = 0;
    const auto [p, fehler] = std::from_chars(text.data(), ende, wert);
    if (fehler != std::errc{} || p != ende) {
        throw std::runtime_error("not a number: '" + text + "'");
    }
    return wert;
}

// Numbers separated by white space; a comma-separated list throws.
std::vector<double> zahlen(const std::string& text) {
    std::vector<double> werte;
    std::istringstream woerter(text);
    std::string wort;
    while (woerter >> wort) {
        werte.push_back(zahl(wort));
    }
    return werte;
}

struct Befehl {
    char art;
    std::vector<double> werte;
};

// Path data must put white space between every command letter and number, as in "M 0 -5.08"; a
// number before any command throws.
std::vector<Befehl> pfadLesen(const std::string& d) {
    std::vector<Befehl> befehle;
    std::istringstream woerter(d);
    std::string wort;
    while (woerter >> wort) {
        if (std::isalpha(static_cast<unsigned char>(wort[0]))) {
            befehle.push_back({wort[0], {}});
        } else if (befehle.empty()) {
            throw std::runtime_error("path data starts with a number");
        } else {
            befehle.back().werte.push_back(zahl(wort));
        }
    }
    return befehle;
}

// The half-way point of a half circle, on the side its direction demands.
MmPunkt halbkreismitte(const fw::test::Referenzstueck& r) {
    // c is the chord's midpoint; kandidat turns the vector from c to a by 90°, giving a point on
    // the circle across the chord. For a = (0, 0), b = (2, 0): c = (1, 0), kandidat = (1, 1), its
    // mirror (1, -1); the side test picks one by the arc's direction.
    const MmPunkt c{(r.a.x + r.b.x) / 2, (r.a.y + r.b.y) / 2};
    const MmPunkt kandidat{c.x + (r.a.y - c.y), c.y - (r.a.x - c.x)};
    const bool links = fw::test::linksVonSehne(r.a, r.b, kandidat) > 0;
    const bool cw = r.art == fw::Segmentart::HalbkreisCW;
    return links == cw ? kandidat : MmPunkt{2 * c.x - kandidat.x, 2 * c.y - kandidat.y};
}

class SvgFaelle : public testing::TestWithParam<Spulenparameter> {};

TEST_P(SvgFaelle, PictureDrawsThePathAtTrueSize) {
    const Spulenparameter& s = GetParam();
    std::vector<Element> elemente;
    // Parsing inside ASSERT_NO_THROW makes a malformed document a test failure rather than an
    // escaped exception.
    ASSERT_NO_THROW(elemente = elementeLesen(fw::SvgText(s)));
    const Element& svg = element(elemente, "svg");
    ASSERT_EQ(elemente.front().name, "svg");

    // Size in mm, and the same millimetres as the picture's own units.
    const std::vector<double> sicht = zahlen(svg.attribute.at("viewBox"));
    ASSERT_EQ(sicht.size(), 4u);
    // Width and height in mm equal the viewBox size exactly, so one unit of the picture is one
    // millimetre.
    EXPECT_EQ(zahl(svg.attribute.at("width"), "mm"), sicht[2]);
    EXPECT_EQ(zahl(svg.attribute.at("height"), "mm"), sicht[3]);
    const Element& grund = element(elemente, "rect");
    EXPECT_EQ(grund.attribute.at("fill"), "#ffffff");
    // The white background covers exactly the viewBox.
    EXPECT_EQ(zahlen(grund.attribute.at("x") + " " + grund.attribute.at("y") + " " +
                     grund.attribute.at("width") + " " + grund.attribute.at("height")),
              sicht);

    const fw::test::Referenzpfad pfad = fw::test::ReferenzpfadVon(s);
    // The track width is in tenths of a mil, 0.00254 mm each.
    const double breite = s.Bahnbreite * 0.00254;
    // Everything drawn lies inside the picture with the track width and the margin.
    const double rand = breite / 2 + fw::kSvgRand - 1e-6;
    auto imBild = [&](const MmPunkt& p) {
        EXPECT_LE(sicht[0], p.x - rand);
        EXPECT_LE(sicht[1], p.y - rand);
        EXPECT_GE(sicht[0] + sicht[2], p.x + rand);
        EXPECT_GE(sicht[1] + sicht[3], p.y + rand);
    };
    imBild(pfad.anfang);
    imBild(pfad.ende);

    // A coil with no pieces must draw no path, though its start and end still lie inside the
    // picture.
    if (pfad.stuecke.empty()) {
        for (const Element& e : elemente) {
            EXPECT_NE(e.name, "path");
        }
        return;
    }
    const Element& linie = element(elemente, "path");
    EXPECT_EQ(linie.attribute.at("fill"), "none");
    EXPECT_EQ(linie.attribute.at("stroke-linecap"), "round");
    EXPECT_EQ(linie.attribute.at("stroke-linejoin"), "round");
    EXPECT_NEAR(zahl(linie.attribute.at("stroke-width")), breite, 1e-6);

    const std::vector<Befehl> befehle = pfadLesen(linie.attribute.at("d"));
    // One leading M at the path's start, then one command per piece.
    ASSERT_EQ(befehle.size(), pfad.stuecke.size() + 1);
    ASSERT_EQ(befehle[0].art, 'M');
    ASSERT_EQ(befehle[0].werte.size(), 2u);
    EXPECT_TRUE(nahe({befehle[0].werte[0], befehle[0].werte[1]}, pfad.anfang));
    for (std::size_t i = 0; i < pfad.stuecke.size(); ++i) {
        const auto& r = pfad.stuecke[i];
        const Befehl& b = befehle[i + 1];
        const auto n = b.werte.size();
        ASSERT_GE(n, 2u);
        // The last two numbers of any command are its end point; its start is the previous
        // command's end.
        EXPECT_TRUE(nahe({b.werte[n - 2], b.werte[n - 1]}, r.b)) << "piece " << i;
        if (r.art == fw::Segmentart::Gerade) {
            EXPECT_EQ(b.art, 'L') << "piece " << i;
            continue;
        }
        ASSERT_EQ(b.art, 'A') << "piece " << i;
        // An SVG arc carries rx, ry, rotation, large-arc flag, sweep flag and the end point, seven
        // numbers; for a half circle both radii are half the chord.
        ASSERT_EQ(n, 7u);
        const double radius = std::hypot(r.b.x - r.a.x, r.b.y - r.a.y) / 2;
        EXPECT_NEAR(b.werte[0], radius, 1e-6);
        EXPECT_NEAR(b.werte[1], radius, 1e-6);
        EXPECT_EQ(b.werte[2], 0);
        // With y down, the sweep flag 1 is clockwise as the board is seen from the top.
        EXPECT_EQ(b.werte[4], r.art == fw::Segmentart::HalbkreisCW ? 1 : 0) << "piece " << i;
        // The arc's middle bulges a radius beyond the chord and must also fit the picture.
        imBild(halbkreismitte(r));
    }
    for (const auto& r : pfad.stuecke) {
        imBild(r.a);
        imBild(r.b);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spulen, SvgFaelle,
    testing::Values(
        Testspule({.Windungen = 5}),
        Testspule({.Steglaenge = 100, .Windungen = 3, .Linksdrehend = true}),
        Testspule({.Windungen = 5, .Rund = true}),
        Testspule({.Steglaenge = 100, .Windungen = 4, .Rund = true, .Linksdrehend = true}),
        Testspule({.Windungen = 0, .Rund = true})),
    [](const testing::TestParamInfo<Spulenparameter>& info) {
        // Names such as RoundCcwStraight100Turns4; the cast to int keeps a decimal point out of
        // the name, which gtest parameter names may not contain.
        const Spulenparameter& s = info.param;
        return std::string(s.Rund ? "Round" : "Square") + (s.Linksdrehend ? "Ccw" : "Cw") +
               "Straight" + std::to_string(static_cast<int>(s.Steglaenge)) + "Turns" +
               std::to_string(s.Windungen);
    });

// Width: 9.313334 + 9.842502 + 0.264583 + 2 = 21.420419; height: 9.313335 + 10.371668 + 0.264583 +
// 2 = 21.949586.
TEST(SvgBild, DefaultCoilWorkedByHand) {
    // Square, 5 turns: x from -9.842502 to 9.313334 mm, y from -10.371668 to 9.313335 mm, plus
    // the track width of 0.264583 mm and 1 mm of white on every side.
    const std::vector<Element> elemente = elementeLesen(fw::SvgText(fw::Standardspule()));
    const Element& svg = element(elemente, "svg");
    EXPECT_NEAR(zahl(svg.attribute.at("width"), "mm"), 21.420419, 2e-6);
    EXPECT_NEAR(zahl(svg.attribute.at("height"), "mm"), 21.949586, 2e-6);
    // The path opens with an absolute M and L, numbers written without padding zeros (0, 5.08).
    EXPECT_EQ(element(elemente, "path").attribute.at("d").substr(0, 22), "M 0 -5.08 L 5.08 -5.08");
}

TEST(SvgBild, WrittenFileHoldsThePicture) {
    char muster[] = "/tmp/flachwickel-svg-XXXXXX";
    // mkdtemp replaces the XXXXXX and creates a fresh folder, so runs do not share files.
    ASSERT_NE(mkdtemp(muster), nullptr);
    const std::string pfad = std::string(muster) + "/Spule.svg";
    ASSERT_TRUE(fw::SvgSchreiben(pfad, fw::Standardspule()));
    std::ifstream datei(pfad, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    // Read in binary mode, the file must hold exactly the bytes of SvgText.
    EXPECT_EQ(inhalt.str(), fw::SvgText(fw::Standardspule()));
    // Writing into a folder that does not exist must report failure.
    EXPECT_FALSE(fw::SvgSchreiben(std::string(muster) + "/fehlt/Spule.svg", fw::Standardspule()));
    // The temp folder is removed through the shell; its name holds no quote, so the single quotes
    // keep it one word.
    ASSERT_EQ(std::system(("rm -rf '" + std::string(muster) + "'").c_str()), 0);
}

}  // namespace
