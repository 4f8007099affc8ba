#pragma once
// Where a write to a path lands, found as open(2) would find it: the links of the last component
// followed one by one, so that a dangling link names the file it would create and a loop is an
// error rather than something to be replaced. A path that names one of the program's own open
// descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N, a shell's process substitution) is that
// descriptor, whatever lies behind it.

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace fw {

enum class Zielart {
    Fehlt,        // nothing there yet: a new regular file is made at Pfad
    Datei,        // a regular file
    Ordner,       // a folder: cannot be written
    Sonderdatei,  // a device, FIFO or socket: written in place
    Deskriptor,   // one of our own open descriptors
};

struct Schreibziel {
    int Fehlernummer = 0;  // errno when the path cannot be followed (ELOOP, ENOTDIR, EACCES, ...)
    Zielart Art = Zielart::Fehlt;
    std::string Pfad;     // the path after its links; the folder part is left to the kernel
    int Deskriptor = -1;  // for Zielart::Deskriptor
    struct stat Info {};  // for everything but Fehlt
};

Schreibziel SchreibzielErmitteln(const std::string& pfad);

// What makes two paths one file: the device and inode of an existing file, otherwise the
// absolute path it would be created at, links and "." and ".." resolved.
struct Dateiidentitaet {
    bool Vorhanden = false;
    dev_t Geraet = 0;
    ino_t Inode = 0;
    std::string Pfad;  // when not Vorhanden
    bool operator==(const Dateiidentitaet&) const = default;
};

Dateiidentitaet DateiidentitaetVon(const std::string& pfad);
// For an open descriptor such as standard output; nothing comparable when it is closed.
Dateiidentitaet DateiidentitaetVonDeskriptor(int deskriptor);

// The folder and the last component of a path: "a/b" gives "a" and "b", "b" gives "." and "b".
std::string OrdnerVon(const std::string& pfad);
std::string NameVon(const std::string& pfad);

}  // namespace fw
