#include "elektrik/Elektrik.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "elektrik/Freiraum.h"
#include "elektrik/Induktivitaet.h"
#include "elektrik/Leiterstueck.h"
#include "model/Einheiten.h"
#include "model/Windungszahl.h"
#include "pfad/Spiralpfad.h"
#include "pfad/Umriss.h"

namespace fw {

namespace {

// Steps of 0.2083333 tenth-mil never give exactly 5 mil: 240 steps make 4.9999992 mil, which
// reads 5.0000 and counts as the minimum.
constexpr double kAnzeigeschaerfeMil = 1e-4;

// One walk along the path gives the pieces, the length and the outline.
struct Pfaddurchlauf : Pfadempfaenger {
    Stuecksammler Sammler;
    Umrissempfaenger Umrisse;
    explicit Pfaddurchlauf(bool stueckeBehalten) : Sammler(stueckeBehalten) {}
    void Segment(const Pfadsegment& segment) override {
        Sammler.Segment(segment);
        Umrisse.Segment(segment);
    }
};

Elektrik schnelleWerte(const Spulenparameter& spule, int kupferUm, Pfaddurchlauf& durchlauf) {
    if (kupferUm <= 0) {
        throw std::invalid_argument("copper thickness must be positive");
    }
    SpulenpfadErzeugen(spule, durchlauf);
    Elektrik e;
    e.KupferUm = kupferUm;
    e.Pfadlaenge = durchlauf.Sammler.Pfadlaenge;
    const double breiteMil = ZehntelmilInMil(spule.Bahnbreite);
    const double breite = breiteMil * kMeterJeMil;
    const double dicke = kupferUm * 1e-6;
    e.Widerstand = breite > 0 ? kKupferRho20 * e.Pfadlaenge / (breite * dicke)
                              : std::numeric_limits<double>::infinity();
    if (breite <= 0) {
        e.Stand = Induktivitaetsstand::Ungueltig;
    }
    e.Bahnabstand = Bahnabstand(spule);
    e.Innenabstand = Innenabstand(spule);
    // The copper reaches half a track beyond the centre lines on either side.
    if (const Umriss& mitte = durchlauf.Umrisse.Mittellinien(); !mitte.Leer()) {
        e.AussenBreite = mitte.Breite() + breiteMil;
        e.AussenHoehe = mitte.Hoehe() + breiteMil;
    }
    // Neighbouring copper exists from the first turn on: the end of the first turn runs a pitch
    // outside its start.
    if (WirksameWindungen(spule.Windungen) > 0) {
        if (e.Bahnabstand <= 0) {
            e.Hinweise.Setzen(Warnung::Kurzschluss);
            if (e.Stand == Induktivitaetsstand::Ausstehend) {
                e.Stand = Induktivitaetsstand::Ueberlappend;
            }
        } else if (e.Bahnabstand < kMindestabstandMil - kAnzeigeschaerfeMil) {
            e.Hinweise.Setzen(Warnung::UnterMindestabstand);
        }
        if (e.Innenabstand <= 0) {
            e.Hinweise.Setzen(Warnung::StartradiusZuKlein);
        }
    }
    return e;
}

}  // namespace

Elektrik SchnelleWerte(const Spulenparameter& spule, int kupferUm) {
    Pfaddurchlauf durchlauf(false);
    return schnelleWerte(spule, kupferUm, durchlauf);
}

Elektrik ElektrikAbschaetzen(const Spulenparameter& spule, int kupferUm, std::stop_token stopp) {
    // The pieces are kept only for a sum that will be run: 100000 turns would hold 400000.
    Pfaddurchlauf durchlauf(WirksameWindungen(spule.Windungen) <=
                            kWindungenInduktivitaetHoechstzahl);
    Elektrik e = schnelleWerte(spule, kupferUm, durchlauf);
    if (e.Stand != Induktivitaetsstand::Ausstehend) {
        return e;
    }
    if (WirksameWindungen(spule.Windungen) > kWindungenInduktivitaetHoechstzahl) {
        e.Stand = Induktivitaetsstand::ZuGross;
        return e;
    }
    const double breite = ZehntelmilInMil(spule.Bahnbreite) * kMeterJeMil;
    const std::optional<double> l =
        InduktivitaetBerechnen(durchlauf.Sammler.Stuecke, breite, kupferUm * 1e-6, stopp);
    if (!l) {
        e.Stand = Induktivitaetsstand::Abgebrochen;
        return e;
    }
    e.Stand = Induktivitaetsstand::Berechnet;
    e.Induktivitaet = *l;
    return e;
}

}  // namespace fw
