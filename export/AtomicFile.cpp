#include "export/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "export/AtomicFileDetail.h"
#include "export/Schreibziel.h"

namespace fw {

namespace {

Schreibergebnis failure(const std::string& path, int error) {
    return Schreibergebnis::Fehlschlag(path, error, std::strerror(error));
}

// Closes the descriptor when the write ends, however it ends.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now, for the error close reports.
    int closeNow() {
        const int result = close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// A name in the target's folder that exists only while the write needs it: removed when the
// write ends unless it was renamed into place.
class TemporaryName {
  public:
    explicit TemporaryName(int folder) : folder_(folder) {}
    ~TemporaryName() {
        if (!name_.empty()) {
            unlinkat(folder_, name_.c_str(), 0);
        }
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    // Tries fresh names until `make` creates one (it fails with EEXIST while the name is taken).
    // A hidden name of twelve characters fits wherever the target's name fits.
    template <typename Make>
    bool create(Make make) {
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device quelle;
        std::mt19937 random(quelle());
        std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = ".fw";
            for (int i = 0; i < 9; ++i) {
                name += kLetters[letter(random)];
            }
            if (make(name.c_str())) {
                name_ = std::move(name);
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        errno = EEXIST;
        return false;
    }
    const std::string& name() const { return name_; }
    void renamedIntoPlace() { name_.clear(); }

  private:
    int folder_;
    std::string name_;
};

// Passes every piece on to a descriptor. After the first failed write the rest is dropped, and
// the error is kept for the result.
class DescriptorSink final : public Textsenke {
  public:
    explicit DescriptorSink(int fd) : fd_(fd) {}

    void Schreiben(std::string_view piece) override {
        while (error_ == 0 && !piece.empty()) {
            const ssize_t written = write(fd_, piece.data(), piece.size());
            if (written < 0) {
                if (errno != EINTR) {
                    error_ = errno;
                }
                continue;
            }
            piece.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    int error() const { return error_; }

  private:
    int fd_;
    int error_ = 0;
};

// Devices, FIFOs, sockets and our own descriptors take the text as it comes; opening without
// O_TRUNC leaves a pipe's reader and an appended log alone.
Schreibergebnis writeInPlace(const std::string& path, const Schreibziel& target,
                             const Texterzeuger& produce) {
    Descriptor fd(target.Art == Zielart::Deskriptor
                      ? fcntl(target.Deskriptor, F_DUPFD_CLOEXEC, 0)
                      : open(target.Pfad.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        return failure(path, errno);
    }
    DescriptorSink sink(fd.get());
    produce(sink);
    if (sink.error() != 0) {
        return failure(path, sink.error());
    }
    if (fd.closeNow() != 0) {
        return failure(path, errno);
    }
    return {};
}

// The new file may be created only if linking a descriptor into a folder is possible, which
// goes through /proc.
bool unnamedFilesLinkable() {
    return access("/proc/self/fd", X_OK) == 0;
}

int openUnnamed(int folder, const detail::Schreibweg& weg) {
    if (!weg.UnbenannteDatei || !unnamedFilesLinkable()) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

bool unnamedUnsupported(int error) {
    // Older kernels report a missing O_TMPFILE as EISDIR, file systems without it EOPNOTSUPP.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

bool linkUnnamed(int fd, int folder, const char* name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, self.c_str(), folder, name, AT_SYMLINK_FOLLOW) == 0;
}

// The replaced file's owner and group where we may give them (root may; anyone may keep their
// own user and pick one of their groups), and then its mode, which a change of owner may clear.
bool keepOwnerAndMode(int fd, const struct stat& old) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
        (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    return fchmod(fd, old.st_mode & 07777) == 0;
}

// Read access lets the folder be synced; a folder we may only write to and search is still
// written to, without the sync.
int openFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES) {
        return fd;
    }
    return open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

int sync(int fd, const detail::Schreibweg& weg) {
    return weg.Synchronisieren ? weg.Synchronisieren(fd) : fsync(fd);
}

Schreibergebnis replace(const std::string& path, const Schreibziel& target,
                        const Texterzeuger& produce, const detail::Schreibweg& weg) {
    const std::string name = NameVon(target.Pfad);
    if (name.empty()) {
        return failure(path, EISDIR);
    }
    const bool replacing = target.Art == Zielart::Datei;
    Descriptor folder(openFolder(OrdnerVon(target.Pfad)));
    if (folder.get() < 0) {
        return failure(path, errno);
    }
    // A file that may not be written to is not replaced behind the user's back.
    if (replacing && faccessat(folder.get(), name.c_str(), W_OK, 0) != 0) {
        return failure(path, errno);
    }

    TemporaryName temporary(folder.get());
    int created = openUnnamed(folder.get(), weg);
    const bool unnamed = created >= 0;
    if (!unnamed && unnamedUnsupported(errno)) {
        temporary.create([&](const char* candidate) {
            created =
                openat(folder.get(), candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return created >= 0;
        });
    }
    Descriptor fd(created);
    if (fd.get() < 0) {
        return failure(path, errno);
    }
    if (replacing && !keepOwnerAndMode(fd.get(), target.Info)) {
        return failure(path, errno);
    }
    DescriptorSink sink(fd.get());
    produce(sink);
    if (sink.error() != 0) {
        return failure(path, sink.error());
    }
    if (sync(fd.get(), weg) != 0) {
        return failure(path, errno);
    }

    if (unnamed) {
        // A new file appears complete under its name at once; if one appeared meanwhile, it is
        // replaced like any other.
        const bool linked = !replacing && linkUnnamed(fd.get(), folder.get(), name.c_str());
        if (!linked) {
            if (!replacing && errno != EEXIST) {
                return failure(path, errno);
            }
            if (!temporary.create([&](const char* candidate) {
                    return linkUnnamed(fd.get(), folder.get(), candidate);
                })) {
                return failure(path, errno);
            }
        }
    } else if (fd.closeNow() != 0) {
        return failure(path, errno);
    }
    if (!temporary.name().empty()) {
        if (renameat(folder.get(), temporary.name().c_str(), folder.get(), name.c_str()) != 0) {
            return failure(path, errno);
        }
        temporary.renamedIntoPlace();
    }
    // The new name is only durable once the folder is; without read access to it (O_PATH) the
    // sync is not possible and left out.
    if (sync(folder.get(), weg) != 0 && errno != EBADF) {
        return failure(path, errno);
    }
    return {};
}

}  // namespace

namespace detail {

Schreibergebnis DateiSicherErsetzen(const std::string& path, const Texterzeuger& produce,
                                    const Schreibweg& weg) {
    if (path.empty()) {
        return failure(path, ENOENT);
    }
    const Schreibziel target = SchreibzielErmitteln(path);
    if (target.Fehlernummer != 0) {
        return failure(path, target.Fehlernummer);
    }
    switch (target.Art) {
        case Zielart::Ordner:
            return failure(path, EISDIR);
        case Zielart::Sonderdatei:
        case Zielart::Deskriptor:
            return writeInPlace(path, target, produce);
        case Zielart::Fehlt:
        case Zielart::Datei:
            break;
    }
    return replace(path, target, produce, weg);
}

}  // namespace detail

Schreibergebnis DateiSicherErsetzen(const std::string& path, const Texterzeuger& produce) {
    return detail::DateiSicherErsetzen(path, produce, detail::Schreibweg{});
}

Schreibergebnis DateiSicherErsetzen(const std::string& path, std::string_view data) {
    return DateiSicherErsetzen(path, [data](Textsenke& sink) { sink.Schreiben(data); });
}

}  // namespace fw
