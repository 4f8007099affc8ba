#include "export/KicadFootprint.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "export/AtomicFile.h"
#include "export/Lagenbild.h"
#include "export/Spulenbild.h"
#include "model/Version.h"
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
// KiCad's own size for the hidden fields it adds to every footprint.
constexpr double kVerborgeneSchrifthoehe = 1.27;

// The file format of KiCad 9 (the date KiCad writes as its version) and our own version.
constexpr const char* kKicadFormatversion = "20241229";
constexpr const char* kGeneratorversion = kVersion;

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

// One line of the file: KiCad indents with a tab for every level and writes one list a line.
void zeile(std::string& z, int tiefe, std::string_view inhalt) {
    z.append(static_cast<std::size_t>(tiefe), '\t');
    z += inhalt;
    z += '\n';
}

void punktzeile(std::string& z, int tiefe, const char* name, const Bildpunkt& p) {
    z.append(static_cast<std::size_t>(tiefe), '\t');
    punkt(z, name, p);
    z += '\n';
}

void lagezeile(std::string& z, int tiefe, const char* lage) {
    z.append(static_cast<std::size_t>(tiefe), '\t');
    z += "(layer ";
    zeichenkette(z, lage);
    z += ")\n";
}

void strich(std::string& z, int tiefe, double breite) {
    zeile(z, tiefe, "(stroke");
    z.append(static_cast<std::size_t>(tiefe + 1), '\t');
    z += "(width ";
    zahl(z, breite);
    z += ")\n";
    zeile(z, tiefe + 1, "(type solid)");
    zeile(z, tiefe, ")");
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

void schrift(std::string& z, int tiefe, double hoehe, bool gespiegelt) {
    zeile(z, tiefe, "(effects");
    zeile(z, tiefe + 1, "(font");
    z.append(static_cast<std::size_t>(tiefe + 2), '\t');
    z += "(size ";
    zahl(z, hoehe);
    z += ' ';
    zahl(z, hoehe);
    z += ")\n";
    z.append(static_cast<std::size_t>(tiefe + 2), '\t');
    z += "(thickness ";
    zahl(z, kSchriftstaerke);
    z += ")\n";
    zeile(z, tiefe + 1, ")");
    // KiCad mirrors every text on the back so that it reads right when the board is turned.
    if (gespiegelt) {
        zeile(z, tiefe + 1, "(justify mirror)");
    }
    zeile(z, tiefe, ")");
}

// A field of the footprint: reference, value and the two that KiCad adds to every footprint.
void eigenschaft(std::string& z, const char* name, const std::string& inhalt, const Bildpunkt& ort,
                 const char* lage, bool verborgen, bool gespiegelt) {
    z += "\t(property ";
    zeichenkette(z, name);
    z += ' ';
    zeichenkette(z, inhalt);
    z += "\n\t\t(at ";
    zahl(z, ort.X);
    z += ' ';
    zahl(z, ort.Y);
    z += " 0)\n";
    lagezeile(z, 2, lage);
    if (verborgen) {
        zeile(z, 2, "(hide yes)");
    }
    schrift(z, 2, verborgen ? kVerborgeneSchrifthoehe : kSchrifthoehe, gespiegelt);
    z += "\t)\n";
}

// The head of a pad, up to its size: number, kind ("smd circle", "thru_hole circle", …), place.
void padKopf(std::string& z, const std::string& nummer, const char* art, const Bildpunkt& ort,
             double durchmesser) {
    z += "\t(pad ";
    zeichenkette(z, nummer);
    z += ' ';
    z += art;
    z += '\n';
    punktzeile(z, 2, "at", ort);
    z += "\t\t(size ";
    zahl(z, durchmesser);
    z += ' ';
    zahl(z, durchmesser);
    z += ")\n";
}

// A round pad: an SMD pad on the copper and mask of `seite`, or (no side) a plated hole with
// its ring on every copper layer; `innen` adds what the hole's pad holds besides.
void pad(std::string& z, const std::string& nummer, const Bildpunkt& ort, double durchmesser,
         const Lagen* seite, double bohrung, const std::function<void()>& innen = {}) {
    padKopf(z, nummer, seite != nullptr ? "smd circle" : "thru_hole circle", ort, durchmesser);
    if (seite != nullptr) {
        z += "\t\t(layers ";
        zeichenkette(z, seite->Kupfer);
        z += ' ';
        zeichenkette(z, seite->Maske);
        z += ")\n\t)\n";
        return;
    }
    z += "\t\t(drill ";
    zahl(z, bohrung);
    // The ring stays on every copper layer, also where no layer's copper joins it: KiCad writes
    // that choice into every plated pad it saves.
    z += ")\n\t\t(layers \"*.Cu\" \"*.Mask\")\n\t\t(remove_unused_layers no)\n";
    if (innen) {
        innen();
    }
    z += "\t)\n";
}

std::string beschreibung(const Spulenparameter& spule) {
    const bool gestreckt = spule.Steglaenge != 0;
    std::string d = "Flache Spiralspule, ";
    d += spule.Rund ? (gestreckt ? "oval" : "rund") : (gestreckt ? "rechteckig" : "quadratisch");
    d += ", ";
    d += Ganzzahl(WirksameWindungen(spule.Windungen));
    d += " Windungen, ";
    d += spule.Linksdrehend ? "linksdrehend" : "rechtsdrehend";
    d += ", Bahnbreite ";
    zahl(d, spule.Bahnbreite * kMmJeZehntelmil);
    d += " mm, Schrittweite ";
    zahl(d, spule.Schrittweite * kMmJeZehntelmil);
    d += " mm (Flachwickel)";
    return d;
}

// The pieces come from `inhalt.Stuecke` as they are written: for one layer a second walk along
// the path.
// A connecting piece from a layer's end to its via, relative to the via.
struct Viaanschluss {
    std::string Kupfer;
    Bildpunkt Von;
    Bildpunkt Bis;
};

struct Via {
    Bildpunkt Ort;
    // In series the connecting pieces belong to the via's pad: see viaMitAnschluessen.
    std::vector<Viaanschluss> Anschluesse;
};

// What a footprint holds besides its copper pieces: the pads with their sides, the vias and the
// courtyard. The pieces come from `stuecke`, which hands each with its copper layer on.
struct Inhalt {
    Bildpunkt Pad1;
    Bildpunkt Pad2;
    const Lagen* Pad2Seite = nullptr;
    std::vector<Via> Vias;
    bool ViasAufPads = false;  // parallel: the two vias stand on pads 1 and 2
    double ViaPad = 0;
    double Bohrung = 0;
    double Bahnbreite = 0;
    Bildrechteck Hof;
    // All of the coil's copper (its outer size grown by half the track width on every side) and
    // the copper layers it lies on, in KiCad's order (F.Cu, B.Cu, In1.Cu, …): the rule area's
    // outline and layers.
    Bildrechteck Kupfer;
    std::vector<std::string> Kupferlagen;
    std::string Beschreibung;
    using Stueckempfang = std::function<void(const Bildstueck&, const char* kupfer)>;
    std::function<void(const Stueckempfang&)> Stuecke;
};

// The options and the one line of a custom pad that carries a connecting piece: the via's ring
// as its anchor and the piece as a line of the track width.
void anschlussform(std::string& z, int tiefe, const Viaanschluss& a, double breite, bool aussen) {
    zeile(z, tiefe, "(options");
    if (aussen) {
        zeile(z, tiefe + 1, "(clearance outline)");
    }
    zeile(z, tiefe + 1, "(anchor circle)");
    zeile(z, tiefe, ")");
    zeile(z, tiefe, "(primitives");
    zeile(z, tiefe + 1, "(gr_line");
    punktzeile(z, tiefe + 2, "start", a.Von);
    punktzeile(z, tiefe + 2, "end", a.Bis);
    z.append(static_cast<std::size_t>(tiefe + 2), '\t');
    z += "(width ";
    zahl(z, breite);
    z += ")\n";
    zeile(z, tiefe + 1, ")");
    zeile(z, tiefe, ")");
}

// A via between layers in series, with the connecting pieces of the two layers it joins as part
// of its pad rather than as drawings. On a board a two-pin symbol leaves the via's pad without a
// net, and KiCad's hole clearance holds between copper without a net and a hole without a net:
// a drawing ending in the via's hole would be reported there. Carried by the pad, the pieces
// are the via's own copper, and the layers' drawings end at the pieces' far ends, clear of the
// hole. On an inner layer the piece lies in the plated pad's stack of layer shapes (KiCad's
// "custom" stack, which KiCad writes with every inner layer it knows, the ring on those the
// via does not join); on an outer layer in a pad of the via's number on that copper alone, so
// that it opens no solder mask. (KiCad 9 reports a footprint whose plated pad has a custom
// shape on F.Cu as differing from its library copy once placed, so the outer layers have it
// in the second pad.)
void viaMitAnschluessen(std::string& z, const std::string& nummer, const Via& via,
                        const Inhalt& inhalt) {
    constexpr int kKicadInnenlagen = 30;
    const auto anschlussAuf = [&via](const std::string& kupfer) -> const Viaanschluss* {
        for (const Viaanschluss& a : via.Anschluesse) {
            if (a.Kupfer == kupfer) {
                return &a;
            }
        }
        return nullptr;
    };
    bool innen = false;
    for (const Viaanschluss& a : via.Anschluesse) {
        innen = innen || a.Kupfer.starts_with("In");
    }
    // One layer of the pad's stack, up to its size; the caller closes it.
    const auto lagenform = [&](const std::string& kupfer, const char* form) {
        z += "\t\t\t(layer ";
        zeichenkette(z, kupfer);
        z += "\n\t\t\t\t(shape ";
        z += form;
        z += ")\n\t\t\t\t(size ";
        zahl(z, inhalt.ViaPad);
        z += ' ';
        zahl(z, inhalt.ViaPad);
        z += ")\n";
    };
    const auto ring = [&](const std::string& kupfer) {
        lagenform(kupfer, "circle");
        z += "\t\t\t\t(zone_connect -1)\n\t\t\t)\n";
    };
    pad(z, nummer, via.Ort, inhalt.ViaPad, nullptr, inhalt.Bohrung, [&] {
        if (!innen) {
            return;
        }
        zeile(z, 2, "(padstack");
        zeile(z, 3, "(mode custom)");
        for (int k = 1; k <= kKicadInnenlagen; ++k) {
            const std::string kupfer = "In" + Ganzzahl(k) + ".Cu";
            const Viaanschluss* a = anschlussAuf(kupfer);
            if (a == nullptr) {
                ring(kupfer);
                continue;
            }
            lagenform(kupfer, "custom");
            anschlussform(z, 4, *a, inhalt.Bahnbreite, false);
            zeile(z, 4, "(zone_connect -1)");
            zeile(z, 3, ")");
        }
        ring("B.Cu");
        zeile(z, 2, ")");
    });
    for (const Viaanschluss& a : via.Anschluesse) {
        if (a.Kupfer.starts_with("In")) {
            continue;
        }
        padKopf(z, nummer, "smd custom", via.Ort, inhalt.ViaPad);
        z += "\t\t(layers ";
        zeichenkette(z, a.Kupfer);
        z += ")\n";
        anschlussform(z, 2, a, inhalt.Bahnbreite, true);
        zeile(z, 1, ")");
    }
}

// The rule area over the coil's copper. KiCad fills no pour inside it but still lets tracks, vias
// and pads in; its own fill settings are the ones KiCad writes for a rule area it makes, so that
// its re-save leaves the item as it is.
void sperrflaeche(std::string& z, const Inhalt& inhalt) {
    zeile(z, 1, "(zone");
    zeile(z, 2, "(net 0)");
    zeile(z, 2, "(net_name \"\")");
    z += inhalt.Kupferlagen.size() == 1 ? "\t\t(layer" : "\t\t(layers";
    for (const std::string& lage : inhalt.Kupferlagen) {
        z += ' ';
        zeichenkette(z, lage);
    }
    z += ")\n";
    zeile(z, 2, "(hatch edge 0.5)");
    zeile(z, 2, "(connect_pads");
    zeile(z, 3, "(clearance 0)");
    zeile(z, 2, ")");
    zeile(z, 2, "(min_thickness 0.25)");
    zeile(z, 2, "(filled_areas_thickness no)");
    zeile(z, 2, "(keepout");
    zeile(z, 3, "(tracks allowed)");
    zeile(z, 3, "(vias allowed)");
    zeile(z, 3, "(pads allowed)");
    zeile(z, 3, "(copperpour not_allowed)");
    zeile(z, 3, "(footprints allowed)");
    zeile(z, 2, ")");
    zeile(z, 2, "(placement");
    zeile(z, 3, "(enabled no)");
    zeile(z, 3, "(sheetname \"\")");
    zeile(z, 2, ")");
    zeile(z, 2, "(fill");
    zeile(z, 3, "(thermal_gap 0.5)");
    zeile(z, 3, "(thermal_bridge_width 0.5)");
    zeile(z, 2, ")");
    zeile(z, 2, "(polygon");
    zeile(z, 3, "(pts");
    const Bildrechteck& k = inhalt.Kupfer;
    z += "\t\t\t\t";
    punkt(z, "xy", {k.Links, k.Oben});
    z += ' ';
    punkt(z, "xy", {k.Rechts, k.Oben});
    z += ' ';
    punkt(z, "xy", {k.Rechts, k.Unten});
    z += ' ';
    punkt(z, "xy", {k.Links, k.Unten});
    z += '\n';
    zeile(z, 3, ")");
    zeile(z, 2, ")");
    zeile(z, 1, ")");
}

void footprintErzeugen(const Inhalt& inhalt, const Spulenparameter& spule, const std::string& wert,
                       const std::string& name, Textsenke& senke, const KicadOptionen& optionen) {
    const Lagen& lagen = spule.Loetseite ? kRueckseite : kVorderseite;
    const bool gespiegelt = spule.Loetseite;
    const Bildrechteck& h = inhalt.Hof;
    const double textX = (h.Links + h.Rechts) / 2;
    // Series vias are pads 3, 4, … of their own; the net tie holds every pad.
    std::string gruppe = "1, 2";
    std::vector<std::string> viaNummern;
    for (std::size_t i = 0; i < inhalt.Vias.size(); ++i) {
        viaNummern.push_back(inhalt.ViasAufPads ? (i == 0 ? "1" : "2")
                                                : Ganzzahl(static_cast<std::int64_t>(3 + i)));
        if (!inhalt.ViasAufPads) {
            gruppe += ", " + viaNummern.back();
        }
    }

    Textpuffer puffer(senke);
    std::string& z = puffer.Text();
    z += "(footprint ";
    zeichenkette(z, name);
    z += "\n\t(version ";
    z += kKicadFormatversion;
    z += ")\n\t(generator \"flachwickel\")\n\t(generator_version \"";
    z += kGeneratorversion;
    z += "\")\n";
    lagezeile(z, 1, lagen.Kupfer);
    z += "\t(descr ";
    zeichenkette(z, inhalt.Beschreibung);
    z += ")\n\t(tags \"Spule coil inductor\")\n";
    // The reference is given on the board; the library's placeholder is KiCad's convention.
    eigenschaft(z, "Reference", "REF**", {textX, h.Oben - kTextabstand}, lagen.Druck, false,
                gespiegelt);
    eigenschaft(z, "Value", wert, {textX, h.Unten + kTextabstand}, lagen.Fab, false, gespiegelt);
    eigenschaft(z, "Datasheet", "", {0, 0}, lagen.Fab, true, gespiegelt);
    eigenschaft(z, "Description", "", {0, 0}, lagen.Fab, true, gespiegelt);
    // Etched into the board: nothing to place or to buy. The vias' plated holes make a footprint
    // on several layers a through-hole one (KiCad's footprint type check compares the two).
    z += inhalt.Vias.empty() ? "\t(attr smd" : "\t(attr through_hole";
    z += " exclude_from_pos_files exclude_from_bom)\n";
    // The coil's own copper joins pad 1 to pad 2, which lie on different nets. As a net tie of
    // exactly these pads (and the vias between layers), that one join is allowed and every other
    // net touching the copper is still a short circuit in KiCad's design rule check.
    z += "\t(net_tie_pad_groups ";
    zeichenkette(z, gruppe);
    z += ")\n";

    inhalt.Stuecke([&](const Bildstueck& s, const char* kupfer) {
        // KiCad keeps an arc as centre, start and end and draws it clockwise on the screen from
        // start to end; the half-way point only decides the direction, and for an exact half
        // circle that is lost, so KiCad would draw a counter-clockwise one on the wrong side.
        // It is written from its end to its start instead: the same copper, drawn clockwise.
        const bool umgekehrt = s.Halbkreis && !s.Uhrzeigersinn;
        zeile(z, 1, s.Halbkreis ? "(fp_arc" : "(fp_line");
        punktzeile(z, 2, "start", umgekehrt ? s.Ende : s.Anfang);
        if (s.Halbkreis) {
            punktzeile(z, 2, "mid", s.Bogenmitte);
        }
        punktzeile(z, 2, "end", umgekehrt ? s.Anfang : s.Ende);
        strich(z, 2, inhalt.Bahnbreite);
        lagezeile(z, 2, kupfer);
        zeile(z, 1, ")");
        puffer.Weitergeben();
    });

    zeile(z, 1, "(fp_rect");
    punktzeile(z, 2, "start", {h.Links, h.Oben});
    punktzeile(z, 2, "end", {h.Rechts, h.Unten});
    strich(z, 2, kHoflinie);
    zeile(z, 2, "(fill no)");
    lagezeile(z, 2, lagen.Hof);
    zeile(z, 1, ")");

    // The reference once more on the fab layer, in the free centre, as KiCad's libraries have it.
    z += "\t(fp_text user \"${REFERENCE}\"\n\t\t(at 0 0 0)\n";
    lagezeile(z, 2, lagen.Fab);
    schrift(z, 2, kSchrifthoehe, gespiegelt);
    zeile(z, 1, ")");

    pad(z, "1", inhalt.Pad1, inhalt.Bahnbreite, &lagen, 0);
    pad(z, "2", inhalt.Pad2, inhalt.Bahnbreite, inhalt.Pad2Seite, 0);
    // Pad 2 once more in the same place. KiCad 9 lets the nets of a net tie meet only on copper
    // that touches a pad followed by another pad of its group, in the order of the pad numbers as
    // a board keeps them; with pads 1 and 2 alone, the turns at the outer end would count as a
    // short with the net of pad 2.
    pad(z, "2", inhalt.Pad2, inhalt.Bahnbreite, inhalt.Pad2Seite, 0);
    for (std::size_t i = 0; i < inhalt.Vias.size(); ++i) {
        if (inhalt.ViasAufPads) {
            // For the same reason each via on a pad is followed by a twin of its number on the
            // outer copper of the footprint's side, as large as the via's ring there.
            pad(z, viaNummern[i], inhalt.Vias[i].Ort, inhalt.ViaPad, nullptr, inhalt.Bohrung);
            pad(z, viaNummern[i], inhalt.Vias[i].Ort, inhalt.ViaPad, &lagen, 0);
        } else {
            viaMitAnschluessen(z, viaNummern[i], inhalt.Vias[i], inhalt);
        }
    }
    if (optionen.Sperrflaeche) {
        sperrflaeche(z, inhalt);
    }
    zeile(z, 1, "(embedded_fonts no)");
    z += ")\n";
    puffer.Abschliessen();
}

Bildrechteck kupferUmriss(const Bildrechteck& mittellinien, double bahnbreite) {
    const double rand = bahnbreite / 2;
    return {mittellinien.Links - rand, mittellinien.Oben - rand, mittellinien.Rechts + rand,
            mittellinien.Unten + rand};
}

Spulenbild rahmenVon(const Spulenparameter& spule) {
    return SpulenbildDurchlaufen(spule, [](const Bildstueck&) {});
}

// One layer: the pieces from a second walk along the path, as they are written.
Inhalt einlagig(const Spulenbild& rahmen, const Spulenparameter& spule) {
    const Lagen& lagen = spule.Loetseite ? kRueckseite : kVorderseite;
    Inhalt inhalt;
    inhalt.Pad1 = rahmen.InneresEnde;
    inhalt.Pad2 = rahmen.AeusseresEnde;
    inhalt.Pad2Seite = &lagen;
    inhalt.Bahnbreite = rahmen.Bahnbreite;
    inhalt.Hof = hof(rahmen);
    inhalt.Kupfer = kupferUmriss(rahmen.Umriss, rahmen.Bahnbreite);
    inhalt.Kupferlagen = {lagen.Kupfer};
    inhalt.Beschreibung = beschreibung(spule);
    inhalt.Stuecke = [&spule, kupfer = lagen.Kupfer](const Inhalt::Stueckempfang& empfang) {
        SpulenbildDurchlaufen(spule, [&](const Bildstueck& s) { empfang(s, kupfer); });
    };
    return inhalt;
}

std::string lagenbeschreibung(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    std::string d = beschreibung(spule);
    d.resize(d.size() - std::string_view(" (Flachwickel)").size());
    d += ", ";
    d += Ganzzahl(aufbau.Lagen);
    d += aufbau.Schaltung == Verschaltung::Reihe ? " Lagen in Reihe" : " Lagen parallel";
    d += ", Via ";
    zahl(d, aufbau.BohrungMm);
    d += "/";
    zahl(d, aufbau.ViaPadMm);
    d += " mm (Flachwickel)";
    return d;
}

// The pieces' ends and the vias come from the same points of the path: the same numbers.
bool gleicherOrt(const Bildpunkt& a, const Bildpunkt& b) {
    return a.X == b.X && a.Y == b.Y;
}

Bildpunkt relativ(const Bildpunkt& p, const Bildpunkt& ursprung) {
    return {p.X - ursprung.X, p.Y - ursprung.Y};
}

// Several layers: every layer's pieces on its own copper layer, pad 2 on the side of the layer
// where the conductor ends, the vias as plated holes.
Inhalt mehrlagig(const Lagenbild& bild, const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    Inhalt inhalt;
    inhalt.Pad1 = bild.Pad1;
    inhalt.Pad2 = bild.Pad2;
    inhalt.Pad2Seite = (bild.Pad2Lage == 1) == !spule.Loetseite ? &kVorderseite : &kRueckseite;
    inhalt.ViasAufPads = aufbau.Schaltung == Verschaltung::Parallel;
    inhalt.Vias.resize(bild.Vias.size());
    for (std::size_t v = 0; v < bild.Vias.size(); ++v) {
        inhalt.Vias[v].Ort = bild.Vias[v].Ort;
    }
    // In series each layer's straight piece from or to a via it joins is that via's connecting
    // piece; it goes with the via's pad, not among the drawings.
    std::vector<std::vector<bool>> anVia(bild.Lagen.size());
    for (std::size_t k = 0; k < bild.Lagen.size(); ++k) {
        const int lage = static_cast<int>(k) + 1;
        const std::string kupfer = KicadLage(lage, aufbau.Lagen, spule.Loetseite);
        anVia[k].assign(bild.Lagen[k].Stuecke.size(), false);
        for (std::size_t i = 0; i < bild.Lagen[k].Stuecke.size() && !inhalt.ViasAufPads; ++i) {
            const Bildstueck& s = bild.Lagen[k].Stuecke[i];
            for (std::size_t v = 0; v < bild.Vias.size() && !s.Halbkreis; ++v) {
                const Viabild& via = bild.Vias[v];
                if ((via.VonLage == lage || via.BisLage == lage) &&
                    (gleicherOrt(s.Anfang, via.Ort) || gleicherOrt(s.Ende, via.Ort))) {
                    anVia[k][i] = true;
                    inhalt.Vias[v].Anschluesse.push_back(
                        {kupfer, relativ(s.Anfang, via.Ort), relativ(s.Ende, via.Ort)});
                    break;
                }
            }
        }
    }
    inhalt.ViaPad = bild.ViaPad;
    inhalt.Bohrung = bild.Bohrung;
    inhalt.Bahnbreite = bild.Bahnbreite;
    inhalt.Hof = hof(bild.Umriss, bild.Bahnbreite);
    inhalt.Kupfer = kupferUmriss(bild.Umriss, bild.Bahnbreite);
    inhalt.Kupferlagen = {"F.Cu", "B.Cu"};
    for (int innen = 1; innen <= aufbau.Lagen - 2; ++innen) {
        inhalt.Kupferlagen.push_back("In" + Ganzzahl(innen) + ".Cu");
    }
    inhalt.Beschreibung = lagenbeschreibung(spule, aufbau);
    inhalt.Stuecke = [&bild, &spule, &aufbau,
                      anVia = std::move(anVia)](const Inhalt::Stueckempfang& empfang) {
        for (std::size_t k = 0; k < bild.Lagen.size(); ++k) {
            const std::string kupfer =
                KicadLage(static_cast<int>(k) + 1, aufbau.Lagen, spule.Loetseite);
            for (std::size_t i = 0; i < bild.Lagen[k].Stuecke.size(); ++i) {
                if (!anVia[k][i]) {
                    empfang(bild.Lagen[k].Stuecke[i], kupfer.c_str());
                }
            }
        }
    };
    return inhalt;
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

// Writes a footprint into its file, making a missing library folder ("….pretty", that one level
// only) and taking it away again when the footprint cannot be written into it.
Schreibergebnis inBibliothekSchreiben(const std::string& datei, const Texterzeuger& erzeuger) {
    const std::string bibliothek = BibliotheksordnerAusDatei(datei);
    bool angelegt = false;
    if (!bibliothek.empty()) {
        if (mkdir(bibliothek.c_str(), 0777) == 0) {
            angelegt = true;
        } else if (errno != EEXIST) {
            const int fehler = errno;
            return Schreibergebnis::Fehlschlag(datei, fehler, std::strerror(fehler));
        }
    }
    Schreibergebnis ergebnis = DateiSicherErsetzen(datei, erzeuger);
    if (!ergebnis && angelegt) {
        rmdir(bibliothek.c_str());
    }
    return ergebnis;
}

}  // namespace

bool PasstInKicad(const Spulenparameter& spule) {
    return passtInKicad(rahmenVon(spule));
}

void KicadFootprintErzeugen(const Spulenparameter& spule, const std::string& wert,
                            const std::string& name, Textsenke& senke,
                            const KicadOptionen& optionen) {
    const Spulenbild rahmen = rahmenVon(spule);
    footprintErzeugen(einlagig(rahmen, spule), spule, wert, name, senke, optionen);
}

std::string KicadFootprintText(const Spulenparameter& spule, const std::string& wert,
                               const std::string& name, const KicadOptionen& optionen) {
    return GanzerText(
        [&](Textsenke& senke) { KicadFootprintErzeugen(spule, wert, name, senke, optionen); });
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

std::string BibliotheksordnerAusDatei(const std::string& datei) {
    const auto schraegstrich = datei.find_last_of('/');
    if (schraegstrich == std::string::npos) {
        return {};
    }
    std::string ordner = datei.substr(0, schraegstrich);
    while (!ordner.empty() && ordner.back() == '/') {
        ordner.pop_back();
    }
    constexpr std::string_view kEndung = ".pretty";
    const auto name = ordner.substr(ordner.find_last_of('/') + 1);
    if (name.size() <= kEndung.size() || !name.ends_with(kEndung)) {
        return {};
    }
    return ordner;
}

Schreibergebnis KicadFootprintSchreiben(const std::string& datei, const Spulenparameter& spule,
                                        const std::string& wert, const KicadOptionen& optionen) {
    const Spulenbild rahmen = rahmenVon(spule);
    if (!passtInKicad(rahmen)) {
        return Schreibergebnis::ZuGrossFuerKicad(datei);
    }
    const std::string name = FootprintnameAusDatei(datei);
    return inBibliothekSchreiben(datei, [&](Textsenke& senke) {
        footprintErzeugen(einlagig(rahmen, spule), spule, wert, name, senke, optionen);
    });
}

bool PasstInKicad(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    if (aufbau.Lagen == 1) {
        return PasstInKicad(spule);
    }
    const Lagenbild bild = LagenbildErzeugen(spule, aufbau);
    return passtInKicad(hof(bild.Umriss, bild.Bahnbreite));
}

std::string KicadFootprintText(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                               const std::string& wert, const std::string& name,
                               const KicadOptionen& optionen) {
    if (aufbau.Lagen == 1) {
        return KicadFootprintText(spule, wert, name, optionen);
    }
    const Lagenbild bild = LagenbildErzeugen(spule, aufbau);
    return GanzerText([&](Textsenke& senke) {
        footprintErzeugen(mehrlagig(bild, spule, aufbau), spule, wert, name, senke, optionen);
    });
}

Schreibergebnis KicadFootprintSchreiben(const std::string& datei, const Spulenparameter& spule,
                                        const Lagenaufbau& aufbau, const std::string& wert,
                                        const KicadOptionen& optionen) {
    if (aufbau.Lagen == 1) {
        return KicadFootprintSchreiben(datei, spule, wert, optionen);
    }
    const Lagenbild bild = LagenbildErzeugen(spule, aufbau);
    const Inhalt inhalt = mehrlagig(bild, spule, aufbau);
    if (!passtInKicad(inhalt.Hof)) {
        return Schreibergebnis::ZuGrossFuerKicad(datei);
    }
    const std::string name = FootprintnameAusDatei(datei);
    return inBibliothekSchreiben(datei, [&](Textsenke& senke) {
        footprintErzeugen(inhalt, spule, wert, name, senke, optionen);
    });
}

}  // namespace fw
