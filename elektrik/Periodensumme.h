#pragma once
// The pair sum over a conductor that repeats itself turn by turn. A spiral's pieces come in a
// period of P pieces a turn, and piece i + P is piece i grown by one pitch: every coordinate an
// affine function of the turn. The mutual inductance of the pieces i and i + Δ, followed along
// the turns for one Δ, is then a smooth function of the turn (a sum of Grover's terms or of
// integrals over pieces that grow linearly), growing like q·ln q. So along each such diagonal it
// is computed exactly for the first turns and at turns spaced by a sixteenth of the turn number
// beyond, and summed between them by the cubic through the four neighbouring samples, in closed
// form. Cubic interpolation at that relative spacing leaves about 1e-5 of each diagonal's sum;
// the whole inductance stays within 1e-4 of the exact sum (tests hold it to 0.1 %).
// The work falls from n²/2 pairs to about 50·n·ln n.

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "elektrik/Leiterstueck.h"

namespace fw {

// Pieces [Anfang, Ende) repeat with Periode pieces a turn.
struct Periodenlauf {
    std::size_t Anfang = 0;
    std::size_t Ende = 0;
    std::size_t Periode = 0;
};

// Below this many pieces in a run the exact sum is cheap enough and is kept.
inline constexpr std::size_t kPeriodenlaufMindestens = 800;

// The longest run of pieces in [von, bis) that repeats with a period of 1 to 8 pieces, or
// nothing when none reaches kPeriodenlaufMindestens.
std::optional<Periodenlauf> PeriodenlaufFinden(const std::vector<Leiterstueck>& stuecke,
                                               std::size_t von, std::size_t bis);

// The same with a minimum of one's own.
std::optional<Periodenlauf> PeriodenlaufFinden(const std::vector<Leiterstueck>& stuecke,
                                               std::size_t von, std::size_t bis,
                                               std::size_t mindestens);

// Below this many pieces in each of two runs (the layers of a coil) the exact sum of their
// pairs is kept.
inline constexpr std::size_t kKreuzlaufMindestens = 64;

// Σ over i in run a and j in run b (two runs that do not overlap, e.g. two layers, either
// running outwards or inwards) of gegen(i, j). Turn q of one layer and turn q + t of the other
// are followed along q for each t, and the sums along t, both as along a run's diagonals,
// sampled somewhat more sparsely since the pieces of two layers never touch.
std::optional<double> PeriodenKreuzsumme(
    const std::vector<Leiterstueck>& stuecke, const Periodenlauf& a, const Periodenlauf& b,
    const std::function<double(std::size_t, std::size_t)>& gegen, std::stop_token stopp);

// Σ over i < j in the run of gegen(i, j). Polls `stopp` once per diagonal.
std::optional<double> PeriodenPaarsumme(
    const Periodenlauf& lauf, const std::function<double(std::size_t, std::size_t)>& gegen,
    std::stop_token stopp);

}  // namespace fw
