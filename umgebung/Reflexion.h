#pragma once
// The quasi-static TE reflection coefficient of a stack of sheets for the field of horizontal
// currents, per spatial wavenumber k of the field along the board.
//
// Above the stack, a current loop's vector potential is a sum over k of J0(kρ)·e^{−k|z−z′|}; the
// stack sends back R(k)·J0(kρ)·e^{−k(h+h′)}, h and h′ the heights of source and field point over
// its first face. In a sheet the field goes as e^{±γz}, γ = √(k² + jωµ0µσ), and across each face
// the potential and (1/µ)·∂/∂z of it are continuous; with Γ = γ/µ the surface ratio seen from
// outside a sheet of thickness t over a ratio Z beneath it is Γ·(Z + Γ·tanh γt)/(Γ + Z·tanh γt)
// (a transmission line), air beyond the last sheet giving Z = k, and R = (k − Z)/(k + Z). The
// checks: a perfect conductor (γ → ∞) gives R = −1, the image of opposite current; a
// permeable half-space (σ = 0) R = (µ − 1)/(µ + 1); a thin sheet of sheet conductance σt the
// known −jωµ0σt/(2k + jωµ0σt).
//
// Displacement current is left out: every sheet is far thinner than a wavelength at the
// frequencies of a PCB coil.

#include <complex>
#include <vector>

#include "umgebung/Schicht.h"

namespace fw {

// R(k) of the sheets of one side, from the first sheet's face; k in 1/m, frequency in Hz.
// Empty: 0.
std::complex<double> Reflexion(const std::vector<Schicht>& seite, double k, double frequenz);

// The reflected part of the potential between two stacks, per k: source and field point at the
// heights h and h′ over the lower stack's face (below the coil), d apart from the upper one's,
// all the bounces between the two summed.
std::complex<double> Spiegelkern(std::complex<double> rUnten, std::complex<double> rOben, double k,
                                 double h, double hStrich, double d);

}  // namespace fw
