#pragma once
// Whether two coils have the same drawn path, and so the same estimates: the board side and the
// display unit leave the path as it is.

#include "model/Spulenparameter.h"
#include "model/Windungszahl.h"

namespace fw::ui {

inline bool GleicherPfad(const Spulenparameter& a, const Spulenparameter& b) {
    return a.Startradius == b.Startradius && a.Schrittweite == b.Schrittweite &&
           a.Bahnbreite == b.Bahnbreite && a.Steglaenge == b.Steglaenge &&
           WirksameWindungen(a.Windungen) == WirksameWindungen(b.Windungen) && a.Rund == b.Rund &&
           a.Linksdrehend == b.Linksdrehend;
}

}  // namespace fw::ui
