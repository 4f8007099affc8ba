#include "elektrik/Freiraum.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/Einheiten.h"
#include "model/Windungszahl.h"
#include "pfad/Spiralpfad.h"

namespace fw {

namespace {

double bahnbreiteMil(const Spulenparameter& spule) {
    return ZehntelmilInMil(spule.Bahnbreite);
}

double schrittweiteMil(const Spulenparameter& spule) {
    return ZehntelmilInMil(spule.Schrittweite);
}

// Distance from point (px, py) to the half circle of radius r about (mx, my) on the side
// x ≥ mx.
double abstandZuRechterHaelfte(double px, double py, double mx, double my, double r) {
    const double dx = px - mx;
    const double dy = py - my;
    if (dx >= 0) {
        return std::abs(std::hypot(dx, dy) - r);
    }
    // Seen from the centre the point lies on the other side: the nearest point is an end.
    return std::min(std::hypot(dx, dy - r), std::hypot(dx, dy + r));
}

}  // namespace

double Bahnabstand(const Spulenparameter& spule) {
    return schrittweiteMil(spule) - bahnbreiteMil(spule);
}

double Innenabstand(const Spulenparameter& spule) {
    if (WirksameWindungen(spule.Windungen) == 0) {
        return std::numeric_limits<double>::infinity();
    }
    const double r0 = PfadeingabeVon(spule).Rahmen.Radius0;
    const double h = 0.5 * schrittweiteMil(spule);
    const double steg = spule.Steglaenge;
    double frei = 2 * r0;
    if (!spule.Rund) {
        frei = std::min(frei, spule.Linksdrehend ? r0 + steg : r0 + h);
    } else if (spule.Linksdrehend) {
        // Centre at the origin: inner end (0, R0); second half circle about (St − h, h).
        frei = std::min(frei, abstandZuRechterHaelfte(0, r0, steg - h, h, r0 + h));
    }
    return frei - bahnbreiteMil(spule);
}

}  // namespace fw
