/*
 * Lists, once per length, the step positions the window's controls can reach in rising order,
 * asking WertAusPosition what each position stores instead of computing values; SchrittAn and
 * WertAn map a flat index across the one or two runs back to a control, a position and the stored
 * value.
 */
#include "model/Schrittraster.h"

#include <optional>

#include "model/Schrittbereich.h"

namespace fw {

namespace {

// Reads back the length WertAusPosition just stored; Windungen has no length and gives 0.
float laengeIn(const Spulenparameter& spule, Wert wert) {
    switch (wert) {
        case Wert::Startradius:
            return spule.Startradius;
        case Wert::Schrittweite:
            return spule.Schrittweite;
        case Wert::Bahnbreite:
            return spule.Bahnbreite;
        case Wert::Steglaenge:
            return spule.Steglaenge;
        case Wert::Windungen:
            break;
    }
    return 0;
}

// The small step control's whole range, then the very large step's positions beyond its last
// value, if the value has such a step that reaches further.
Schrittraster rasterAusSchrittbereichen(Wert wert) {
    // Every value has a small control in the table, so this dereference holds; its run covers Max
    // − Min + 1 positions, 32000 for Startradius.
    const Schrittbereich klein = *SchrittbereichVon(wert, Stufe::Klein);
    Schrittraster raster{wert, {{{Stufe::Klein, klein.Min, klein.Max - klein.Min + 1}}}, 1};
    const std::optional<Schrittbereich> sehrGross = SchrittbereichVon(wert, Stufe::SehrGross);
    if (!sehrGross) {
        return raster;
    }
    // The very large run starts at its first position storing more than the small control's last
    // value: Startradius position 3201 stores 32010 tenth-mil, past 32000, leaving 28800
    // positions; Steglaenge stores each position as itself and never passes 32000, so it gets no
    // second run.
    Spulenparameter spule;
    WertAusPosition(spule, wert, Stufe::Klein, klein.Max);
    const float kleinBis = laengeIn(spule, wert);
    for (int position = sehrGross->Min; position <= sehrGross->Max; ++position) {
        WertAusPosition(spule, wert, Stufe::SehrGross, static_cast<std::int16_t>(position));
        if (laengeIn(spule, wert) > kleinBis) {
            raster.Folgen[1] = {Stufe::SehrGross, static_cast<std::int16_t>(position),
                                sehrGross->Max - position + 1};
            raster.AnzahlFolgen = 2;
            break;
        }
    }
    return raster;
}

}  // namespace

const Schrittraster& RasterVon(Wert wert) {
    static const Schrittraster kRaster[] = {
        rasterAusSchrittbereichen(Wert::Startradius),
        rasterAusSchrittbereichen(Wert::Schrittweite),
        rasterAusSchrittbereichen(Wert::Bahnbreite),
        rasterAusSchrittbereichen(Wert::Steglaenge),
    };
    // The turns have no length raster; they are counted, not snapped.
    return kRaster[wert == Wert::Windungen ? 3 : static_cast<int>(wert)];
}

int Schrittzahl(const Schrittraster& raster) {
    int zahl = 0;
    for (int i = 0; i < raster.AnzahlFolgen; ++i) {
        zahl += raster.Folgen[i].Anzahl;
    }
    return zahl;
}

// Subtracts each run's count until the index falls inside one: Startradius index 32000 lands on
// very large position 3201; an index past every run gives the default step.
Stufenschritt SchrittAn(const Schrittraster& raster, int index) {
    for (int i = 0; i < raster.AnzahlFolgen; ++i) {
        const Schrittfolge& folge = raster.Folgen[i];
        if (index < folge.Anzahl) {
            return {folge.Stufe, static_cast<std::int16_t>(folge.Erste + index)};
        }
        index -= folge.Anzahl;
    }
    return {};
}

float WertAn(const Schrittraster& raster, int index) {
    Spulenparameter spule;
    SchrittSetzen(spule, raster.Wert, SchrittAn(raster, index));
    return laengeIn(spule, raster.Wert);
}

void SchrittSetzen(Spulenparameter& spule, Wert wert, Stufenschritt schritt) {
    WertAusPosition(spule, wert, schritt.Stufe, schritt.Position);
}

}  // namespace fw
