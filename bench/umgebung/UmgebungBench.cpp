// A 20-turn coil over a ferrite sheet with a ground plane behind it: what the surroundings add to
// one frequency (the tables of the coil's pieces and one integral), and a target swept over 30
// distances after that; the frequency analysis in air they add to is frequenz_bench's.
#include <benchmark/benchmark.h>

#include "elektrik/Lagenelektrik.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "pfad/Lagenpfad.h"
#include "umgebung/Schicht.h"
#include "umgebung/Spiegelkopplung.h"
#include "umgebung/Spulenumgebung.h"

namespace {

fw::Spulenparameter spule20(bool rund) {
    fw::Spulenparameter s = fw::Standardspule();
    s.Windungen = 20;
    s.Rund = rund;
    return s;
}

const fw::Umgebung kFerritUndMasse{
    {fw::Ferritschicht(0.1e-3, 0.2e-3, 100, 5), fw::Masseflaeche(0.3e-3, 35e-6)}, {}};

void FerritUndMasseEineFrequenz(benchmark::State& state) {
    const fw::Spulenparameter spule = spule20(state.range(0) != 0);
    const fw::Lagenaufbau aufbau;
    const auto zweige = fw::Stromzweige(fw::LagenpfadErzeugen(spule, aufbau), spule, aufbau);
    for (auto _ : state) {
        const fw::Spiegelkopplung spiegel(zweige);
        benchmark::DoNotOptimize(spiegel.Gegeninduktivitaet(kFerritUndMasse, 6.78e6));
    }
}
BENCHMARK(FerritUndMasseEineFrequenz)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Zielverlauf30(benchmark::State& state) {
    const auto spule = fw::Spulenumgebung::Berechnen(spule20(false), fw::Lagenaufbau{});
    const fw::Umgebung ziel{{fw::Metallplatte(fw::Metall::Aluminium, 1e-3, 1e-3)}, {}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(spule->Zielverlauf(1e6, ziel, false, 0.5e-3, 15e-3, 30));
    }
}
BENCHMARK(Zielverlauf30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
