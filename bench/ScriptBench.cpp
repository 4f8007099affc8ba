// Writing the 2000-turn scripts of both shapes, against a baseline that only formats and appends
// the same number of WIRE lines: the geometry and the segment hand-over should cost little on top.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "model/Zahlentext.h"
#include "export/EagleScript.h"
#include "pfad/Spiralpfad.h"

namespace {

fw::Spulenparameter grosseSpule(bool rund) {
    fw::Spulenparameter s = fw::Standardspule();
    s.Windungen = 2000;
    s.Rund = rund;
    return s;
}

std::int64_t pfadzeilen(const fw::Spulenparameter& s) {
    struct Zaehler : fw::Pfadempfaenger {
        std::int64_t n = 0;
        void Segment(const fw::Pfadsegment&) override { ++n; }
    } zaehler;
    fw::SpulenpfadErzeugen(s, zaehler);
    return zaehler.n + 6;
}

void ScriptSchreiben(benchmark::State& state) {
    const fw::Spulenparameter s = grosseSpule(state.range(0) != 0);
    for (auto _ : state) {
        std::string text = fw::ScriptText(s);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * pfadzeilen(s));
    state.SetLabel(s.Rund ? "round, 2000 turns" : "square, 2000 turns");
}
BENCHMARK(ScriptSchreiben)->Arg(0)->Arg(1);

void punkt(std::string& text, float x, float y) {
    text += '(';
    fw::FestkommaAnhaengen(text, x, 3, 4);
    text += ' ';
    fw::FestkommaAnhaengen(text, y, 3, 4);
    text += ')';
}

// Only formats and appends as many lines as the script of that shape has, of the same kinds (the
// round coil alternates WIRE lines and ARC lines of three points), from a running number.
void NurFormatieren(benchmark::State& state) {
    const bool rund = state.range(0) != 0;
    const std::int64_t zeilen = pfadzeilen(grosseSpule(rund));
    for (auto _ : state) {
        std::string text;
        float x = 500.0f;
        for (std::int64_t i = 0; i < zeilen; ++i) {
            const bool bogen = rund && (i % 2 == 1);
            text += bogen ? "ARC CW " : "WIRE ";
            punkt(text, x, x + 1);
            text += ' ';
            punkt(text, x + 2, x + 3);
            if (bogen) {
                text += ' ';
                punkt(text, x + 2, x + 3);
            }
            text += ";\r\n";
            x += 0.0416666f;
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * zeilen);
    state.SetLabel(rund ? "baseline for round: format and append only"
                        : "baseline for square: format and append only");
}
BENCHMARK(NurFormatieren)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
