// The full estimate (path, inductance, resistance, clearances) for 100 turns of every shape:
// the window recomputes it in the background on every change, so each must stay well under
// 20 ms on one core. The default coil shows the everyday cost.
#include <benchmark/benchmark.h>

#include "elektrik/Elektrik.h"

namespace {

struct Form {
    const char* name;
    bool rund;
    float steglaenge;  // mil
};

constexpr Form kFormen[] = {
    {"square", false, 0}, {"rectangular", false, 300}, {"round", true, 0},
    {"oval", true, 300},  {"long oval", true, 3000},
};

void Abschaetzen(benchmark::State& state) {
    const Form& form = kFormen[state.range(0)];
    fw::Spulenparameter s = fw::Standardspule();
    s.Windungen = static_cast<std::int32_t>(state.range(1));
    s.Rund = form.rund;
    s.Steglaenge = form.steglaenge;
    // The concentric-arc table is built on first use, once per run.
    benchmark::DoNotOptimize(fw::ElektrikAbschaetzen(fw::Standardspule(), 35).Induktivitaet);
    for (auto _ : state) {
        const fw::Elektrik e = fw::ElektrikAbschaetzen(s, 35);
        benchmark::DoNotOptimize(e.Induktivitaet);
    }
    state.SetLabel(std::string(form.name) + ", " + std::to_string(state.range(1)) + " turns");
}
BENCHMARK(Abschaetzen)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {100}})
    ->Args({0, 5})
    ->Args({2, 5})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
