/*
 * Adds the sheets to a coupled pair. The air estimate comes first. Then both coils' current
 * branches are laid out and their copper extents are taken together. The image coupling of each
 * coil with itself, and of one with the other, is added to the air values at the given frequency.
 */
#include "umgebung/Partnerumgebung.h"

#include <cmath>
#include <vector>

#include "elektrik/Kopplung.h"
#include "elektrik/Lagenelektrik.h"
#include "umgebung/Spiegelkopplung.h"

namespace fw {

KopplungInUmgebung KopplungMitUmgebung(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                                       const Spulenparameter& partner,
                                       const Lagenaufbau& partneraufbau, const Partnerlage& lage,
                                       const Umgebung& umgebung, double frequenz,
                                       std::stop_token stopp) {
    const Kopplung luft =
        KopplungAbschaetzen(spule, aufbau, partner, partneraufbau, lage, std::move(stopp));
    KopplungInUmgebung k;
    k.Stand = luft.Stand;
    // A pending or failed air estimate is returned with L1, L2, M and K left at 0, and no image
    // sums are evaluated.
    if (luft.Stand != Induktivitaetsstand::Berechnet) {
        return k;
    }
    const auto [eigene, andere] = PaarzweigeErzeugen(spule, aufbau, partner, partneraufbau, lage);
    std::vector<Stromzweig> beide = eigene;
    beide.insert(beide.end(), andere.begin(), andere.end());
    // All three image sums get this one extent, built from both coils' branches, so they see the
    // same sheet positions.
    const Kupferflaechen flaechen = KupferflaechenVon(beide);
    k.L1 = luft.L1 + Spiegelkopplung(eigene, flaechen).Gegeninduktivitaet(umgebung, frequenz);
    k.L2 = luft.L2 + Spiegelkopplung(andere, flaechen).Gegeninduktivitaet(umgebung, frequenz);
    k.M = luft.M + Spiegelkopplung(eigene, andere, flaechen).Gegeninduktivitaet(umgebung, frequenz);
    // Only the real parts enter K; the imaginary parts, which carry the sheets' losses, are left
    // out of it.
    k.K = k.M.real() / std::sqrt(k.L1.real() * k.L2.real());
    return k;
}

}  // namespace fw
