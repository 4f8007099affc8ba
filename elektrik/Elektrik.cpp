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

namespace fw {

namespace {

// Steps of 0.2083333 tenth-mil never give exactly 5 mil: 240 steps make 4.9999992 mil, which
// reads 5.0000 and counts as the minimum.
constexpr double kAnzeigeschaerfeMil = 1e-4;

// The extent of the centre lines: end points, and for half circles the extreme points of the
// circle that lie on the drawn half.
struct Ausdehnung : Pfadempfaenger {
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxY = maxX;
    Stuecksammler sammler;

    explicit Ausdehnung(bool stueckeBehalten) : sammler(stueckeBehalten) {}

    void punkt(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }

    void Segment(const Pfadsegment& segment) override {
        sammler.Segment(segment);
        punkt(segment.X1, segment.Y1);
        punkt(segment.X2, segment.Y2);
        if (segment.Art == Segmentart::Gerade) {
            return;
        }
        const Leiterstueck s = StueckAusSegment(segment);
        const double r = s.Radius / kMeterJeMil;
        const double mx = s.Mitte.X / kMeterJeMil;
        const double my = s.Mitte.Y / kMeterJeMil;
        // The half turns from Anfangswinkel by π in the sense Drehsinn; an axis direction lies on
        // it when it is reached within that π.
        for (int k = 0; k < 4; ++k) {
            const double achse = k * 0.5 * std::numbers::pi;
            double weg = s.Drehsinn * (achse - s.Anfangswinkel);
            weg = std::fmod(std::fmod(weg, 2 * std::numbers::pi) + 2 * std::numbers::pi,
                            2 * std::numbers::pi);
            if (weg <= std::numbers::pi) {
                punkt(mx + r * std::cos(achse), my + r * std::sin(achse));
            }
        }
    }
};

Elektrik schnelleWerte(const Spulenparameter& spule, int kupferUm, Ausdehnung& ausdehnung) {
    if (kupferUm <= 0) {
        throw std::invalid_argument("copper thickness must be positive");
    }
    SpulenpfadErzeugen(spule, ausdehnung);
    Elektrik e;
    e.KupferUm = kupferUm;
    e.Pfadlaenge = ausdehnung.sammler.Pfadlaenge;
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
    if (ausdehnung.minX <= ausdehnung.maxX) {
        e.AussenBreite = ausdehnung.maxX - ausdehnung.minX + breiteMil;
        e.AussenHoehe = ausdehnung.maxY - ausdehnung.minY + breiteMil;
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
    Ausdehnung ausdehnung(false);
    return schnelleWerte(spule, kupferUm, ausdehnung);
}

Elektrik ElektrikAbschaetzen(const Spulenparameter& spule, int kupferUm, std::stop_token stopp) {
    // The pieces are kept only for a sum that will be run: 100000 turns would hold 400000.
    Ausdehnung ausdehnung(WirksameWindungen(spule.Windungen) <= kWindungenInduktivitaetHoechstzahl);
    Elektrik e = schnelleWerte(spule, kupferUm, ausdehnung);
    if (e.Stand != Induktivitaetsstand::Ausstehend) {
        return e;
    }
    if (WirksameWindungen(spule.Windungen) > kWindungenInduktivitaetHoechstzahl) {
        e.Stand = Induktivitaetsstand::ZuGross;
        return e;
    }
    const double breite = ZehntelmilInMil(spule.Bahnbreite) * kMeterJeMil;
    const std::optional<double> l =
        InduktivitaetBerechnen(ausdehnung.sammler.Stuecke, breite, kupferUm * 1e-6, stopp);
    if (!l) {
        e.Stand = Induktivitaetsstand::Abgebrochen;
        return e;
    }
    e.Stand = Induktivitaetsstand::Berechnet;
    e.Induktivitaet = *l;
    return e;
}

}  // namespace fw
