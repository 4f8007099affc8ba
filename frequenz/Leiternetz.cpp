/*
 * Flattens the stack's current branches into a Leiternetz. Layer pieces get their branch index and
 * voltage share, via barrels the branches they carry, and the board spans the outer copper faces.
 * A branch made only of vias is not counted as a branch; in parallel its barrels are added
 * afterwards, each carrying every branch at or beyond its far end's height.
 */
#include "frequenz/Leiternetz.h"

#include <algorithm>

#include "elektrik/Lagenelektrik.h"
#include "pfad/Lagenpfad.h"

namespace fw {

Leiternetz LeiternetzVon(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    const std::vector<Stromzweig> zweige =
        Stromzweige(LagenpfadErzeugen(spule, aufbau), spule, aufbau);
    Leiternetz netz;
    const bool parallel = aufbau.Lagen > 1 && aufbau.Schaltung == Verschaltung::Parallel;
    // The branches in layers: in series the one chain; in parallel those without a via.
    std::vector<double> zweighoehe;
    for (const Stromzweig& zweig : zweige) {
        // A branch counts only if it has at least one piece that is not a via.
        const bool lage =
            std::any_of(zweig.Stuecke.begin(), zweig.Stuecke.end(),
                        [](const Leiterstueck& s) { return s.Art != Stueckart::Senkrecht; });
        if (!lage) {
            continue;
        }
        const int index = static_cast<int>(zweighoehe.size());
        double laenge = 0;
        for (const Leiterstueck& s : zweig.Stuecke) {
            if (s.Art != Stueckart::Senkrecht) {
                laenge += s.Laenge;
            }
        }
        double weg = 0;
        for (const Leiterstueck& s : zweig.Stuecke) {
            if (s.Art == Stueckart::Senkrecht) {
                netz.Vias.push_back(s);
                netz.ViaZweige.push_back({index});
                continue;
            }
            netz.Stuecke.push_back(s);
            netz.Zweig.push_back(index);
            // Potential falls evenly with length: in a 30 mm branch whose first piece is 10 mm
            // long, that piece spans shares 0 to 1/3.
            netz.Potentiale.push_back({weg / laenge, (weg + s.Laenge) / laenge});
            weg += s.Laenge;
        }
        // The branch's height is its first piece's Z; barrel ends are compared with it below.
        zweighoehe.push_back(zweig.Stuecke.front().Z);
    }
    netz.Zweige = static_cast<int>(zweighoehe.size());
    if (parallel) {
        // A barrel from height z1 to z2 carries the layers at z2 and beyond (away from layer 1).
        for (const Stromzweig& zweig : zweige) {
            // Only a branch's leading barrels are taken; its first layer piece ends the scan.
            for (const Leiterstueck& s : zweig.Stuecke) {
                if (s.Art != Stueckart::Senkrecht) {
                    break;
                }
                const double weiter = std::max(s.Z, s.ZEnde);
                std::vector<int> getragen;
                for (int k = 0; k < netz.Zweige; ++k) {
                    // 1e-9 m absorbs rounding in heights: a barrel from 0 to 1.6 mm carries the
                    // layers at 1.6 mm and above.
                    if (zweighoehe[static_cast<std::size_t>(k)] >= weiter - 1e-9) {
                        getragen.push_back(k);
                    }
                }
                netz.Vias.push_back(s);
                netz.ViaZweige.push_back(std::move(getragen));
            }
        }
    }
    // The board from the first layer's copper face towards the others to the last layer's.
    if (aufbau.Lagen > 1) {
        // Half the copper thickness, converted from µm at 0.5e-6 m per µm, moves inward from each
        // outer layer's height: 35 µm moves it by 17.5e-6 m.
        netz.Platte.Anfang = aufbau.HoeheM(1) + 0.5e-6 * aufbau.KupferUm(1);
        netz.Platte.Ende = aufbau.HoeheM(aufbau.Lagen) - 0.5e-6 * aufbau.KupferUm(aufbau.Lagen);
    } else {
        // With one layer only Anfang is set; Ende keeps its default.
        netz.Platte.Anfang = aufbau.HoeheM(1);
    }
    return netz;
}

}  // namespace fw
