#include "model/Spulenrechnung.h"

#include "model/Arithmetik.h"
#include "model/Spulenrahmen.h"
#include "model/Windungszahl.h"
#include "model/Zahlentext.h"

namespace fw {

namespace {

// Each half circle adds 3.1416 times its radius; the radius grows by half a pitch from one half
// circle to the next, and every half circle is followed by one straight piece.
float rundeLeitungslaenge(const Spulenparameter& spule, std::uint32_t windungen) {
    float laenge = 0;
    float radius = Speicherwert(kZehntel * spule.Startradius);
    for (std::uint32_t i = 0; i < windungen; ++i) {
        for (int halbkreis = 0; halbkreis < 2; ++halbkreis) {
            laenge = Speicherwert(radius * kPi + laenge);
            radius = Speicherwert(kZwanzigstel * spule.Schrittweite + radius);
            laenge = Speicherwert(spule.Steglaenge + static_cast<ext>(laenge));
        }
    }
    return laenge;
}

// Walks the corners of the square spiral from the frame centre and sums the differences of the
// stored corner coordinates, so the start point takes part in the rounding.
// A deliberate twin of the clockwise walk in pfad/Spiralpfad.cpp: the size calculation computes
// on its own, step for step the same, and must not be made to call the path generator.
float eckigeLeitungslaenge(const Spulenparameter& spule, std::uint32_t windungen, float mitte) {
    const float steg = spule.Steglaenge;
    const float schritt = spule.Schrittweite;
    float laenge = 0;
    float posX = mitte;
    float posY = mitte;
    float zielY = 0;
    float seite = Speicherwert(kZehntel * spule.Startradius);
    float zielX = Speicherwert((static_cast<ext>(seite) + steg) + kZwanzigstel * schritt + posX);
    float zuwachs = Speicherwert(kZehntel * spule.Startradius);
    for (std::uint32_t i = 0; i < windungen; ++i) {
        laenge = Speicherwert((static_cast<ext>(zielX) - posX) + laenge);
        seite = Speicherwert(static_cast<ext>(zuwachs) + seite);
        zuwachs = Speicherwert(kZehntel * schritt);
        zielY = Speicherwert(static_cast<ext>(posY) - seite);
        posX = zielX;
        laenge = Speicherwert((static_cast<ext>(posY) - zielY) + laenge);
        posY = zielY;
        zielX = Speicherwert(((static_cast<ext>(posX) - seite) - steg) - kZwanzigstel * schritt);
        laenge = Speicherwert((static_cast<ext>(posX) - zielX) + laenge);
        posX = zielX;
        seite = Speicherwert(kZehntel * schritt + seite);
        zielY = Speicherwert(static_cast<ext>(posY) + seite);
        laenge = Speicherwert((static_cast<ext>(zielY) - posY) + laenge);
        posY = zielY;
        zielX = Speicherwert(((static_cast<ext>(seite) + steg) + kZwanzigstel * schritt) + posX);
    }
    // The closing piece back to the vertical through the start, also for 0 turns.
    zielX = Speicherwert(seite * ext{0.5} + posX);
    return Speicherwert((static_cast<ext>(zielX) - posX) + laenge);
}

std::string ergebniszeile(const char* anfang, ext wert, int breite, int stellen,
                          const char* einheit) {
    std::string zeile = anfang;
    FestkommaAnhaengen(zeile, static_cast<double>(wert), breite, stellen);
    zeile += einheit;
    return zeile;
}

}  // namespace

Spulengroessen GroessenBerechnen(const Spulenparameter& spule) {
    const std::uint32_t windungen = WirksameWindungen(spule.Windungen);
    Spulengroessen groessen;
    if (spule.Rund) {
        groessen.Leitungslaenge = rundeLeitungslaenge(spule, windungen);
    } else {
        const float mitte = RahmenBerechnen(spule.Startradius, spule.Schrittweite, windungen).Mitte;
        groessen.Leitungslaenge = eckigeLeitungslaenge(spule, windungen, mitte);
    }
    // 2 × Windungen is an unsigned 32-bit count; the bound on the turns keeps it from wrapping.
    const std::uint32_t doppelt = 2 * windungen;
    groessen.Spulenbreite = Speicherwert(static_cast<ext>(doppelt) * spule.Schrittweite);
    groessen.Spulenbreite = Speicherwert(
        (static_cast<ext>(spule.Startradius) * 2 - spule.Schrittweite) + groessen.Spulenbreite);
    groessen.Spulenlaenge =
        Speicherwert((static_cast<ext>(groessen.Spulenbreite) + ext{10} * spule.Steglaenge) -
                     static_cast<ext>(spule.Schrittweite) * ext{0.5});
    return groessen;
}

std::array<std::string, 3> Ergebniszeilen(const Spulengroessen& g, bool millimeter) {
    if (millimeter) {
        return {
            ergebniszeile("Leitungslänge = ", g.Leitungslaenge * kMilInMeter, 7, 3, " m"),
            ergebniszeile("Spulenbreite = ", g.Spulenbreite * kZehntelmilInZentimeter, 7, 3, " cm"),
            ergebniszeile("Spulenlänge = ", g.Spulenlaenge * kZehntelmilInZentimeter, 7, 3, " cm"),
        };
    }
    return {
        ergebniszeile("Leitungslänge = ", kTausendstel * g.Leitungslaenge, 6, 4, " Inch"),
        ergebniszeile("Spulenbreite = ", kZehntausendstel * g.Spulenbreite, 6, 4, " Inch"),
        ergebniszeile("Spulenlänge = ", kZehntausendstel * g.Spulenlaenge, 6, 4, " Inch"),
    };
}

void Rechnen(const Spulenparameter& spule, Berechnung& berechnung) {
    berechnung.Ergebnis = GroessenBerechnen(spule);
    berechnung.Zeilen = Ergebniszeilen(berechnung.Ergebnis, spule.Millimeter);
    berechnung.Berechnet = 1;
}

}  // namespace fw
