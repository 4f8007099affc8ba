#pragma once
// Gauss–Legendre rules on [-1, 1], computed once per order and kept for the whole run.

#include <vector>

namespace fw {

struct GaussRegel {
    std::vector<double> Stellen;
    std::vector<double> Gewichte;
};

// The n-point rule (1 <= n <= kGaussHoechstordnung). Thread-safe; the reference stays valid.
const GaussRegel& GaussLegendre(int n);

inline constexpr int kGaussHoechstordnung = 64;

}  // namespace fw
