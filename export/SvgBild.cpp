#include "export/SvgBild.h"

#include <cstdint>

#include "export/AtomicFile.h"
#include "export/Lagenbild.h"
#include "export/Lagenfarben.h"
#include "export/Spulenbild.h"
#include "model/Zahlentext.h"

namespace fw {

namespace {

constexpr const char* kKupferfarbe = "#b87333";

void zahl(std::string& z, double mm) {
    MmTextAnhaengen(z, mm);
}

void attribut(std::string& z, const char* name, double mm, const char* einheit = "") {
    z += ' ';
    z += name;
    z += "=\"";
    zahl(z, mm);
    z += einheit;
    z += '"';
}

void punkt(std::string& z, const Bildpunkt& p) {
    zahl(z, p.X);
    z += ' ';
    zahl(z, p.Y);
}

// One piece of a path's data: a move where the pen is not at its start, then a line or an arc.
void stueckdaten(std::string& d, const Bildstueck& s, bool& erstes, Bildpunkt& stift) {
    if (erstes || s.Anfang.X != stift.X || s.Anfang.Y != stift.Y) {
        d += erstes ? "M " : " M ";
        punkt(d, s.Anfang);
        erstes = false;
    }
    if (s.Halbkreis) {
        // With y pointing down, the sweep flag 1 turns clockwise on the screen, which is
        // clockwise on the board seen from the top. Half circle: the small-arc flag is as good
        // as the large one; the radius is enlarged to the exact half chord if rounding made it
        // too short.
        d += " A ";
        zahl(d, s.Radius);
        d += ' ';
        zahl(d, s.Radius);
        d += s.Uhrzeigersinn ? " 0 0 1 " : " 0 0 0 ";
    } else {
        d += " L ";
    }
    punkt(d, s.Ende);
    stift = s.Ende;
}

// The opening of a path of one colour; `einzug` indents its data line.
void pfadAnfang(std::string& z, const char* farbe, double bahnbreite, const char* einzug) {
    z += "<path fill=\"none\" stroke=\"";
    z += farbe;
    z += '"';
    attribut(z, "stroke-width", bahnbreite);
    z += " stroke-linecap=\"round\" stroke-linejoin=\"round\"\n";
    z += einzug;
    z += "d=\"";
}

// The document up to the drawing: its size and view in millimetres and a white ground.
void kopf(std::string& z, const Bildrechteck& umriss, double bahnbreite) {
    const double rand = bahnbreite / 2 + kSvgRand;
    const double links = umriss.Links - rand;
    const double oben = umriss.Oben - rand;
    const double breite = umriss.Breite() + 2 * rand;
    const double hoehe = umriss.Hoehe() + 2 * rand;
    z += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    z += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    attribut(z, "width", breite, "mm");
    attribut(z, "height", hoehe, "mm");
    z += " viewBox=\"";
    punkt(z, {links, oben});
    z += ' ';
    punkt(z, {breite, hoehe});
    z += "\">\n";
    z += "  <title>Flachwickel-Spule</title>\n";
    z += "  <rect";
    attribut(z, "x", links);
    attribut(z, "y", oben);
    attribut(z, "width", breite);
    attribut(z, "height", hoehe);
    z += " fill=\"#ffffff\"/>\n";
}

// Several layers: each layer one path in its colour, layer N first so that layer 1 lies on top
// as seen from its side, slightly transparent so that the layers below show through; then the
// vias.
void lagenErzeugen(const Spulenparameter& spule, const Lagenaufbau& aufbau, Textsenke& senke) {
    const Lagenbild bild = LagenbildErzeugen(spule, aufbau);
    Textpuffer puffer(senke);
    std::string& z = puffer.Text();
    kopf(z, bild.Umriss, bild.Bahnbreite);
    for (std::size_t i = bild.Lagen.size(); i-- > 0;) {
        const Spulenbild& lage = bild.Lagen[i];
        z += "  <g id=\"lage-";
        z += Ganzzahl(static_cast<std::int64_t>(i) + 1);
        z += "\" opacity=\"0.85\">\n";
        if (!lage.Stuecke.empty()) {
            z += "    ";
            pfadAnfang(z, kLagenfarben[i], bild.Bahnbreite, "          ");
            bool erstes = true;
            Bildpunkt stift;
            for (const Bildstueck& s : lage.Stuecke) {
                stueckdaten(z, s, erstes, stift);
                puffer.Weitergeben();
            }
            z += "\"/>\n";
        }
        z += "  </g>\n";
    }
    z += "  <g id=\"vias\">\n";
    for (const Viabild& via : bild.Vias) {
        // The pad ring, and the hole in white.
        z += "    <circle";
        attribut(z, "cx", via.Ort.X);
        attribut(z, "cy", via.Ort.Y);
        attribut(z, "r", bild.ViaPad / 2);
        z += " fill=\"";
        z += kViafarbe;
        z += "\"/>\n    <circle";
        attribut(z, "cx", via.Ort.X);
        attribut(z, "cy", via.Ort.Y);
        attribut(z, "r", bild.Bohrung / 2);
        z += " fill=\"#ffffff\"/>\n";
    }
    z += "  </g>\n";
    z += "</svg>\n";
    puffer.Abschliessen();
}

}  // namespace

void SvgErzeugen(const Spulenparameter& spule, const Lagenaufbau& aufbau, Textsenke& senke) {
    aufbau.Lagen == 1 ? SvgErzeugen(spule, senke) : lagenErzeugen(spule, aufbau, senke);
}

std::string SvgText(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    return GanzerText([&](Textsenke& senke) { SvgErzeugen(spule, aufbau, senke); });
}

void SvgErzeugen(const Spulenparameter& spule, Textsenke& senke) {
    // The frame first, for the picture's size; the pieces follow from a second walk along the
    // path as they are written.
    const Spulenbild bild = SpulenbildDurchlaufen(spule, [](const Bildstueck&) {});
    Textpuffer puffer(senke);
    std::string& z = puffer.Text();
    kopf(z, bild.Umriss, bild.Bahnbreite);
    // One path for the whole conductor, so that the round joins close every corner; it is begun
    // with the first piece, as a path without pieces draws nothing.
    bool erstes = true;
    Bildpunkt stift;
    SpulenbildDurchlaufen(spule, [&](const Bildstueck& s) {
        if (erstes) {
            z += "  ";
            pfadAnfang(z, kKupferfarbe, bild.Bahnbreite, "        ");
        }
        stueckdaten(z, s, erstes, stift);
        puffer.Weitergeben();
    });
    if (!erstes) {
        z += "\"/>\n";
    }
    z += "</svg>\n";
    puffer.Abschliessen();
}

std::string SvgText(const Spulenparameter& spule) {
    return GanzerText([&](Textsenke& senke) { SvgErzeugen(spule, senke); });
}

Schreibergebnis SvgSchreiben(const std::string& datei, const Spulenparameter& spule) {
    return DateiSicherErsetzen(datei, [&](Textsenke& senke) { SvgErzeugen(spule, senke); });
}

}  // namespace fw
