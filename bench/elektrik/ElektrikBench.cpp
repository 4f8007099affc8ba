// The full estimate (path, inductance, resistance, clearances) for 100 turns of every shape:
// the window recomputes it in the background on every change, so each must stay well under
// 20 ms on one core. The default coil shows the everyday cost.
#include <benchmark/benchmark.h>

#include "elektrik/Elektrik.h"
#include "elektrik/Induktivitaet.h"
#include "elektrik/Lagenelektrik.h"
#include "model/Einheiten.h"
#include "model/Lagenaufbau.h"
#include "tests/elektrik/Lagenstapel.h"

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

// The largest coil the window estimates: one layer of 2000 turns.
BENCHMARK(Abschaetzen)
    ->Args({0, 2000})
    ->Args({2, 2000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

fw::Spulenparameter spule(bool rund, int windungen) {
    fw::Spulenparameter s = fw::Standardspule();
    s.Rund = rund;
    s.Windungen = windungen;
    return s;
}

// Four layers of 50 turns in series, 0.2 mm apart, joined by vias.
void VierLagen(benchmark::State& state) {
    const fw::Spulenparameter s = spule(state.range(0) != 0, 50);
    const fw::pruefung::Kupfer k{fw::ZehntelmilInMil(s.Bahnbreite) * fw::kMeterJeMil, 35e-6};
    const auto stuecke = fw::pruefung::Stapel(s, k, 4, 0.2e-3 + k.Dicke);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::InduktivitaetBerechnen(stuecke));
    }
    state.SetLabel(state.range(0) ? "round" : "square");
}
BENCHMARK(VierLagen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole estimate of 50 turns on the four-layer preset (thin prepreg outside, the core
// inside) in series, as the window and the command line run it: the layers' own path with its
// vias and connecting pieces.
void VierLagenVorlage(benchmark::State& state) {
    const fw::Spulenparameter s = spule(state.range(0) != 0, 50);
    const fw::Lagenaufbau aufbau = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("4x1.6"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::ElektrikAbschaetzen(s, aufbau).Induktivitaet);
    }
    state.SetLabel(state.range(0) ? "round" : "square");
}
BENCHMARK(VierLagenVorlage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 20 turns on 1 to 16 layers in series on a 1.6 mm board (`flachwickel-cli --layers N --turns
// 20`), whole estimate: how the cost grows with the layers, whose pairs all couple.
void LagenReihe(benchmark::State& state) {
    const fw::Spulenparameter s = spule(state.range(1) != 0, 20);
    const fw::Lagenaufbau aufbau = fw::AufbauFuerLagen(static_cast<int>(state.range(0)), 35);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::ElektrikAbschaetzen(s, aufbau).Induktivitaet);
    }
    state.SetLabel(std::to_string(state.range(0)) + " layers, " +
                   (state.range(1) ? "round" : "square"));
}
BENCHMARK(LagenReihe)->ArgsProduct({{2, 4, 8, 16}, {0, 1}})->Unit(benchmark::kMillisecond);

// Mutual inductance of two 20-turn coils, the partner 5 mm above and 3 mm aside.
void Kopplung(benchmark::State& state) {
    const fw::Spulenparameter s = spule(state.range(0) != 0, 20);
    const fw::pruefung::Kupfer k{fw::ZehntelmilInMil(s.Bahnbreite) * fw::kMeterJeMil, 35e-6};
    const auto a = fw::pruefung::Stapel(s, k, 1, 0);
    const auto b = fw::pruefung::Versetzt(a, 3e-3, 0, 5e-3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::GegeninduktivitaetBerechnen(a, b));
    }
    state.SetLabel(state.range(0) ? "round" : "square");
}
BENCHMARK(Kopplung)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
