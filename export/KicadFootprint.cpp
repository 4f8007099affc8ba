#include "export/KicadFootprint.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string_view>

#include "export/AtomicFile.h"
#include "export/Lagenbild.h"
#include "export/Spulenbild.h"
#include "model/Windungszahl.h"
#include "model/Zahlentext.h"

namespace fw {

namespace {

// KiCad's library conventions: courtyard 0.25 mm clear of the copper on a 0.01 mm grid, drawn
// 0.05 mm wide; texts 1 mm high with 0.15 mm strokes.
constexpr double kHofabstand = 0.25;
constexpr double kHofraster = 0.01;
constexpr double kHoflinie = 0.05;
constexpr double kSchrifthoehe = 1;
constexpr double kSchriftstaerke = 0.15;
constexpr double kTextabstand = 1;  // courtyard edge to the middle of a text line

struct Lagen {
    const char* Kupfer;
    const char* Druck;  // silkscreen
    const char* Fab;
    const char* Hof;  // courtyard
    const char* Maske;
};
constexpr Lagen kVorderseite{"F.Cu", "F.SilkS", "F.Fab", "F.CrtYd", "F.Mask"};
constexpr Lagen kRueckseite{"B.Cu", "B.SilkS", "B.Fab", "B.CrtYd", "B.Mask"};

// A quoted string as KiCad's reader takes it back, whatever the caller put in.
void zeichenkette(std::string& z, const std::string& text) {
    z += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                z += "\\\"";
                break;
            case '\\':
                z += "\\\\";
                break;
            case '\n':
                z += "\\n";
                break;
            default:
                z += c;
        }
    }
    z += '"';
}

void zahl(std::string& z, double mm) {
    MmTextAnhaengen(z, mm);
}

void punkt(std::string& z, const char* name, const Bildpunkt& p) {
    z += '(';
    z += name;
    z += ' ';
    zahl(z, p.X);
    z += ' ';
    zahl(z, p.Y);
    z += ')';
}

void lageUndBreite(std::string& z, const char* lage, double breite) {
    z += " (layer ";
    zeichenkette(z, lage);
    z += ") (width ";
    zahl(z, breite);
    z += ')';
}

// The copper with half the track width on every side, grown by the clearance and rounded
// outwards to the grid. The pads, as wide as the track and centred on its ends, lie inside.
Bildrechteck hof(const Bildrechteck& umriss, double bahnbreite) {
    const double rand = bahnbreite / 2 + kHofabstand;
    const auto ab = [](double mm) { return std::floor(mm / kHofraster) * kHofraster; };
    const auto auf = [](double mm) { return std::ceil(mm / kHofraster) * kHofraster; };
    return {ab(umriss.Links - rand), ab(umriss.Oben - rand), auf(umriss.Rechts + rand),
            auf(umriss.Unten + rand)};
}

Bildrechteck hof(const Spulenbild& bild) {
    return hof(bild.Umriss, bild.Bahnbreite);
}

void text(std::string& z, const char* art, const std::string& inhalt, const Bildpunkt& ort,
          const char* lage, bool gespiegelt) {
    z += "  (fp_text ";
    z += art;
    z += ' ';
    zeichenkette(z, inhalt);
    z += ' ';
    punkt(z, "at", ort);
    z += " (layer ";
    zeichenkette(z, lage);
    z += ")\n    (effects (font (size ";
    zahl(z, kSchrifthoehe);
    z += ' ';
    zahl(z, kSchrifthoehe);
    z += ") (thickness ";
    zahl(z, kSchriftstaerke);
    z += "))";
    // KiCad mirrors every text on the back so that it reads right when the board is turned.
    if (gespiegelt) {
        z += " (justify mirror)";
    }
    z += ")\n  )\n";
}

void pad(std::string& z, const char* nummer, const Bildpunkt& ort, double durchmesser,
         const Lagen& lagen) {
    z += "  (pad ";
    zeichenkette(z, nummer);
    z += " smd circle ";
    punkt(z, "at", ort);
    z += " (size ";
    zahl(z, durchmesser);
    z += ' ';
    zahl(z, durchmesser);
    z += ") (layers ";
    zeichenkette(z, lagen.Kupfer);
    z += ' ';
    zeichenkette(z, lagen.Maske);
    z += "))\n";
}

void kupferstuecke(std::string& z, const Spulenbild& bild, const char* kupfer) {
    for (const Bildstueck& s : bild.Stuecke) {
        // KiCad keeps an arc as centre, start and end and draws it clockwise on the screen from
        // start to end; the half-way point only decides the direction, and for an exact half
        // circle that is lost, so KiCad 6 would draw a counter-clockwise one on the wrong side.
        // It is written from its end to its start instead: the same copper, drawn clockwise.
        const bool umgekehrt = s.Halbkreis && !s.Uhrzeigersinn;
        z += s.Halbkreis ? "  (fp_arc " : "  (fp_line ";
        punkt(z, "start", umgekehrt ? s.Ende : s.Anfang);
        z += ' ';
        if (s.Halbkreis) {
            punkt(z, "mid", s.Bogenmitte);
            z += ' ';
        }
        punkt(z, "end", umgekehrt ? s.Anfang : s.Ende);
        lageUndBreite(z, kupfer, bild.Bahnbreite);
        z += ")\n";
    }
}

std::string beschreibung(const Spulenparameter& spule) {
    const bool gestreckt = spule.Steglaenge != 0;
    std::string d = "Flache Spiralspule, ";
    d += spule.Rund ? (gestreckt ? "oval" : "rund") : (gestreckt ? "rechteckig" : "quadratisch");
    d += ", ";
    d += ganzzahl(WirksameWindungen(spule.Windungen));
    d += " Windungen, ";
    d += spule.Linksdrehend ? "linksdrehend" : "rechtsdrehend";
    d += ", Bahnbreite ";
    zahl(d, spule.Bahnbreite * kMmJeZehntelmil);
    d += " mm, Schrittweite ";
    zahl(d, spule.Schrittweite * kMmJeZehntelmil);
    d += " mm (Flachwickel)";
    return d;
}

// From the opening line to the courtyard: name, side, description, net tie, attributes,
// reference, value and courtyard.
void kopf(std::string& z, const Spulenparameter& spule, const Bildrechteck& h,
          const std::string& beschreibungstext, const std::string& wert, const std::string& name) {
    const Lagen& lagen = spule.Loetseite ? kRueckseite : kVorderseite;
    const double textX = (h.Links + h.Rechts) / 2;
    z += "(footprint ";
    zeichenkette(z, name);
    z += " (version 20211014) (generator flachwickel)\n  (layer ";
    zeichenkette(z, lagen.Kupfer);
    z += ")\n  (descr ";
    zeichenkette(z, beschreibungstext);
    // "net tie" first: the coil's own copper joins pad 1 to pad 2, which lie on different nets,
    // and KiCad's design rule check accepts that only from a net tie.
    z += ")\n  (tags \"net tie Spule coil inductor\")\n";
    // Etched into the board: nothing to place or to buy.
    z += "  (attr smd exclude_from_pos_files exclude_from_bom)\n";
    text(z, "reference", "L1", {textX, h.Oben - kTextabstand}, lagen.Druck, spule.Loetseite);
    text(z, "value", wert, {textX, h.Unten + kTextabstand}, lagen.Fab, spule.Loetseite);
    z += "  (fp_rect ";
    punkt(z, "start", {h.Links, h.Oben});
    z += ' ';
    punkt(z, "end", {h.Rechts, h.Unten});
    lageUndBreite(z, lagen.Hof, kHoflinie);
    z += " (fill none))\n";
}

std::string footprintText(const Spulenbild& bild, const Spulenparameter& spule,
                          const std::string& wert, const std::string& name) {
    const Lagen& lagen = spule.Loetseite ? kRueckseite : kVorderseite;
    std::string z;
    // About 90 characters for each piece of the path.
    z.reserve(1000 + 90 * bild.Stuecke.size());
    kopf(z, spule, hof(bild), beschreibung(spule), wert, name);
    kupferstuecke(z, bild, lagen.Kupfer);

    pad(z, "1", bild.InneresEnde, bild.Bahnbreite, lagen);
    pad(z, "2", bild.AeusseresEnde, bild.Bahnbreite, lagen);
    z += ")\n";
    return z;
}

// A via as a plated hole of the footprint: a through-hole pad on every copper layer, numbered
// as the pad it joins (1 or 2) or on from 3, so that it belongs to the net tie of the footprint.
void viaPad(std::string& z, const std::string& nummer, const Bildpunkt& ort, double durchmesser,
            double bohrung) {
    z += "  (pad ";
    zeichenkette(z, nummer);
    z += " thru_hole circle ";
    punkt(z, "at", ort);
    z += " (size ";
    zahl(z, durchmesser);
    z += ' ';
    zahl(z, durchmesser);
    z += ") (drill ";
    zahl(z, bohrung);
    z += ") (layers \"*.Cu\" \"*.Mask\"))\n";
}

std::string lagenbeschreibung(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    std::string d = beschreibung(spule);
    d.resize(d.size() - std::string_view(" (Flachwickel)").size());
    d += ", ";
    d += ganzzahl(aufbau.Lagen);
    d += aufbau.Schaltung == Verschaltung::Reihe ? " Lagen in Reihe" : " Lagen parallel";
    d += ", Via ";
    zahl(d, aufbau.BohrungMm);
    d += "/";
    zahl(d, aufbau.ViaPadMm);
    d += " mm (Flachwickel)";
    return d;
}

std::string lagenFootprintText(const Lagenbild& bild, const Spulenparameter& spule,
                               const Lagenaufbau& aufbau, const std::string& wert,
                               const std::string& name) {
    const Lagen& lagen = spule.Loetseite ? kRueckseite : kVorderseite;
    std::string z;
    std::size_t stuecke = 0;
    for (const Spulenbild& lage : bild.Lagen) {
        stuecke += lage.Stuecke.size();
    }
    z.reserve(1000 + 90 * stuecke + 120 * bild.Vias.size());
    kopf(z, spule, hof(bild.Umriss, bild.Bahnbreite), lagenbeschreibung(spule, aufbau), wert, name);
    for (std::size_t k = 0; k < bild.Lagen.size(); ++k) {
        const std::string kupfer =
            KicadLage(static_cast<int>(k) + 1, aufbau.Lagen, spule.Loetseite);
        kupferstuecke(z, bild.Lagen[k], kupfer.c_str());
    }
    pad(z, "1", bild.Pad1, bild.Bahnbreite, lagen);
    const Lagen& seite2 = (bild.Pad2Lage == 1) == !spule.Loetseite ? kVorderseite : kRueckseite;
    pad(z, "2", bild.Pad2, bild.Bahnbreite, seite2);
    const bool parallel = aufbau.Schaltung == Verschaltung::Parallel;
    for (std::size_t i = 0; i < bild.Vias.size(); ++i) {
        // In parallel the two vias stand on the pads' places and join their nets.
        const std::string nummer =
            parallel ? (i == 0 ? "1" : "2") : ganzzahl(3 + static_cast<long>(i));
        viaPad(z, nummer, bild.Vias[i].Ort, bild.ViaPad, bild.Bohrung);
    }
    z += ")\n";
    return z;
}

bool passtInKicad(const Bildrechteck& h) {
    // The texts stand outside the courtyard, a line high.
    const double weitester =
        std::max({std::fabs(h.Links), std::fabs(h.Rechts), std::fabs(h.Oben - kTextabstand),
                  std::fabs(h.Unten + kTextabstand)});
    return weitester + kSchrifthoehe / 2 <= kKicadGrenzeMm;
}

bool passtInKicad(const Spulenbild& bild) {
    return passtInKicad(hof(bild));
}

}  // namespace

bool PasstInKicad(const Spulenparameter& spule) {
    return passtInKicad(SpulenbildErzeugen(spule));
}

std::string KicadFootprintText(const Spulenparameter& spule, const std::string& wert,
                               const std::string& name) {
    return footprintText(SpulenbildErzeugen(spule), spule, wert, name);
}

bool PasstInKicad(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    if (aufbau.Lagen == 1) {
        return PasstInKicad(spule);
    }
    const Lagenbild bild = LagenbildErzeugen(spule, aufbau);
    return passtInKicad(hof(bild.Umriss, bild.Bahnbreite));
}

std::string KicadFootprintText(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                               const std::string& wert, const std::string& name) {
    if (aufbau.Lagen == 1) {
        return KicadFootprintText(spule, wert, name);
    }
    return lagenFootprintText(LagenbildErzeugen(spule, aufbau), spule, aufbau, wert, name);
}

std::string FootprintnameAusDatei(const std::string& datei) {
    const auto schraegstrich = datei.find_last_of('/');
    std::string name = schraegstrich == std::string::npos ? datei : datei.substr(schraegstrich + 1);
    constexpr std::string_view kEndung = ".kicad_mod";
    if (name.size() >= kEndung.size() &&
        name.compare(name.size() - kEndung.size(), kEndung.size(), kEndung) == 0) {
        name.resize(name.size() - kEndung.size());
    }
    return name.empty() ? kFootprintStandardname : name;
}

Schreibergebnis KicadFootprintSchreiben(const std::string& datei, const Spulenparameter& spule,
                                        const std::string& wert) {
    const Spulenbild bild = SpulenbildErzeugen(spule);
    if (!passtInKicad(bild)) {
        return Schreibergebnis::Fehlschlag(datei, ERANGE, kKicadZuGrossGrund);
    }
    return DateiSicherErsetzen(datei,
                               footprintText(bild, spule, wert, FootprintnameAusDatei(datei)));
}

Schreibergebnis KicadFootprintSchreiben(const std::string& datei, const Spulenparameter& spule,
                                        const Lagenaufbau& aufbau, const std::string& wert) {
    if (aufbau.Lagen == 1) {
        return KicadFootprintSchreiben(datei, spule, wert);
    }
    const Lagenbild bild = LagenbildErzeugen(spule, aufbau);
    if (!passtInKicad(hof(bild.Umriss, bild.Bahnbreite))) {
        return Schreibergebnis::Fehlschlag(datei, ERANGE, kKicadZuGrossGrund);
    }
    return DateiSicherErsetzen(
        datei, lagenFootprintText(bild, spule, aufbau, wert, FootprintnameAusDatei(datei)));
}

}  // namespace fw
