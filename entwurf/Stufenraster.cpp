#include "entwurf/Stufenraster.h"

#include <cmath>

namespace fw {

Stufenraster::Stufenraster(Wert wert, std::vector<Folge> folgen)
    : wert_(wert), folgen_(std::move(folgen)) {
    for (const Folge& f : folgen_) {
        anzahl_ += f.anzahl;
    }
}

const Stufenraster& Stufenraster::Von(Wert wert) {
    static const Stufenraster kStartradius(
        Wert::Startradius, {{Stufe::Klein, 1, 32000}, {Stufe::SehrGross, 3201, 28800}});
    static const Stufenraster kSchrittweite(Wert::Schrittweite, {{Stufe::Klein, 1, 20000}});
    static const Stufenraster kBahnbreite(Wert::Bahnbreite, {{Stufe::Klein, 1, 10000}});
    static const Stufenraster kSteglaenge(Wert::Steglaenge, {{Stufe::Klein, 0, 32001}});
    switch (wert) {
        case Wert::Startradius:
            return kStartradius;
        case Wert::Schrittweite:
            return kSchrittweite;
        case Wert::Bahnbreite:
            return kBahnbreite;
        case Wert::Steglaenge:
        case Wert::Windungen:
            break;
    }
    return kSteglaenge;
}

Stufenschritt Stufenraster::An(int index) const {
    for (const Folge& f : folgen_) {
        if (index < f.anzahl) {
            return {f.stufe, static_cast<std::int16_t>(f.erste + index)};
        }
        index -= f.anzahl;
    }
    return {};
}

void SchrittSetzen(Spulenparameter& spule, Wert wert, Stufenschritt schritt) {
    WertAusPosition(spule, wert, schritt.Stufe, schritt.Position);
}

float Stufenraster::WertAn(int index) const {
    Spulenparameter spule;
    SchrittSetzen(spule, wert_, An(index));
    switch (wert_) {
        case Wert::Startradius:
            return spule.Startradius;
        case Wert::Schrittweite:
            return spule.Schrittweite;
        case Wert::Bahnbreite:
            return spule.Bahnbreite;
        case Wert::Steglaenge:
        case Wert::Windungen:
            break;
    }
    return spule.Steglaenge;
}

int Stufenraster::LetzterBis(double wert) const {
    int unten = -1;
    int oben = anzahl_ - 1;
    while (unten < oben) {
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
    return wert - WertAn(i) <= WertAn(i + 1) - wert ? i : i + 1;
}

}  // namespace fw
