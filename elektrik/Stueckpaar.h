#pragma once
// How two pieces of the drawn conductor lie to one another, which decides the formula their
// mutual inductance takes: the DC sum (Induktivitaet.h) and the filaments of the frequency
// analysis class their pairs alike.

#include "elektrik/Leiterstueck.h"

namespace fw {

enum class Paarart {
    Parallel,      // straight pieces along one direction (either sense)
    Senkrecht,     // perpendicular everywhere: straight pieces at right angles, a via and a track
    Konzentrisch,  // half circles on the same side of one centre
    Numerisch,     // anything else: Neumann's integral
    Saeulen        // two vias
};

// Unit vector of a straight piece in the current's direction.
Punkt Richtung(const Leiterstueck& s);

Paarart PaarartVon(const Leiterstueck& a, const Leiterstueck& b);

// b seen from a, for parallel straight pieces: b's interval along a (from a's start, Von < Bis),
// the signed distance of b's centre line to the left of a's current, and +1 or −1 for the
// same or the opposite current direction.
struct Parallellage {
    double Von = 0;
    double Bis = 0;
    double Quer = 0;
    double Vorzeichen = 1;
};
Parallellage ParallellageVon(const Leiterstueck& a, const Leiterstueck& b);

}  // namespace fw
