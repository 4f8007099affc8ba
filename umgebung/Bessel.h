#pragma once
// J0 for the spectral integrals, which take it millions of times per coil: the polynomial
// approximations of Abramowitz and Stegun (9.4.1 up to 3, 9.4.3 above), absolute error about
// 1e-8, many times quicker than std::cyl_bessel_j.

namespace fw {

double BesselJ0(double x);

}  // namespace fw
