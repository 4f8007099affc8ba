#include "export/EagleScript.h"

#include "export/AtomicFile.h"
#include "model/Arithmetik.h"
#include "model/Zahlentext.h"
#include "pfad/Lagenpfad.h"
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
        case Segmentart::HalbkreisCCW:
            ziel_ += "ARC ";
            break;
    }
    if (!signal_.empty()) {
        ziel_ += '\'';
        ziel_ += signal_;
        ziel_ += "' ";
    }
    if (s.Art != Segmentart::Gerade) {
        ziel_ += s.Art == Segmentart::HalbkreisCW ? "CW " : "CCW ";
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

namespace {

void zeile(std::string& text, const char* befehl) {
    text += befehl;
    text += kZeilenende;
}

void rasterzeilen(std::string& text) {
    text += "GRID mil ";
    FestkommaAnhaengen(text, 100, 8, 6);
    text += ";";
    text += kZeilenende;
    zeile(text, "GRID ON;");
}

void breitenzeile(std::string& text, const Spulenparameter& spule) {
    text += "CHANGE WIDTH ";
    FestkommaAnhaengen(text, static_cast<double>(kZehntel * spule.Bahnbreite), 5, 4);
    text += ";";
    text += kZeilenende;
}

void schlusszeilen(std::string& text) {
    zeile(text, "CHANGE LAYER Bottom;");
    zeile(text, "MARK (0 0);");
}

constexpr double kMilJeMm = 1 / 0.0254;

}  // namespace

std::string ScriptText(const Spulenparameter& spule) {
    std::string text;
    rasterzeilen(text);
    text += spule.Loetseite ? "CHANGE LAYER Bottom;" : "CHANGE LAYER Top;";
    text += kZeilenende;
    breitenzeile(text, spule);
    EagleScriptZeilen zeilen(text);
    SpulenpfadErzeugen(spule, zeilen);
    schlusszeilen(text);
    return text;
}

std::string ScriptText(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    if (aufbau.Lagen == 1) {
        return ScriptText(spule);
    }
    const Lagenpfad pfad = LagenpfadErzeugen(spule, aufbau);
    std::string text;
    rasterzeilen(text);
    breitenzeile(text, spule);
    // The drill of the vias that follow, in the grid's unit.
    text += "CHANGE DRILL ";
    FestkommaAnhaengen(text, aufbau.BohrungMm * kMilJeMm, 1, 4);
    text += ";";
    text += kZeilenende;
    EagleScriptZeilen zeilen(text, kEagleSignal);
    for (const Pfadlage& lage : pfad.Lagen) {
        text += "CHANGE LAYER ";
        text += ganzzahl(EagleLage(lage.Lage, aufbau.Lagen, spule.Loetseite));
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
        FestkommaAnhaengen(text, aufbau.ViaPadMm * kMilJeMm, 1, 4);
        text += " round 1-16 ";
        punkt(text, via.Ort.X, via.Ort.Y);
        text += ";";
        text += kZeilenende;
    }
    schlusszeilen(text);
    return text;
}

Schreibergebnis ScriptSchreiben(const std::string& dateiname, const Spulenparameter& spule) {
    return DateiSicherErsetzen(dateiname, ScriptText(spule));
}

Schreibergebnis ScriptSchreiben(const std::string& dateiname, const Spulenparameter& spule,
                                const Lagenaufbau& aufbau) {
    return DateiSicherErsetzen(dateiname, ScriptText(spule, aufbau));
}

}  // namespace fw
