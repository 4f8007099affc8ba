// The list of formats: each format's file holds what it hands to standard output, made by that
// format's own writer from the coil on its stack; its refusals leave nothing behind; and each
// carries what the command line and the window build from it.
#include "export/Ausgabeformat.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "export/DxfZeichnung.h"
#include "export/EagleScript.h"
#include "export/Entwurfsdatei.h"
#include "export/SvgBild.h"
#include "support/TempOrdner.h"
#include "support/Testspule.h"

namespace {

using fw::Ausgabedaten;
using fw::Ausgabeformat;
using fw::Fehlerart;
using fw::test::Testspule;

class Ausgabeformate : public fw::test::TempOrdner {};

// The text each format's own writer makes of `d`, as it stood before the list took them over.
std::string eigenerText(std::string_view name, const Ausgabedaten& d) {
    if (name == "script") {
        return fw::ScriptText(d.Spule, d.Aufbau);
    }
    if (name == "footprint") {
        return fw::KicadFootprintText(d.Spule, d.Aufbau, d.Bauteilwert, fw::kFootprintStandardname,
                                      d.Kicad);
    }
    if (name == "picture") {
        return fw::SvgText(d.Spule, d.Aufbau);
    }
    if (name == "design") {
        fw::Entwurf entwurf = *fw::EntwurfAusSpule(d.Spule);
        entwurf.Aufbau = d.Aufbau;
        return fw::EntwurfText(entwurf);
    }
    if (name == "dxf") {
        return fw::DxfText(d.Spule, d.Aufbau);
    }
    if (name == "spice") {
        return *d.Spicemodell;
    }
    ADD_FAILURE() << "no writer known for " << name;
    return {};
}

TEST_F(Ausgabeformate, FileHoldsTheFormatsOwnTextAsStandardOutputGetsIt) {
    struct Fall {
        const char* was;
        fw::Spulenparameter spule;
        fw::Lagenaufbau aufbau;
        bool sperrflaeche;
    };
    const Fall faelle[] = {
        {"round, one layer", Testspule({.Windungen = 4, .Rund = true}), fw::Lagenaufbau{}, true},
        {"square on four layers, no rule area",
         Testspule({.Steglaenge = 60, .Windungen = 3, .Linksdrehend = true}),
         fw::AufbauFuerLagen(4, 35), false},
    };
    for (const Fall& fall : faelle) {
        const Ausgabedaten daten{.Spule = fall.spule,
                                 .Aufbau = fall.aufbau,
                                 .Bauteilwert = "4 Wdg., 1 uH",
                                 .Kicad = {.Sperrflaeche = fall.sperrflaeche},
                                 .Spicemodell = ".SUBCKT SPULE A B\n.ENDS SPULE\n"};
        for (const Ausgabeformat* format : fw::Ausgabeformate()) {
            SCOPED_TRACE(std::string(fall.was) + ", " + std::string(format->Name));
            // Named "Spule", so that the footprint takes the name it has on standard output.
            const std::string datei = ordner + "/Spule." + std::string(format->Endung);
            const fw::Schreibergebnis ergebnis = fw::AusgabeSchreiben(*format, daten, datei);
            ASSERT_TRUE(ergebnis) << ergebnis.Grund;
            const std::string gestreamt =
                fw::GanzerText([&](fw::Textsenke& senke) { format->Erzeugen(daten, senke); });
            EXPECT_EQ(lesen(datei), gestreamt);
            EXPECT_EQ(gestreamt, eigenerText(format->Name, daten));
        }
    }
}

TEST_F(Ausgabeformate, RefusalsNameTheirKindAndWriteNothing) {
    struct Fall {
        const char* format;
        fw::Spulenparameter spule;
        bool mitModell;
        Fehlerart art;
    };
    const Fall faelle[] = {
        // 70000 mil from the centre, beyond KiCad's 1518 mm.
        {"footprint", Testspule({.Startradius = 700000}), true, Fehlerart::ZuGrossFuerKicad},
        {"spice", Testspule({.Bahnbreite = 0}), true, Fehlerart::OhneFrequenzgang},
        // The model's computation failed: nothing to write, though the coil has one.
        {"spice", Testspule(), false, Fehlerart::RechnungFehlgeschlagen},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.format);
        const Ausgabeformat* format = fw::AusgabeformatNamens(fall.format);
        ASSERT_NE(format, nullptr);
        Ausgabedaten daten{.Spule = fall.spule, .Aufbau = {}};
        if (fall.mitModell) {
            daten.Spicemodell = "* model\n";
        }
        const std::string datei = ordner + "/abgelehnt";
        const fw::Schreibergebnis ergebnis = fw::AusgabeSchreiben(*format, daten, datei);
        EXPECT_FALSE(ergebnis);
        EXPECT_EQ(ergebnis.Art, fall.art);
        EXPECT_EQ(ergebnis.Datei, datei);
        EXPECT_NE(access(datei.c_str(), F_OK), 0);
    }
}

// What the command line's options and the window's menu and dialogs are built from.
TEST(Ausgabeformatliste, EachFormatCarriesItsNamesOnce) {
    std::set<std::string_view> namen, optionen, endungen;
    for (const Ausgabeformat* format : fw::Ausgabeformate()) {
        SCOPED_TRACE(std::string(format->Name));
        EXPECT_TRUE(namen.insert(format->Name).second);
        EXPECT_TRUE(optionen.insert(format->Option).second);
        EXPECT_TRUE(endungen.insert(format->Endung).second);
        EXPECT_TRUE(format->Option.starts_with("--"));
        EXPECT_FALSE(format->Hilfe.empty());
        EXPECT_NE(format->Filter.find("*." + std::string(format->Endung)), std::string::npos);
        EXPECT_NE(format->Erzeugen, nullptr);
        EXPECT_EQ(fw::AusgabeformatNamens(format->Name), format);
        if (format->Menueplatz != fw::Menueplatz::Keiner) {
            EXPECT_NE(format->Menuetext.find('&'), std::string_view::npos);
            EXPECT_TRUE(format->Menuetext.ends_with("…"));
            EXPECT_FALSE(format->Dialogtitel.empty());
            EXPECT_FALSE(format->Bezeichnung.empty());
        }
    }
    EXPECT_EQ(fw::AusgabeformatNamens("png"), nullptr);
}

}  // namespace
