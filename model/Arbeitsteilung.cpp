/*
 * Takes the thread count from a count set for the process, else from the environment or the core
 * count, read once. Verteilen lets each thread, the calling one among them, claim the next
 * unclaimed index from one shared atomic counter. It marks its threads so that work handed out
 * from inside a piece runs inline on that thread.
 */
#include "model/Arbeitsteilung.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace fw {

namespace {

constexpr int kHoechstens = 64;

std::atomic<int> gesetzt{0};

// Set while a thread works on a piece: work it hands out stays on it.
thread_local bool inArbeit = false;

// Only one or two digits pass: "08" gives 8, while "100" and "0" fall back to the cores; a
// reported 0 cores becomes 1.
int ausUmgebung() {
    const char* text = std::getenv("FLACHWICKEL_THREADS");
    if (text != nullptr) {
        const std::string_view t(text);
        int wert = 0;
        bool gueltig = !t.empty() && t.size() <= 2;
        for (char c : t) {
            gueltig = gueltig && c >= '0' && c <= '9';
            wert = wert * 10 + (c - '0');
        }
        if (gueltig && wert >= 1 && wert <= kHoechstens) {
            return wert;
        }
    }
    const unsigned kerne = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(kerne), 1, kHoechstens);
}

}  // namespace

int Threadzahl() {
    const int g = gesetzt.load(std::memory_order_relaxed);
    if (g > 0) {
        return g;
    }
    // Read once, so later changes to the environment are not seen.
    static const int umgebung = ausUmgebung();
    return umgebung;
}

void ThreadzahlSetzen(int anzahl) {
    gesetzt.store(std::clamp(anzahl, 0, kHoechstens), std::memory_order_relaxed);
}

void Verteilen(std::size_t anzahl, const std::function<void(std::size_t)>& aufgabe) {
    const std::size_t threads =
        inArbeit ? 1 : std::min(anzahl, static_cast<std::size_t>(Threadzahl()));
    if (threads <= 1) {
        for (std::size_t i = 0; i < anzahl; ++i) {
            aufgabe(i);
        }
        return;
    }
    std::atomic<std::size_t> naechste{0};
    std::atomic<bool> fehler{false};
    std::exception_ptr erster;
    std::mutex schutz;
    const auto arbeiten = [&] {
        inArbeit = true;
        // Once fehler is set no new index is claimed; pieces already running still finish.
        for (std::size_t i = naechste++; i < anzahl && !fehler.load(); i = naechste++) {
            try {
                aufgabe(i);
            } catch (...) {
                const std::lock_guard<std::mutex> sperre(schutz);
                if (!erster) {
                    erster = std::current_exception();
                }
                fehler = true;
            }
        }
        inArbeit = false;
    };
    std::vector<std::thread> helfer;
    helfer.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) {
        helfer.emplace_back(arbeiten);
    }
    // The caller is one of the threads, hence threads − 1 helpers.
    arbeiten();
    for (std::thread& h : helfer) {
        h.join();
    }
    if (erster) {
        std::rethrow_exception(erster);
    }
}

}  // namespace fw
