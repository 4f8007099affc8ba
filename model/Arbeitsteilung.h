#pragma once
// Independent pieces of work (the design search's candidates, the frequencies of a sweep, the
// layer pairs of a stack) shared out over the processor's cores. Every piece writes its result
// to its own place and the caller combines them in index order afterwards, so what comes out is
// the same to the last bit whatever the number of threads.
//
// The number of threads: FLACHWICKEL_THREADS when it holds a whole number from 1 to 64, else
// the cores the system reports (at most 64). Work handed out from within a piece runs on that
// piece's thread: the cores are busy already.

#include <cstddef>
#include <functional>

namespace fw {

int Threadzahl();

// Overrides the environment for this process (benchmarks and tests compare 1 and 2 threads);
// 0 goes back to it.
void ThreadzahlSetzen(int anzahl);

// Calls aufgabe(i) once for every i in [0, anzahl), on up to Threadzahl() threads, and returns
// when all have returned. The first exception a piece throws is thrown here once all threads
// have stopped; pieces not yet begun are then left out.
void Verteilen(std::size_t anzahl, const std::function<void(std::size_t)>& aufgabe);

}  // namespace fw
