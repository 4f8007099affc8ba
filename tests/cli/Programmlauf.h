#pragma once
// Runs the built flachwickel-cli as its own process, in a folder of its own, and collects its
// exit status, standard output and standard error byte for byte.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fw::test {

struct Lauf {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::string aus;
    std::string fehler;
};

struct Laufumgebung {
    // Environment variables set for the run on top of the test's own environment.
    std::vector<std::pair<std::string, std::string>> variablen;
    // When set, standard output goes to this file (e.g. /dev/full) and is not collected.
    std::string ausgabedatei;
    // Standard output appended to that file, as `>> file` does, instead of written over.
    bool anhaengen = false;
    // When not 0, the largest file in bytes the program may write (RLIMIT_FSIZE).
    unsigned long dateigroesse = 0;
};

// The program's path, given to the test binary on its command line.
void ProgrammpfadSetzen(std::string pfad);

// A fresh empty folder, removed with everything in it at the end of the test.
class Arbeitsordner {
  public:
    Arbeitsordner();
    ~Arbeitsordner();
    Arbeitsordner(const Arbeitsordner&) = delete;
    Arbeitsordner& operator=(const Arbeitsordner&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }
    // The names of all entries, sorted.
    std::vector<std::string> eintraege() const;

  private:
    std::filesystem::path pfad_;
};

Lauf ProgrammStarten(const std::filesystem::path& ordner, const std::vector<std::string>& argumente,
                     const Laufumgebung& umgebung = {});

// The whole content of a file; empty when it cannot be read.
std::string Dateiinhalt(const std::filesystem::path& datei);

}  // namespace fw::test
