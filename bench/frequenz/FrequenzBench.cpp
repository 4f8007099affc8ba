// The frequency analysis of a 30-turn coil: the filament system and one frequency, a sweep of
// 30 frequencies after it, and the winding capacitance; the same coil on two layers (2x1.6) in
// series and in parallel; a long sweep on 1 and 2 threads; round stacks.
#include <benchmark/benchmark.h>

#include "elektrik/Leiterstueck.h"
#include "frequenz/Eigenkapazitaet.h"
#include "frequenz/Frequenzgang.h"
#include "frequenz/Wechselstrom.h"
#include "model/Arbeitsteilung.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "pfad/Spiralpfad.h"

namespace {

fw::Spulenparameter spule30(bool rund) {
    fw::Spulenparameter s = fw::Standardspule();
    s.Windungen = 30;
    s.Rund = rund;
    return s;
}

struct Coil {
    std::vector<fw::Leiterstueck> stuecke;
    std::vector<fw::Querschnitt> querschnitte;
    explicit Coil(bool rund) {
        const fw::Spulenparameter s = spule30(rund);
        fw::Stuecksammler sammler;
        fw::SpulenpfadErzeugen(s, sammler);
        stuecke = sammler.Stuecke;
        querschnitte =
            fw::GleicheQuerschnitte(stuecke.size(), 0.1 * s.Bahnbreite * fw::kMeterJeMil, 35e-6);
    }
};

// Everything one frequency needs from scratch: the filament system and one solve.
void EineFrequenz(benchmark::State& state) {
    const Coil coil(state.range(0) != 0);
    for (auto _ : state) {
        const auto rechner =
            fw::Wechselstromrechner::Aufbauen(coil.stuecke, coil.querschnitte, fw::Kupfer{});
        benchmark::DoNotOptimize(rechner->Bei(13.56e6));
    }
}
BENCHMARK(EineFrequenz)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole analysis (filaments, capacitance, self-resonance) and 30 frequencies.
void Verlauf30(benchmark::State& state) {
    const fw::Spulenparameter s = spule30(state.range(0) != 0);
    for (auto _ : state) {
        const auto gang = fw::SpulenFrequenzgang(s, 35);
        benchmark::DoNotOptimize(gang->Verlauf(1e5, 1e8, 30));
    }
}
BENCHMARK(Verlauf30)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Kapazitaet(benchmark::State& state) {
    const Coil coil(state.range(0) != 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            fw::EigenkapazitaetBerechnen(coil.stuecke, coil.querschnitte, fw::Dielektrikum{}));
    }
}
BENCHMARK(Kapazitaet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Two layers: the whole analysis (filaments of both layers, vias, capacitance through the
// board, self-resonance), one frequency and a sweep of 30; Arg 0 series, 1 parallel.
void ZweiLagen(benchmark::State& state) {
    const fw::Spulenparameter s = spule30(false);
    fw::Lagenaufbau aufbau = fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("2x1.6"));
    aufbau.Schaltung = state.range(0) != 0 ? fw::Verschaltung::Parallel : fw::Verschaltung::Reihe;
    for (auto _ : state) {
        const auto gang = fw::SpulenFrequenzgang(s, aufbau);
        benchmark::DoNotOptimize(gang->Bei(13.56e6));
        benchmark::DoNotOptimize(gang->Verlauf(1e5, 1e8, 30));
    }
}
BENCHMARK(ZweiLagen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A sweep of 200 frequencies (`--sweep`) of the 30 turns on 2x1.6 in series, the analysis
// made before, on 1 and 2 threads: the time on the clock and the whole process's CPU time.
void SweepThreads(benchmark::State& state) {
    fw::Frequenzeinstellung nurKupfer;
    nurKupfer.MitEigenkapazitaet = false;
    const auto gang = fw::SpulenFrequenzgang(
        spule30(true), fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("2x1.6")), nurKupfer);
    fw::ThreadzahlSetzen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(gang->Verlauf(1e5, 1e8, 200));
    }
    fw::ThreadzahlSetzen(0);
}
BENCHMARK(SweepThreads)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// Round stacks, whose layers couple through the layer integral: the whole analysis and one
// frequency. Arg 0: four turns on four layers 0.2 mm apart; 1: twenty turns on 2x1.6.
void RundeLagen(benchmark::State& state) {
    fw::Spulenparameter s = fw::Standardspule();
    s.Rund = true;
    s.Windungen = state.range(0) == 0 ? 4 : 20;
    const fw::Lagenaufbau aufbau = state.range(0) == 0
                                       ? fw::GleichmaessigerAufbau(4, 0.2f, 35, 35)
                                       : fw::AufbauAusVorlage(*fw::AufbauvorlageNamens("2x1.6"));
    for (auto _ : state) {
        const auto gang = fw::SpulenFrequenzgang(s, aufbau);
        benchmark::DoNotOptimize(gang->Bei(13.56e6));
    }
}
BENCHMARK(RundeLagen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
