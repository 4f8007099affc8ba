/*
 * Builds the EAGLE script for a coil as text. In the one-layer form, grid, copper side and width
 * lines are written first; then SpulenpfadErzeugen feeds each path segment to an
 * EagleScriptZeilen, which appends one WIRE or ARC line to the same Textpuffer. In the multi-layer
 * form the whole Lagenpfad is computed first, so all layers' segments can be written before the
 * vias. Both forms end by switching to Bottom, adding a MARK at the origin and calling
 * Abschliessen. ScriptText and ScriptSchreiben run the same generator to produce either one string
 * or a replaced file.
 */
#include "export/EagleScript.h"

#include "export/AtomicFile.h"
#include "model/Arithmetik.h"
#include "model/Einheiten.h"
#include "model/Zahlentext.h"
#include "pfad/Lagenpfad.h"
#include "pfad/Spiralpfad.h"

namespace fw {

namespace {

constexpr const char* kZeilenende = "\r\n";

// Writes "(x y)", with both coordinates formatted the same way; this is used for wire ends, arc
// ends and via positions.
void punkt(std::string& ziel, float x, float y) {
    ziel += '(';
    FestkommaAnhaengen(ziel, x, 3, 4);
    ziel += ' ';
    FestkommaAnhaengen(ziel, y, 3, 4);
    ziel += ')';
}

// Every script draws on a grid of 100 mil.
void rasterAnhaengen(std::string& text) {
    text += "GRID mil ";
    FestkommaAnhaengen(text, 100, 8, 6);
    text += ";";
    text += kZeilenende;
    text += "GRID ON;";
    text += kZeilenende;
}

// The width of the wires that follow: the coil's track.
void breiteAnhaengen(std::string& text, const Spulenparameter& spule) {
    text += "CHANGE WIDTH ";
    // The coil's Bahnbreite is scaled by kZehntel and widened to double before it is formatted.
    FestkommaAnhaengen(text, static_cast<double>(kZehntel * spule.Bahnbreite), 5, 4);
    text += ";";
    text += kZeilenende;
}

}  // namespace

void EagleScriptZeilen::Segment(const Pfadsegment& s) {
    // Appends straight to the text the caller is filling, so the line lands after whatever came
    // before it, such as a CHANGE LAYER line.
    std::string& z = ziel_.Text();
    switch (s.Art) {
        case Segmentart::Gerade:
            z += "WIRE ";
            break;
        case Segmentart::HalbkreisCW:
        case Segmentart::HalbkreisCCW:
            z += "ARC ";
            break;
    }
    // The quoted signal name is written only when one was given. The one-layer script builds its
    // EagleScriptZeilen without one, so its lines carry no name.
    if (!signal_.empty()) {
        z += '\'';
        z += signal_;
        z += "' ";
    }
    // Arcs get their direction between the signal and the points, giving the form "ARC 'SPULE' CW
    // (x1 y1) (x2 y2) (x2 y2);".
    if (s.Art != Segmentart::Gerade) {
        z += s.Art == Segmentart::HalbkreisCW ? "CW " : "CCW ";
    }
    punkt(z, s.X1, s.Y1);
    z += ' ';
    punkt(z, s.X2, s.Y2);
    if (s.Art != Segmentart::Gerade) {
        // The third point gives the direction at the end; on the second point it makes a half
        // circle.
        z += ' ';
        punkt(z, s.X2, s.Y2);
    }
    z += ';';
    z += kZeilenende;
    // The buffer receives the line only once it is complete, including its CR LF.
    ziel_.Weitergeben();
}

void ScriptErzeugen(const Spulenparameter& spule, Textsenke& senke) {
    Textpuffer puffer(senke);
    std::string& text = puffer.Text();
    rasterAnhaengen(text);
    // Loetseite picks the copper side: Bottom when it is set, Top otherwise.
    text += spule.Loetseite ? "CHANGE LAYER Bottom;" : "CHANGE LAYER Top;";
    text += kZeilenende;
    breiteAnhaengen(text, spule);
    // No signal name is given here. Each segment the path generator produces is appended between
    // the width line and the closing lines.
    EagleScriptZeilen zeilen(puffer);
    SpulenpfadErzeugen(spule, zeilen);
    text += "CHANGE LAYER Bottom;";
    text += kZeilenende;
    text += "MARK (0 0);";
    text += kZeilenende;
    puffer.Abschliessen();
}

std::string ScriptText(const Spulenparameter& spule) {
    return GanzerText([&](Textsenke& senke) { ScriptErzeugen(spule, senke); });
}

Schreibergebnis ScriptSchreiben(const std::string& dateiname, const Spulenparameter& spule) {
    return DateiSicherErsetzen(dateiname, [&](Textsenke& senke) { ScriptErzeugen(spule, senke); });
}

void ScriptErzeugen(const Spulenparameter& spule, const Lagenaufbau& aufbau, Textsenke& senke) {
    // One layer delegates, so its output equals the one-layer script exactly, with no drill line
    // and no signal name.
    if (aufbau.Lagen == 1) {
        ScriptErzeugen(spule, senke);
        return;
    }
    // The path is computed completely first, because the vias follow only after every layer's
    // segments.
    const Lagenpfad pfad = LagenpfadErzeugen(spule, aufbau);
    Textpuffer puffer(senke);
    std::string& text = puffer.Text();
    rasterAnhaengen(text);
    breiteAnhaengen(text, spule);
    // The drill of the vias that follow, in the grid's unit.
    text += "CHANGE DRILL ";
    FestkommaAnhaengen(text, aufbau.BohrungMm * kMilJeMm, 1, 4);
    text += ";";
    text += kZeilenende;
    // Every layer's lines name kEagleSignal, the same signal the vias below use.
    EagleScriptZeilen zeilen(puffer, kEagleSignal);
    for (const Pfadlage& lage : pfad.Lagen) {
        text += "CHANGE LAYER ";
        // EagleLage turns the path's layer index, the layer count and Loetseite into the EAGLE
        // layer number.
        text += Ganzzahl(EagleLage(lage.Lage, aufbau.Lagen, spule.Loetseite));
        text += ";";
        text += kZeilenende;
        for (const Pfadsegment& s : lage.Segmente) {
            zeilen.Segment(s);
        }
    }
    for (const Durchkontaktierung& via : pfad.Vias) {
        text += "VIA '";
        text += kEagleSignal;
        text += "' ";
        // The pad diameter is converted to mil like the drill; the line then gives the shape, the
        // layer span 1-16 and the position.
        FestkommaAnhaengen(text, aufbau.ViaPadMm * kMilJeMm, 1, 4);
        text += " round 1-16 ";
        punkt(text, via.Ort.X, via.Ort.Y);
        text += ";";
        text += kZeilenende;
    }
    text += "CHANGE LAYER Bottom;";
    text += kZeilenende;
    text += "MARK (0 0);";
    text += kZeilenende;
    puffer.Abschliessen();
}

std::string ScriptText(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    return GanzerText([&](Textsenke& senke) { ScriptErzeugen(spule, aufbau, senke); });
}

Schreibergebnis ScriptSchreiben(const std::string& dateiname, const Spulenparameter& spule,
                                const Lagenaufbau& aufbau) {
    return DateiSicherErsetzen(dateiname,
                               [&](Textsenke& senke) { ScriptErzeugen(spule, aufbau, senke); });
}

}  // namespace fw
