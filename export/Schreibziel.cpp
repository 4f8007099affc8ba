/*
 * Follows a path to what a write would reach, one symbolic link at a time with lstat and readlink.
 * The walk stops at the first entry that is not a link, at a missing entry, or at a path naming
 * one of the process's own open descriptors. SchreibzielErmitteln does the walk.
 * DateiidentitaetVon turns its result into device and inode, or for a file still to be made into
 * an absolute path, so that two paths can be compared. OrdnerVon and NameVon split paths for both.
 */
#include "export/Schreibziel.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace fw {

namespace {

// As many links as Linux follows in one lookup before it gives up with ELOOP.
constexpr int kLinkHoechstzahl = 40;

// realpath allocates the resolved path, which is copied and freed here; gefunden is false and the
// result empty when the path cannot be resolved.
std::string echterPfad(const std::string& pfad, bool& gefunden) {
    char* echt = realpath(pfad.c_str(), nullptr);
    gefunden = echt != nullptr;
    if (!gefunden) {
        return {};
    }
    std::string ergebnis = echt;
    std::free(echt);
    return ergebnis;
}

// The descriptor that `pfad` names when its folder is our own descriptor table in /proc. Reached
// through /dev/fd, /dev/stdout or /proc/self, the folder's real path is /proc/<pid>/fd (or a
// thread's /proc/<pid>/task/<tid>/fd).
int eigenerDeskriptor(const std::string& pfad) {
    const std::string name = NameVon(pfad);
    // Only a name of one to nine digits qualifies, so std::stoi below cannot overflow an int;
    // "1234567890" is refused.
    if (name.empty() || name.size() > 9 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    bool gefunden = false;
    // Only the folder is resolved, because the entry inside an fd folder is itself a link to
    // whatever the descriptor has open.
    const std::string ordner = echterPfad(OrdnerVon(pfad), gefunden);
    if (!gefunden) {
        return -1;
    }
    const std::string prozess = "/proc/" + std::to_string(getpid());
    const std::string faden = prozess + "/task/" + std::to_string(syscall(SYS_gettid)) + "/fd";
    // The folder may resolve to the process's fd folder or to the calling thread's, so both are
    // accepted.
    if (ordner != prozess + "/fd" && ordner != faden) {
        return -1;
    }
    const int deskriptor = std::stoi(name);
    // A number that is not open in this process leaves the path to the ordinary link walk.
    return fcntl(deskriptor, F_GETFD) >= 0 ? deskriptor : -1;
}

Zielart artVon(mode_t mode) {
    if (S_ISREG(mode)) {
        return Zielart::Datei;
    }
    return S_ISDIR(mode) ? Zielart::Ordner : Zielart::Sonderdatei;
}

// "/a/./b/../c" becomes "/a/c"; for a folder that does not exist, so the kernel cannot tell.
std::string ohnePunkte(const std::string& absolut) {
    std::vector<std::string> teile;
    std::size_t anfang = 0;
    // The loop runs once more with anfang equal to the size, so a last component without a closing
    // slash is kept; ".." at the root stays there, "/.." gives "/".
    while (anfang <= absolut.size()) {
        const std::size_t ende = std::min(absolut.find('/', anfang), absolut.size());
        const std::string teil = absolut.substr(anfang, ende - anfang);
        if (teil == "..") {
            if (!teile.empty()) {
                teile.pop_back();
            }
        } else if (!teil.empty() && teil != ".") {
            teile.push_back(teil);
        }
        anfang = ende + 1;
    }
    std::string ergebnis;
    for (const std::string& teil : teile) {
        ergebnis += '/';
        ergebnis += teil;
    }
    return ergebnis.empty() ? "/" : ergebnis;
}

std::string arbeitsordner() {
    std::vector<char> puffer(PATH_MAX);
    // getcwd fails with ERANGE while the buffer is too short; the buffer doubles until the path
    // fits, and any other failure gives "/".
    while (getcwd(puffer.data(), puffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return "/";
        }
        puffer.resize(puffer.size() * 2);
    }
    return puffer.data();
}

}  // namespace

std::string OrdnerVon(const std::string& pfad) {
    const auto schraegstrich = pfad.find_last_of('/');
    if (schraegstrich == std::string::npos) {
        return ".";
    }
    // A slash in first place keeps the root: "/b" gives "/", not an empty folder.
    return schraegstrich == 0 ? "/" : pfad.substr(0, schraegstrich);
}

std::string NameVon(const std::string& pfad) {
    const auto schraegstrich = pfad.find_last_of('/');
    // A trailing slash gives an empty name: "a/" gives "".
    return schraegstrich == std::string::npos ? pfad : pfad.substr(schraegstrich + 1);
}

Schreibziel SchreibzielErmitteln(const std::string& pfad) {
    Schreibziel ziel;
    std::string aktuell = pfad;
    for (int links = 0;; ++links) {
        // Checked before lstat on every step, so a link leading to /dev/stdout also ends at the
        // descriptor.
        if (const int deskriptor = eigenerDeskriptor(aktuell); deskriptor >= 0) {
            ziel.Art = Zielart::Deskriptor;
            ziel.Deskriptor = deskriptor;
            ziel.Pfad = aktuell;
            if (fstat(deskriptor, &ziel.Info) != 0) {
                ziel.Fehlernummer = errno;
            }
            return ziel;
        }
        struct stat info {};
        if (lstat(aktuell.c_str(), &info) != 0) {
            // Only a missing last component means a new file; a missing folder is an error when
            // the file is created in it.
            if (errno != ENOENT) {
                ziel.Fehlernummer = errno;
            }
            // For a dangling link this is the link's target, the file a write would create.
            ziel.Pfad = aktuell;
            return ziel;
        }
        if (!S_ISLNK(info.st_mode)) {
            ziel.Art = artVon(info.st_mode);
            ziel.Info = info;
            ziel.Pfad = aktuell;
            return ziel;
        }
        // After kLinkHoechstzahl links have been followed, one more link ends the walk with ELOOP.
        if (links == kLinkHoechstzahl) {
            ziel.Fehlernummer = ELOOP;
            return ziel;
        }
        // A link whose size is reported as 0 gets PATH_MAX bytes to read into.
        std::string verweis(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX),
                            '\0');
        const ssize_t laenge = readlink(aktuell.c_str(), verweis.data(), verweis.size());
        if (laenge < 0) {
            ziel.Fehlernummer = errno;
            return ziel;
        }
        // readlink adds no terminating null; the string is cut to the bytes it returned.
        verweis.resize(static_cast<std::size_t>(laenge));
        if (verweis.empty()) {
            ziel.Fehlernummer = ENOENT;
            return ziel;
        }
        // A relative target counts from the link's own folder: "d/l" pointing to "x" becomes
        // "d/x".
        aktuell = verweis.front() == '/' ? verweis : OrdnerVon(aktuell) + "/" + verweis;
    }
}

Dateiidentitaet DateiidentitaetVon(const std::string& pfad) {
    const Schreibziel ziel = SchreibzielErmitteln(pfad);
    Dateiidentitaet identitaet;
    if (ziel.Fehlernummer == 0 && ziel.Art != Zielart::Fehlt) {
        identitaet.Vorhanden = true;
        identitaet.Geraet = ziel.Info.st_dev;
        identitaet.Inode = ziel.Info.st_ino;
        return identitaet;
    }
    // After an error such as ELOOP, Pfad was never set, so the path as given is used.
    const std::string gefolgt = ziel.Fehlernummer == 0 ? ziel.Pfad : pfad;
    bool gefunden = false;
    const std::string ordner = echterPfad(OrdnerVon(gefolgt), gefunden);
    if (gefunden) {
        // The root folder is dropped here, as it would otherwise give "//name".
        identitaet.Pfad = (ordner == "/" ? "" : ordner) + "/" + NameVon(gefolgt);
    } else {
        // When even the folder does not exist, the path is made absolute against the working
        // folder and its dots are removed lexically.
        identitaet.Pfad =
            ohnePunkte(gefolgt.starts_with('/') ? gefolgt : arbeitsordner() + "/" + gefolgt);
    }
    return identitaet;
}

Dateiidentitaet DateiidentitaetVonDeskriptor(int deskriptor) {
    Dateiidentitaet identitaet;
    struct stat info {};
    if (deskriptor >= 0 && fstat(deskriptor, &info) == 0) {
        identitaet.Vorhanden = true;
        identitaet.Geraet = info.st_dev;
        identitaet.Inode = info.st_ino;
    }
    // A closed descriptor keeps an empty path, which no path's identity has.
    return identitaet;
}

}  // namespace fw
