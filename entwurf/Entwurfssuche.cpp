#include "entwurf/Entwurfssuche.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "elektrik/Lagenelektrik.h"
#include "entwurf/Entwurfsguete.h"
#include "entwurf/Entwurfstext.h"
#include "entwurf/Stromschicht.h"

namespace fw {

namespace {
// A tenth of a millimetre in mil: the space named when nothing fits is rounded up to it.
constexpr double kMilJeZehntelMm = 100.0 / 25.4;
}  // namespace

namespace {

// Screening with the closed form errs by a few per cent; this keeps the coils it misjudges.
constexpr double kSiebSpielraum = 0.05;
// The pitches screened stand this factor apart; the check then works on exact steps.
constexpr double kSchrittfaktor = 1.015;
// The full estimate is aimed a little below the target: within the tolerance a smaller coil has
// the lower resistance.
constexpr double kZielAnteil = 0.5;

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

// The straight length lies along x. `hoehe`: how much taller the copper is than the spiral, as
// measured (on several layers the vias between them stand above the coil's top).
Platz platzFuer(const Entwurfsanfrage& a, bool rund, double steg, double breite, double hoehe = 1) {
    if (a.DurchmesserMil) {
        const double d = *a.DurchmesserMil;
        // A square's corners reach √2 further than its sides.
        const double seite = rund ? d : d / std::numbers::sqrt2;
        return {(seite / hoehe - steg - breite) / 2, (seite / hoehe - breite) / 2};
    }
    return {(a.MaxXMil - steg - breite) / 2, (a.MaxYMil / hoehe - breite) / 2};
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

double kleinsterRadius(const Entwurfsanfrage& a, double w) {
    return std::max(a.FreieMitteMil / 2 + w / 2, w);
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
    for (double anteil : {0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.6}) {
        const int s = static_cast<int>(std::lround(lang * anteil));
        if (s > 0 && s <= 32000) {
            stege.push_back(s);
        }
    }
    return stege;
}

// `faktor`: how much the full estimate gives more than the closed form, as learnt so far.
std::vector<Kandidat> sieben(const Entwurfsanfrage& a, const Suchbereich& b, double faktor,
                             double hoehe, const std::stop_token& stopp) {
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
                const int erster =
                    std::max(b.SchrittweiteMin - 1,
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
                    const int bi = breiten.LetzterBis((p - a.Regel.AbstandMil) * 10);
                    if (bi < 0 || breiten.WertAn(bi) / 10.0 < a.Regel.BreiteMil) {
                        continue;
                    }
                    const double w = breiten.WertAn(bi) / 10.0;
                    const Platz platz = platzFuer(a, rund, steg, w, hoehe);
                    const double rmin = kleinsterRadius(a, w);
                    for (int n = b.WindungenMin; n <= b.WindungenMax; ++n) {
                        const double rmax =
                            std::min(platz.halbX, platz.halbY) - aussenradius(0, p, n);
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
                            rho * laenge * 25.4e-6 / (w * 25.4e-6 * a.KupferUm * 1e-6);
                        kandidaten.push_back({rund, steg, n, si, bi, r0, widerstand});
                    }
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
    return e.Werte.AussenBreite * e.Werte.AussenHoehe;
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

std::optional<Entwurfsvorschlag> entwurfAus(const Entwurfsanfrage& a, const Spulenparameter& spule,
                                            const Elektrik& werte) {
    Entwurfsvorschlag e;
    e.Spule = spule;
    e.Werte = werte;
    const Elektrik& w = e.Werte;
    if (w.Stand != Induktivitaetsstand::Berechnet ||
        std::abs(w.Induktivitaet / a.Induktivitaet - 1) > a.Toleranz ||
        w.Hinweise.Enthaelt(Warnung::Kurzschluss) || w.Hinweise.Enthaelt(Warnung::ViaZuNah) ||
        w.Hinweise.Enthaelt(Warnung::StartradiusZuKlein)) {
        return std::nullopt;
    }
    const double breite = 0.1 * static_cast<double>(spule.Bahnbreite);
    e.BreitenreserveMil = breite - a.Regel.BreiteMil;
    e.AbstandsreserveMil = w.Bahnabstand - a.Regel.AbstandMil;
    if (a.DurchmesserMil) {
        const double reicht = spule.Rund && spule.Steglaenge == 0
                                  ? std::max(w.AussenBreite, w.AussenHoehe)
                                  : std::hypot(w.AussenBreite, w.AussenHoehe);
        e.XReserveMil = e.YReserveMil = *a.DurchmesserMil - reicht;
    } else {
        e.XReserveMil = a.MaxXMil - w.AussenBreite;
        e.YReserveMil = a.MaxYMil - w.AussenHoehe;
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
    const double ziel = a.Induktivitaet * (1 - kZielAnteil * a.Toleranz);
    // The closed form errs most for densely filled coils, which are the ones of least
    // resistance; a second round screens again with the error the first one measured.
    constexpr int kRunden = 3;
    double faktor = lagenfaktor(a.Aufbau);
    // On several layers the vias where layers meet outside stand in a fan above the outer
    // ends and make the copper taller than the spiral: learnt from the full estimate like the
    // inductance (a first guess that screens out every coil would leave nothing to learn from).
    double hoehe = 1.0;
    for (int runde = 0; runde < kRunden; ++runde) {
        std::vector<Kandidat> kandidaten = sieben(a, o.Bereich, faktor, hoehe, stopp);
        std::sort(kandidaten.begin(), kandidaten.end(),
                  [](const Kandidat& x, const Kandidat& y) { return x.widerstand < y.widerstand; });
        std::vector<double> verhaeltnisse;
        std::vector<double> hoehen;
        const std::size_t pruefbar =
            std::min(kandidaten.size(), static_cast<std::size_t>(4 * o.Hoechstzahl + 24));
        for (std::size_t k = 0; k < pruefbar; ++k) {
            if (stopp.stop_requested()) {
                ergebnis.Abgebrochen = true;
                return ergebnis;
            }
            melden((runde + static_cast<double>(k) / static_cast<double>(pruefbar)) / kRunden);
            const Kandidat& c = kandidaten[k];
            const double p = schritte.WertAn(c.schritt) / 10.0;
            const double w = breiten.WertAn(c.breite) / 10.0;
            const Platz platz = platzFuer(a, c.rund, c.steg, w, hoehe);
            const double rmin = kleinsterRadius(a, w);
            const double rmax =
                std::min(platz.halbX, platz.halbY) - aussenradius(0, p, c.windungen);
            double r0 = c.r0Mil;
            int letzterIndex = -1;
            for (int versuch = 0; versuch < 4; ++versuch) {
                int ri = radien.Naechster(r0 * 10);
                if (ri == letzterIndex) {
                    break;
                }
                letzterIndex = ri;
                const Spulenparameter spule = SpuleAusSchritten(
                    c.rund, radien.An(ri), schritte.An(c.schritt), breiten.An(c.breite),
                    {Stufe::Klein, static_cast<std::int16_t>(c.steg)}, c.windungen);
                const Elektrik geschaetzt = schaetzen(a, spule, stopp);
                if (geschaetzt.Stand != Induktivitaetsstand::Berechnet) {
                    break;
                }
                const double rGesetzt = 0.1 * static_cast<double>(spule.Startradius);
                const double genau =
                    geschaetzt.Induktivitaet / quickL(c.rund, rGesetzt, p, w, c.steg, c.windungen);
                if (versuch == 0) {
                    verhaeltnisse.push_back(genau);
                    hoehen.push_back(geschaetzt.AussenHoehe /
                                     (2 * aussenradius(rGesetzt, p, c.windungen) + w));
                }
                if (std::optional<Entwurfsvorschlag> e = entwurfAus(a, spule, geschaetzt)) {
                    // Within the band a smaller start radius has the lower resistance: the
                    // smallest that still meets everything, by bisection.
                    int unten = std::max(0, radien.LetzterBis(rmin * 10));
                    int gut = ri;
                    while (unten < gut && !stopp.stop_requested()) {
                        const int mitte = unten + (gut - unten) / 2;
                        const Spulenparameter kleiner = SpuleAusSchritten(
                            c.rund, radien.An(mitte), schritte.An(c.schritt), breiten.An(c.breite),
                            {Stufe::Klein, static_cast<std::int16_t>(c.steg)}, c.windungen);
                        if (std::optional<Entwurfsvorschlag> k =
                                entwurfAus(a, kleiner, schaetzen(a, kleiner, stopp))) {
                            gut = mitte;
                            e = k;
                        } else {
                            unten = mitte + 1;
                        }
                    }
                    ri = gut;
                    e->Startradius = radien.An(ri);
                    e->Schrittweite = schritte.An(c.schritt);
                    e->Bahnbreite = breiten.An(c.breite);
                    e->Steglaenge = {Stufe::Klein, static_cast<std::int16_t>(c.steg)};
                    ergebnis.Liste.push_back(*e);
                    break;
                }
                // Correct the closed form by what the full estimate found, and aim again.
                r0 = radiusFuer(c.rund, p, w, c.steg, c.windungen, ziel / genau, rmin,
                                std::max(rmin, rmax));
            }
        }
        if (verhaeltnisse.empty() ||
            ergebnis.Liste.size() >= static_cast<std::size_t>(o.Hoechstzahl)) {
            break;
        }
        std::nth_element(verhaeltnisse.begin(),
                         verhaeltnisse.begin() + static_cast<long>(verhaeltnisse.size() / 2),
                         verhaeltnisse.end());
        // Each ratio is the full estimate over the closed form itself, whatever factor the
        // screen used.
        const double neu = verhaeltnisse[verhaeltnisse.size() / 2];
        double neueHoehe = hoehe;
        if (a.Aufbau.Lagen > 1) {
            // The tallest measured: a coil that would not fit is not worth screening.
            neueHoehe = std::max(1.0, *std::max_element(hoehen.begin(), hoehen.end()));
        }
        if (std::abs(neu / faktor - 1) < 0.005 && std::abs(neueHoehe / hoehe - 1) < 0.005) {
            break;
        }
        faktor = neu;
        hoehe = neueHoehe;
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

// The coil of the same turns, pitch, width and straight length with the largest start radius
// that still meets the request, when that is not `e` itself. Inductance and outer size grow with
// the start radius, so the coils that meet it form one run of steps, found by bisection.
std::optional<Entwurfsvorschlag> obenImBand(const Entwurfsanfrage& a, const Entwurfsvorschlag& e,
                                            const std::stop_token& stopp) {
    const Stufenraster& radien = Stufenraster::Von(Wert::Startradius);
    const auto mitRadius = [&](int ri) -> std::optional<Entwurfsvorschlag> {
        const Spulenparameter spule =
            SpuleAusSchritten(e.Spule.Rund, radien.An(ri), e.Schrittweite, e.Bahnbreite,
                              e.Steglaenge, static_cast<int>(e.Spule.Windungen));
        std::optional<Entwurfsvorschlag> v = entwurfAus(a, spule, schaetzen(a, spule, stopp));
        if (v) {
            v->Startradius = radien.An(ri);
            v->Schrittweite = e.Schrittweite;
            v->Bahnbreite = e.Bahnbreite;
            v->Steglaenge = e.Steglaenge;
        }
        return v;
    };
    const int unten = radien.Naechster(static_cast<double>(e.Spule.Startradius));
    const double halb = (a.DurchmesserMil ? *a.DurchmesserMil : std::max(a.MaxXMil, a.MaxYMil)) / 2;
    int gut = unten;
    int schlecht = std::max(unten + 1, radien.LetzterBis(halb * 10) + 1);
    std::optional<Entwurfsvorschlag> bester;
    while (schlecht - gut > 1 && !stopp.stop_requested()) {
        const int mitte = gut + (schlecht - gut) / 2;
        if (std::optional<Entwurfsvorschlag> v = mitRadius(mitte)) {
            gut = mitte;
            bester = std::move(v);
        } else {
            schlecht = mitte;
        }
    }
    return bester;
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
    for (std::size_t i = 0; i < anzahl; ++i) {
        Entwurfsvorschlag& e = ergebnis.Liste[i];
        e.Guete = GueteBei(e.Spule, a.KupferUm, *a.Arbeitsfrequenz, stopp);
        // The DC search took the smallest start radius in the band. Q mostly grows with it
        // (L grows faster than the AC resistance as the turns spread out), so the largest one
        // that still meets everything is tried too, and the better of the two listed.
        if (std::optional<Entwurfsvorschlag> oben = obenImBand(a, e, stopp)) {
            oben->Guete = GueteBei(oben->Spule, a.KupferUm, *a.Arbeitsfrequenz, stopp);
            if (oben->Guete && (!e.Guete || *oben->Guete > *e.Guete)) {
                e = *oben;
            }
        }
        if (stopp.stop_requested()) {
            ergebnis.Abgebrochen = true;
            return ergebnis;
        }
        melden(kGleichstromanteil +
               (1 - kGleichstromanteil) * static_cast<double>(i + 1) / static_cast<double>(anzahl));
    }
    // Highest Q first; a coil without one (beyond the frequency analysis) last; ties by area.
    const auto rang = [](const Entwurfsvorschlag& e) {
        return e.Guete ? -*e.Guete : std::numeric_limits<double>::infinity();
    };
    std::stable_sort(ergebnis.Liste.begin(), ergebnis.Liste.end(),
                     [&](const Entwurfsvorschlag& x, const Entwurfsvorschlag& y) {
                         const double rx = rang(x);
                         const double ry = rang(y);
                         return rx != ry ? rx < ry : flaeche(x) < flaeche(y);
                     });
    if (ergebnis.Liste.size() > static_cast<std::size_t>(o.Hoechstzahl)) {
        ergebnis.Liste.resize(static_cast<std::size_t>(o.Hoechstzahl));
    }
    return ergebnis;
}

}  // namespace

Entwurfsergebnis EntwurfSuchen(const Entwurfsanfrage& a, const Entwurfsoptionen& o,
                               std::stop_token stopp) {
    // Q is that of one layer's copper; on several layers the list stays ranked by resistance.
    if (a.Arbeitsfrequenz && !o.Bewertung && a.Aufbau.Lagen <= 1) {
        return nachGueteSuchen(a, o, stopp);
    }
    return gleichstromSuchen(a, o, stopp);
}

}  // namespace fw
