// The design search for a typical request: 10 µH in 25 × 25 mm at 6/6 mil, any shape.
#include <benchmark/benchmark.h>

#include "entwurf/Entwurfssuche.h"

namespace {

void Entwurf10uH(benchmark::State& state) {
    fw::Entwurfsanfrage a;
    a.Induktivitaet = 10e-6;
    a.MaxXMil = a.MaxYMil = 25 / 0.0254;
    a.Regel = {6, 6};
    a.Form = fw::Entwurfsform::Beliebig;
    for (auto _ : state) {
        const fw::Entwurfsergebnis e = fw::EntwurfSuchen(a);
        benchmark::DoNotOptimize(e.Liste.size());
        if (e.Liste.empty()) {
            state.SkipWithError("no design found");
        }
    }
}
BENCHMARK(Entwurf10uH)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
