#pragma once
// The copper a written footprint puts on its copper layers, worked out from the file alone: its
// extent (lines and arcs with their stroke, pads with their size, the lines of custom pads with
// their width) and the copper layers it lies on. An arc's extent comes from the circle through
// its three points, so a half circle bulging past an axis counts with its bulge. And the check of
// the rule area that keeps copper pours off that copper.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SExpr.h"

namespace fw::test {

struct Mmrechteck {
    double links = INFINITY;
    double oben = INFINITY;
    double rechts = -INFINITY;
    double unten = -INFINITY;

    void Einschliessen(double x, double y, double rand) {
        links = std::min(links, x - rand);
        oben = std::min(oben, y - rand);
        rechts = std::max(rechts, x + rand);
        unten = std::max(unten, y + rand);
    }
};

inline bool IstKupferlage(const std::string& lage) {
    return lage.size() > 3 && lage.ends_with(".Cu") && lage != "*.Cu";
}

namespace detail {

inline void bogenEinschliessen(Mmrechteck& r, const SExpr& bogen, double rand) {
    const double ax = bogen.Teil("start").Zahl(1), ay = bogen.Teil("start").Zahl(2);
    const double mx = bogen.Teil("mid").Zahl(1), my = bogen.Teil("mid").Zahl(2);
    const double bx = bogen.Teil("end").Zahl(1), by = bogen.Teil("end").Zahl(2);
    r.Einschliessen(ax, ay, rand);
    r.Einschliessen(bx, by, rand);
    // The circle's centre through the three points.
    const double d = 2 * (ax * (my - by) + mx * (by - ay) + bx * (ay - my));
    const double a2 = ax * ax + ay * ay, m2 = mx * mx + my * my, b2 = bx * bx + by * by;
    const double cx = (a2 * (my - by) + m2 * (by - ay) + b2 * (ay - my)) / d;
    const double cy = (a2 * (bx - mx) + m2 * (ax - bx) + b2 * (mx - ax)) / d;
    const double radius = std::hypot(ax - cx, ay - cy);
    // A point of the circle lies on the arc when it is on the chord's side of the midpoint.
    const auto seite = [&](double x, double y) {
        return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    };
    const double mseite = seite(mx, my);
    const double achsen[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& u : achsen) {
        const double px = cx + radius * u[0], py = cy + radius * u[1];
        if (seite(px, py) * mseite >= 0) {
            r.Einschliessen(px, py, rand);
        }
    }
}

// Every line of a custom pad's shapes, wherever it stands in the pad.
inline void padlinienEinschliessen(Mmrechteck& r, const SExpr& e, double x, double y) {
    if (e.Ist("gr_line")) {
        const double rand = e.Teil("width").Zahl(1) / 2;
        r.Einschliessen(x + e.Teil("start").Zahl(1), y + e.Teil("start").Zahl(2), rand);
        r.Einschliessen(x + e.Teil("end").Zahl(1), y + e.Teil("end").Zahl(2), rand);
        return;
    }
    for (const SExpr& k : e.Kinder) {
        if (k.Liste) {
            padlinienEinschliessen(r, k, x, y);
        }
    }
}

}  // namespace detail

// The extent of all copper of the footprint.
inline Mmrechteck KupferUmriss(const SExpr& fp) {
    Mmrechteck r;
    for (const SExpr& e : fp.Kinder) {
        if ((e.Ist("fp_line") || e.Ist("fp_arc")) &&
            IstKupferlage(e.Teil("layer").Kinder.at(1).Atom)) {
            const double rand = e.Teil("stroke").Teil("width").Zahl(1) / 2;
            if (e.Ist("fp_arc")) {
                detail::bogenEinschliessen(r, e, rand);
            } else {
                r.Einschliessen(e.Teil("start").Zahl(1), e.Teil("start").Zahl(2), rand);
                r.Einschliessen(e.Teil("end").Zahl(1), e.Teil("end").Zahl(2), rand);
            }
        } else if (e.Ist("pad")) {
            const double x = e.Teil("at").Zahl(1), y = e.Teil("at").Zahl(2);
            r.Einschliessen(x, y, e.Teil("size").Zahl(1) / 2);
            detail::padlinienEinschliessen(r, e, x, y);
        }
    }
    return r;
}

// The copper layers the footprint's lines, arcs and pads name ("*.Cu" left aside).
inline std::set<std::string> Kupferlagen(const SExpr& fp) {
    std::set<std::string> lagen;
    for (const SExpr& e : fp.Kinder) {
        if (e.Ist("fp_line") || e.Ist("fp_arc")) {
            lagen.insert(e.Teil("layer").Kinder.at(1).Atom);
        } else if (e.Ist("pad")) {
            for (std::size_t i = 1; i < e.Teil("layers").Kinder.size(); ++i) {
                lagen.insert(e.Teil("layers").Kinder[i].Atom);
            }
        }
    }
    std::erase_if(lagen, [](const std::string& l) { return !IstKupferlage(l); });
    return lagen;
}

// The footprint's one rule area: no copper pour, everything else allowed, on exactly the copper
// layers of the coil, the rectangle `soll` (the coil's copper extent, KupferUmriss, with anything
// else the footprint's frame holds).
inline testing::AssertionResult RegelbereichDeckt(const SExpr& fp, const Mmrechteck& soll) {
    const SExpr* zone = nullptr;
    for (const SExpr& e : fp.Kinder) {
        if (e.Ist("zone")) {
            if (zone != nullptr) {
                return testing::AssertionFailure() << "more than one zone";
            }
            zone = &e;
        }
    }
    if (zone == nullptr) {
        return testing::AssertionFailure() << "no zone";
    }
    const SExpr& keepout = zone->Teil("keepout");
    for (const char* art : {"tracks", "vias", "pads", "copperpour", "footprints"}) {
        const std::string soll = std::string(art) == "copperpour" ? "not_allowed" : "allowed";
        if (keepout.Teil(art).Kinder.at(1).Atom != soll) {
            return testing::AssertionFailure() << art << " not " << soll;
        }
    }
    std::set<std::string> lagen;
    const SExpr& layers = zone->Hat("layer") ? zone->Teil("layer") : zone->Teil("layers");
    for (std::size_t i = 1; i < layers.Kinder.size(); ++i) {
        lagen.insert(layers.Kinder[i].Atom);
    }
    if (lagen != Kupferlagen(fp) || lagen.size() + 1 != layers.Kinder.size()) {
        return testing::AssertionFailure() << "layers differ from the coil's copper layers";
    }
    const SExpr& pts = zone->Teil("polygon").Teil("pts");
    if (pts.Kinder.size() != 5) {
        return testing::AssertionFailure() << "not four corners";
    }
    Mmrechteck ecken;
    for (std::size_t i = 1; i < pts.Kinder.size(); ++i) {
        ecken.Einschliessen(pts.Kinder[i].Zahl(1), pts.Kinder[i].Zahl(2), 0);
    }
    for (std::size_t i = 1; i < pts.Kinder.size(); ++i) {
        const double x = pts.Kinder[i].Zahl(1), y = pts.Kinder[i].Zahl(2);
        if ((x != ecken.links && x != ecken.rechts) || (y != ecken.oben && y != ecken.unten)) {
            return testing::AssertionFailure() << "not an axis-parallel rectangle";
        }
    }
    // Six decimals in the file: the copper's extent is read from rounded numbers too.
    const Mmrechteck& kupfer = soll;
    constexpr double kToleranz = 2e-6;
    if (std::fabs(ecken.links - kupfer.links) > kToleranz ||
        std::fabs(ecken.oben - kupfer.oben) > kToleranz ||
        std::fabs(ecken.rechts - kupfer.rechts) > kToleranz ||
        std::fabs(ecken.unten - kupfer.unten) > kToleranz) {
        return testing::AssertionFailure()
               << "rule area (" << ecken.links << " " << ecken.oben << ") (" << ecken.rechts << " "
               << ecken.unten << "), expected (" << kupfer.links << " " << kupfer.oben << ") ("
               << kupfer.rechts << " " << kupfer.unten << ")";
    }
    return testing::AssertionSuccess();
}

}  // namespace fw::test
