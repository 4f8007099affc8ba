#include "export/DxfZeichnung.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "export/AtomicFile.h"
#include "export/Spulenbild.h"

namespace fw {

namespace {

// A point with y up, as DXF counts.
struct Punkt {
    double x = 0;
    double y = 0;
};

Punkt oben(const Bildpunkt& p) {
    return {p.X, -p.Y};
}

class Dxf {
  public:
    explicit Dxf(std::string_view lage) : lage_(lage) {}

    void gruppe(int code, std::string_view wert) {
        text_ += std::to_string(code);
        text_ += '\n';
        text_ += wert;
        text_ += '\n';
    }
    void zahl(int code, double wert) {
        text_ += std::to_string(code);
        text_ += '\n';
        MmTextAnhaengen(text_, wert);
        text_ += '\n';
    }
    void ganz(int code, int wert) { gruppe(code, std::to_string(wert)); }

    void linie(const Punkt& a, const Punkt& b, bool mittellinie) {
        kopf("LINE", mittellinie);
        zahl(10, a.x);
        zahl(20, a.y);
        zahl(30, 0);
        zahl(11, b.x);
        zahl(21, b.y);
        zahl(31, 0);
    }
    // Counter-clockwise from `von` to `bis` degrees.
    void bogen(const Punkt& mitte, double radius, double von, double bis, bool mittellinie) {
        kopf("ARC", mittellinie);
        zahl(10, mitte.x);
        zahl(20, mitte.y);
        zahl(30, 0);
        zahl(40, radius);
        zahl(50, winkel(von));
        zahl(51, winkel(bis));
    }
    // The half circle about `mitte` whose middle lies in direction `richtung` (degrees).
    void halbkreis(const Punkt& mitte, double radius, double richtung, bool mittellinie) {
        bogen(mitte, radius, richtung - 90, richtung + 90, mittellinie);
    }

    std::string& text() { return text_; }

  private:
    void kopf(std::string_view art, bool mittellinie) {
        gruppe(0, art);
        gruppe(8, lage_);
        gruppe(6, mittellinie ? "CENTER" : "CONTINUOUS");
    }
    static double winkel(double grad) {
        const double w = std::fmod(grad, 360.0);
        return w < 0 ? w + 360 : w;
    }

    std::string lage_;
    std::string text_;
};

double grad(double dx, double dy) {
    return std::atan2(dy, dx) * 180 / std::numbers::pi;
}

void stueckZeichnen(Dxf& dxf, const Bildstueck& s, double rand) {
    const Punkt a = oben(s.Anfang);
    const Punkt b = oben(s.Ende);
    if (!s.Halbkreis) {
        const double laenge = std::hypot(b.x - a.x, b.y - a.y);
        if (laenge == 0) {
            return;
        }
        dxf.linie(a, b, true);
        const double ux = (b.x - a.x) / laenge;
        const double uy = (b.y - a.y) / laenge;
        const double nx = -uy * rand;
        const double ny = ux * rand;
        dxf.linie({a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, false);
        dxf.linie({a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, false);
        dxf.halbkreis(b, rand, grad(ux, uy), false);
        dxf.halbkreis(a, rand, grad(-ux, -uy), false);
        return;
    }
    const Punkt mitte{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const Punkt scheitel = oben(s.Bogenmitte);
    const double richtung = grad(scheitel.x - mitte.x, scheitel.y - mitte.y);
    dxf.halbkreis(mitte, s.Radius, richtung, true);
    dxf.halbkreis(mitte, s.Radius + rand, richtung, false);
    if (s.Radius > rand) {
        dxf.halbkreis(mitte, s.Radius - rand, richtung, false);
    }
    // The round ends point along the circle, away from the arc: at the counter-clockwise start
    // clockwise, at its end counter-clockwise.
    for (const double ende : {richtung - 90, richtung + 90}) {
        const double bogenmass = ende * std::numbers::pi / 180;
        const Punkt p{mitte.x + s.Radius * std::cos(bogenmass),
                      mitte.y + s.Radius * std::sin(bogenmass)};
        dxf.halbkreis(p, rand, ende < richtung ? ende - 90 : ende + 90, false);
    }
}

}  // namespace

std::string DxfText(const Spulenparameter& spule) {
    const Spulenbild bild = SpulenbildErzeugen(spule);
    // EAGLE's names for the two copper layers, as the script uses them.
    const std::string_view lage = spule.Loetseite ? "Bottom" : "Top";
    Dxf dxf(lage);
    dxf.gruppe(0, "SECTION");
    dxf.gruppe(2, "HEADER");
    dxf.gruppe(9, "$ACADVER");
    dxf.gruppe(1, "AC1009");
    dxf.gruppe(0, "ENDSEC");

    dxf.gruppe(0, "SECTION");
    dxf.gruppe(2, "TABLES");
    dxf.gruppe(0, "TABLE");
    dxf.gruppe(2, "LTYPE");
    dxf.ganz(70, 2);
    dxf.gruppe(0, "LTYPE");
    dxf.gruppe(2, "CONTINUOUS");
    dxf.ganz(70, 0);
    dxf.gruppe(3, "Solid line");
    dxf.ganz(72, 65);
    dxf.ganz(73, 0);
    dxf.zahl(40, 0);
    // Dash, gap, dot, gap in millimetres.
    dxf.gruppe(0, "LTYPE");
    dxf.gruppe(2, "CENTER");
    dxf.ganz(70, 0);
    dxf.gruppe(3, "Center ____ _ ____ _");
    dxf.ganz(72, 65);
    dxf.ganz(73, 4);
    dxf.zahl(40, 2);
    for (const double stueck : {1.25, -0.25, 0.25, -0.25}) {
        dxf.zahl(49, stueck);
    }
    dxf.gruppe(0, "ENDTAB");
    dxf.gruppe(0, "TABLE");
    dxf.gruppe(2, "LAYER");
    dxf.ganz(70, 1);
    dxf.gruppe(0, "LAYER");
    dxf.gruppe(2, lage);
    dxf.ganz(70, 0);
    // Red for the component side and blue for the solder side, as EAGLE shows them.
    dxf.ganz(62, spule.Loetseite ? 5 : 1);
    dxf.gruppe(6, "CONTINUOUS");
    dxf.gruppe(0, "ENDTAB");
    dxf.gruppe(0, "ENDSEC");

    dxf.gruppe(0, "SECTION");
    dxf.gruppe(2, "ENTITIES");
    for (const Bildstueck& s : bild.Stuecke) {
        stueckZeichnen(dxf, s, bild.Bahnbreite / 2);
    }
    dxf.gruppe(0, "ENDSEC");
    dxf.gruppe(0, "EOF");
    return std::move(dxf.text());
}

Schreibergebnis DxfSchreiben(const std::string& datei, const Spulenparameter& spule) {
    return DateiSicherErsetzen(datei, DxfText(spule));
}

}  // namespace fw
