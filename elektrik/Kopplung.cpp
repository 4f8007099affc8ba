/*
 * Estimates the coupling of this coil with a partner coil: it builds both coils' current branches,
 * moves the partner's into this coil's frame by its offset, distance and turning over, and sums
 * partial inductances into L1, L2, M and k. KopplungAbschaetzen first screens out bad widths,
 * overlapping turns, a partner whose copper overlaps ours in a shared plane, and coils too large
 * to compute, before the costly sums. PartnerUeberdeckt repeats versetzen's placement on outlines
 * in mil rather than on pieces in metres.
 */
#include "elektrik/Kopplung.h"

#include <cmath>
#include <numbers>

#include "elektrik/Freiraum.h"
#include "elektrik/Induktivitaet.h"
#include "elektrik/Lagenelektrik.h"
#include "model/Einheiten.h"
#include "model/Windungszahl.h"
#include "pfad/Lagenpfad.h"
#include "pfad/Spiralpfad.h"
#include "pfad/Umriss.h"

namespace fw {

namespace {

// Moves the partner's pieces from its own frame into ours (PaarzweigeErzeugen).
void versetzen(std::vector<Stromzweig>& zweige, double eigeneMitte, double partnerMitte,
               const Partnerlage& lage) {
    // Turning over mirrors x about the partner's centre before the shift; y is only shifted.
    // Example: partner centre 0.1, ours 0.05, x = 0.11 turned gives 0.05 − 0.01 + VersatzXM.
    const auto punkt = [&](Punkt p) {
        const double x = p.X - partnerMitte;
        return Punkt{eigeneMitte + (lage.Gewendet ? -x : x) + lage.VersatzXM,
                     p.Y - partnerMitte + eigeneMitte + lage.VersatzYM};
    };
    // The partner's layers sit AbstandM below ours; turned over, its heights are mirrored, so a
    // layer at z lies at −AbstandM − z.
    const auto hoehe = [&](double z) {
        return lage.Gewendet ? -lage.AbstandM - z : -lage.AbstandM + z;
    };
    for (Stromzweig& zweig : zweige) {
        for (Leiterstueck& s : zweig.Stuecke) {
            s.Anfang = punkt(s.Anfang);
            s.Ende = punkt(s.Ende);
            s.Mitte = punkt(s.Mitte);
            // Mirroring x reverses a half circle's sense of rotation and maps its start angle θ to
            // π − θ.
            if (lage.Gewendet && s.Art == Stueckart::Halbkreis) {
                s.Anfangswinkel = std::numbers::pi - s.Anfangswinkel;
                s.Drehsinn = -s.Drehsinn;
            }
            s.Z = hoehe(s.Z);
            s.ZEnde = hoehe(s.ZEnde);
        }
    }
}

// The copper of a coil's spiral in its own frame, mil: its centre lines grown by half a track.
Umriss kupferumriss(const Spulenparameter& spule) {
    Umrissempfaenger umriss;
    SpulenpfadErzeugen(spule, umriss);
    return umriss.Mittellinien().Erweitert(0.5 * ZehntelmilInMil(spule.Bahnbreite));
}

}  // namespace

Paarzweige PaarzweigeErzeugen(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                              const Spulenparameter& partner, const Lagenaufbau& partneraufbau,
                              const Partnerlage& lage) {
    const Lagenpfad pfad = LagenpfadErzeugen(spule, aufbau);
    const Lagenpfad partnerpfad = LagenpfadErzeugen(partner, partneraufbau);
    Paarzweige zweige{Stromzweige(pfad, spule, aufbau),
                      Stromzweige(partnerpfad, partner, partneraufbau)};
    // The frame centres are in mil and are converted to metres to match the pieces.
    versetzen(zweige.Andere, pfad.Mitte * kMeterJeMil, partnerpfad.Mitte * kMeterJeMil, lage);
    return zweige;
}

bool PartnerUeberdeckt(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                       const Spulenparameter& partner, const Lagenaufbau& partneraufbau,
                       const Partnerlage& lage) {
    bool ebene = false;
    // Two layers count as one plane when their heights differ by less than half the sum of their
    // copper thicknesses, given in µm and scaled to m by 0.5e-6.
    for (int j = 1; j <= aufbau.Lagen && !ebene; ++j) {
        for (int k = 1; k <= partneraufbau.Lagen && !ebene; ++k) {
            // As versetzen places the partner's layers.
            const double z = partneraufbau.HoeheM(k);
            const double hoehe = lage.Gewendet ? -lage.AbstandM - z : -lage.AbstandM + z;
            const double halbeDicken = 0.5e-6 * (aufbau.KupferUm(j) + partneraufbau.KupferUm(k));
            ebene = std::abs(hoehe - aufbau.HoeheM(j)) < halbeDicken;
        }
    }
    // Only layers sharing a plane can let the copper of the two coils touch.
    if (!ebene) {
        return false;
    }
    const Umriss eigen = kupferumriss(spule);
    const Umriss anders = kupferumriss(partner);
    if (eigen.Leer() || anders.Leer()) {
        return false;
    }
    // The partner's outline in our frame, as versetzen moves its pieces.
    const double eigeneMitte = PfadeingabeVon(spule).Rahmen.Mitte;
    const double partnerMitte = PfadeingabeVon(partner).Rahmen.Mitte;
    const double versatzX = lage.VersatzXM / kMeterJeMil;
    const double versatzY = lage.VersatzYM / kMeterJeMil;
    const double x1 = anders.MinX - partnerMitte;
    const double x2 = anders.MaxX - partnerMitte;
    // Turning over mirrors x, so the partner's right edge becomes its left one.
    const double minX = eigeneMitte + versatzX + (lage.Gewendet ? -x2 : x1);
    const double maxX = eigeneMitte + versatzX + (lage.Gewendet ? -x1 : x2);
    const double minY = anders.MinY - partnerMitte + eigeneMitte + versatzY;
    const double maxY = anders.MaxY - partnerMitte + eigeneMitte + versatzY;
    // Strict bounding-box overlap: boxes that only meet at an edge do not count.
    return minX < eigen.MaxX && eigen.MinX < maxX && minY < eigen.MaxY && eigen.MinY < maxY;
}

Kopplung KopplungAbschaetzen(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                             const Spulenparameter& partner, const Lagenaufbau& partneraufbau,
                             const Partnerlage& lage, std::stop_token stopp) {
    Kopplung k;
    // The checks run from cheapest to costliest, and the first that fails sets the state.
    if (spule.Bahnbreite <= 0 || partner.Bahnbreite <= 0) {
        k.Stand = Induktivitaetsstand::Ungueltig;
        return k;
    }
    if (Bahnabstand(spule) <= 0 || Bahnabstand(partner) <= 0) {
        k.Stand = Induktivitaetsstand::Ueberlappend;
        return k;
    }
    if (PartnerUeberdeckt(spule, aufbau, partner, partneraufbau, lage)) {
        k.Stand = Induktivitaetsstand::Ueberdeckt;
        return k;
    }
    if (InduktivitaetZuGross(spule, aufbau) || InduktivitaetZuGross(partner, partneraufbau)) {
        k.Stand = Induktivitaetsstand::ZuGross;
        return k;
    }
    const auto [eigene, andere] = PaarzweigeErzeugen(spule, aufbau, partner, partneraufbau, lage);
    const auto l1 = ZweigInduktivitaet(eigene, stopp);
    // l2 is tried only when l1 finished; a stop during either yields Abgebrochen.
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
            // Each pair of branches is weighted by the product of the two branches' Anteil.
            m += a.Anteil * b.Anteil * *mab;
        }
    }
    k.Stand = Induktivitaetsstand::Berechnet;
    k.L1 = *l1;
    k.L2 = *l2;
    k.M = m;
    // k = M / √(L1·L2); a negative M gives a negative k.
    k.K = m / std::sqrt(k.L1 * k.L2);
    return k;
}

}  // namespace fw
