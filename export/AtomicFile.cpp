#include "export/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

namespace fw {

namespace {

Schreibergebnis failure(const std::string& path, int error) {
    return Schreibergebnis::Fehlschlag(path, error, std::strerror(error));
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link is followed, so that the file it points to gets the new content, as an ordinary
// truncating open would do.
std::string resolvedTarget(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* real = realpath(path.c_str(), nullptr)) {
            std::string target = real;
            std::free(real);
            return target;
        }
    }
    return path;
}

// Opens a fresh temporary file in `folder`; the mode is subject to the umask like any new file.
int createTemporary(const std::string& folder, const std::string& name, std::string& tempPath) {
    std::random_device seedSource;
    std::mt19937_64 random(seedSource());
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/." + name + "." + std::to_string(random() % 1000000000) + ".tmp";
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

Schreibergebnis DateiSicherErsetzen(const std::string& path, std::string_view data) {
    if (path.empty()) {
        return failure(path, ENOENT);
    }
    const std::string target = resolvedTarget(path);
    struct stat info {};
    const bool replacing = stat(target.c_str(), &info) == 0;
    if (replacing) {
        if (S_ISDIR(info.st_mode)) {
            return failure(path, EISDIR);
        }
        // A file that may not be written to is not replaced behind the user's back.
        if (access(target.c_str(), W_OK) != 0) {
            return failure(path, errno);
        }
    }

    std::string tempPath;
    const int fd = createTemporary(folderOf(target), nameOf(target), tempPath);
    if (fd < 0) {
        return failure(path, errno);
    }
    // The replaced file keeps its permissions.
    const bool written = (!replacing || fchmod(fd, info.st_mode & 07777) == 0) &&
                         writeAll(fd, data) && fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        unlink(tempPath.c_str());
        return failure(path, !written ? writeError : closeError);
    }
    if (rename(tempPath.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        unlink(tempPath.c_str());
        return failure(path, renameError);
    }
    return {};
}

}  // namespace fw
