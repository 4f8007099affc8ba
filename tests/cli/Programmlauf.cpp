/*
 * Starts the built program as a child process and collects what it wrote. ProgrammpfadSetzen must
 * run first, since ProgrammStarten spawns the stored path and also passes it as argv[0]. Each
 * start uses a throwaway Arbeitsordner for the captured streams. The child reads standard input
 * from /dev/null, writes standard output and standard error to files, and the caller blocks until
 * it ends. Only then are those files read back, with the environment built from the test's own
 * plus the overrides.
 */
#include "cli/Programmlauf.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

// The test process's own environment, as POSIX provides it; umgebungMit copies from it.
extern char** environ;

namespace fw::test {

namespace {

// Stays empty until ProgrammpfadSetzen runs; a start before that spawns an empty path, posix_spawn
// fails and ProgrammStarten throws.
std::string& programmpfad() {
    static std::string pfad;
    return pfad;
}

std::filesystem::path neuerOrdner() {
    // mkdtemp rewrites the XXXXXX in place, so the template has to be a writable std::string and
    // not the path itself.
    std::string vorlage = (std::filesystem::temp_directory_path() / "flachwickel-cli-XXXXXX");
    if (mkdtemp(vorlage.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    }
    return vorlage;
}

// An inherited entry is dropped when an override has the same name, and every override is then
// appended. Inherited LANG=C with the override LANG=de_DE.UTF-8 leaves only the latter. An entry
// without '=' is compared by its whole text.
std::vector<std::string> umgebungMit(const Laufumgebung& umgebung) {
    std::vector<std::string> eintraege;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string eintrag = *e;
        const std::string name = eintrag.substr(0, eintrag.find('='));
        const bool ersetzt = std::any_of(umgebung.variablen.begin(), umgebung.variablen.end(),
                                         [&](const auto& v) { return v.first == name; });
        if (!ersetzt) {
            eintraege.push_back(eintrag);
        }
    }
    for (const auto& [name, wert] : umgebung.variablen) {
        eintraege.push_back(name + "=" + wert);
    }
    return eintraege;
}

// The pointers point into the strings themselves, so `texte` must stay alive and unchanged until
// the spawn. The trailing null ends the argv and envp lists.
std::vector<char*> zeiger(std::vector<std::string>& texte) {
    std::vector<char*> z;
    for (std::string& t : texte) {
        z.push_back(t.data());
    }
    z.push_back(nullptr);
    return z;
}

}  // namespace

void ProgrammpfadSetzen(std::string pfad) {
    // The program starts in its working folder, where a relative path would no longer hold.
    programmpfad() = std::filesystem::absolute(pfad).string();
}

Arbeitsordner::Arbeitsordner() : pfad_(neuerOrdner()) {}

// Uses the error_code overload so that a failed removal cannot throw out of a destructor.
Arbeitsordner::~Arbeitsordner() {
    std::error_code ignoriert;
    std::filesystem::remove_all(pfad_, ignoriert);
}

std::vector<std::string> Arbeitsordner::eintraege() const {
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(pfad_)) {
        namen.push_back(eintrag.path().filename().string());
    }
    // directory_iterator gives no fixed order, so the listing is sorted to make comparisons
    // stable.
    std::sort(namen.begin(), namen.end());
    return namen;
}

std::string Dateiinhalt(const std::filesystem::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    std::ostringstream inhalt;
    // When the file cannot be opened, nothing is inserted and the result stays empty.
    inhalt << ein.rdbuf();
    return inhalt.str();
}

Lauf ProgrammStarten(const std::filesystem::path& ordner, const std::vector<std::string>& argumente,
                     const Laufumgebung& umgebung) {
    // The captured streams live outside the working folder, so its listing shows only what the
    // program wrote there.
    Arbeitsordner ablage;
    // An override such as /dev/full is opened instead of the scratch file, and its content is then
    // not read back.
    const std::string ausPfad =
        umgebung.ausgabedatei.empty() ? (ablage.pfad() / "aus").string() : umgebung.ausgabedatei;
    const std::string fehlerPfad = (ablage.pfad() / "fehler").string();

    std::vector<std::string> argv{programmpfad()};
    argv.insert(argv.end(), argumente.begin(), argumente.end());
    std::vector<std::string> env = umgebungMit(umgebung);
    std::vector<char*> argvZeiger = zeiger(argv);
    std::vector<char*> envZeiger = zeiger(env);

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    // Gives standard input /dev/null, so a read from it returns end of file at once.
    posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, 1, ausPfad.c_str(),
                                     O_WRONLY | O_CREAT | (umgebung.anhaengen ? O_APPEND : O_TRUNC),
                                     0600);
    posix_spawn_file_actions_addopen(&aktionen, 2, fehlerPfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // File actions run in order, so the three opens happen before the change of folder. A relative
    // `ausgabedatei` is therefore taken from the test's working folder, while relative arguments
    // are taken from `ordner`.
    posix_spawn_file_actions_addchdir_np(&aktionen, ordner.c_str());
    // A size limit is inherited: it is set for the moment of the start only.
    rlimit bisher{};
    getrlimit(RLIMIT_FSIZE, &bisher);
    if (umgebung.dateigroesse != 0) {
        // Only the soft limit changes and the hard limit is kept. For example, a dateigroesse of
        // 100 makes the child's writes stop at 100 bytes.
        const rlimit grenze{umgebung.dateigroesse, bisher.rlim_max};
        setrlimit(RLIMIT_FSIZE, &grenze);
    }
    pid_t pid = 0;
    const int start =
        posix_spawn(&pid, argv[0].c_str(), &aktionen, nullptr, argvZeiger.data(), envZeiger.data());
    // Restored straight after the spawn, so the test process's own files are not held to the
    // limit.
    setrlimit(RLIMIT_FSIZE, &bisher);
    posix_spawn_file_actions_destroy(&aktionen);
    if (start != 0) {
        // posix_spawn reports its error as the return value, not through errno.
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(start));
    }
    int warteStatus = 0;
    while (waitpid(pid, &warteStatus, 0) < 0 && errno == EINTR) {
    }

    Lauf lauf;
    // Termination by a signal yields -1. SIGXFSZ from passing the size limit is one such signal,
    // since its default action ends the process.
    lauf.status = WIFEXITED(warteStatus) ? WEXITSTATUS(warteStatus) : -1;
    if (umgebung.ausgabedatei.empty()) {
        // With an override, `aus` stays empty and the test reads the file itself.
        lauf.aus = Dateiinhalt(ausPfad);
    }
    lauf.fehler = Dateiinhalt(fehlerPfad);
    return lauf;
}

}  // namespace fw::test
