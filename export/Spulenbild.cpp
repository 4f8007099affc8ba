#include "export/Spulenbild.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/Arithmetik.h"
#include "pfad/Pfadsegment.h"
#include "pfad/Spiralpfad.h"

namespace fw {

namespace {

void einschliessen(Bildrechteck& r, const Bildpunkt& p) {
    r.Links = std::min(r.Links, p.X);
    r.Rechts = std::max(r.Rechts, p.X);
    r.Oben = std::min(r.Oben, p.Y);
    r.Unten = std::max(r.Unten, p.Y);
}

class Bildsammler : public Pfadempfaenger {
  public:
    Bildsammler(double mitte, Spulenbild& bild,
                const std::function<void(const Bildstueck&)>& stueck)
        : mitte_(mitte), bild_(bild), stueck_(stueck) {}

    void Segment(const Pfadsegment& s) override {
        const Bildpunkt ende = ImBild(s.X2, s.Y2, mitte_);
        if (!angefangen_) {
            bild_.InneresEnde = ImBild(s.X1, s.Y1, mitte_);
            einschliessen(bild_.Umriss, bild_.InneresEnde);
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
        einschliessen(bild_.Umriss, stueck.Anfang);
        einschliessen(bild_.Umriss, stueck.Ende);
        stueck_(stueck);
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
        // Every diameter the path generators form is vertical, so the half-way point is the
        // furthest the half circle reaches sideways; its ends are its highest and lowest points.
        einschliessen(bild_.Umriss, stueck.Bogenmitte);
    }

    double mitte_;
    Spulenbild& bild_;
    const std::function<void(const Bildstueck&)>& stueck_;
    bool angefangen_ = false;
};

}  // namespace

Spulenbild SpulenbildDurchlaufen(const Spulenparameter& spule,
                                 const std::function<void(const Bildstueck&)>& stueck) {
    const Spulenrahmen rahmen = PfadeingabeVon(spule).Rahmen;
    Spulenbild bild;
    bild.Bahnbreite = spule.Bahnbreite * kMmJeZehntelmil;
    // Where every path starts; it stays both ends if the path has no segment at all.
    const float start = speichern(static_cast<ext>(rahmen.Radius0) + rahmen.Mitte);
    bild.InneresEnde = ImBild(rahmen.Mitte, start, rahmen.Mitte);
    bild.AeusseresEnde = bild.InneresEnde;
    bild.Umriss = {bild.InneresEnde.X, bild.InneresEnde.Y, bild.InneresEnde.X, bild.InneresEnde.Y};
    Bildsammler sammler(rahmen.Mitte, bild, stueck);
    SpulenpfadErzeugen(spule, sammler);
    einschliessen(bild.Umriss, bild.AeusseresEnde);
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
    bild.Umriss = {start.X, start.Y, start.X, start.Y};
    std::vector<Bildstueck> stuecke;
    const std::function<void(const Bildstueck&)> sammeln = [&](const Bildstueck& stueck) {
        stuecke.push_back(stueck);
    };
    Bildsammler sammler(mitte, bild, sammeln);
    for (const Pfadsegment& s : segmente) {
        sammler.Segment(s);
    }
    einschliessen(bild.Umriss, bild.AeusseresEnde);
    bild.Stuecke = std::move(stuecke);
    return bild;
}

}  // namespace fw
