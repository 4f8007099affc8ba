#pragma once
// Copper as a conductor at a frequency: its conductivity at a temperature, its skin depth, and
// the internal impedance of a flat slab whose current is pushed to both faces.

#include <complex>

namespace fw {

// Temperature coefficient of annealed copper's resistance near room temperature, 1/K.
inline constexpr double kKupferAlpha = 0.00393;

struct Kupfer {
    double Rho20 = 1.7241e-8;  // Ω·m at 20 °C (IACS)
    double Temperatur = 20;    // °C

    double Rho() const { return Rho20 * (1 + kKupferAlpha * (Temperatur - 20)); }
    // Skin depth δ = √(2ρ/(ωµ0)) in metres; +∞ at f = 0.
    double Eindringtiefe(double frequenz) const;
};

// Internal impedance per unit length and unit width (Ω, so ·Länge/Breite gives ohms) of a slab
// of thickness `dicke` carrying its current along its faces with the magnetic field equal and
// opposite on both faces, as a thin strip's own field is: (γ/2σ)·coth(γ·t/2), γ = (1 + j)/δ.
// Its real part is the foil formula R/R_DC = (x/2)·(sinh x + sin x)/(cosh x − cos x), x = t/δ.
std::complex<double> Flaechenimpedanz(const Kupfer& kupfer, double dicke, double frequenz);

// The share of the slab's DC internal inductance (µ0·t/12 per unit width) left at a frequency:
// 1 at DC, falling like 6δ/t… as the current leaves the middle of the copper.
double InnenanteilVerbleibend(const Kupfer& kupfer, double dicke, double frequenz);

// The slab's other way of carrying current, which a field along both faces alike (from copper
// above or below) drives: +1 A in its upper half and −1 A in its lower half. Returned is the
// impedance per unit length and unit width (Ω, ·Länge/Breite) of that loop at which the exact
// current in the slab, J ∝ sinh(γz), has the dipole the two halves' currents have:
// ρ·γ³·t²/(8·(a − tanh a)), a = γt/2. 3ρ/t at DC, where the uniform halves alone give 4ρ/t
// (they miss a quarter of the eddy current's loss, whose profile is a ramp through the copper),
// and jωµ0·t/4 when the current sits on the faces.
std::complex<double> Wirbelimpedanz(const Kupfer& kupfer, double dicke, double frequenz);

}  // namespace fw
