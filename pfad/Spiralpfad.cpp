/*
 * Turns a coil's parameters into the ordered segments of a round or square spiral and hands each
 * to a Pfadempfaenger as it is formed. PfadeingabeVon gathers the inputs, SpulenpfadErzeugen
 * chooses the generator by Rund and the sense by Linksdrehend, and SpulenpfadSegmente collects the
 * result. Each generator keeps a current point and a next target and grows its spiral by one pitch
 * a side. Every running value passes through Speicherwert before it is stored as a float.
 */
#include "pfad/Spiralpfad.h"

#include "model/Arithmetik.h"
#include "model/Windungszahl.h"

#include <utility>

namespace fw {

namespace {

// The unrounded pitch, half pitch and start radius in mil, formed afresh at every use.
struct Masse {
    // Both in tenth-mil as Pfadeingabe holds them; p, h and r scale them to mil unrounded, so
    // rounding happens only where a sum is stored.
    float schrittweite;
    float startradius;
    ext p() const { return kZehntel * schrittweite; }
    ext h() const { return kZwanzigstel * schrittweite; }
    ext r() const { return kZehntel * startradius; }
};

void gerade(Pfadempfaenger& e, float x1, float y1, float x2, float y2) {
    e.Segment({Segmentart::Gerade, x1, y1, x2, y2});
}

// Each turn gives a top straight to the right, a clockwise half circle down, a bottom straight to
// the left and a clockwise half circle up. The first diameter is Radius0 plus the start radius,
// and each later one is a pitch more, which widens the spiral outwards.
void rundCW(const Pfadeingabe& ein, Pfadempfaenger& e) {
    const Masse m{ein.Schrittweite, ein.Startradius};
    const float mitte = ein.Rahmen.Mitte;
    const float steg = ein.Steglaenge;
    float posX = mitte;
    float posY = Speicherwert(static_cast<ext>(ein.Rahmen.Radius0) + mitte);
    float zielX = Speicherwert(static_cast<ext>(steg) + mitte);
    float zielY = 0;
    float zuwachs = Speicherwert(m.r());
    float durchmesser = ein.Rahmen.Radius0;
    for (std::uint32_t i = 0; i < ein.Windungen; ++i) {
        gerade(e, posX, posY, zielX, posY);  // top, to the right
        durchmesser = Speicherwert(static_cast<ext>(zuwachs) + durchmesser);
        zuwachs = Speicherwert(m.p());
        zielY = Speicherwert(static_cast<ext>(posY) - durchmesser);
        posX = zielX;
        e.Segment({Segmentart::HalbkreisCW, posX, posY, posX, zielY});  // right, downwards
        posY = zielY;
        zielX = Speicherwert(static_cast<ext>(posX) - steg);
        gerade(e, posX, posY, zielX, posY);  // bottom, to the left
        posX = zielX;
        durchmesser = Speicherwert(m.p() + durchmesser);
        zielY = Speicherwert(static_cast<ext>(posY) + durchmesser);
        e.Segment({Segmentart::HalbkreisCW, posX, posY, posX, zielY});  // left, upwards
        posY = zielY;
        zielX = Speicherwert(static_cast<ext>(steg) + zielX);
    }
}

// A half-pitch lead-in to the left, then per turn a half circle down on the left, a bottom
// straight to the right, a half circle up on the right and a top straight to the left.
void rundCCW(const Pfadeingabe& ein, Pfadempfaenger& e) {
    const Masse m{ein.Schrittweite, ein.Startradius};
    const float mitte = ein.Rahmen.Mitte;
    const float steg = ein.Steglaenge;
    float posX = mitte;
    float posY = Speicherwert(static_cast<ext>(ein.Rahmen.Radius0) + mitte);
    // Set so the first half circle, from Radius0 + mitte down to mitte − r, has the diameter
    // Radius0 + r that durchmesser starts with.
    float zielY = Speicherwert(mitte - m.r());
    float durchmesser = Speicherwert(m.r() + ein.Rahmen.Radius0);
    float zielX = Speicherwert(mitte - m.h());
    gerade(e, posX, posY, zielX, posY);  // lead-in of half a pitch, to the left
    posX = zielX;
    for (std::uint32_t i = 0; i < ein.Windungen; ++i) {
        e.Segment({Segmentart::HalbkreisCCW, posX, posY, posX, zielY});  // left, downwards
        posY = zielY;
        zielX = Speicherwert(static_cast<ext>(posX) + steg);
        gerade(e, posX, posY, zielX, posY);  // bottom, to the right
        posX = zielX;
        durchmesser = Speicherwert(m.p() + durchmesser);
        zielY = Speicherwert(static_cast<ext>(posY) + durchmesser);
        e.Segment({Segmentart::HalbkreisCCW, posX, posY, posX, zielY});  // right, upwards
        posY = zielY;
        // Grown before the top straight because the next left half circle, one pitch larger again,
        // takes its end from it.
        durchmesser = Speicherwert(m.p() + durchmesser);
        zielX = Speicherwert(static_cast<ext>(posX) - steg);
        gerade(e, posX, posY, zielX, posY);  // top, to the left
        posX = zielX;
        zielY = Speicherwert(static_cast<ext>(posY) - durchmesser);
    }
}

// The square spiral's running quantities after the common set-up. model/Spulenrechnung.cpp
// repeats the clockwise walk on purpose for the conductor length; keep the two step for step.
struct Quadratlauf {
    // The current corner, the next corner, the current side length and what the next downward side
    // grows by: the start radius once, then a pitch.
    float posX, posY, zielX, zielY, seite, zuwachs;
};

Quadratlauf quadratAnfang(const Pfadeingabe& ein, const Masse& m) {
    const float mitte = ein.Rahmen.Mitte;
    return {mitte,
            Speicherwert(static_cast<ext>(ein.Rahmen.Radius0) + mitte),
            0,
            mitte,
            ein.Rahmen.Radius0,
            Speicherwert(m.r())};
}

// Per turn: top right, right side down, bottom left, left side up, each horizontal run being the
// side plus steg and half a pitch (the first top only Radius0 + steg). With Radius0 100, and start
// radius and pitch of 50 and 20 mil after scaling, the vertical sides run 150, 170, 190, …
void quadratCW(const Pfadeingabe& ein, Pfadempfaenger& e) {
    const Masse m{ein.Schrittweite, ein.Startradius};
    const float steg = ein.Steglaenge;
    auto [posX, posY, zielX, zielY, seite, zuwachs] = quadratAnfang(ein, m);
    zielX = Speicherwert((static_cast<ext>(ein.Rahmen.Radius0) + steg) + ein.Rahmen.Mitte);
    for (std::uint32_t i = 0; i < ein.Windungen; ++i) {
        gerade(e, posX, posY, zielX, posY);  // top, to the right
        seite = Speicherwert(static_cast<ext>(zuwachs) + seite);
        zuwachs = Speicherwert(m.p());
        zielY = Speicherwert(static_cast<ext>(posY) - seite);
        posX = zielX;
        gerade(e, posX, posY, posX, zielY);  // right, downwards
        posY = zielY;
        zielX = Speicherwert(((static_cast<ext>(posX) - seite) - steg) - m.h());
        gerade(e, posX, posY, zielX, posY);  // bottom, to the left
        posX = zielX;
        seite = Speicherwert(m.p() + seite);
        zielY = Speicherwert(static_cast<ext>(posY) + seite);
        gerade(e, posX, posY, posX, zielY);  // left, upwards
        posY = zielY;
        zielX = Speicherwert(((static_cast<ext>(seite) + steg) + m.h()) + zielX);
    }
    // Half the last side length to the right of the final corner.
    zielX = Speicherwert(seite * ext{0.5} + posX);
    gerade(e, posX, zielY, zielX, zielY);  // closing piece back above the start
}

// The mirrored walk: top left, left side down, bottom right, right side up; its first top is half
// a pitch longer than Radius0.
void quadratCCW(const Pfadeingabe& ein, Pfadempfaenger& e) {
    const Masse m{ein.Schrittweite, ein.Startradius};
    const float steg = ein.Steglaenge;
    auto [posX, posY, zielX, zielY, seite, zuwachs] = quadratAnfang(ein, m);
    zielX = Speicherwert(ein.Rahmen.Mitte - (m.h() + ein.Rahmen.Radius0));
    for (std::uint32_t i = 0; i < ein.Windungen; ++i) {
        gerade(e, posX, posY, zielX, posY);  // top, to the left
        seite = Speicherwert(static_cast<ext>(zuwachs) + seite);
        zuwachs = Speicherwert(m.p());
        zielY = Speicherwert(static_cast<ext>(posY) - seite);
        posX = zielX;
        gerade(e, posX, posY, posX, zielY);  // left, downwards
        posY = zielY;
        zielX = Speicherwert(((static_cast<ext>(posX) + seite) + steg) + m.h());
        gerade(e, posX, posY, zielX, posY);  // bottom, to the right
        posX = zielX;
        seite = Speicherwert(m.p() + seite);
        zielY = Speicherwert(static_cast<ext>(posY) + seite);
        gerade(e, posX, posY, posX, zielY);  // right, upwards
        posY = zielY;
        zielX = Speicherwert(zielX - ((static_cast<ext>(seite) + steg) + m.h()));
    }
    zielX = Speicherwert((posX - seite * ext{0.5}) - (steg - m.h()));
    gerade(e, posX, zielY, zielX, zielY);  // closing piece back above the start
}

}  // namespace

void RundspiraleSchreiben(const Pfadeingabe& eingabe, Pfadempfaenger& empfaenger) {
    eingabe.Linksdrehend ? rundCCW(eingabe, empfaenger) : rundCW(eingabe, empfaenger);
}

void QuadratspiraleSchreiben(const Pfadeingabe& eingabe, Pfadempfaenger& empfaenger) {
    eingabe.Linksdrehend ? quadratCCW(eingabe, empfaenger) : quadratCW(eingabe, empfaenger);
}

// The frame is computed from the effective turn count, the same one the generators loop over;
// start radius and pitch stay in tenth-mil.
Pfadeingabe PfadeingabeVon(const Spulenparameter& spule) {
    Pfadeingabe eingabe;
    eingabe.Windungen = WirksameWindungen(spule.Windungen);
    eingabe.Rahmen = RahmenBerechnen(spule.Startradius, spule.Schrittweite, eingabe.Windungen);
    eingabe.Startradius = spule.Startradius;
    eingabe.Schrittweite = spule.Schrittweite;
    eingabe.Steglaenge = spule.Steglaenge;
    eingabe.Linksdrehend = spule.Linksdrehend;
    return eingabe;
}

void SpulenpfadErzeugen(const Spulenparameter& spule, Pfadempfaenger& empfaenger) {
    const Pfadeingabe eingabe = PfadeingabeVon(spule);
    spule.Rund ? RundspiraleSchreiben(eingabe, empfaenger)
               : QuadratspiraleSchreiben(eingabe, empfaenger);
}

// A local receiver keeps the segments in the order they are formed, and the vector is moved out of
// it.
std::vector<Pfadsegment> SpulenpfadSegmente(const Spulenparameter& spule) {
    struct Sammler : Pfadempfaenger {
        std::vector<Pfadsegment> segmente;
        void Segment(const Pfadsegment& s) override { segmente.push_back(s); }
    } sammler;
    SpulenpfadErzeugen(spule, sammler);
    return std::move(sammler.segmente);
}

}  // namespace fw
