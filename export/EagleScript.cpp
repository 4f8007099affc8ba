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
    switch (s.Art) {
        case Segmentart::Gerade:
            ziel_ += "WIRE ";
            break;
        case Segmentart::HalbkreisCW:
            ziel_ += "ARC CW ";
            break;
        case Segmentart::HalbkreisCCW:
            ziel_ += "ARC CCW ";
            break;
    }
    punkt(ziel_, s.X1, s.Y1);
    ziel_ += ' ';
    punkt(ziel_, s.X2, s.Y2);
    if (s.Art != Segmentart::Gerade) {
        // The third point gives the direction at the end; on the second point it makes a half
        // circle.
        ziel_ += ' ';
        punkt(ziel_, s.X2, s.Y2);
    }
    ziel_ += ';';
    ziel_ += kZeilenende;
}

std::string ScriptText(const Spulenparameter& spule) {
    std::string text;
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
    EagleScriptZeilen zeilen(text);
    SpulenpfadErzeugen(spule, zeilen);
    text += "CHANGE LAYER Bottom;";
    text += kZeilenende;
    text += "MARK (0 0);";
    text += kZeilenende;
    return text;
}

Schreibergebnis ScriptSchreiben(const std::string& dateiname, const Spulenparameter& spule) {
    return DateiSicherErsetzen(dateiname, ScriptText(spule));
}

}  // namespace fw
