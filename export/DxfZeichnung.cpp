#include "export/DxfZeichnung.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "export/Lagenbild.h"
#include "export/Spulenbild.h"
#include "model/Lagenaufbau.h"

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
    void Lage(std::string_view lage) { lage_ = lage; }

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

    void kreis(const Punkt& mitte, double radius) {
        kopf("CIRCLE", false);
        zahl(10, mitte.x);
        zahl(20, mitte.y);
        zahl(30, 0);
        zahl(40, radius);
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

// A DXF layer: its name and colour (AutoCAD's colour index).
struct Dxflage {
    std::string Name;
    int Farbe;
};

// A line type of the table: its pieces are dashes (positive) and gaps (negative), in mm; a solid
// line has none.
void linientyp(Dxf& dxf, std::string_view name, std::string_view beschreibung,
               std::initializer_list<double> stuecke) {
    double laenge = 0;
    for (const double stueck : stuecke) {
        laenge += std::abs(stueck);
    }
    dxf.gruppe(0, "LTYPE");
    dxf.gruppe(2, name);
    dxf.ganz(70, 0);
    dxf.gruppe(3, beschreibung);
    dxf.ganz(72, 65);
    dxf.ganz(73, static_cast<int>(stuecke.size()));
    dxf.zahl(40, laenge);
    for (const double stueck : stuecke) {
        dxf.zahl(49, stueck);
    }
}

// Header and tables: the two line types and the layers.
void anfang(Dxf& dxf, const std::vector<Dxflage>& lagen) {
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
    linientyp(dxf, "CONTINUOUS", "Solid line", {});
    // Dash, gap, dot, gap in millimetres.
    linientyp(dxf, "CENTER", "Center ____ _ ____ _", {1.25, -0.25, 0.25, -0.25});
    dxf.gruppe(0, "ENDTAB");
    dxf.gruppe(0, "TABLE");
    dxf.gruppe(2, "LAYER");
    dxf.ganz(70, static_cast<int>(lagen.size()));
    for (const Dxflage& lage : lagen) {
        dxf.gruppe(0, "LAYER");
        dxf.gruppe(2, lage.Name);
        dxf.ganz(70, 0);
        dxf.ganz(62, lage.Farbe);
        dxf.gruppe(6, "CONTINUOUS");
    }
    dxf.gruppe(0, "ENDTAB");
    dxf.gruppe(0, "ENDSEC");
    dxf.gruppe(0, "SECTION");
    dxf.gruppe(2, "ENTITIES");
}

void ende(Dxf& dxf) {
    dxf.gruppe(0, "ENDSEC");
    dxf.gruppe(0, "EOF");
}

// EAGLE's names of its copper layers, as the script numbers them.
std::string eagleName(int nummer) {
    return nummer == 1 ? "Top" : nummer == 16 ? "Bottom" : "Route" + std::to_string(nummer);
}

}  // namespace

std::string DxfText(const Spulenparameter& spule) {
    const Spulenbild bild = SpulenbildErzeugen(spule);
    // EAGLE's names for the two copper layers, as the script uses them; red for the component
    // side and blue for the solder side, as EAGLE shows them.
    const Dxflage lage{spule.Loetseite ? "Bottom" : "Top", spule.Loetseite ? 5 : 1};
    Dxf dxf(lage.Name);
    anfang(dxf, {lage});
    for (const Bildstueck& s : bild.Stuecke) {
        stueckZeichnen(dxf, s, bild.Bahnbreite / 2);
    }
    ende(dxf);
    return std::move(dxf.text());
}

std::string DxfText(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    if (aufbau.Lagen == 1) {
        return DxfText(spule);
    }
    const Lagenbild bild = LagenbildErzeugen(spule, aufbau);
    // Each copper layer under EAGLE's name, Top red and Bottom blue as for one layer, the inner
    // ones in further colours; the vias (pad and hole) on a layer of their own.
    constexpr int kInnenfarben[] = {3, 6, 4, 30, 2, 140, 200, 40, 8, 90, 170, 230, 60, 110};
    std::vector<Dxflage> lagen;
    for (int k = 1; k <= aufbau.Lagen; ++k) {
        const int nummer = EagleLage(k, aufbau.Lagen, spule.Loetseite);
        const int farbe = nummer == 1 ? 1 : nummer == 16 ? 5 : kInnenfarben[(nummer - 2) % 14];
        lagen.push_back({eagleName(nummer), farbe});
    }
    lagen.push_back({"Vias", 7});
    Dxf dxf(lagen.front().Name);
    anfang(dxf, lagen);
    for (std::size_t k = 0; k < bild.Lagen.size(); ++k) {
        dxf.Lage(lagen[k].Name);
        for (const Bildstueck& s : bild.Lagen[k].Stuecke) {
            stueckZeichnen(dxf, s, bild.Bahnbreite / 2);
        }
    }
    dxf.Lage("Vias");
    for (const Viabild& via : bild.Vias) {
        dxf.kreis(oben(via.Ort), bild.ViaPad / 2);
        dxf.kreis(oben(via.Ort), bild.Bohrung / 2);
    }
    ende(dxf);
    return std::move(dxf.text());
}

}  // namespace fw
