#pragma once
// Power transfer between two coupled coils, each resonated by a capacitor: the largest link
// efficiency the pair allows, and the load resistance (in series with the receiving coil's
// resonant loop) that reaches it.
//   η_max = k²Q1Q2 / (1 + √(1 + k²Q1Q2))²,   R_L,opt = R2·√(1 + k²Q1Q2).

namespace fw {

double GroessterWirkungsgrad(double k, double q1, double q2);
// R2: the receiving coil's loss resistance, Ω.
double BesteLast(double k, double q1, double q2, double r2);

}  // namespace fw
