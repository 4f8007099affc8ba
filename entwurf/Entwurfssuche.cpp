#include "entwurf/Entwurfssuche.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>

#include "elektrik/Lagenelektrik.h"
#include "entwurf/Entwurfsguete.h"
#include "entwurf/Entwurfstext.h"
#include "entwurf/Stromschicht.h"
#include "model/Arbeitsteilung.h"
#include "model/Einheiten.h"
#include "pfad/Lagenpfad.h"

namespace fw {

namespace {
// A tenth of a millimetre in mil: the space named when nothing fits is rounded up to it.
constexpr double kMilJeZehntelMm = kMilJeMm / 10;
}  // namespace

namespace {

// Screening with the closed form errs by a few per cent; this keeps the coils it misjudges.
constexpr double kSiebSpielraum = 0.05;
// The pitches screened stand this factor apart; the check then works on exact steps.
constexpr double kSchrittfaktor = 1.015;

// The full estimate: of the one layer, or of all layers with their vias.
Elektrik schaetzen(const Entwurfsanfrage& a, const Spulenparameter& spule,
                   const std::stop_token& stopp) {
    if (a.Aufbau.Lagen <= 1) {
        return ElektrikAbschaetzen(spule, a.KupferUm, stopp);
    }
    return ElektrikAbschaetzen(spule, a.Aufbau, stopp);
}

// How much a coil on the stack has over the one-layer closed form, before the full estimate has
// told: N layers in series each couple to the others with a factor k, L = N·(1 + (N − 1)·k)·L₁;
// in parallel the same divided by N². The rounds of the search then learn the true factor as
// they learn the closed form's own error.
double lagenfaktor(const Lagenaufbau& aufbau) {
    constexpr double kKopplungGeschaetzt = 0.7;
    const double n = aufbau.Lagen;
    const double reihe = n * (1 + (n - 1) * kKopplungGeschaetzt);
    return aufbau.Schaltung == Verschaltung::Reihe ? reihe : reihe / (n * n);
}

struct Kandidat {
    bool rund = false;
    int steg = 0;  // mil, a position of the small step
    int windungen = 0;
    int schritt = 0;   // index into the pitch raster
    int breite = 0;    // index into the width raster
    double r0Mil = 0;  // start radius aimed at, mil
    double widerstand = 0;
    double ueberstand = 0;  // mil, as screened: see sieben
};

struct Platz {
    double halbX = 0;  // the largest distance of a centre line from the centre, x and y, mil
    double halbY = 0;
};

bool formPasst(Entwurfsform form, bool rund, bool mitSteg) {
    switch (form) {
        case Entwurfsform::Rund:
            return rund && !mitSteg;
        case Entwurfsform::Quadratisch:
            return !rund && !mitSteg;
        case Entwurfsform::Oval:
            return rund && mitSteg;
        case Entwurfsform::Rechteckig:
            return !rund && mitSteg;
        case Entwurfsform::Beliebig:
            return true;
    }
    return false;
}

// The straight length lies along x. `ueberstand`: how much taller the copper is than the spiral,
// mil, as measured (on several layers the vias between them stand above the coil's top).
Platz platzFuer(const Entwurfsanfrage& a, bool rund, double steg, double breite,
                double ueberstand = 0) {
    if (a.DurchmesserMil) {
        const double d = *a.DurchmesserMil;
        // A square's corners reach √2 further than its sides.
        const double seite = rund ? d : d / std::numbers::sqrt2;
        return {(seite - ueberstand - steg - breite) / 2, (seite - ueberstand - breite) / 2};
    }
    return {(a.MaxXMil - steg - breite) / 2, (a.MaxYMil - ueberstand - breite) / 2};
}

// The outermost centre line lies (n − ½) pitches outside the start radius.
double aussenradius(double r0, double p, int n) {
    return r0 + (n - 0.5) * p;
}

double quickL(bool rund, double r0, double p, double w, double steg, int n) {
    return StromschichtInduktivitaet(rund, 2 * r0 - w, 2 * aussenradius(r0, p, n) + w, steg, n);
}

// The start radius at which the closed form gives `ziel`, within [rmin, rmax].
double radiusFuer(bool rund, double p, double w, double steg, int n, double ziel, double rmin,
                  double rmax) {
    for (int i = 0; i < 50; ++i) {
        const double mitte = (rmin + rmax) / 2;
        if (quickL(rund, mitte, p, w, steg, n) < ziel) {
            rmin = mitte;
        } else {
            rmax = mitte;
        }
    }
    return (rmin + rmax) / 2;
}

// The largest start radius the window's steps make, mil. A space beyond any coil is cut down to
// it before the closed form is solved for the radius, which bisects between the two ends.
double groessterRadius() {
    const Stufenraster& radien = Stufenraster::Von(Wert::Startradius);
    return radien.WertAn(radien.Anzahl() - 1) / 10.0;
}

// On two or more layers in series (three or more with pad 1 inside) the inner vias stand in a row
// across the free centre (pfad/Lagenpfad.h), a via spacing apart: the start radius must hold the
// row with the least clearance to the first turn, or every coil screened is turned away for its
// vias, however many the screen sends (on 10 layers and more the closed form's favourites all are).
double kleinsterRadius(const Entwurfsanfrage& a, double w) {
    const double frei = std::max(a.FreieMitteMil / 2 + w / 2, w);
    const int innenVias = a.Aufbau.Schaltung != Verschaltung::Reihe ? 0
                          : a.Aufbau.Pad1Aussen()                   ? a.Aufbau.Lagen / 2
                                                                    : (a.Aufbau.Lagen - 1) / 2;
    if (innenVias < 1) {
        return frei;
    }
    Spulenparameter breite;
    breite.Bahnbreite = static_cast<float>(w * 10);
    const double pad = a.Aufbau.ViaPadMm * kMilJeMm;
    const double reihe = (innenVias - 1) / 2.0 * ViaAbstandMil(breite, a.Aufbau) + pad / 2;
    return std::max(frei, reihe + kMindestabstandMil + w / 2);
}

std::vector<int> stegeFuer(const Entwurfsanfrage& a, const Suchbereich& b, bool mitSteg) {
    if (!mitSteg) {
        return {0};
    }
    std::vector<int> stege;
    if (!b.Stege.empty()) {
        for (int s : b.Stege) {
            if (s > 0) {
                stege.push_back(s);
            }
        }
        return stege;
    }
    const double lang = a.DurchmesserMil ? *a.DurchmesserMil : std::max(a.MaxXMil, a.MaxYMil);
    const Stufenraster& stegraster = Stufenraster::Von(Wert::Steglaenge);
    const double laengster = stegraster.WertAn(stegraster.Anzahl() - 1);
    for (double anteil : {0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.6}) {
        // Compared before it is made a whole number: a space of kilometres would not fit one.
        const double s = std::round(lang * anteil);
        if (s > 0 && s <= laengster) {
            stege.push_back(static_cast<int>(s));
        }
    }
    return stege;
}

// How much taller than the spiral a screened coil's copper is, mil, from its quick values.
using Ueberstandsmessung = std::function<double(const Kandidat&)>;

// `faktor`: how much the full estimate gives more than the closed form, as learnt so far. With
// `messen` (several layers: the vias where layers meet outside stand in a fan above the outer
// ends, by about a pad and a gap, more with a straight length), each shape and straight length
// is screened again with what the best coil screened for it measures.
std::vector<Kandidat> sieben(const Entwurfsanfrage& a, const Suchbereich& b, double faktor,
                             const Ueberstandsmessung& messen, const std::stop_token& stopp) {
    const Stufenraster& schritte = Stufenraster::Von(Wert::Schrittweite);
    const Stufenraster& breiten = Stufenraster::Von(Wert::Bahnbreite);
    const double ziel = a.Induktivitaet / faktor;
    const double rho = kKupferRho20;
    std::vector<Kandidat> kandidaten;
    for (bool rund : {true, false}) {
        for (bool mitSteg : {false, true}) {
            if (!formPasst(a.Form, rund, mitSteg)) {
                continue;
            }
            for (int steg : stegeFuer(a, b, mitSteg)) {
                double ueberstand = 0;
                for (int messung = 0; messung < 3; ++messung) {
                    const std::size_t anfang = kandidaten.size();
                    const int erster = std::max(
                        b.SchrittweiteMin - 1,
                        std::max(0, schritte.LetzterBis(
                                        (a.Regel.BreiteMil + a.Regel.AbstandMil) * 10 - 1e-3) +
                                        1));
                    const int letzter = std::min(b.SchrittweiteMax - 1, schritte.Anzahl() - 1);
                    int vorher = -1;
                    for (double pos = erster; pos <= letzter;
                         pos = std::max(pos + 1, pos * kSchrittfaktor)) {
                        if (stopp.stop_requested()) {
                            return kandidaten;
                        }
                        const int si = static_cast<int>(pos);
                        if (si == vorher) {
                            continue;
                        }
                        vorher = si;
                        const double p = schritte.WertAn(si) / 10.0;
                        int bi = breiten.LetzterBis((p - a.Regel.AbstandMil) * 10);
                        // A gap rule below the steps' resolution would make the track as wide
                        // as the pitch: tracks that touch.
                        if (bi >= 0 && breiten.WertAn(bi) >= schritte.WertAn(si)) {
                            --bi;
                        }
                        if (bi < 0 || breiten.WertAn(bi) / 10.0 < a.Regel.BreiteMil) {
                            continue;
                        }
                        const double w = breiten.WertAn(bi) / 10.0;
                        const Platz platz = platzFuer(a, rund, steg, w, ueberstand);
                        const double rmin = kleinsterRadius(a, w);
                        for (int n = b.WindungenMin; n <= b.WindungenMax; ++n) {
                            const double rmax =
                                std::min(std::min(platz.halbX, platz.halbY) - aussenradius(0, p, n),
                                         groessterRadius());
                            if (rmax < rmin) {
                                break;
                            }
                            if (quickL(rund, rmax, p, w, steg, n) < ziel * (1 - a.Toleranz)) {
                                continue;
                            }
                            if (quickL(rund, rmin, p, w, steg, n) >
                                ziel * (1 + a.Toleranz) * (1 + kSiebSpielraum)) {
                                break;
                            }
                            const double r0 = radiusFuer(rund, p, w, steg, n, ziel, rmin, rmax);
                            const double laenge = Spirallaenge(rund, r0, p, steg, n);
                            const double widerstand =
                                rho * laenge * kMeterJeMil / (w * kMeterJeMil * a.KupferUm * 1e-6);
                            kandidaten.push_back(
                                {rund, steg, n, si, bi, r0, widerstand, ueberstand});
                        }
                    }
                    if (!messen || kandidaten.size() == anfang) {
                        break;
                    }
                    const auto bester = std::min_element(
                        kandidaten.begin() + static_cast<long>(anfang), kandidaten.end(),
                        [](const Kandidat& x, const Kandidat& y) {
                            return x.widerstand < y.widerstand;
                        });
                    // The least measured: a coil screened in that turns out too tall is turned
                    // away by its quick values, one screened out is lost.
                    constexpr double kUeberstandGenau = 0.5;  // mil
                    const double gemessen = messen(*bester);
                    const double neu = messung == 0 ? gemessen : std::min(ueberstand, gemessen);
                    if (std::abs(neu - ueberstand) < kUeberstandGenau) {
                        break;
                    }
                    ueberstand = neu;
                    kandidaten.resize(anfang);
                }
            }
        }
    }
    return kandidaten;
}

Entwurfsbewertung bewertungVon(const Entwurfsoptionen& o) {
    if (o.Bewertung) {
        return o.Bewertung;
    }
    return [](const Entwurfsvorschlag& e) { return e.Werte.Widerstand; };
}

double flaeche(const Entwurfsvorschlag& e) {
    return e.Werte.AussenBreiteMil * e.Werte.AussenHoeheMil;
}

}  // namespace

Spulenparameter SpuleAusSchritten(bool rund, Stufenschritt startradius, Stufenschritt schrittweite,
                                  Stufenschritt bahnbreite, Stufenschritt steglaenge,
                                  int windungen) {
    Spulenparameter spule = Standardspule();
    spule.Rund = rund;
    SchrittSetzen(spule, Wert::Startradius, startradius);
    SchrittSetzen(spule, Wert::Schrittweite, schrittweite);
    SchrittSetzen(spule, Wert::Bahnbreite, bahnbreite);
    SchrittSetzen(spule, Wert::Steglaenge, steglaenge);
    SchrittSetzen(spule, Wert::Windungen, {Stufe::Klein, static_cast<std::int16_t>(windungen)});
    return spule;
}

namespace {

// Everything but the inductance: the warnings that rule a coil out, the rules, the space and the
// free centre, all known from the quick values.
std::optional<Entwurfsvorschlag> regelnPruefen(const Entwurfsanfrage& a,
                                               const Spulenparameter& spule,
                                               const Elektrik& werte) {
    Entwurfsvorschlag e;
    e.Spule = spule;
    e.Werte = werte;
    const Elektrik& w = e.Werte;
    if (w.Hinweise.Enthaelt(Warnung::Kurzschluss) || w.Hinweise.Enthaelt(Warnung::ViaZuNah) ||
        w.Hinweise.Enthaelt(Warnung::StartradiusZuKlein)) {
        return std::nullopt;
    }
    const double breite = 0.1 * static_cast<double>(spule.Bahnbreite);
    e.BreitenreserveMil = breite - a.Regel.BreiteMil;
    e.AbstandsreserveMil = w.BahnabstandMil - a.Regel.AbstandMil;
    if (a.DurchmesserMil) {
        const double reicht = spule.Rund && spule.Steglaenge == 0
                                  ? std::max(w.AussenBreiteMil, w.AussenHoeheMil)
                                  : std::hypot(w.AussenBreiteMil, w.AussenHoeheMil);
        e.XReserveMil = e.YReserveMil = *a.DurchmesserMil - reicht;
    } else {
        e.XReserveMil = a.MaxXMil - w.AussenBreiteMil;
        e.YReserveMil = a.MaxYMil - w.AussenHoeheMil;
    }
    const double freieMitte = 0.2 * static_cast<double>(spule.Startradius) - breite;
    // The rules hold to the printed four decimals of a mil.
    constexpr double kEps = 5e-5;
    if (e.BreitenreserveMil < -kEps || e.AbstandsreserveMil < -kEps || e.XReserveMil < -kEps ||
        e.YReserveMil < -kEps || freieMitte < a.FreieMitteMil - kEps) {
        return std::nullopt;
    }
    return e;
}

std::optional<Entwurfsvorschlag> entwurfAus(const Entwurfsanfrage& a, const Spulenparameter& spule,
                                            const Elektrik& werte) {
    if (werte.Stand != Induktivitaetsstand::Berechnet ||
        std::abs(werte.Induktivitaet / a.Induktivitaet - 1) > Listenband(a)) {
        return std::nullopt;
    }
    std::optional<Entwurfsvorschlag> e = regelnPruefen(a, spule, werte);
    if (e) {
        e->Zielabstand = werte.Induktivitaet / a.Induktivitaet - 1;
    }
    return e;
}

Elektrik schnelleWerte(const Entwurfsanfrage& a, const Spulenparameter& spule) {
    return a.Aufbau.Lagen <= 1 ? SchnelleWerte(spule, a.KupferUm) : SchnelleWerte(spule, a.Aufbau);
}

// The full estimate where the quick values do not already rule the coil out (then they are
// returned, without an inductance): on several layers most coils the screen sends are too tall
// for the space, as the vias stand out, and the inductance of all layers is the one dear step.
Elektrik pruefwerte(const Entwurfsanfrage& a, const Spulenparameter& spule,
                    const std::stop_token& stopp) {
    Elektrik schnell = schnelleWerte(a, spule);
    if (!regelnPruefen(a, spule, schnell)) {
        return schnell;
    }
    return schaetzen(a, spule, stopp);
}

// The start radius index whose coil passes and whose inductance lies nearest to `ziel`, from
// `gefunden`, which passes. The inductance grows with the radius, so the index is one of the two
// on either side of where it reaches `ziel`, or the last that passes before it: first `tipp` is
// tried, then where the secant through the inductances known nearest to `ziel` aims, until the
// two neighbours are known. An index without an estimate (its quick values break a rule: too
// small for the vias or the free centre below, too large for the space above) bounds the search
// on its side; where the secant aims beyond such a bound, the rest is bisected.
// `pruefen(i)` tells whether index i passes and gives its inductance when the full estimate ran
// (it is asked again for indices already estimated, which the caller keeps);
// `unten` and `oben` bound the indices tried, both excluded (the screen's smallest start radius
// is its own estimate of the rules, not a bound here).
template <typename Pruefen>
int amZiel(int gefunden, int tipp, int unten, int oben, double ziel,
           std::map<int, double> induktivitaet, Pruefen pruefen) {
    constexpr int kVersuche = 24;
    std::map<int, bool> besteht{{gefunden, true}};
    for (int versuch = 0; versuch < kVersuche; ++versuch) {
        // The last index known below the target and the first at or above it.
        const auto darueber = std::find_if(induktivitaet.begin(), induktivitaet.end(),
                                           [&](const auto& p) { return p.second >= ziel; });
        const bool untenBekannt = darueber != induktivitaet.begin();
        const bool obenBekannt = darueber != induktivitaet.end();
        int links = unten;  // the next index lies strictly between these two
        int rechts = oben;
        if (untenBekannt) {
            links = std::max(links, std::prev(darueber)->first);
        }
        if (obenBekannt) {
            rechts = std::min(rechts, darueber->first);
        }
        if (rechts - links <= 1) {
            break;
        }
        double x = tipp;
        if (versuch > 0 || induktivitaet.size() >= 2) {
            // The secant through the two known points nearest the target: across it when it is
            // bracketed, else the two nearest on the one side known.
            x = std::numeric_limits<double>::quiet_NaN();
            auto b = obenBekannt ? darueber : std::prev(darueber);
            if (b == induktivitaet.begin()) {
                ++b;
            }
            if (b != induktivitaet.end() && induktivitaet.size() >= 2) {
                const auto a = std::prev(b);
                const double dl = b->second - a->second;
                if (dl > 0) {
                    x = a->first + (ziel - a->second) / dl * (b->first - a->first);
                }
            }
        }
        const int i = std::isfinite(x) && x > links && x < rechts
                          ? static_cast<int>(std::clamp(std::round(x), links + 1.0, rechts - 1.0))
                          : links + (rechts - links) / 2;
        if (besteht.contains(i)) {
            break;
        }
        const auto [gut, l] = pruefen(i);
        besteht[i] = gut;
        if (l) {
            induktivitaet[i] = *l;
        } else if (i < gefunden) {
            unten = i;
        } else {
            oben = i;
        }
    }
    int bester = gefunden;
    for (const auto& [i, l] : induktivitaet) {
        if (!besteht.contains(i)) {
            besteht[i] = pruefen(i).first;
        }
        if (besteht.at(i) && std::abs(l - ziel) < std::abs(induktivitaet.at(bester) - ziel)) {
            bester = i;
        }
    }
    return bester;
}

// The full checks of one search, kept: the rounds of the search and the bisections meet the
// same coils again.
class Pruefspeicher {
  public:
    Pruefspeicher(const Entwurfsanfrage& a, const std::stop_token& stopp) : a_(a), stopp_(stopp) {}

    const Elektrik& Werte(const Spulenparameter& s) {
        const Schluessel k = schluessel(s);
        auto it = werte_.find(k);
        if (it == werte_.end()) {
            it = werte_.emplace(k, pruefwerte(a_, s, stopp_)).first;
        }
        return it->second;
    }

    // The checks of the coils not yet kept, made side by side on the cores (each is on its
    // own), then kept in the order given: the same as asking for them one after the other.
    void Vorab(const std::vector<Spulenparameter>& spulen) {
        std::vector<Spulenparameter> fehlend;
        for (const Spulenparameter& s : spulen) {
            if (!werte_.contains(schluessel(s)) &&
                std::ranges::none_of(fehlend, [&](const Spulenparameter& f) {
                    return schluessel(f) == schluessel(s);
                })) {
                fehlend.push_back(s);
            }
        }
        if (fehlend.size() < 2) {
            return;
        }
        std::vector<Elektrik> werte(fehlend.size());
        Verteilen(fehlend.size(),
                  [&](std::size_t i) { werte[i] = pruefwerte(a_, fehlend[i], stopp_); });
        if (stopp_.stop_requested()) {
            return;  // an estimate cut short is no value to keep
        }
        for (std::size_t i = 0; i < fehlend.size(); ++i) {
            werte_.emplace(schluessel(fehlend[i]), std::move(werte[i]));
        }
    }

  private:
    using Schluessel = std::tuple<bool, double, double, double, double, double>;
    static Schluessel schluessel(const Spulenparameter& s) {
        return {s.Rund,       s.Startradius, s.Schrittweite,
                s.Bahnbreite, s.Steglaenge,  static_cast<double>(s.Windungen)};
    }
    const Entwurfsanfrage& a_;
    const std::stop_token& stopp_;
    std::map<Schluessel, Elektrik> werte_;
};

Entwurfsergebnis suchen(const Entwurfsanfrage& a, const Entwurfsoptionen& o,
                        const std::stop_token& stopp) {
    Entwurfsergebnis ergebnis;
    const auto melden = [&](double anteil) {
        if (o.Fortschritt) {
            o.Fortschritt(anteil);
        }
    };
    const Stufenraster& radien = Stufenraster::Von(Wert::Startradius);
    const Stufenraster& schritte = Stufenraster::Von(Wert::Schrittweite);
    const Stufenraster& breiten = Stufenraster::Von(Wert::Bahnbreite);
    const Entwurfsbewertung bewertung = bewertungVon(o);
    const double ziel = a.Induktivitaet;
    Pruefspeicher speicher(a, stopp);
    Entwurfsanfrage ohnePlatz = a;  // the rules alone
    ohnePlatz.MaxXMil = ohnePlatz.MaxYMil = std::numeric_limits<double>::infinity();
    ohnePlatz.DurchmesserMil.reset();
    const auto spuleAus = [&](const Kandidat& c, int ri) {
        return SpuleAusSchritten(c.rund, radien.An(ri), schritte.An(c.schritt),
                                 breiten.An(c.breite),
                                 {Stufe::Klein, static_cast<std::int16_t>(c.steg)}, c.windungen);
    };
    const auto nachWiderstand = [](std::vector<Kandidat>& k) {
        std::sort(k.begin(), k.end(),
                  [](const Kandidat& x, const Kandidat& y) { return x.widerstand < y.widerstand; });
    };
    // The closed form errs most for densely filled coils, which are the ones of least
    // resistance; a second round screens again with the error the first one measured.
    constexpr int kRunden = 3;
    double faktor = lagenfaktor(a.Aufbau);
    Ueberstandsmessung messen;
    if (a.Aufbau.Lagen > 1) {
        messen = [&](const Kandidat& c) {
            const Spulenparameter spule = spuleAus(c, radien.Naechster(c.r0Mil * 10));
            const double p = schritte.WertAn(c.schritt) / 10.0;
            const double w = breiten.WertAn(c.breite) / 10.0;
            const double r0 = 0.1 * static_cast<double>(spule.Startradius);
            return schnelleWerte(a, spule).AussenHoeheMil -
                   (2 * aussenradius(r0, p, c.windungen) + w);
        };
    }
    std::vector<Kandidat> kandidaten;
    for (int runde = 0; runde < kRunden; ++runde) {
        if (kandidaten.empty()) {
            kandidaten = sieben(a, o.Bereich, faktor, messen, stopp);
        }
        nachWiderstand(kandidaten);
        std::vector<double> verhaeltnisse;
        // The full estimate's resistance over the screen's, the least met in this round (a
        // screen with another factor aimed elsewhere): once the list is full, a candidate whose
        // screened resistance, so scaled, lies clearly above the last listed cannot enter it,
        // nor can any after it.
        double widerstandsfaktor = std::numeric_limits<double>::infinity();
        const std::size_t pruefbar =
            std::min(kandidaten.size(), static_cast<std::size_t>(4 * o.Hoechstzahl + 24));
        for (std::size_t k = 0; k < pruefbar; ++k) {
            if (stopp.stop_requested()) {
                ergebnis.Abgebrochen = true;
                return ergebnis;
            }
            melden((runde + static_cast<double>(k) / static_cast<double>(pruefbar)) / kRunden);
            if (k % static_cast<std::size_t>(Threadzahl()) == 0) {
                // Most candidates are checked first at the start radius they were screened
                // with: those of this and the next candidates, one for each core, at once. At
                // most one less than there are cores is checked in vain where the list ends.
                std::vector<Spulenparameter> naechste;
                for (std::size_t j = k; j < std::min(pruefbar, k + Threadzahl()); ++j) {
                    naechste.push_back(
                        spuleAus(kandidaten[j], radien.Naechster(kandidaten[j].r0Mil * 10)));
                }
                speicher.Vorab(naechste);
            }
            const Kandidat& c = kandidaten[k];
            if (!o.Bewertung && std::isfinite(widerstandsfaktor) &&
                ergebnis.Liste.size() >= static_cast<std::size_t>(o.Hoechstzahl)) {
                // Within the band the start radius found lies below the one aimed at, which
                // lowers the resistance by less than the tolerance's share: that much is spared.
                std::vector<double> r;
                for (const Entwurfsvorschlag& e : ergebnis.Liste) {
                    r.push_back(e.Werte.Widerstand);
                }
                std::nth_element(r.begin(), r.begin() + (o.Hoechstzahl - 1), r.end());
                if (c.widerstand * widerstandsfaktor * (1 - a.Toleranz) >
                    r[static_cast<std::size_t>(o.Hoechstzahl - 1)]) {
                    break;
                }
            }
            const double p = schritte.WertAn(c.schritt) / 10.0;
            const double w = breiten.WertAn(c.breite) / 10.0;
            const Platz platz = platzFuer(a, c.rund, c.steg, w, c.ueberstand);
            const double rmin = kleinsterRadius(a, w);
            const double rmax =
                std::min(std::min(platz.halbX, platz.halbY) - aussenradius(0, p, c.windungen),
                         groessterRadius());
            double r0 = c.r0Mil;
            int letzterIndex = -1;
            std::map<int, double> induktivitaeten;  // by start radius index, as estimated
            for (int versuch = 0; versuch < 4; ++versuch) {
                int ri = radien.Naechster(r0 * 10);
                if (ri == letzterIndex) {
                    break;
                }
                letzterIndex = ri;
                const Spulenparameter spule = spuleAus(c, ri);
                const Elektrik& geschaetzt = speicher.Werte(spule);
                if (geschaetzt.Stand == Induktivitaetsstand::Ausstehend &&
                    regelnPruefen(ohnePlatz, spule, geschaetzt)) {
                    // Too large for the space, as the screen's outline is near the copper's
                    // but not the same: aimed again at the largest start radius that fits, by
                    // the quick values.
                    const auto passt = [&](int i) {
                        const Spulenparameter s = spuleAus(c, i);
                        return regelnPruefen(a, s, schnelleWerte(a, s)).has_value();
                    };
                    int klein = std::max(0, radien.LetzterBis(rmin * 10));
                    int gross = ri;
                    if (klein >= gross || !passt(klein)) {
                        break;
                    }
                    while (gross - klein > 1) {
                        const int mitte = klein + (gross - klein) / 2;
                        (passt(mitte) ? klein : gross) = mitte;
                    }
                    r0 = 0.1 * static_cast<double>(radien.WertAn(klein));
                    continue;
                }
                if (geschaetzt.Stand != Induktivitaetsstand::Berechnet) {
                    break;
                }
                induktivitaeten[ri] = geschaetzt.Induktivitaet;
                const double rGesetzt = 0.1 * static_cast<double>(spule.Startradius);
                const double genau =
                    geschaetzt.Induktivitaet / quickL(c.rund, rGesetzt, p, w, c.steg, c.windungen);
                if (versuch == 0) {
                    verhaeltnisse.push_back(genau);
                }
                if (std::optional<Entwurfsvorschlag> e = entwurfAus(a, spule, geschaetzt)) {
                    widerstandsfaktor =
                        std::min(widerstandsfaktor, e->Werte.Widerstand / c.widerstand);
                    // Within the band the coil nearest the target, so that the one built lies
                    // within the band even where the estimate errs; first looked for where the
                    // closed form, corrected by this coil's estimate, puts the target.
                    const double rZiel = radiusFuer(c.rund, p, w, c.steg, c.windungen, ziel / genau,
                                                    rmin, std::max(rGesetzt, rmax));
                    std::map<int, Entwurfsvorschlag> bestanden{{ri, *e}};
                    const int naechster = amZiel(
                        ri, radien.Naechster(rZiel * 10), -1, radien.Anzahl(), ziel,
                        induktivitaeten, [&](int i) {
                            std::pair<bool, std::optional<double>> antwort{false, std::nullopt};
                            if (stopp.stop_requested()) {
                                return antwort;
                            }
                            const Spulenparameter andere = spuleAus(c, i);
                            const Elektrik& werte = speicher.Werte(andere);
                            if (werte.Stand == Induktivitaetsstand::Berechnet) {
                                antwort.second = werte.Induktivitaet;
                            }
                            if (std::optional<Entwurfsvorschlag> v = entwurfAus(a, andere, werte)) {
                                bestanden.emplace(i, std::move(*v));
                                antwort.first = true;
                            }
                            return antwort;
                        });
                    Entwurfsvorschlag& gefunden = bestanden.at(naechster);
                    gefunden.Startradius = radien.An(naechster);
                    gefunden.Schrittweite = schritte.An(c.schritt);
                    gefunden.Bahnbreite = breiten.An(c.breite);
                    gefunden.Steglaenge = {Stufe::Klein, static_cast<std::int16_t>(c.steg)};
                    ergebnis.Liste.push_back(gefunden);
                    break;
                }
                // Correct the closed form by what the full estimate found, and aim again.
                r0 = radiusFuer(c.rund, p, w, c.steg, c.windungen, ziel / genau, rmin,
                                std::max(rmin, rmax));
            }
        }
        if (verhaeltnisse.empty()) {
            break;
        }
        std::nth_element(verhaeltnisse.begin(),
                         verhaeltnisse.begin() + static_cast<long>(verhaeltnisse.size() / 2),
                         verhaeltnisse.end());
        // Each ratio is the full estimate over the closed form itself, whatever factor the
        // screen used.
        const double neu = verhaeltnisse[verhaeltnisse.size() / 2];
        // A full list from a screen that erred by more than the tolerance (the first guess of
        // the layers' coupling can be far off for small coils) holds the coils that the error
        // favoured, not the best: screened again.
        const double abweichung = std::abs(neu / faktor - 1);
        if (abweichung < 0.005 ||
            (ergebnis.Liste.size() >= static_cast<std::size_t>(o.Hoechstzahl) &&
             abweichung <= a.Toleranz)) {
            break;
        }
        faktor = neu;
        kandidaten.clear();
    }
    // The same coil may be found from two rounds.
    const auto gleich = [](const Entwurfsvorschlag& x, const Entwurfsvorschlag& y) {
        const Spulenparameter& s = x.Spule;
        const Spulenparameter& t = y.Spule;
        return s.Rund == t.Rund && s.Startradius == t.Startradius &&
               s.Schrittweite == t.Schrittweite && s.Bahnbreite == t.Bahnbreite &&
               s.Steglaenge == t.Steglaenge && s.Windungen == t.Windungen;
    };
    std::stable_sort(ergebnis.Liste.begin(), ergebnis.Liste.end(),
                     [&](const Entwurfsvorschlag& x, const Entwurfsvorschlag& y) {
                         const double bx = bewertung(x);
                         const double by = bewertung(y);
                         return bx != by ? bx < by : flaeche(x) < flaeche(y);
                     });
    ergebnis.Liste.erase(std::unique(ergebnis.Liste.begin(), ergebnis.Liste.end(), gleich),
                         ergebnis.Liste.end());
    ergebnis.Geprueft = ergebnis.Liste;
    if (ergebnis.Liste.size() > static_cast<std::size_t>(o.Hoechstzahl)) {
        ergebnis.Liste.resize(static_cast<std::size_t>(o.Hoechstzahl));
    }
    ergebnis.Abgebrochen = stopp.stop_requested();
    melden(1);
    return ergebnis;
}

}  // namespace

std::optional<Entwurfsvorschlag> EntwurfPruefen(const Entwurfsanfrage& a,
                                                const Spulenparameter& spule) {
    return entwurfAus(a, spule, schaetzen(a, spule, {}));
}

namespace {

// Ranked by the DC resistance (or the measure put in); when nothing fits, the reason.
Entwurfsergebnis gleichstromSuchen(const Entwurfsanfrage& a, const Entwurfsoptionen& o,
                                   const std::stop_token& stopp) {
    Entwurfsergebnis ergebnis = suchen(a, o, stopp);
    if (!ergebnis.Liste.empty() || ergebnis.Abgebrochen) {
        return ergebnis;
    }
    // Nothing fits: the same request in a larger space, ranked by outer area, tells how much
    // room it needs; the factor is then narrowed down by bisection.
    Entwurfsoptionen weiter = o;
    weiter.Hoechstzahl = 4;
    weiter.Fortschritt = nullptr;
    weiter.Bewertung = flaeche;
    const auto vergroessert = [&](double faktor) {
        Entwurfsanfrage groesser = a;
        groesser.MaxXMil *= faktor;
        groesser.MaxYMil *= faktor;
        if (groesser.DurchmesserMil) {
            *groesser.DurchmesserMil *= faktor;
        }
        return suchen(groesser, weiter, stopp);
    };
    double passtNicht = 1;
    std::optional<Entwurfsergebnis> passend;
    double passt = 0;
    for (double faktor : {1.25, 1.6, 2.0, 3.0, 5.0, 10.0}) {
        Entwurfsergebnis probe = vergroessert(faktor);
        if (probe.Abgebrochen) {
            ergebnis.Abgebrochen = true;
            return ergebnis;
        }
        if (!probe.Liste.empty()) {
            passend = std::move(probe);
            passt = faktor;
            break;
        }
        passtNicht = faktor;
    }
    if (passend) {
        for (int i = 0; i < 5; ++i) {
            const double mitte = (passtNicht + passt) / 2;
            Entwurfsergebnis probe = vergroessert(mitte);
            if (probe.Abgebrochen) {
                ergebnis.Abgebrochen = true;
                return ergebnis;
            }
            if (probe.Liste.empty()) {
                passtNicht = mitte;
            } else {
                passend = std::move(probe);
                passt = mitte;
            }
        }
        // The space named must be one in which the ordinary search, ranked as asked, finds a
        // coil: the search by area may reach coils that the ranked screen passes over.
        for (int i = 0; i < 20; ++i) {
            Entwurfsanfrage benannt = a;
            benannt.MaxXMil = std::ceil(a.MaxXMil * passt / kMilJeZehntelMm) * kMilJeZehntelMm;
            benannt.MaxYMil = std::ceil(a.MaxYMil * passt / kMilJeZehntelMm) * kMilJeZehntelMm;
            if (benannt.DurchmesserMil) {
                *benannt.DurchmesserMil *= passt;
            }
            const Entwurfsergebnis probe = suchen(benannt, o, stopp);
            if (probe.Abgebrochen) {
                ergebnis.Abgebrochen = true;
                return ergebnis;
            }
            if (!probe.Liste.empty()) {
                ergebnis.Grund = KeinEntwurfText(a, benannt.MaxXMil, benannt.MaxYMil);
                return ergebnis;
            }
            passt *= 1.02;
        }
    }
    ergebnis.Grund = KeinEntwurfText(a);
    return ergebnis;
}

// Q costs a hundred times the DC estimate, so it is computed for a short list only: the coils of
// least DC resistance, several times as many as are listed. Among coils of one inductance the
// AC loss follows the DC loss closely enough that the best by Q is among them (the quality
// test compares with Q over a whole grid).
constexpr int kGueteKurzliste = 24;

std::optional<double> gueteVon(const Entwurfsanfrage& a, const Spulenparameter& spule,
                               const std::stop_token& stopp) {
    if (a.Aufbau.Lagen > 1) {
        return GueteBei(spule, a.Aufbau, *a.Arbeitsfrequenz, stopp);
    }
    return GueteBei(spule, a.KupferUm, *a.Arbeitsfrequenz, stopp);
}

Entwurfsergebnis nachGueteSuchen(const Entwurfsanfrage& a, const Entwurfsoptionen& o,
                                 const std::stop_token& stopp) {
    const auto melden = [&](double anteil) {
        if (o.Fortschritt) {
            o.Fortschritt(anteil);
        }
    };
    // The DC search takes about as long as the Q of the short list.
    constexpr double kGleichstromanteil = 0.5;
    Entwurfsoptionen breit = o;
    breit.Hoechstzahl = std::max(kGueteKurzliste, 3 * o.Hoechstzahl);
    if (o.Fortschritt) {
        breit.Fortschritt = [&](double anteil) { melden(kGleichstromanteil * anteil); };
    }
    Entwurfsergebnis ergebnis = gleichstromSuchen(a, breit, stopp);
    if (ergebnis.Liste.empty() || ergebnis.Abgebrochen) {
        return ergebnis;
    }
    const std::size_t anzahl = ergebnis.Liste.size();
    // Only the coils whose Q is known can be weighed against the others by it. Each is the one
    // nearest the target of its turns, pitch, width and straight length, as ranked by DC
    // resistance: Q would grow towards the band's upper end, where the coil built may lie
    // outside the band.
    // The coils' Q are independent of one another: they are shared out over the cores, each
    // written to its own coil, and taken in the list's order afterwards.
    std::mutex meldung;
    std::size_t fertig = 0;
    Verteilen(anzahl, [&](std::size_t i) {
        if (stopp.stop_requested()) {
            return;
        }
        Entwurfsvorschlag& e = ergebnis.Liste[i];
        e.Guete = gueteVon(a, e.Spule, stopp);
        const std::lock_guard<std::mutex> sperre(meldung);
        ++fertig;
        melden(kGleichstromanteil + (1 - kGleichstromanteil) * static_cast<double>(fertig) /
                                        static_cast<double>(anzahl));
    });
    if (stopp.stop_requested()) {
        ergebnis.Abgebrochen = true;
        return ergebnis;
    }
    ergebnis.Geprueft.clear();
    for (const Entwurfsvorschlag& e : ergebnis.Liste) {
        if (e.Guete) {
            ergebnis.Geprueft.push_back(e);
        }
    }
    // Highest Q first; a coil without one (beyond the frequency analysis) last; ties by area.
    const auto rang = [](const Entwurfsvorschlag& e) {
        return e.Guete ? -*e.Guete : std::numeric_limits<double>::infinity();
    };
    const auto ordnen = [&](std::vector<Entwurfsvorschlag>& v) {
        std::stable_sort(v.begin(), v.end(),
                         [&](const Entwurfsvorschlag& x, const Entwurfsvorschlag& y) {
                             const double rx = rang(x);
                             const double ry = rang(y);
                             return rx != ry ? rx < ry : flaeche(x) < flaeche(y);
                         });
    };
    ordnen(ergebnis.Liste);
    ordnen(ergebnis.Geprueft);
    if (ergebnis.Liste.size() > static_cast<std::size_t>(o.Hoechstzahl)) {
        ergebnis.Liste.resize(static_cast<std::size_t>(o.Hoechstzahl));
    }
    return ergebnis;
}

}  // namespace

Entwurfsergebnis EntwurfSuchen(const Entwurfsanfrage& a, const Entwurfsoptionen& o,
                               std::stop_token stopp) {
    if (a.Arbeitsfrequenz && !o.Bewertung) {
        return nachGueteSuchen(a, o, stopp);
    }
    return gleichstromSuchen(a, o, stopp);
}

}  // namespace fw
