#include "umgebung/Partnerumgebung.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "elektrik/Lagenelektrik.h"
#include "model/Einheiten.h"
#include "pfad/Lagenpfad.h"
#include "umgebung/Spiegelkopplung.h"

namespace fw {

namespace {

// The partner's pieces in our frame, placed exactly as KopplungAbschaetzen places them
// (elektrik/Kopplung.cpp): its centre on ours plus the offset, its layer 1 at z = −abstand,
// turned over its x mirrored and its stack growing towards −z. The two must stay alike.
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

KopplungInUmgebung KopplungMitUmgebung(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                                       const Spulenparameter& partner,
                                       const Lagenaufbau& partneraufbau, const Partnerlage& lage,
                                       const Umgebung& umgebung, double frequenz,
                                       std::stop_token stopp) {
    const Kopplung luft =
        KopplungAbschaetzen(spule, aufbau, partner, partneraufbau, lage, std::move(stopp));
    KopplungInUmgebung k;
    k.Stand = luft.Stand;
    if (luft.Stand != Induktivitaetsstand::Berechnet) {
        return k;
    }
    const Lagenpfad pfad = LagenpfadErzeugen(spule, aufbau);
    const Lagenpfad partnerpfad = LagenpfadErzeugen(partner, partneraufbau);
    const std::vector<Stromzweig> eigene = Stromzweige(pfad, spule, aufbau);
    std::vector<Stromzweig> andere = Stromzweige(partnerpfad, partner, partneraufbau);
    versetzen(andere, pfad.Mitte * kMeterJeMil, partnerpfad.Mitte * kMeterJeMil, lage);
    std::vector<Stromzweig> beide = eigene;
    beide.insert(beide.end(), andere.begin(), andere.end());
    const Kupferflaechen flaechen = KupferflaechenVon(beide);
    k.L1 = luft.L1 + Spiegelkopplung(eigene, flaechen).Gegeninduktivitaet(umgebung, frequenz);
    k.L2 = luft.L2 + Spiegelkopplung(andere, flaechen).Gegeninduktivitaet(umgebung, frequenz);
    k.M = luft.M + Spiegelkopplung(eigene, andere, flaechen).Gegeninduktivitaet(umgebung, frequenz);
    k.K = k.M.real() / std::sqrt(k.L1.real() * k.L2.real());
    return k;
}

}  // namespace fw
