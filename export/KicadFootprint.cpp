#include "export/KicadFootprint.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include "export/Spulenbild.h"
#include "model/Version.h"
#include "model/Windungszahl.h"
#include "model/Zahlentext.h"
#include "export/AtomicFile.h"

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
Bildrechteck hof(const Spulenbild& bild) {
    const double rand = bild.Bahnbreite / 2 + kHofabstand;
    const auto ab = [](double mm) { return std::floor(mm / kHofraster) * kHofraster; };
    const auto auf = [](double mm) { return std::ceil(mm / kHofraster) * kHofraster; };
    return {ab(bild.Umriss.Links - rand), ab(bild.Umriss.Oben - rand),
            auf(bild.Umriss.Rechts + rand), auf(bild.Umriss.Unten + rand)};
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

void pad(std::string& z, const char* nummer, const Bildpunkt& ort, double durchmesser,
         const Lagen& lagen) {
    z += "\t(pad ";
    zeichenkette(z, nummer);
    z += " smd circle\n";
    punktzeile(z, 2, "at", ort);
    z += "\t\t(size ";
    zahl(z, durchmesser);
    z += ' ';
    zahl(z, durchmesser);
    z += ")\n\t\t(layers ";
    zeichenkette(z, lagen.Kupfer);
    z += ' ';
    zeichenkette(z, lagen.Maske);
    z += ")\n\t)\n";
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

// `rahmen` is the picture without its pieces, which come from a second walk along the path as
// they are written.
void footprintErzeugen(const Spulenbild& rahmen, const Spulenparameter& spule,
                       const std::string& wert, const std::string& name, Textsenke& senke) {
    const Lagen& lagen = spule.Loetseite ? kRueckseite : kVorderseite;
    const bool gespiegelt = spule.Loetseite;
    const Bildrechteck h = hof(rahmen);
    const double textX = (h.Links + h.Rechts) / 2;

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
    zeichenkette(z, beschreibung(spule));
    z += ")\n\t(tags \"Spule coil inductor\")\n";
    // The reference is given on the board; the library's placeholder is KiCad's convention.
    eigenschaft(z, "Reference", "REF**", {textX, h.Oben - kTextabstand}, lagen.Druck, false,
                gespiegelt);
    eigenschaft(z, "Value", wert, {textX, h.Unten + kTextabstand}, lagen.Fab, false, gespiegelt);
    eigenschaft(z, "Datasheet", "", {0, 0}, lagen.Fab, true, gespiegelt);
    eigenschaft(z, "Description", "", {0, 0}, lagen.Fab, true, gespiegelt);
    // Etched into the board: nothing to place or to buy.
    z += "\t(attr smd exclude_from_pos_files exclude_from_bom)\n";
    // The coil's own copper joins pad 1 to pad 2, which lie on different nets. As a net tie of
    // exactly these two pads, that one join is allowed and every other net touching the copper
    // is still a short circuit in KiCad's design rule check.
    z += "\t(net_tie_pad_groups \"1, 2\")\n";

    SpulenbildDurchlaufen(spule, [&](const Bildstueck& s) {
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
        strich(z, 2, rahmen.Bahnbreite);
        lagezeile(z, 2, lagen.Kupfer);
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

    pad(z, "1", rahmen.InneresEnde, rahmen.Bahnbreite, lagen);
    pad(z, "2", rahmen.AeusseresEnde, rahmen.Bahnbreite, lagen);
    // Pad 2 once more in the same place. KiCad 9 lets the nets of a net tie meet only on copper
    // that touches a pad followed by another pad of its group; with pads 1 and 2 alone, the turns
    // at the outer end would count as a short with the net of pad 2.
    pad(z, "2", rahmen.AeusseresEnde, rahmen.Bahnbreite, lagen);
    zeile(z, 1, "(embedded_fonts no)");
    z += ")\n";
    puffer.Abschliessen();
}

Spulenbild rahmenVon(const Spulenparameter& spule) {
    return SpulenbildDurchlaufen(spule, [](const Bildstueck&) {});
}

bool passtInKicad(const Spulenbild& bild) {
    const Bildrechteck h = hof(bild);
    // The texts stand outside the courtyard, a line high.
    const double weitester =
        std::max({std::fabs(h.Links), std::fabs(h.Rechts), std::fabs(h.Oben - kTextabstand),
                  std::fabs(h.Unten + kTextabstand)});
    return weitester + kSchrifthoehe / 2 <= kKicadGrenzeMm;
}

}  // namespace

bool PasstInKicad(const Spulenparameter& spule) {
    return passtInKicad(rahmenVon(spule));
}

void KicadFootprintErzeugen(const Spulenparameter& spule, const std::string& wert,
                            const std::string& name, Textsenke& senke) {
    footprintErzeugen(rahmenVon(spule), spule, wert, name, senke);
}

std::string KicadFootprintText(const Spulenparameter& spule, const std::string& wert,
                               const std::string& name) {
    return GanzerText([&](Textsenke& senke) { KicadFootprintErzeugen(spule, wert, name, senke); });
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
                                        const std::string& wert) {
    const Spulenbild rahmen = rahmenVon(spule);
    if (!passtInKicad(rahmen)) {
        return Schreibergebnis::ZuGrossFuerKicad(datei);
    }
    // A footprint library is a folder whose name ends in ".pretty"; a missing one is made (that
    // one level only), and taken away again when the footprint cannot be written into it.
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
    const std::string name = FootprintnameAusDatei(datei);
    Schreibergebnis ergebnis = DateiSicherErsetzen(
        datei, [&](Textsenke& senke) { footprintErzeugen(rahmen, spule, wert, name, senke); });
    if (!ergebnis && angelegt) {
        rmdir(bibliothek.c_str());
    }
    return ergebnis;
}

}  // namespace fw
