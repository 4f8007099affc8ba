#include "export/Spulenbild.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/Arithmetik.h"
#include "pfad/Pfadsegment.h"
#include "pfad/Spiralpfad.h"
#include "pfad/Umriss.h"

namespace fw {

namespace {

// The outline in the picture's frame: mm about the centre, y down, so the top is the largest y.
Bildrechteck imBild(const Umriss& u, double mitte) {
    const Bildpunkt linksOben = ImBild(u.MinX, u.MaxY, mitte);
    const Bildpunkt rechtsUnten = ImBild(u.MaxX, u.MinY, mitte);
    return {linksOben.X, linksOben.Y, rechtsUnten.X, rechtsUnten.Y};
}

class Bildsammler : public Pfadempfaenger {
  public:
    Bildsammler(double mitte, Spulenbild& bild,
                const std::function<void(const Bildstueck&)>& stueck)
        : mitte_(mitte), bild_(bild), stueck_(stueck) {}

    void Segment(const Pfadsegment& s) override {
        umriss_.Segment(s);
        const Bildpunkt ende = ImBild(s.X2, s.Y2, mitte_);
        if (!angefangen_) {
            bild_.InneresEnde = ImBild(s.X1, s.Y1, mitte_);
            angefangen_ = true;
        }
        bild_.AeusseresEnde = ende;
        if (s.X1 == s.X2 && s.Y1 == s.Y2) {
            // Both ends stored alike: a straight piece of a coil without Steglaenge, or a half
            // circle of no diameter. Nothing to draw.
            return;
        }
        Bildstueck stueck;
        stueck.Anfang = ImBild(s.X1, s.Y1, mitte_);
        stueck.Ende = ende;
        if (s.Art != Segmentart::Gerade) {
            halbkreis(s, stueck);
        }
        stueck_(stueck);
    }

    // The centre lines, together with `start`, which stands for the path's ends when it has no
    // segment.
    Bildrechteck Umrissbild(const Bildpunkt& start) const {
        Bildrechteck r{start.X, start.Y, start.X, start.Y};
        if (const Umriss& u = umriss_.Mittellinien(); !u.Leer()) {
            const Bildrechteck m = imBild(u, mitte_);
            r = {std::min(r.Links, m.Links), std::min(r.Oben, m.Oben), std::max(r.Rechts, m.Rechts),
                 std::max(r.Unten, m.Unten)};
        }
        return r;
    }

  private:
    void halbkreis(const Pfadsegment& s, Bildstueck& stueck) const {
        stueck.Halbkreis = true;
        stueck.Uhrzeigersinn = s.Art == Segmentart::HalbkreisCW;
        // In mil with y up: the half-way point lies a quarter turn on from the first point,
        // clockwise or counter-clockwise about the middle of the diameter.
        const double zx = (static_cast<double>(s.X1) + s.X2) / 2;
        const double zy = (static_cast<double>(s.Y1) + s.Y2) / 2;
        const double vx = s.X1 - zx;
        const double vy = s.Y1 - zy;
        const double mx = stueck.Uhrzeigersinn ? zx + vy : zx - vy;
        const double my = stueck.Uhrzeigersinn ? zy - vx : zy + vx;
        stueck.Bogenmitte = ImBild(mx, my, mitte_);
        stueck.Radius = std::hypot(vx, vy) * kMmJeMil;
    }

    double mitte_;
    Spulenbild& bild_;
    const std::function<void(const Bildstueck&)>& stueck_;
    Umrissempfaenger umriss_;
    bool angefangen_ = false;
};

}  // namespace

Spulenbild SpulenbildDurchlaufen(const Spulenparameter& spule,
                                 const std::function<void(const Bildstueck&)>& stueck) {
    const Spulenrahmen rahmen = PfadeingabeVon(spule).Rahmen;
    Spulenbild bild;
    bild.Bahnbreite = spule.Bahnbreite * kMmJeZehntelmil;
    // Where every path starts; it stays both ends if the path has no segment at all.
    const float start = Speicherwert(static_cast<ext>(rahmen.Radius0) + rahmen.Mitte);
    bild.InneresEnde = ImBild(rahmen.Mitte, start, rahmen.Mitte);
    bild.AeusseresEnde = bild.InneresEnde;
    const Bildpunkt anfang = bild.InneresEnde;
    Bildsammler sammler(rahmen.Mitte, bild, stueck);
    SpulenpfadErzeugen(spule, sammler);
    bild.Umriss = sammler.Umrissbild(anfang);
    return bild;
}

Spulenbild SpulenbildErzeugen(const Spulenparameter& spule) {
    std::vector<Bildstueck> stuecke;
    Spulenbild bild =
        SpulenbildDurchlaufen(spule, [&](const Bildstueck& stueck) { stuecke.push_back(stueck); });
    bild.Stuecke = std::move(stuecke);
    return bild;
}

Spulenbild SpulenbildAusSegmenten(const std::vector<Pfadsegment>& segmente, float mitte,
                                  Bildpunkt start, double bahnbreiteMm) {
    Spulenbild bild;
    bild.Bahnbreite = bahnbreiteMm;
    bild.InneresEnde = start;
    bild.AeusseresEnde = start;
    std::vector<Bildstueck> stuecke;
    const std::function<void(const Bildstueck&)> sammeln = [&](const Bildstueck& stueck) {
        stuecke.push_back(stueck);
    };
    Bildsammler sammler(mitte, bild, sammeln);
    for (const Pfadsegment& s : segmente) {
        sammler.Segment(s);
    }
    bild.Umriss = sammler.Umrissbild(start);
    bild.Stuecke = std::move(stuecke);
    return bild;
}

}  // namespace fw
