#include "elektrik/Kopplung.h"

#include <cmath>
#include <numbers>

#include "elektrik/Freiraum.h"
#include "elektrik/Induktivitaet.h"
#include "elektrik/Lagenelektrik.h"
#include "model/Windungszahl.h"
#include "pfad/Lagenpfad.h"

namespace fw {

namespace {

// Moves the partner's pieces from its own frame into ours: its centre onto ours plus the offset,
// its layer 1 at z = −abstand and its stack growing towards +z as ours does; turned over, its
// stack grows towards −z and x is mirrored about its centre.
void versetzen(std::vector<Stromzweig>& zweige, double eigeneMitte, double partnerMitte,
               const Partnerlage& lage) {
    const auto punkt = [&](Punkt p) {
        const double x = p.X - partnerMitte;
        return Punkt{eigeneMitte + (lage.Gewendet ? -x : x) + lage.VersatzXM,
                     p.Y - partnerMitte + eigeneMitte + lage.VersatzYM};
    };
    const auto hoehe = [&](double z) {
        return lage.Gewendet ? -lage.AbstandM - z : -lage.AbstandM + z;
    };
    for (Stromzweig& zweig : zweige) {
        for (Leiterstueck& s : zweig.Stuecke) {
            s.Anfang = punkt(s.Anfang);
            s.Ende = punkt(s.Ende);
            s.Mitte = punkt(s.Mitte);
            if (lage.Gewendet && s.Art == Stueckart::Halbkreis) {
                s.Anfangswinkel = std::numbers::pi - s.Anfangswinkel;
                s.Drehsinn = -s.Drehsinn;
            }
            s.Z = hoehe(s.Z);
            s.ZEnde = hoehe(s.ZEnde);
        }
    }
}

}  // namespace

Kopplung KopplungAbschaetzen(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                             const Spulenparameter& partner, const Lagenaufbau& partneraufbau,
                             const Partnerlage& lage, std::stop_token stopp) {
    Kopplung k;
    if (spule.Bahnbreite <= 0 || partner.Bahnbreite <= 0) {
        k.Stand = Induktivitaetsstand::Ungueltig;
        return k;
    }
    if (Bahnabstand(spule) <= 0 || Bahnabstand(partner) <= 0) {
        k.Stand = Induktivitaetsstand::Ueberlappend;
        return k;
    }
    if (InduktivitaetZuGross(spule, aufbau) || InduktivitaetZuGross(partner, partneraufbau)) {
        k.Stand = Induktivitaetsstand::ZuGross;
        return k;
    }
    const Lagenpfad pfad = LagenpfadErzeugen(spule, aufbau);
    const Lagenpfad partnerpfad = LagenpfadErzeugen(partner, partneraufbau);
    const std::vector<Stromzweig> eigene = Stromzweige(pfad, spule, aufbau);
    std::vector<Stromzweig> andere = Stromzweige(partnerpfad, partner, partneraufbau);
    versetzen(andere, pfad.Mitte * kMeterJeMil, partnerpfad.Mitte * kMeterJeMil, lage);
    const auto l1 = ZweigInduktivitaet(eigene, stopp);
    const auto l2 = l1 ? ZweigInduktivitaet(andere, stopp) : std::nullopt;
    if (!l2) {
        k.Stand = Induktivitaetsstand::Abgebrochen;
        return k;
    }
    double m = 0;
    for (const Stromzweig& a : eigene) {
        for (const Stromzweig& b : andere) {
            const auto mab = GegeninduktivitaetBerechnen(a.Stuecke, b.Stuecke, stopp);
            if (!mab) {
                k.Stand = Induktivitaetsstand::Abgebrochen;
                return k;
            }
            m += a.Anteil * b.Anteil * *mab;
        }
    }
    k.Stand = Induktivitaetsstand::Berechnet;
    k.L1 = *l1;
    k.L2 = *l2;
    k.M = m;
    k.K = m / std::sqrt(k.L1 * k.L2);
    return k;
}

}  // namespace fw
