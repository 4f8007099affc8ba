#include "export/SvgBild.h"

#include "export/AtomicFile.h"
#include "export/Lagenbild.h"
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

// The layers in colours far apart, layer 1 in the copper of a single-layer picture.
constexpr const char* kLagenfarben[kLagenHoechstzahl] = {
    "#b87333", "#1f5fbf", "#2e8b57", "#8e44ad", "#d35400", "#008b8b", "#c0392b", "#7f8c00",
    "#e91e63", "#34495e", "#ff8c00", "#4682b4", "#6b8e23", "#9932cc", "#a0522d", "#2f4f4f"};
constexpr const char* kViafarbe = "#606060";

// One path for the whole conductor, so that the round joins close every corner.
std::string pfaddaten(const Spulenbild& bild) {
    std::string d;
    d.reserve(60 * bild.Stuecke.size() + 40);
    bool erstes = true;
    Bildpunkt stift;
    for (const Bildstueck& s : bild.Stuecke) {
        if (erstes || s.Anfang.X != stift.X || s.Anfang.Y != stift.Y) {
            d += erstes ? "M " : " M ";
            punkt(d, s.Anfang);
            erstes = false;
        }
        if (s.Halbkreis) {
            // With y pointing down, the sweep flag 1 turns clockwise on the screen, which is
            // clockwise on the board seen from the top. Half circle: the small-arc flag is
            // as good as the large one; the radius is enlarged to the exact half chord
            // if rounding made it too short.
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
    return d;
}

void kopf(std::string& z, const Bildrechteck& umriss, double rand) {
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

}  // namespace

std::string SvgText(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    if (aufbau.Lagen == 1) {
        return SvgText(spule);
    }
    const Lagenbild bild = LagenbildErzeugen(spule, aufbau);
    std::string z;
    kopf(z, bild.Umriss, bild.Bahnbreite / 2 + kSvgRand);
    // Layer N first, so that layer 1 lies on top as seen from its side; each layer a group
    // named after it, slightly transparent so that the layers below show through.
    for (std::size_t i = bild.Lagen.size(); i-- > 0;) {
        const Spulenbild& lage = bild.Lagen[i];
        z += "  <g id=\"lage-";
        z += ganzzahl(static_cast<long>(i) + 1);
        z += "\" opacity=\"0.85\">\n";
        if (!lage.Stuecke.empty()) {
            z += "    <path fill=\"none\" stroke=\"";
            z += kLagenfarben[i];
            z += '"';
            attribut(z, "stroke-width", bild.Bahnbreite);
            z += " stroke-linecap=\"round\" stroke-linejoin=\"round\"\n          d=\"";
            z += pfaddaten(lage);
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
    return z;
}

Schreibergebnis SvgSchreiben(const std::string& datei, const Spulenparameter& spule,
                             const Lagenaufbau& aufbau) {
    return DateiSicherErsetzen(datei, SvgText(spule, aufbau));
}

std::string SvgText(const Spulenparameter& spule) {
    const Spulenbild bild = SpulenbildErzeugen(spule);
    const double rand = bild.Bahnbreite / 2 + kSvgRand;
    const double links = bild.Umriss.Links - rand;
    const double oben = bild.Umriss.Oben - rand;
    const double breite = bild.Umriss.Breite() + 2 * rand;
    const double hoehe = bild.Umriss.Hoehe() + 2 * rand;

    std::string z;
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
    if (!bild.Stuecke.empty()) {
        z += "  <path fill=\"none\" stroke=\"";
        z += kKupferfarbe;
        z += '"';
        attribut(z, "stroke-width", bild.Bahnbreite);
        z += " stroke-linecap=\"round\" stroke-linejoin=\"round\"\n        d=\"";
        z += pfaddaten(bild);
        z += "\"/>\n";
    }
    z += "</svg>\n";
    return z;
}

Schreibergebnis SvgSchreiben(const std::string& datei, const Spulenparameter& spule) {
    return DateiSicherErsetzen(datei, SvgText(spule));
}

}  // namespace fw
