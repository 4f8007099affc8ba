// The design search for a typical request: 10 µH in 25 × 25 mm at 6/6 mil, any shape; ranked by
// DC resistance and by Q at 13.56 MHz, each on one layer and on two (stack 2x1.6).
#include <benchmark/benchmark.h>

#include "entwurf/Entwurfssuche.h"
#include "model/Arbeitsteilung.h"
#include "model/Einheiten.h"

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

// The request of `flachwickel-cli --target-inductance 2uH --max-size 20mm --stack 2x1.6
// --frequency 13.56MHz`, and 10 µH in 25 mm as above, on 1 and 2 threads (the candidates' checks
// and the short list's Q share the cores): the time on the clock and the CPU time of the whole
// process.
void NachGueteThreads(benchmark::State& state) {
    fw::Entwurfsanfrage a = typisch();
    if (state.range(0) == 0) {
        a.Induktivitaet = 2e-6;
        a.MaxXMil = a.MaxYMil = 20 * fw::kMilJeMm;
    }
    a.Aufbau = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("2x1.6"));
    a.Arbeitsfrequenz = 13.56e6;
    fw::ThreadzahlSetzen(static_cast<int>(state.range(1)));
    suchen(state, a);
    fw::ThreadzahlSetzen(0);
    state.SetLabel(std::string(state.range(0) == 0 ? "2 uH in 20 mm" : "10 uH in 25 mm") + ", " +
                   std::to_string(state.range(1)) + " thread(s)");
}
BENCHMARK(NachGueteThreads)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
