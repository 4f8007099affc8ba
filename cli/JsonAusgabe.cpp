/*
 * Builds the --json report with nlohmann's ordered_json, so keys keep the order they are inserted
 * in: the inputs, the results recomputed from the coil, the estimates, the files, and then the
 * designs and the frequency analysis when given. Lengths held in tenth-mil or mil become metres,
 * and micrometre and millimetre values are divided in long double before rounding to a double.
 * Figures that were not computed become null rather than numbers, so the key stays present. Most
 * values sit beside the display text of the printed output, stripped of its alignment blanks.
 */
#include "cli/JsonAusgabe.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "elektrik/Elektriktext.h"
#include "entwurf/Entwurfstext.h"
#include "frequenz/Frequenztext.h"
#include "model/Spulenrechnung.h"
#include "model/Windungszahl.h"

namespace fw::cli {

namespace {

using Json = nlohmann::ordered_json;

// Lengths held in tenth-mil or mil as metres: the exact product with 254 divided once, in the
// extended format, then rounded to a double.
double meterAusZehntelmil(long double zehntelmil) {
    // One tenth-mil is 2.54 µm, so 10 tenth-mil gives 10 × 254 / 1e8 = 2.54e-5 m.
    return static_cast<double>(zehntelmil * 254 / 100000000.0L);
}
double meterAusMil(long double mil) {
    // One mil is 25.4 µm, so 100 mil gives 100 × 254 / 1e7 = 0.00254 m.
    return static_cast<double>(mil * 254 / 10000000.0L);
}

// A display text without the blanks that right-align it in its field.
std::string ohneRand(const std::string& text) {
    const auto anfang = text.find_first_not_of(' ');
    // A text of blanks alone, or an empty one, gives an empty string; substr at npos would throw
    // instead.
    return anfang == std::string::npos ? std::string() : text.substr(anfang);
}

Json laenge(const Spulenparameter& spule, Wert wert, double meter) {
    // The text follows the coil's display unit (mm or mil), while "m" is always metres.
    return {{"text", ohneRand(Anzeigetext(spule, wert, spule.Millimeter))}, {"m", meter}};
}

const char* induktivitaetsstand(Induktivitaetsstand stand) {
    switch (stand) {
        case Induktivitaetsstand::Berechnet:
            return "computed";
        case Induktivitaetsstand::ZuGross:
            return "too_many_turns";
        case Induktivitaetsstand::Ungueltig:
            return "no_track_width";
        case Induktivitaetsstand::Ueberlappend:
            return "overlapping_tracks";
        case Induktivitaetsstand::Ueberdeckt:
            return "partner_overlaps";
        // Pending and cancelled estimates both end up as "not_computed", as does any value outside
        // the switch.
        case Induktivitaetsstand::Ausstehend:
        case Induktivitaetsstand::Abgebrochen:
            break;
    }
    return "not_computed";
}

const char* formname(const Spulenparameter& s) {
    if (s.Rund) {
        // A positive straight length stretches a round coil into an oval and a square one into a
        // rectangle.
        return s.Steglaenge > 0 ? "oval" : "round";
    }
    return s.Steglaenge > 0 ? "rectangular" : "square";
}

Json entwurfJson(const Entwurfsvorschlag& e) {
    const Spulenparameter& s = e.Spule;
    const Elektrik& w = e.Werte;
    Json j = Json::object();
    j["shape"] = formname(s);
    j["turns"] = WirksameWindungen(s.Windungen);
    j["pitch_m"] = meterAusZehntelmil(s.Schrittweite);
    j["width_m"] = meterAusZehntelmil(s.Bahnbreite);
    j["start_radius_m"] = meterAusZehntelmil(s.Startradius);
    j["straight_m"] = meterAusMil(s.Steglaenge);
    j["outer_size"] = {{"x_m", meterAusMil(w.AussenBreiteMil)},
                       {"y_m", meterAusMil(w.AussenHoeheMil)}};
    j["inductance_H"] = w.Induktivitaet;
    j["resistance_ohm"] = w.Widerstand;
    // A design without a quality figure gets null, so the "q" key is always there.
    j["q"] = e.Guete ? Json(*e.Guete) : Json(nullptr);
    j["target_deviation"] = e.Zielabstand;
    j["margins"] = {{"width_m", meterAusMil(e.BreitenreserveMil)},
                    {"gap_m", meterAusMil(e.AbstandsreserveMil)},
                    {"x_m", meterAusMil(e.XReserveMil)},
                    {"y_m", meterAusMil(e.YReserveMil)}};
    j["text"] = Entwurfszeile(e);
    return j;
}

Json lagenJson(const Lagenaufbau& a) {
    Json dielektrikum = Json::array();
    for (const float mm : a.DielektrikumMm) {
        // Dielectric thicknesses are in millimetres: 0.2 mm becomes 0.0002 m.
        dielektrikum.push_back(static_cast<double>(mm / 1000.0L));
    }
    Json j = Json::object();
    j["count"] = a.Lagen;
    j["connection"] = a.Schaltung == Verschaltung::Reihe ? "series" : "parallel";
    // The choice as --pad1 takes it, and the end it gives this stack.
    j["pad1"] = a.Pad1 == Pad1Ende::Innen ? "inner" : a.Pad1 == Pad1Ende::Aussen ? "outer" : "auto";
    j["pad1_outer"] = a.Pad1Aussen();
    j["dielectric_m"] = std::move(dielektrikum);
    j["copper_outer_m"] = static_cast<double>(a.AussenKupferUm / 1000000.0L);
    j["copper_inner_m"] = static_cast<double>(a.InnenKupferUm / 1000000.0L);
    j["via"] = {{"drill_m", static_cast<double>(a.BohrungMm / 1000.0L)},
                {"pad_m", static_cast<double>(a.ViaPadMm / 1000.0L)},
                {"plating_m", static_cast<double>(a.HuelseUm / 1000000.0L)}};
    return j;
}

// The board as the analysis takes it (each value the decimal typed); a one-layer coil's
// thickness, a stack's being its dielectric ("layers").
Json plattenJson(const Leiterplatte& p, const Lagenaufbau& a) {
    const Dielektrikum d = DielektrikumVon(p);
    Json j = Json::object();
    j["thickness_m"] = a.Lagen > 1 ? Json(nullptr) : Json(d.PlattenDicke);
    j["er"] = d.EpsPlatte;
    // The mask object appears only when the dielectric has solder mask; otherwise the key holds
    // null.
    j["mask"] =
        d.Loetstopplack ? Json{{"er", d.EpsLack}, {"thickness_m", d.LackDicke}} : Json(nullptr);
    return j;
}

// A figure the analysis may not reach (no self-resonance below its highest frequency): null.
Json zahlOderNull(double wert) {
    // NaN, infinity, zero and negative values all become null; a finite positive value passes
    // through unchanged.
    return std::isfinite(wert) && wert > 0 ? Json(wert) : Json(nullptr);
}

Json punktJson(const Frequenzpunkt& p) {
    return {{"Hz", p.Frequenz},
            {"resistance_ohm", p.Widerstand},
            {"inductance_H", p.Induktivitaet},
            {"q", p.Guete},
            {"impedance_ohm", std::abs(p.Impedanz)},
            {"impedance_phase_deg", std::arg(p.Impedanz) * 180 / std::numbers::pi}};
}

const char* hindernisname(Frequenzhindernis h) {
    switch (h) {
        case Frequenzhindernis::OhneBahnbreite:
            return "no_track_width";
        case Frequenzhindernis::OhneLeiter:
            return "no_conductor";
        case Frequenzhindernis::ZuVieleWindungen:
            return "too_many_turns";
        case Frequenzhindernis::Ueberlappend:
            return "overlapping_tracks";
        case Frequenzhindernis::StartradiusZuKlein:
            return "start_radius_too_small";
        case Frequenzhindernis::LagenZuNah:
            return "layers_too_close";
        case Frequenzhindernis::Keines:
            break;
    }
    // Keines, or any value outside the switch, gives "not_computed".
    return "not_computed";
}

Json umgebungJson(const Umgebungsangaben& u) {
    Json j = {{"resistance_ohm", u.Punkt.Widerstand},
              {"inductance_H", u.Punkt.Induktivitaet},
              {"q", u.Punkt.Guete},
              {"text", Umgebungszeile(u.Punkt)}};
    // The coupling block is added only when the surroundings carry a partner pair.
    if (u.Paar) {
        j["coupling"] = {{"mutual_inductance_H", u.Paar->M},
                         {"k", u.Paar->K},
                         {"max_link_efficiency", u.Paar->Wirkungsgrad},
                         {"optimal_load_ohm", u.Paar->Last},
                         {"text", Uebertragungszeile(*u.Paar)}};
    }
    return j;
}

const char* schichtartname(Schichtart art) {
    switch (art) {
        case Schichtart::Ferrit:
            return "ferrite";
        case Schichtart::Platte:
            return "plate";
        case Schichtart::Masseflaeche:
            return "ground";
    }
    // A kind outside the switch gives an empty string.
    return "";
}

Json seiteJson(const std::vector<Schicht>& seite) {
    Json liste = Json::array();
    for (const Schicht& s : seite) {
        liste.push_back({{"kind", schichtartname(s.Art)},
                         {"gap_m", s.AbstandM},
                         {"thickness_m", s.DickeM},
                         {"mu_real", s.MuReal},
                         {"mu_imag", s.MuImag},
                         {"conductivity_S_per_m", s.LeitwertSm}});
    }
    return liste;
}

Json frequenzJson(const Frequenzangaben& f) {
    Json j = Json::object();
    // Without a Gang, the status names the obstacle and only its text follows, since every other
    // key needs the analysis.
    j["status"] = f.Gang ? "computed" : hindernisname(f.Hindernis);
    if (!f.Gang) {
        j["text"] = Hindernistext(f.Hindernis);
        return j;
    }
    if (f.Punkt) {
        Json punkt = punktJson(*f.Punkt);
        punkt["text"] = Frequenzzeile(*f.Punkt);
        j["at"] = std::move(punkt);
    }
    // Self-capacitance and self-resonance may be unreachable or infinite; zahlOderNull turns those
    // into null while their texts are still given.
    j["self_capacitance"] = {{"F", zahlOderNull(f.Gang->Eigenkapazitaet())},
                             {"text", Eigenkapazitaetszeile(*f.Gang)}};
    j["self_resonance"] = {{"Hz", zahlOderNull(f.Gang->Eigenresonanz())},
                           {"text", Eigenresonanzzeile(*f.Gang)}};
    if (f.Verlauf) {
        Json verlauf = Json::array();
        for (const Frequenzpunkt& p : *f.Verlauf) {
            verlauf.push_back(punktJson(p));
        }
        j["sweep"] = std::move(verlauf);
    }
    if (f.Umgebung) {
        j["surroundings"] = umgebungJson(*f.Umgebung);
    }
    return j;
}

Json henryOderNull(const Kopplung& k, double henry) {
    // The coupling's henry values are numbers only in the computed state; every other state gives
    // null for each of them.
    return k.Stand == Induktivitaetsstand::Berechnet ? Json(henry) : Json(nullptr);
}

}  // namespace

std::string JsonAusgabe(const Spulenparameter& spule, const Elektrik& elektrik,
                        const std::vector<GeschriebeneDatei>& dateien,
                        std::span<const Entwurfsvorschlag> entwuerfe, const Lagenaufbau& aufbau,
                        const Partnerangaben* partner, const Frequenzangaben* frequenz,
                        const Leiterplatte& platte, const Umgebung& schichten) {
    Json eingaben = Json::object();
    eingaben["start_radius"] =
        laenge(spule, Wert::Startradius, meterAusZehntelmil(spule.Startradius));
    eingaben["pitch"] = laenge(spule, Wert::Schrittweite, meterAusZehntelmil(spule.Schrittweite));
    eingaben["width"] = laenge(spule, Wert::Bahnbreite, meterAusZehntelmil(spule.Bahnbreite));
    eingaben["straight"] = laenge(spule, Wert::Steglaenge, meterAusMil(spule.Steglaenge));
    // Turns have no metre value, so this entry pairs the text with WirksameWindungen's count under
    // "value".
    eingaben["turns"] = {{"text", ohneRand(Anzeigetext(spule, Wert::Windungen, false))},
                         {"value", WirksameWindungen(spule.Windungen)}};
    eingaben["round"] = spule.Rund;
    eingaben["ccw"] = spule.Linksdrehend;
    eingaben["side"] = spule.Loetseite ? "bottom" : "top";
    eingaben["display_unit"] = spule.Millimeter ? "mm" : "mil";
    // Copper thickness is in micrometres: 35 µm becomes 3.5e-5 m.
    eingaben["copper_thickness_m"] = static_cast<double>(elektrik.KupferUm / 1000000.0L);
    // A one-layer coil gets no "layers" key at all.
    if (aufbau.Lagen > 1) {
        eingaben["layers"] = lagenJson(aufbau);
    }
    // The board is listed only when it differs from a default-built Leiterplatte.
    if (platte != Leiterplatte{}) {
        eingaben["board"] = plattenJson(platte, aufbau);
    }
    if (!schichten.Leer()) {
        eingaben["sheets"] = {{"below", seiteJson(schichten.Unten)},
                              {"above", seiteJson(schichten.Oben)}};
    }
    if (partner != nullptr) {
        const Partnerlage& l = partner->Lage;
        eingaben["partner"] = {{"source", partner->Quelle},
                               {"distance_m", l.AbstandM},
                               {"offset_x_m", l.VersatzXM},
                               {"offset_y_m", l.VersatzYM},
                               {"flipped", l.Gewendet}};
        // Partner layers appear only when the partner data carries a stack of its own.
        if (partner->Aufbau) {
            eingaben["partner"]["layers"] = lagenJson(*partner->Aufbau);
        }
    }

    // The three results are recomputed from the coil here; the code takes Zeilen 0 to 2 as the
    // texts of the conductor length, the coil width and the coil length, in that order.
    Berechnung rechnung;
    Rechnen(spule, rechnung);
    const Spulengroessen& g = rechnung.Ergebnis;
    Json ergebnisse = Json::object();
    ergebnisse["conductor_length"] = {{"text", rechnung.Zeilen[0]},
                                      {"m", meterAusMil(g.Leitungslaenge)}};
    ergebnisse["coil_width"] = {{"text", rechnung.Zeilen[1]},
                                {"m", meterAusZehntelmil(g.Spulenbreite)}};
    ergebnisse["coil_length"] = {{"text", rechnung.Zeilen[2]},
                                 {"m", meterAusZehntelmil(g.Spulenlaenge)}};

    const Elektriktexte texte = ElektriktexteVon(elektrik, spule.Millimeter);
    Json schaetzungen = Json::object();
    // The inductance is a number only when computed; for other states, the status code and text
    // explain why it is null.
    const bool berechnet = elektrik.Stand == Induktivitaetsstand::Berechnet;
    schaetzungen["inductance"] = {{"H", berechnet ? Json(elektrik.Induktivitaet) : Json(nullptr)},
                                  {"status", induktivitaetsstand(elektrik.Stand)},
                                  {"text", texte.Induktivitaet},
                                  {"method", texte.Methode}};
    schaetzungen["resistance"] = {
        {"ohm", std::isfinite(elektrik.Widerstand) ? Json(elektrik.Widerstand) : Json(nullptr)},
        {"text", texte.Widerstand}};
    schaetzungen["gap"] = {{"m", meterAusMil(elektrik.BahnabstandMil)},
                           {"text", texte.Bahnabstand}};
    schaetzungen["outer_size"] = {{"x_m", meterAusMil(elektrik.AussenBreiteMil)},
                                  {"y_m", meterAusMil(elektrik.AussenHoeheMil)},
                                  {"text", texte.Aussenmass}};
    // The texts come in the order of the codes below.
    Json warnungen = Json::array();
    std::size_t naechsterText = 0;
    const std::pair<Warnung, const char*> codes[] = {
        {Warnung::Kurzschluss, "short_circuit"},
        {Warnung::UnterMindestabstand, "gap_below_minimum"},
        {Warnung::StartradiusZuKlein, "start_radius_too_small"},
        {Warnung::ViaZuNah, "via_too_close"},
    };
    // Each warning that is present takes the next text in turn. With only Kurzschluss and ViaZuNah
    // set, short_circuit takes text 0 and via_too_close takes text 1. The bound check stops the
    // loop from reading past the end when there are fewer texts than warnings.
    for (const auto& [warnung, code] : codes) {
        if (elektrik.Hinweise.Enthaelt(warnung) && naechsterText < texte.Warnungen.size()) {
            warnungen.push_back({{"code", code}, {"text", texte.Warnungen[naechsterText++]}});
        }
    }
    schaetzungen["warnings"] = std::move(warnungen);
    // This uses the estimate's own layer count; DickeMm is in millimetres and becomes metres.
    if (elektrik.Lagen > 1) {
        schaetzungen["board_thickness"] = {{"m", static_cast<double>(elektrik.DickeMm / 1000.0L)},
                                           {"text", texte.Aufbau}};
    }
    if (partner != nullptr) {
        const Kopplung& k = partner->Werte;
        schaetzungen["coupling"] = {
            {"status", induktivitaetsstand(k.Stand)},
            {"inductance_H", henryOderNull(k, k.L1)},
            {"partner_inductance_H", henryOderNull(k, k.L2)},
            {"mutual_inductance_H", henryOderNull(k, k.M)},
            {"k", k.Stand == Induktivitaetsstand::Berechnet ? Json(k.K) : Json(nullptr)},
            {"texts", Kopplungstexte(k)}};
    }

    Json dateiliste = Json::array();
    for (const GeschriebeneDatei& d : dateien) {
        dateiliste.push_back({{"kind", d.Art}, {"path", d.Pfad}});
    }

    Json wurzel = Json::object();
    // The format name and version 1 let a reading program recognise the object.
    wurzel["format"] = "flachwickel-cli";
    wurzel["version"] = 1;
    wurzel["inputs"] = std::move(eingaben);
    wurzel["results"] = std::move(ergebnisse);
    wurzel["estimates"] = std::move(schaetzungen);
    wurzel["files"] = std::move(dateiliste);
    // "designs" is present only when a search passed a non-empty list.
    if (!entwuerfe.empty()) {
        Json liste = Json::array();
        for (const Entwurfsvorschlag& e : entwuerfe) {
            liste.push_back(entwurfJson(e));
        }
        wurzel["designs"] = std::move(liste);
    }
    // "frequency" appears only when the analysis data was passed in.
    if (frequenz != nullptr) {
        wurzel["frequency"] = frequenzJson(*frequenz);
    }
    // Replacement characters rather than an exception for a file name that is not UTF-8.
    return wurzel.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace fw::cli
