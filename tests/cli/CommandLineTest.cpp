// The reading rules of the command line that the program tests do not show one by one: the
// usage text as announced, "--name=value", later options overriding earlier ones, the copper
// thicknesses, the outputs judged once all is read, and --help ending the reading.
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "export/Ausgabeformat.h"
#include "model/Einheiten.h"
#include "umgebung/Schicht.h"

namespace {

using fw::cli::Aufgabe;
using fw::cli::KommandozeileLesen;

// Passes the braced list of string_views in the tests straight to KommandozeileLesen. The list has
// no program name: its first element is read as an option, and an empty list gives the defaults.
fw::cli::Leseergebnis lesen(std::vector<std::string_view> argumente) {
    return KommandozeileLesen(argumente);
}

// The announced block is compared character for character, so a change to any option's name,
// placeholder, spacing or default in the usage text fails here. The lines found further down are
// only searched for, wherever they stand.
TEST(CommandLine, UsageListsTheOptionsAsAnnounced) {
    const std::string usage = fw::cli::Hilfetext();
    const std::string angekuendigt =
        "flachwickel-cli [options]\n"
        "  --start-radius LEN   start radius          (default 200mil)\n"
        "  --pitch LEN          track centre to centre (default: the window's default pitch)\n"
        "  --width LEN          track width           (default: the window's default width)\n"
        "  --straight LEN       straight length       (default 0)\n"
        "  --turns N            number of turns       (default 5)\n"
        "  --round              round or oval coil    (default square or rectangular)\n"
        "  --ccw                counter-clockwise     (default clockwise)\n"
        "  --top                component side, layer Top (default solder side, layer Bottom)\n"
        "  --mm                 show values and results in mm / m / cm (default mil / inch)\n"
        "  --copper-um N        copper thickness in µm for the resistance (default 35)\n"
        "  -o, --output FILE    write the script to FILE; \"-\" writes it to standard output\n"
        "  --kicad FILE         write a KiCad footprint (.kicad_mod) to FILE, or to \"-\"\n"
        "  --no-keepout         footprint without the rule area that keeps pours off the coil\n"
        "  --svg FILE           write an SVG picture of the coil to FILE, or to \"-\"\n"
        "  --dxf FILE           write a DXF drawing of the coil (mm) to FILE, or to \"-\"\n"
        "  --target-inductance L\n"
        "                       design: the inductance wanted, e.g. 10uH\n"
        "  --tolerance P        design: its tolerance either way (default 2%)\n"
        "  --target-frequency F design: resonance wanted with --capacitance, e.g. 13.56MHz\n"
        "  --capacitance C      design: the capacitance it resonates with, e.g. 100pF\n"
        "  --max-size LEN       design: largest outer size in x and y\n"
        "  --max-x LEN          design: largest outer size in x (--max-y in y)\n"
        "  --min-width LEN      design: smallest track width (default 6mil; --min-gap gap)\n"
        "  --rules RULE         board rules, for the design and a warning: 6/6mil, "
        "W/G/RING/DRILL\n"
        "  --shape SHAPE        design: round, square, oval, rectangular or any (default)\n"
        "  --design FILE        read the coil from a design file (.flachwickel); later options "
        "change it\n"
        "  --save-design FILE   write the coil as a design file to FILE, or to \"-\"\n"
        "  --json               print the values, results, estimates and files as one JSON "
        "object\n"
        "  --frequency F        R, L and Q at F, winding capacitance, self-resonance\n"
        "  --sweep F1:F2:N      CSV of R, L, Q and |Z| at N log-spaced frequencies to stdout\n"
        "  --below SHEET        a sheet below the coil; repeat for the next one outwards\n"
        "  --above SHEET        a sheet above the coil; repeat for the next one outwards\n"
        "  --target METAL,T     a metal plate above the coil for --target-sweep\n"
        "  --target-sweep D1:D2:N\n"
        "                       CSV of R, L, Q, dL/dd at N target gaps to stdout\n"
        "  --spice FILE         write a SPICE subcircuit of the coil to FILE, or to \"-\"\n"
        "  -h, --help           usage;   --version   version\n";
    // Only as many leading characters as the announced block holds are compared, so text after the
    // block does not affect this comparison. A shorter usage text simply gives a shorter
    // substring, and the comparison fails without throwing.
    EXPECT_EQ(usage.substr(0, angekuendigt.size()), angekuendigt);
    // These notes and range lines are looked for anywhere in the text, so only their presence is
    // pinned down, not where they stand.
    EXPECT_NE(usage.find("Without -o no script is written"), std::string::npos);
    EXPECT_NE(usage.find("the files written before it stay"), std::string::npos);
    // A line of the "Allowed" table: the option name, padding, then its range in mil with the mm
    // range in brackets. The next test checks the column of such lines.
    EXPECT_NE(usage.find("  --pitch            0.0208 to 416.6666 mil (0.0005 to 10.5833 mm)\n"),
              std::string::npos);
    EXPECT_NE(usage.find("  --turns            0 to 100000\n"), std::string::npos);
    // --copper-um and --inner-copper-um list the same four thicknesses, which the copper test
    // below accepts as the only ones.
    EXPECT_NE(usage.find("  --copper-um        18, 35, 70 or 105\n"), std::string::npos);
    EXPECT_NE(usage.find("  --inner-copper-um  18, 35, 70 or 105\n"), std::string::npos);
}

// Every line between "Allowed:" and the note on layer lengths must be an option name, then at
// least two spaces, then its range, and all ranges must start in the same column.
TEST(CommandLine, UsageRangesStandInOneColumnApartFromEveryName) {
    const std::string usage = fw::cli::Hilfetext();
    const std::size_t anfang = usage.find("Allowed:\n");
    const std::size_t ende = usage.find("The lengths of the layer");
    ASSERT_NE(anfang, std::string::npos);
    ASSERT_NE(ende, std::string::npos);
    std::size_t spalte = 0;
    int zeilen = 0;
    // 9 is the length of "Allowed:\n", so reading starts on the first table line.
    std::size_t pos = anfang + 9;
    while (pos < ende) {
        const std::size_t zeilenende = usage.find('\n', pos);
        const std::string zeile = usage.substr(pos, zeilenende - pos);
        // Each line is cut at its newline, and reading moves past that newline to the next line.
        pos = zeilenende + 1;
        ++zeilen;
        ASSERT_TRUE(zeile.starts_with("  --")) << zeile;
        // For "  --turns            0 to 100000", the name ends at index 9 and the value starts at
        // 21, a gap of 12. For "  --inner-copper-um  18", the name ends at 19 and the value again
        // starts at 21.
        const std::size_t nameEnde = zeile.find(' ', 2);
        const std::size_t wert = zeile.find_first_not_of(' ', nameEnde);
        ASSERT_NE(wert, std::string::npos) << zeile;
        EXPECT_GE(wert - nameEnde, 2U) << zeile;
        // The first line fixes the column, and every later line, including the longest name, must
        // start its value there.
        if (spalte == 0) {
            spalte = wert;
        }
        EXPECT_EQ(wert, spalte) << zeile;
    }
    // Keeps the check from passing on a nearly empty stretch if the markers moved together.
    EXPECT_GT(zeilen, 10);
}

// "--name=value" must give the same result as "--name value", for a length, a whole number and a
// file option.
TEST(CommandLine, AttachedValueReadsLikeASeparateOne) {
    const auto getrennt = lesen({"--pitch", "1mm", "--turns", "7", "--output", "a.scr"});
    const auto verbunden = lesen({"--pitch=1mm", "--turns=7", "--output=a.scr"});
    ASSERT_TRUE(getrennt.Ok()) << getrennt.Fehler;
    ASSERT_TRUE(verbunden.Ok()) << verbunden.Fehler;
    // The two pitches are compared with each other, not with a fixed number, so the test does not
    // depend on how 1mm is stored.
    EXPECT_EQ(verbunden.Aufruf.Spule.Schrittweite, getrennt.Aufruf.Spule.Schrittweite);
    EXPECT_EQ(verbunden.Aufruf.Spule.Windungen, 7);
    EXPECT_EQ(verbunden.Aufruf.Ziel("script"), "a.scr");
    // The short form takes its value only as the next argument.
    EXPECT_EQ(lesen({"-o", "b.scr"}).Aufruf.Ziel("script"), "b.scr");
    // "-o=b.scr" is not split at '=' but refused whole as an unknown option, with the hint to see
    // --help.
    EXPECT_EQ(lesen({"-o=b.scr"}).Fehler, "unknown option '-o=b.scr'; see --help");
}

// The valid cases show that a single leading '+' and leading zeros are accepted, and that 0 and
// 100000 are the ends of the range.
TEST(CommandLine, TurnsAreAWholeNumberUpToThePolicysLimit) {
    const std::vector<std::pair<std::string_view, int>> gueltig = {
        {"0", 0}, {"100000", 100000}, {"+12", 12}, {"007", 7}, {"2001", 2001}};
    for (const auto& [text, windungen] : gueltig) {
        const auto ergebnis = lesen({"--turns", text});
        ASSERT_TRUE(ergebnis.Ok()) << ergebnis.Fehler;
        EXPECT_EQ(ergebnis.Aufruf.Spule.Windungen, windungen) << text;
    }
    // Anything else that is not plain digits, with at most one leading '+', is refused with one
    // message that names the range. This covers a doubled sign, a space on either side, hex, an
    // exponent and a decimal point.
    for (const std::string_view text : {"+-5", "++5", "5 ", " 5", "0x10", "1e3", "5.0"}) {
        EXPECT_EQ(lesen({"--turns", text}).Fehler,
                  "--turns '" + std::string(text) + "': not a whole number; allowed 0 to 100000");
    }
}

TEST(CommandLine, CopperThicknessIsOneOfTheOfferedOnes) {
    // With no option given, the thickness is the default of 35 µm.
    EXPECT_EQ(lesen({}).Aufruf.KupferUm, 35);
    const std::vector<std::pair<std::string_view, int>> gueltig = {
        {"18", 18}, {"35", 35}, {"70", 70}, {"105", 105}, {"+70", 70}, {"018", 18}};
    for (const auto& [text, kupferUm] : gueltig) {
        const auto ergebnis = lesen({"--copper-um", text});
        ASSERT_TRUE(ergebnis.Ok()) << ergebnis.Fehler;
        EXPECT_EQ(ergebnis.Aufruf.KupferUm, kupferUm) << text;
    }
    EXPECT_EQ(lesen({"--copper-um=105"}).Aufruf.KupferUm, 105);
    const std::string erlaubt = "; allowed 18, 35, 70 or 105";
    // These read as whole numbers but are not offered. The 22-digit one, too large for any integer
    // type, is also reported as not offered rather than as unreadable.
    for (const std::string_view text : {"0", "-35", "36", "1000000000000000000000"}) {
        EXPECT_EQ(lesen({"--copper-um", text}).Fehler,
                  "--copper-um '" + std::string(text) + "': not an offered thickness" + erlaubt);
    }
    // Text with a unit, a decimal point, an empty value or letters is not a whole number. Both
    // kinds of refusal end with the same list of allowed thicknesses.
    for (const std::string_view text : {"35um", "3.5", "", "1oz"}) {
        EXPECT_EQ(lesen({"--copper-um", text}).Fehler,
                  "--copper-um '" + std::string(text) + "': not a whole number" + erlaubt);
    }
    // An option at the end of the line with no value names its placeholder N and the allowed
    // values.
    EXPECT_EQ(lesen({"--copper-um"}).Fehler, "--copper-um needs a value (N)" + erlaubt);
}

TEST(CommandLine, OutputsAreJudgedOnceAllIsRead) {
    // Each file option fills the target of its format, keyed by the names "script", "footprint"
    // and "picture". "--svg=-" sends the picture to standard output.
    const auto alle = lesen({"-o", "a.scr", "--kicad", "a.kicad_mod", "--svg=-"});
    ASSERT_TRUE(alle.Ok()) << alle.Fehler;
    EXPECT_EQ(alle.Aufruf.Ziel("script"), "a.scr");
    EXPECT_EQ(alle.Aufruf.Ziel("footprint"), "a.kicad_mod");
    EXPECT_EQ(alle.Aufruf.Ziel("picture"), "-");
    // A clash that a later option resolves is none.
    EXPECT_TRUE(lesen({"-o", "-", "--kicad", "-", "-o", "a.scr"}).Ok());
    // Here --svg first writes to x like --kicad, but a later --svg moves it to y, so no clash
    // remains.
    EXPECT_TRUE(lesen({"--svg", "x", "--kicad", "x", "--svg", "y"}).Ok());
    // The options are named --kicad then --svg although --svg came first on the line. The name
    // order follows the list of formats, as the test below checks for every pair.
    EXPECT_EQ(lesen({"--svg", "-", "--kicad=-"}).Fehler,
              "--kicad and --svg both write to standard output ('-'); only one output can");
    // Two options naming the same file clash just as two "-" do, with a message asking for
    // separate files.
    EXPECT_EQ(lesen({"--output", "x", "--svg", "x"}).Fehler,
              "--output and --svg both write to 'x'; give each its own file");
    // A bad value is reported before the clash it would have made.
    EXPECT_EQ(lesen({"-o", "-", "--svg", "-", "--turns", "x"}).Fehler,
              "--turns 'x': not a whole number; allowed 0 to 100000");
}

// Each format of the list is a file option, and any two of them are judged against each other
// and against the sweep, the earlier of the list named first whatever their order on the line.
TEST(CommandLine, EveryFormatOfTheListIsAFileOptionJudgedWithTheOthers) {
    // Ausgabeformate yields pointers to the formats, and each one found there must behave like the
    // options shown above.
    const auto formate = fw::Ausgabeformate();
    for (std::size_t i = 0; i < formate.size(); ++i) {
        const fw::Ausgabeformat& a = *formate[i];
        const std::string option(a.Option);
        SCOPED_TRACE(option);
        // Every non-empty name of a format, long and short, must fill that format's target with
        // the value that follows it.
        for (const std::string_view name : {a.Option, a.Kurzoption}) {
            if (!name.empty()) {
                EXPECT_EQ(lesen({name, "f"}).Aufruf.Ziel(a.Name), "f");
            }
        }
        // The sweep prints its CSV on standard output, so any format sent to "-" alongside it
        // clashes. This message has no "('-')", unlike the clash between two files.
        EXPECT_EQ(lesen({"--sweep", "1kHz:1MHz:3", option, "-"}).Fehler,
                  option + " and --sweep both write to standard output; only one output can");
        for (std::size_t j = i + 1; j < formate.size(); ++j) {
            const fw::Ausgabeformat& b = *formate[j];
            const std::string beide = option + " and " + std::string(b.Option);
            // b is given first on the line, yet a, the earlier one in the list, is named first,
            // both for a shared file and for standard output.
            EXPECT_EQ(lesen({b.Option, "x", a.Option, "x"}).Fehler,
                      beide + " both write to 'x'; give each its own file");
            EXPECT_EQ(lesen({a.Option, "-", b.Option, "-"}).Fehler,
                      beide + " both write to standard output ('-'); only one output can");
        }
    }
}

TEST(CommandLine, LaterOptionOverridesEarlier) {
    // The later value wins for a number option as well as for a file option: the script goes to
    // "-", not to a.scr.
    const auto ergebnis = lesen({"--turns", "3", "-o", "a.scr", "--turns", "4", "-o", "-"});
    ASSERT_TRUE(ergebnis.Ok()) << ergebnis.Fehler;
    EXPECT_EQ(ergebnis.Aufruf.Spule.Windungen, 4);
    EXPECT_EQ(ergebnis.Aufruf.Ziel("script"), "-");
}

TEST(CommandLine, HelpAndVersionEndTheReadingWhereTheyStand) {
    // The unknown option after --help is never read, so the result is Ok and the task is help.
    // --round before it is read as usual.
    const auto hilfe = lesen({"--round", "--help", "--no-such-option"});
    EXPECT_TRUE(hilfe.Ok());
    EXPECT_EQ(hilfe.Aufruf.Aufgabe, Aufgabe::Hilfe);
    EXPECT_EQ(lesen({"-h"}).Aufruf.Aufgabe, Aufgabe::Hilfe);
    // --version stops the reading the same way, so "junk" is not judged.
    EXPECT_EQ(lesen({"--version", "junk"}).Aufruf.Aufgabe, Aufgabe::Version);
    // An error before them is still reported.
    EXPECT_EQ(lesen({"--turns", "x", "--help"}).Fehler,
              "--turns 'x': not a whole number; allowed 0 to 100000");
}

}  // namespace

namespace {

// The sheets as read: kind, gaps and thicknesses in each unit, µ′ and µ″, the metals' values, and
// each side in the order given.
TEST(CommandLine, SheetsAreReadIntoTheirSidesInOrder) {
    // Units are mixed freely: mm, um and mil for gaps and thicknesses. "mu=100-5j" gives µ′ 100
    // and µ″ 5, and "mu=40" with no imaginary part gives µ″ 0. --frequency is given because sheets
    // are refused without it.
    const auto r = lesen({"--frequency", "1MHz", "--below", "ferrite:0.1mm,200um,mu=100-5j",
                          "--below", "plate:2.5mil,1mm,steel", "--above", "ground:0.2mm,35um",
                          "--above", "ferrite:1mm,0.5mm,mu=40"});
    ASSERT_TRUE(r.Ok()) << r.Fehler;
    // Unten holds the --below sheets and Oben the --above sheets, index 0 being the one given
    // first. The usage text calls each later one the next one outwards.
    const fw::Umgebung& u = r.Aufruf.Schichten;
    ASSERT_EQ(u.Unten.size(), 2U);
    ASSERT_EQ(u.Oben.size(), 2U);
    // Each sheet read is compared field by field with one built by the library's own constructors.
    // The expected values therefore share the library's unit conversion, e.g. 2.5 mil as 2.5 *
    // kMeterJeMil metres.
    struct Fall {
        const fw::Schicht& gelesen;
        fw::Schicht erwartet;
    };
    const Fall faelle[] = {
        {u.Unten[0], fw::Ferritschicht(0.1e-3, 200e-6, 100, 5)},
        {u.Unten[1], fw::Metallplatte(fw::Metall::Stahl, 2.5 * fw::kMeterJeMil, 1e-3)},
        {u.Oben[0], fw::Masseflaeche(0.2e-3, 35e-6)},
        {u.Oben[1], fw::Ferritschicht(1e-3, 0.5e-3, 40, 0)},
    };
    for (const auto& [gelesen, erwartet] : faelle) {
        EXPECT_EQ(gelesen.Art, erwartet.Art);
        // Lengths that went through a unit conversion are compared with a floating-point
        // tolerance. The kind, the µ values and the conductance are compared exactly.
        EXPECT_DOUBLE_EQ(gelesen.AbstandM, erwartet.AbstandM);
        EXPECT_DOUBLE_EQ(gelesen.DickeM, erwartet.DickeM);
        EXPECT_EQ(gelesen.MuReal, erwartet.MuReal);
        EXPECT_EQ(gelesen.MuImag, erwartet.MuImag);
        EXPECT_EQ(gelesen.LeitwertSm, erwartet.LeitwertSm);
    }
    // The sweep's end is given as 5000um and must equal 5 mm, so each bound of a sweep carries its
    // own unit.
    const auto ziel = lesen({"--frequency", "100kHz", "--target", "aluminium,0.5mm",
                             "--target-sweep", "0.5mm:5000um:10"});
    ASSERT_TRUE(ziel.Ok()) << ziel.Fehler;
    // Zielplatte and Zielverlauf are dereferenced here, and the test relies on both being set
    // because --target and --target-sweep were given together. The plate takes the library's
    // conductance for the metal named.
    EXPECT_EQ(ziel.Aufruf.Zielplatte->LeitwertSm, fw::MetallLeitwert(fw::Metall::Aluminium));
    EXPECT_DOUBLE_EQ(ziel.Aufruf.Zielplatte->DickeM, 0.5e-3);
    EXPECT_DOUBLE_EQ(ziel.Aufruf.Zielverlauf->VonM, 0.5e-3);
    EXPECT_DOUBLE_EQ(ziel.Aufruf.Zielverlauf->BisM, 5e-3);
    EXPECT_EQ(ziel.Aufruf.Zielverlauf->Punkte, 10);
}

// Each refusal is one line naming the option and value, with the core's reason for a value no
// material has and the form for anything unreadable.
TEST(CommandLine, BadSheetsAndTargetsAreRefusedWithTheirReason) {
    // form is the tail of the message for a missing value, and laenge and sweep are shared tails
    // for the cases below.
    const std::string form = "allowed ferrite:GAP,T,mu=RE[-IMj], plate:GAP,T,METAL or ground:GAP,T";
    const std::string laenge = "is not a length with unit mm, um or mil, e.g. 0.1mm or 35um";
    const std::string sweep =
        "not a target sweep; allowed D1:D2:N, gaps 0 < D1 < D2 <= 1000mm as for --below, N from "
        "2 to 1000";
    // The first five values are readable but refused for the value itself, with "sheet N
    // below/above the coil" counted per side. The second --below is sheet 2, and a --target plate
    // is checked as sheet 1 above. The rest cannot be read: a length without a unit, a negative
    // length, too few fields, a "+" in mu, an unknown metal or kind, or no "kind:" prefix. For
    // --target-sweep, the bounds must rise, start above 0 and end by 1000mm, with N from 2 to 1000
    // and all three parts given.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> faelle = {
        {{"--below", "ground:0mm,35um"},
         "--below 'ground:0mm,35um': sheet 1 below the coil: gap to the coil must be above 0"},
        {{"--below", "ground:1mm,35um", "--below", "plate:0mm,0mm,copper"},
         "--below 'plate:0mm,0mm,copper': sheet 2 below the coil: thickness must be above 0"},
        {{"--above", "ferrite:1mm,1mm,mu=0.5"},
         "--above 'ferrite:1mm,1mm,mu=0.5': sheet 1 above the coil: mu' must be at least 1"},
        {{"--above", "ferrite:1mm,1mm,mu=10-2000000j"},
         "--above 'ferrite:1mm,1mm,mu=10-2000000j': sheet 1 above the coil: mu'' is beyond any "
         "material"},
        {{"--below", "plate:1001mm,1mm,copper"},
         "--below 'plate:1001mm,1mm,copper': sheet 1 below the coil: gap to the coil is beyond "
         "any material"},
        {{"--below", "ground:1mm,35"}, "--below 'ground:1mm,35': '35' " + laenge},
        {{"--below", "ground:-1mm,35um"}, "--below 'ground:-1mm,35um': '-1mm' " + laenge},
        {{"--below", "ground:1mm"}, "--below 'ground:1mm': ground takes GAP,THICKNESS"},
        {{"--below", "ferrite:1mm,1mm"},
         "--below 'ferrite:1mm,1mm': ferrite takes GAP,THICKNESS,mu=RE[-IMj]"},
        {{"--below", "ferrite:1mm,1mm,mu=5+1j"},
         "--below 'ferrite:1mm,1mm,mu=5+1j': 'mu=5+1j' is not a permeability; give mu=RE or "
         "mu=RE-IMj, e.g. mu=100-5j"},
        {{"--below", "plate:1mm,1mm,gold"},
         "--below 'plate:1mm,1mm,gold': unknown metal 'gold'; allowed copper, aluminium or steel"},
        {{"--below", "wood:1mm,1mm"},
         "--below 'wood:1mm,1mm': unknown sheet 'wood'; allowed ferrite, plate, ground"},
        {{"--above", "1mm"},
         "--above '1mm': not a sheet; give ferrite:GAP,THICKNESS,mu=RE[-IMj], "
         "plate:GAP,THICKNESS,METAL or ground:GAP,THICKNESS"},
        {{"--below"}, "--below needs a value (SHEET); " + form},
        {{"--target", "brass,1mm"},
         "--target 'brass,1mm': unknown metal 'brass'; allowed copper, aluminium or steel"},
        {{"--target", "copper,0mm"},
         "--target 'copper,0mm': sheet 1 above the coil: thickness must be above 0"},
        {{"--target", "copper"},
         "--target 'copper': not a target; give METAL,THICKNESS, e.g. aluminium,0.5mm"},
        {{"--target-sweep", "2mm:1mm:5"}, "--target-sweep '2mm:1mm:5': " + sweep},
        {{"--target-sweep", "0mm:1mm:5"}, "--target-sweep '0mm:1mm:5': " + sweep},
        {{"--target-sweep", "1mm:2000mm:5"}, "--target-sweep '1mm:2000mm:5': " + sweep},
        {{"--target-sweep", "1mm:2mm:1"}, "--target-sweep '1mm:2mm:1': " + sweep},
        {{"--target-sweep", "1mm:2mm:1001"}, "--target-sweep '1mm:2mm:1001': " + sweep},
        {{"--target-sweep", "1mm:2mm"}, "--target-sweep '1mm:2mm': " + sweep},
    };
    // Each case is preceded by --frequency 1MHz, so the missing-frequency refusal of the next test
    // cannot hide the reason looked for here.
    for (const auto& [argumente, meldung] : faelle) {
        std::vector<std::string_view> alle{"--frequency", "1MHz"};
        alle.insert(alle.end(), argumente.begin(), argumente.end());
        EXPECT_EQ(lesen(alle).Fehler, meldung);
    }
}

// What the options mean together: sheets and the target need a frequency, the target and its
// sweep go together and write to standard output, which one table can have.
TEST(CommandLine, SheetsAndTargetAreCheckedAgainstTheOtherOptions) {
    // These arguments are each readable on their own. They are refused for how they combine:
    // missing frequency, a target or sweep alone, the air-only --sweep table with a sheet, a
    // second coil, or two outputs to standard output.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> faelle = {
        {{"--below", "ground:1mm,35um"},
         "--below and --above need --frequency F; the sheets' effect depends on it"},
        {{"--target", "copper,1mm", "--target-sweep", "1mm:2mm:3"},
         "--target-sweep needs --frequency F; the sheets' effect depends on it"},
        {{"--frequency", "1MHz", "--target", "copper,1mm"},
         "--target and --target-sweep go together"},
        {{"--frequency", "1MHz", "--target-sweep", "1mm:2mm:3"},
         "--target and --target-sweep go together"},
        {{"--frequency", "1MHz", "--sweep", "1kHz:1MHz:3", "--above", "ground:1mm,35um"},
         "--sweep's table is of the coil in air; not with --below or --above"},
        {{"--frequency", "1MHz", "--target", "copper,1mm", "--target-sweep", "1mm:2mm:3",
          "--partner", "copy", "--distance", "2mm"},
         "--target-sweep is for one coil; not with --partner"},
        {{"--frequency", "1MHz", "--target", "copper,1mm", "--target-sweep", "1mm:2mm:3", "--svg",
          "-"},
         "--svg and --target-sweep both write to standard output; only one output can"},
    };
    // The arguments are passed as written, so the cases without --frequency really lack it.
    for (const auto& [argumente, meldung] : faelle) {
        EXPECT_EQ(lesen(argumente).Fehler, meldung);
    }
}

}  // namespace
