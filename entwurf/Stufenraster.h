#pragma once
// The steps of one length (model/Schrittraster.h) as the design search walks them: by index,
// and found from a value.

#include "model/Schrittraster.h"

namespace fw {

class Stufenraster {
  public:
    // All steps of Startradius, Schrittweite, Bahnbreite or Steglaenge (RasterVon).
    static const Stufenraster& Von(Wert wert);

    int Anzahl() const { return anzahl_; }
    Stufenschritt An(int index) const;
    // The value as the coil holds it: tenth-mil, mil for Steglaenge.
    float WertAn(int index) const;
    // The last index whose value is at most `wert`; -1 when even the first is larger.
    int LetzterBis(double wert) const;
    // The index whose value is nearest to `wert`.
    int Naechster(double wert) const;

  private:
    explicit Stufenraster(const Schrittraster& raster);

    const Schrittraster& raster_;
    int anzahl_ = 0;
};

}  // namespace fw
