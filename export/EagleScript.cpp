#include "export/EagleScript.h"

#include "model/Arithmetik.h"
#include "model/Zahlentext.h"
#include "export/AtomicFile.h"
#include "pfad/Spiralpfad.h"

namespace fw {

namespace {

constexpr const char* kZeilenende = "\r\n";

void punkt(std::string& ziel, float x, float y) {
    ziel += '(';
    FestkommaAnhaengen(ziel, x, 3, 4);
    ziel += ' ';
    FestkommaAnhaengen(ziel, y, 3, 4);
    ziel += ')';
}

}  // namespace

void EagleScriptZeilen::Segment(const Pfadsegment& s) {
    std::string& z = ziel_.Text();
    switch (s.Art) {
        case Segmentart::Gerade:
            z += "WIRE ";
            break;
        case Segmentart::HalbkreisCW:
            z += "ARC CW ";
            break;
        case Segmentart::HalbkreisCCW:
            z += "ARC CCW ";
            break;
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
    ziel_.Weitergeben();
}

void ScriptErzeugen(const Spulenparameter& spule, Textsenke& senke) {
    Textpuffer puffer(senke);
    std::string& text = puffer.Text();
    text += "GRID mil ";
    FestkommaAnhaengen(text, 100, 8, 6);
    text += ";";
    text += kZeilenende;
    text += "GRID ON;";
    text += kZeilenende;
    text += spule.Loetseite ? "CHANGE LAYER Bottom;" : "CHANGE LAYER Top;";
    text += kZeilenende;
    text += "CHANGE WIDTH ";
    FestkommaAnhaengen(text, static_cast<double>(kZehntel * spule.Bahnbreite), 5, 4);
    text += ";";
    text += kZeilenende;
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

}  // namespace fw
