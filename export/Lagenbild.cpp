/*
 * Builds the drawing of a coil on several layers from the layer path: each layer's segments become
 * a Spulenbild about the coil centre, the vias and pads are placed in picture coordinates, and one
 * outline grows over all layers and via pads.
 */
#include "export/Lagenbild.h"

#include <algorithm>

#include "pfad/Lagenpfad.h"

namespace fw {

Lagenbild LagenbildErzeugen(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    const Lagenpfad pfad = LagenpfadErzeugen(spule, aufbau);
    Lagenbild bild;
    bild.Bahnbreite = spule.Bahnbreite * kMmJeZehntelmil;
    bild.ViaPad = aufbau.ViaPadMm;
    bild.Bohrung = aufbau.BohrungMm;
    bild.Pad1 = ImBild(pfad.Pad1.X, pfad.Pad1.Y, pfad.Mitte);
    bild.Pad2 = ImBild(pfad.Pad2.X, pfad.Pad2.Y, pfad.Mitte);
    bild.Pad2Lage = pfad.Pad2Lage;
    // The outline starts as the empty rectangle at pad 1, so the min/max merges have a real
    // starting point.
    bild.Umriss = {bild.Pad1.X, bild.Pad1.Y, bild.Pad1.X, bild.Pad1.Y};
    const auto einschliessen = [&bild](double links, double oben, double rechts, double unten) {
        bild.Umriss.Links = std::min(bild.Umriss.Links, links);
        bild.Umriss.Oben = std::min(bild.Umriss.Oben, oben);
        bild.Umriss.Rechts = std::max(bild.Umriss.Rechts, rechts);
        bild.Umriss.Unten = std::max(bild.Umriss.Unten, unten);
    };
    for (const Pfadlage& lage : pfad.Lagen) {
        // A layer without segments starts at pad 1.
        const Bildpunkt start =
            lage.Segmente.empty()
                ? bild.Pad1
                : ImBild(lage.Segmente.front().X1, lage.Segmente.front().Y1, pfad.Mitte);
        Spulenbild lagenbild =
            SpulenbildAusSegmenten(lage.Segmente, pfad.Mitte, start, bild.Bahnbreite);
        einschliessen(lagenbild.Umriss.Links, lagenbild.Umriss.Oben, lagenbild.Umriss.Rechts,
                      lagenbild.Umriss.Unten);
        bild.Lagen.push_back(std::move(lagenbild));
    }
    // The via pad's overhang beyond half a track, e.g. pad 0.6 mm and track 0.2 mm give 0.2 mm; a
    // pad narrower than the track adds only its centre.
    const double ueberstand = std::max(0.0, (bild.ViaPad - bild.Bahnbreite) / 2);
    for (const Durchkontaktierung& via : pfad.Vias) {
        const Bildpunkt ort = ImBild(via.Ort.X, via.Ort.Y, pfad.Mitte);
        bild.Vias.push_back({ort, via.VonLage, via.BisLage});
        einschliessen(ort.X - ueberstand, ort.Y - ueberstand, ort.X + ueberstand,
                      ort.Y + ueberstand);
    }
    return bild;
}

}  // namespace fw
