// Writing the 2000-turn scripts of both shapes, against a baseline that only formats and appends
// the same number of WIRE lines: the geometry and the segment hand-over should cost little on top.
// And the memory a 100000-turn script takes: written to a file piece by piece, against the whole
// text in one string.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "model/Zahlentext.h"
#include "export/EagleScript.h"
#include "pfad/Spiralpfad.h"

// The heap in use and its high mark, counted in every allocation of the program.
std::atomic<std::size_t> gHeapBelegt{0};
std::atomic<std::size_t> gHeapSpitze{0};

// Not inlined: GCC would otherwise take the free() in a caller for a mismatch with new.
[[gnu::noinline]] void* operator new(std::size_t groesse) {
    void* zeiger = std::malloc(groesse == 0 ? 1 : groesse);
    if (zeiger == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t belegt = gHeapBelegt += malloc_usable_size(zeiger);
    std::size_t spitze = gHeapSpitze;
    while (belegt > spitze && !gHeapSpitze.compare_exchange_weak(spitze, belegt)) {
    }
    return zeiger;
}

[[gnu::noinline]] void operator delete(void* zeiger) noexcept {
    if (zeiger != nullptr) {
        gHeapBelegt -= malloc_usable_size(zeiger);
        std::free(zeiger);
    }
}

[[gnu::noinline]] void operator delete(void* zeiger, std::size_t) noexcept {
    operator delete(zeiger);
}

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

// The round 100000-turn script (some 64 MB): into a file as it is formed (0), or first as one
// text (1). The counter is the most heap in use at once during a write, beyond what was in use
// before it.
void Script100000Windungen(benchmark::State& state) {
    fw::Spulenparameter s = fw::Standardspule();
    s.Windungen = 100000;
    s.Rund = true;
    char ordner[] = "/tmp/flachwickel-bench-XXXXXX";
    if (mkdtemp(ordner) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string datei = std::string(ordner) + "/spule.scr";
    std::size_t spitze = 0;
    for (auto _ : state) {
        const std::size_t vorher = gHeapBelegt;
        gHeapSpitze = vorher;
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(fw::ScriptSchreiben(datei, s).Erfolg);
        } else {
            std::string text = fw::ScriptText(s);
            benchmark::DoNotOptimize(text.data());
        }
        spitze = std::max<std::size_t>(spitze, gHeapSpitze - vorher);
    }
    unlink(datei.c_str());
    rmdir(ordner);
    state.counters["heap_peak_MB"] = static_cast<double>(spitze) / (1024 * 1024);
    state.SetLabel(state.range(0) == 0 ? "file, streamed" : "whole text in memory");
}
BENCHMARK(Script100000Windungen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
