/*
 * Wraps one step grid together with its precomputed step count. Von hands out one shared instance
 * per length, built on first use, and the lookups binary-search values that must rise with the
 * index.
 */
#include "entwurf/Stufenraster.h"

namespace fw {

Stufenraster::Stufenraster(const Schrittraster& raster)
    : raster_(raster), anzahl_(Schrittzahl(raster)) {}

const Stufenraster& Stufenraster::Von(Wert wert) {
    static const Stufenraster kRaster[] = {
        Stufenraster(RasterVon(Wert::Startradius)),
        Stufenraster(RasterVon(Wert::Schrittweite)),
        Stufenraster(RasterVon(Wert::Bahnbreite)),
        Stufenraster(RasterVon(Wert::Steglaenge)),
    };
    // The array's order must follow the numbering of Wert, since the raster's own Wert indexes it.
    return kRaster[static_cast<int>(RasterVon(wert).Wert)];
}

Stufenschritt Stufenraster::An(int index) const {
    return SchrittAn(raster_, index);
}

float Stufenraster::WertAn(int index) const {
    return fw::WertAn(raster_, index);
}

int Stufenraster::LetzterBis(double wert) const {
    int unten = -1;
    int oben = anzahl_ - 1;
    while (unten < oben) {
        // Rounding up moves unten forward even when oben is unten + 1, so the loop ends.
        const int mitte = unten + (oben - unten + 1) / 2;
        if (WertAn(mitte) <= wert) {
            unten = mitte;
        } else {
            oben = mitte - 1;
        }
    }
    return unten;
}

int Stufenraster::Naechster(double wert) const {
    const int i = LetzterBis(wert);
    if (i < 0) {
        return 0;
    }
    if (i + 1 >= anzahl_) {
        return i;
    }
    // A tie goes to the lower index.
    return wert - WertAn(i) <= WertAn(i + 1) - wert ? i : i + 1;
}

}  // namespace fw
