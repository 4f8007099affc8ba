#include "pfad/Lagenpfad.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/Arithmetik.h"
#include "model/Einheiten.h"
#include "pfad/Spiralpfad.h"
#include "pfad/Umriss.h"

namespace fw {

namespace {

// Layer 1 mirrored about x = achse and run backwards: the same current sense, from the outer
// end inwards. Mirroring turns a half circle's sense round and running it backwards turns it
// back, so every piece keeps its kind.
std::vector<Pfadsegment> gespiegeltRueckwaerts(const std::vector<Pfadsegment>& segmente,
                                               double achse) {
    const auto x = [achse](float wert) { return Speicherwert(2 * static_cast<ext>(achse) - wert); };
    std::vector<Pfadsegment> ergebnis;
    ergebnis.reserve(segmente.size());
    for (auto it = segmente.rbegin(); it != segmente.rend(); ++it) {
        ergebnis.push_back({it->Art, x(it->X2), it->Y2, x(it->X1), it->Y1});
    }
    return ergebnis;
}

// The same path run backwards: a half circle run backwards turns the other way.
std::vector<Pfadsegment> rueckwaerts(const std::vector<Pfadsegment>& segmente) {
    std::vector<Pfadsegment> ergebnis;
    ergebnis.reserve(segmente.size());
    for (auto it = segmente.rbegin(); it != segmente.rend(); ++it) {
        const Segmentart art = it->Art == Segmentart::HalbkreisCW    ? Segmentart::HalbkreisCCW
                               : it->Art == Segmentart::HalbkreisCCW ? Segmentart::HalbkreisCW
                                                                     : Segmentart::Gerade;
        ergebnis.push_back({art, it->X2, it->Y2, it->X1, it->Y1});
    }
    return ergebnis;
}

Pfadsegment verbindung(Pfadpunkt a, Pfadpunkt b) {
    return {Segmentart::Gerade, a.X, a.Y, b.X, b.Y};
}

Pfadpunkt punkt(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

double ViaAbstandMil(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    return aufbau.ViaPadMm * kMilJeMm + 0.1 * static_cast<double>(spule.Bahnbreite) + 10;
}

Lagenpfad LagenpfadErzeugen(const Spulenparameter& spule, const Lagenaufbau& aufbau) {
    const int n = aufbau.Lagen;
    if (n < 1 || n > kLagenHoechstzahl) {
        throw std::invalid_argument("layer count outside 1 to 16");
    }
    Lagenpfad pfad;
    const Pfadeingabe eingabe = PfadeingabeVon(spule);
    pfad.Mitte = eingabe.Rahmen.Mitte;
    const Pfadpunkt start{
        eingabe.Rahmen.Mitte,
        Speicherwert(static_cast<ext>(eingabe.Rahmen.Radius0) + eingabe.Rahmen.Mitte)};
    const std::vector<Pfadsegment> erste = SpulenpfadSegmente(spule);
    const Pfadpunkt innen = start;
    const Pfadpunkt aussen = erste.empty() ? start : Pfadpunkt{erste.back().X2, erste.back().Y2};
    const bool vonAussen = aufbau.Pad1Aussen();
    pfad.Pad1 = vonAussen ? aussen : innen;

    if (n == 1 || aufbau.Schaltung == Verschaltung::Parallel) {
        for (int k = 1; k <= n; ++k) {
            pfad.Lagen.push_back({k, erste, 0, erste.size()});
        }
        if (n > 1) {
            pfad.Vias.push_back({innen, 1, n});
            pfad.Vias.push_back({aussen, n, 1});
        }
        pfad.Pad2 = aussen;
        pfad.Pad2Lage = 1;
        return pfad;
    }

    // The middle of the coil across x: the mirror line of the even layers and the middle of the
    // via rows.
    Umrissempfaenger umriss;
    for (const Pfadsegment& s : erste) {
        umriss.Segment(s);
    }
    Umriss u = umriss.Mittellinien();
    u.Einschliessen(start.X, start.Y);
    const double achse = (u.MinX + u.MaxX) / 2;
    const double mitteY = (u.MinY + u.MaxY) / 2;
    const std::vector<Pfadsegment> gerade = gespiegeltRueckwaerts(erste, achse);
    const Pfadpunkt innenGerade =
        gerade.empty() ? start : Pfadpunkt{gerade.back().X2, gerade.back().Y2};
    const Pfadpunkt aussenGerade =
        gerade.empty() ? start : Pfadpunkt{gerade.front().X1, gerade.front().Y1};

    const double t = ViaAbstandMil(spule, aufbau);
    // Layer k meets layer k + 1 outside when k is odd and pad 1 is inside, or k is even and pad 1
    // is outside.
    const auto trifftAussen = [vonAussen](int k) { return (k % 2 == 1) != vonAussen; };
    const int aussenAnzahl = vonAussen ? (n - 1) / 2 : n / 2;
    const int innenAnzahl = n - 1 - aussenAnzahl;

    // Inner vias: a row across the free centre, t apart, centred on the coil's middle.
    std::vector<Pfadpunkt> innenVias;
    for (int i = 0; i < innenAnzahl; ++i) {
        innenVias.push_back(punkt(achse + (i - (innenAnzahl - 1) / 2.0) * t, mitteY));
    }
    // Outer vias: a fan above the outer ends, about the point on the coil's middle line at their
    // height. Neighbours are t apart along the fan and every connecting piece, running up from an
    // end near that point, passes the other vias at about t; the fan keeps within 60° of upright.
    std::vector<Pfadpunkt> aussenVias;
    {
        const double schritt = aussenAnzahl > 1 ? std::min(0.6, 2.0 / (aussenAnzahl - 1)) : 0;
        const double versatz =
            std::max(std::abs(aussen.X - achse), std::abs(aussenGerade.X - achse));
        const double radius = (aussenAnzahl > 1 ? t / std::sin(schritt) : t) + versatz;
        const double hoehe = std::max<double>(aussen.Y, aussenGerade.Y);
        for (int i = 0; i < aussenAnzahl; ++i) {
            const double winkel = (i - (aussenAnzahl - 1) / 2.0) * schritt;
            aussenVias.push_back(
                punkt(achse + radius * std::sin(winkel), hoehe + radius * std::cos(winkel)));
        }
    }

    const std::vector<Pfadsegment> ersteEinwaerts = rueckwaerts(erste);
    const std::vector<Pfadsegment> geradeAuswaerts = rueckwaerts(gerade);
    Pfadpunkt kommtVon{};  // the via the current arrives by on the next layer
    std::size_t aussenIndex = 0;
    std::size_t innenIndex = 0;
    for (int k = 1; k <= n; ++k) {
        const bool ungerade = k % 2 == 1;
        Pfadlage lage;
        lage.Lage = k;
        lage.Einwaerts = ungerade == vonAussen;
        const std::vector<Pfadsegment>& spirale = ungerade ? (vonAussen ? ersteEinwaerts : erste)
                                                           : (vonAussen ? geradeAuswaerts : gerade);
        const Pfadpunkt lagenInnen = ungerade ? innen : innenGerade;
        const Pfadpunkt lagenAussen = ungerade ? aussen : aussenGerade;
        const Pfadpunkt anfang = lage.Einwaerts ? lagenAussen : lagenInnen;
        const Pfadpunkt ende = lage.Einwaerts ? lagenInnen : lagenAussen;
        if (k > 1) {
            lage.Segmente.push_back(verbindung(kommtVon, anfang));
        }
        lage.SpiraleAnfang = lage.Segmente.size();
        lage.Segmente.insert(lage.Segmente.end(), spirale.begin(), spirale.end());
        lage.SpiraleEnde = lage.Segmente.size();
        if (k < n) {
            const Pfadpunkt via =
                trifftAussen(k) ? aussenVias[aussenIndex++] : innenVias[innenIndex++];
            lage.Segmente.push_back(verbindung(ende, via));
            pfad.Vias.push_back({via, k, k + 1});
            kommtVon = via;
        } else {
            pfad.Pad2 = ende;
            pfad.Pad2Lage = k;
        }
        pfad.Lagen.push_back(std::move(lage));
    }
    return pfad;
}

}  // namespace fw
