#pragma once
// The kernel of two concentric half circles. With radii a and b and the distance ρ standing for
// |a − b|, their mutual inductance is (µ0/4π)·√(ab)·F(q), q = ρ²/(ab), where
//     F(q) = ∫ from −π to π of (π − |u|)·cos u / √(q + 4 sin²(u/2)) du.
// F depends on q alone, so one table serves every pair of every coil.

namespace fw {

// F(q) from the table (relative error below 1e-7), q > 0; throws std::domain_error otherwise.
double Bogenkern(double q);

// F(q) by direct quadrature: builds the table, and checks it.
double BogenkernDirekt(double q);

}  // namespace fw
