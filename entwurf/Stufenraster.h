#pragma once
// The values the window's step controls can set for one length, in increasing order, each with
// the step control and position that sets it. A design built from these is a coil the window
// shows exactly: its values come from WertAusPosition, never from a computed number.

#include <cstdint>
#include <vector>

#include "model/Spulenparameter.h"

namespace fw {

struct Stufenschritt {
    fw::Stufe Stufe = fw::Stufe::Klein;
    std::int16_t Position = 0;
};

class Stufenraster {
  public:
    // All steps of Startradius, Schrittweite, Bahnbreite or Steglaenge. The start radius runs
    // through its small step up to 3200 mil and on through its very large step in whole mil.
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
    struct Folge {
        Stufe stufe;
        std::int16_t erste;
        int anzahl;
    };
    Stufenraster(Wert wert, std::vector<Folge> folgen);

    Wert wert_;
    std::vector<Folge> folgen_;
    int anzahl_ = 0;
};

// Sets `wert` of `spule` as the step control of `schritt` at its position does.
void SchrittSetzen(Spulenparameter& spule, Wert wert, Stufenschritt schritt);

}  // namespace fw
