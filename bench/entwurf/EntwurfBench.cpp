// The design search for a typical request: 10 µH in 25 × 25 mm at 6/6 mil, any shape; ranked by
// DC resistance and by Q at 13.56 MHz, each on one layer and on two (stack 2x1.6).
#include <benchmark/benchmark.h>

#include "entwurf/Entwurfssuche.h"

namespace {

fw::Entwurfsanfrage typisch() {
    fw::Entwurfsanfrage a;
    a.Induktivitaet = 10e-6;
    a.MaxXMil = a.MaxYMil = 25 / 0.0254;
    a.Regel = {6, 6};
    a.Form = fw::Entwurfsform::Beliebig;
    return a;
}

void suchen(benchmark::State& state, const fw::Entwurfsanfrage& a) {
    for (auto _ : state) {
        const fw::Entwurfsergebnis e = fw::EntwurfSuchen(a);
        benchmark::DoNotOptimize(e.Liste.size());
        if (e.Liste.empty()) {
            state.SkipWithError("no design found");
        }
    }
}

void Entwurf10uH(benchmark::State& state) {
    suchen(state, typisch());
}
BENCHMARK(Entwurf10uH)->Unit(benchmark::kMillisecond);

void Entwurf10uHNachGuete13M56(benchmark::State& state) {
    fw::Entwurfsanfrage a = typisch();
    a.Arbeitsfrequenz = 13.56e6;
    suchen(state, a);
}
BENCHMARK(Entwurf10uHNachGuete13M56)->Unit(benchmark::kMillisecond);

void Entwurf10uHZweiLagen(benchmark::State& state) {
    fw::Entwurfsanfrage a = typisch();
    a.Aufbau = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("2x1.6"));
    suchen(state, a);
}
BENCHMARK(Entwurf10uHZweiLagen)->Unit(benchmark::kMillisecond);

void Entwurf10uHZweiLagenNachGuete13M56(benchmark::State& state) {
    fw::Entwurfsanfrage a = typisch();
    a.Aufbau = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("2x1.6"));
    a.Arbeitsfrequenz = 13.56e6;
    suchen(state, a);
}
BENCHMARK(Entwurf10uHZweiLagenNachGuete13M56)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
