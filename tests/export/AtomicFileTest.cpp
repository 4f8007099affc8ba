// Writing a file: a regular file replaced only with complete content, everything else written in
// place, links followed as open(2) follows them, and every way that can fail.
#include "export/AtomicFile.h"

#include "export/AtomicFileDetail.h"
#include "support/TempOrdner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

class AtomicFile : public fw::test::TempOrdner {
  protected:
    void TearDown() override {
        chmod((ordner + "/locked").c_str(), 0755);
        TempOrdner::TearDown();
    }

    std::set<std::string> entries(const std::string& dir) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    static int exitOf(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    static struct stat lstatOf(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(lstat(path.c_str(), &info), 0) << path << ": " << std::strerror(errno);
        return info;
    }

    static std::string linkOf(const std::string& path) {
        std::error_code error;
        return std::filesystem::read_symlink(path, error).string();
    }
};

// A regular file or a new name goes through a temporary file, which is an unnamed one where the
// file system has O_TMPFILE and a short hidden name where it has not. Every case below runs both
// ways on this machine's file system.
struct Weg {
    const char* name;
    bool unnamed;
};

void PrintTo(const Weg& weg, std::ostream* out) {
    *out << weg.name;
}

class AtomicFileReplace : public AtomicFile, public testing::WithParamInterface<Weg> {
  protected:
    fw::detail::Schreibweg weg() const {
        fw::detail::Schreibweg weg;
        weg.UnbenannteDatei = GetParam().unnamed;
        return weg;
    }
    fw::Schreibergebnis write(const std::string& path, const fw::Texterzeuger& produce) const {
        return fw::detail::DateiSicherErsetzen(path, produce, weg());
    }
    fw::Schreibergebnis write(const std::string& path, std::string_view data) const {
        return write(path, [data](fw::Textsenke& sink) { sink.Schreiben(data); });
    }

    // Runs the write in a child process with a file size limit. With SIGXFSZ ignored the write
    // itself fails with EFBIG, and the child reports the error number as its exit status; with
    // the signal's default action the child dies in the middle of the write (-SIGXFSZ).
    int writeWithSizeLimit(const std::string& path, const std::string& data, rlim_t limit,
                           bool ignoreSignal = true) const {
        const pid_t child = fork();
        if (child == 0) {
            signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
            rlimit r{limit, limit};
            setrlimit(RLIMIT_FSIZE, &r);
            const fw::Schreibergebnis result = write(path, data);
            _exit(result ? 0 : result.Fehlernummer);
        }
        return exitOf(child);
    }

    // What a process killed during the write leaves in the folder besides `kept`: nothing from
    // an unnamed file; the one partial file under its hidden name otherwise, which cannot be
    // told from another writer's file in progress and so stays.
    void expectLeftAfterKill(const std::set<std::string>& kept) const {
        std::set<std::string> left = entries(ordner);
        for (const std::string& name : kept) {
            EXPECT_EQ(left.erase(name), 1u) << name;
        }
        if (GetParam().unnamed) {
            EXPECT_TRUE(left.empty()) << *left.begin();
        } else {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_TRUE(std::regex_match(*left.begin(), std::regex(R"(\.fw[a-z0-9]{9})")))
                << *left.begin();
        }
    }
};

TEST_P(AtomicFileReplace, CreatesAndReplacesLeavingNoTemporaryFile) {
    const std::string path = ordner + "/coil.scr";
    ASSERT_TRUE(write(path, "first\r\n"));
    EXPECT_EQ(lesen(path), "first\r\n");
    ASSERT_TRUE(write(path, "x"));
    EXPECT_EQ(lesen(path), "x");
    EXPECT_EQ(entries(ordner), std::set<std::string>{"coil.scr"});
}

TEST_P(AtomicFileReplace, ReplacedFileKeepsItsPermissions) {
    const std::string path = ordner + "/coil.scr";
    schreiben(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(write(path, "new"));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_P(AtomicFileReplace, WritesThroughALinkToItsTarget) {
    const std::string target = ordner + "/real.scr";
    const std::string link = ordner + "/link.scr";
    schreiben(target, "old");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(write(link, "new"));
    EXPECT_EQ(lesen(target), "new");
    struct stat info {};
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

struct FailureCase {
    const char* what;
    std::string relativePath;
    int expectedError;
};

TEST_P(AtomicFileReplace, PathsThatCannotBeWritten) {
    schreiben(ordner + "/plain", "a regular file");
    ASSERT_EQ(mkdir((ordner + "/adir").c_str(), 0755), 0);
    const FailureCase cases[] = {
        {"missing ordner", "/missing/coil.scr", ENOENT},
        {"parent is a regular file", "/plain/coil.scr", ENOTDIR},
        {"target is a ordner", "/adir", EISDIR},
        {"name too long", "/" + std::string(300, 'n'), ENAMETOOLONG},
    };
    for (const FailureCase& c : cases) {
        const std::string path = ordner + c.relativePath;
        const fw::Schreibergebnis result = write(path, "data");
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(result.Fehlernummer, c.expectedError) << c.what;
        EXPECT_EQ(result.Datei, path) << c.what;
        EXPECT_FALSE(result.Grund.empty()) << c.what;
    }
    EXPECT_EQ(lesen(ordner + "/plain"), "a regular file");
    EXPECT_EQ(entries(ordner), (std::set<std::string>{"adir", "plain"}));
}

TEST_P(AtomicFileReplace, FailedWriteKeepsThePreviousFileWhole) {
    const std::string path = ordner + "/coil.scr";
    schreiben(path, "the previous script");
    EXPECT_EQ(writeWithSizeLimit(path, std::string(100000, 'w'), 4096), EFBIG);
    EXPECT_EQ(lesen(path), "the previous script");
    EXPECT_EQ(entries(ordner), std::set<std::string>{"coil.scr"});
    // A program that does not ignore SIGXFSZ dies in the middle of the write.
    EXPECT_EQ(writeWithSizeLimit(path, std::string(100000, 'w'), 4096, false), -SIGXFSZ);
    EXPECT_EQ(lesen(path), "the previous script");
    expectLeftAfterKill({"coil.scr"});
    // Within the limit the same child succeeds, so the limit is what failed above.
    EXPECT_EQ(writeWithSizeLimit(path, "short", 4096), 0);
    EXPECT_EQ(lesen(path), "short");
}

TEST_P(AtomicFileReplace, KilledOrThrowingProducerKeepsThePreviousFile) {
    const std::string path = ordner + "/coil.scr";
    schreiben(path, "the previous script");
    // Killed half-way: a megabyte is on disk when the process ends.
    const pid_t child = fork();
    if (child == 0) {
        write(path, [](fw::Textsenke& sink) {
            const std::string piece(64 * 1024, 'k');
            for (int i = 0; i < 16; ++i) {
                sink.Schreiben(piece);
            }
            raise(SIGKILL);
        });
        _exit(0);
    }
    EXPECT_EQ(exitOf(child), -SIGKILL);
    EXPECT_EQ(lesen(path), "the previous script");
    expectLeftAfterKill({"coil.scr"});

    // An exception from the producer goes on to the caller; the write is abandoned and adds
    // nothing to the folder.
    const std::set<std::string> before = entries(ordner);
    EXPECT_THROW(write(path,
                       [](fw::Textsenke& sink) {
                           sink.Schreiben("half a script");
                           throw std::runtime_error("out of memory");
                       }),
                 std::runtime_error);
    EXPECT_EQ(lesen(path), "the previous script");
    EXPECT_EQ(entries(ordner), before);
}

TEST_P(AtomicFileReplace, TextComesInPieces) {
    const std::string path = ordner + "/coil.scr";
    std::string expected;
    ASSERT_TRUE(write(path, [&](fw::Textsenke& sink) {
        for (int i = 0; i < 1000; ++i) {
            const std::string line = "WIRE " + std::to_string(i) + ";\r\n";
            sink.Schreiben(line);
            expected += line;
        }
    }));
    EXPECT_EQ(lesen(path), expected);
}

TEST_P(AtomicFileReplace, ReplacedFileKeepsOwnerGroupAndMode) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    const std::string path = ordner + "/coil.scr";
    schreiben(path, "someone else's");
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    const ino_t before = lstatOf(path).st_ino;
    ASSERT_TRUE(write(path, "new"));
    const struct stat after = lstatOf(path);
    EXPECT_NE(after.st_ino, before) << "replaced, not written over";
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(lesen(path), "new");
}

TEST_P(AtomicFileReplace, NamesAsLongAsTheFolderAllows) {
    // 255 bytes is the longest name; nothing may be added to it on the way.
    const std::string longest = ordner + "/" + std::string(255, 'l');
    ASSERT_TRUE(write(longest, "new"));
    EXPECT_EQ(lesen(longest), "new");
    const std::string existing = ordner + "/" + std::string(250, 'e');
    schreiben(existing, "old");
    const fw::Schreibergebnis result = write(existing, "replaced");
    ASSERT_TRUE(result) << result.Grund;
    EXPECT_EQ(lesen(existing), "replaced");
    EXPECT_EQ(entries(ordner),
              (std::set<std::string>{std::string(250, 'e'), std::string(255, 'l')}));
}

TEST_P(AtomicFileReplace, LinksAreFollowedAsOpenFollowsThem) {
    ASSERT_EQ(mkdir((ordner + "/sub").c_str(), 0755), 0);
    // A dangling link gets its target, relative to the link's own folder.
    ASSERT_EQ(symlink("../made.scr", (ordner + "/sub/dangling").c_str()), 0);
    ASSERT_TRUE(write(ordner + "/sub/dangling", "through the link"));
    EXPECT_EQ(lesen(ordner + "/made.scr"), "through the link");
    EXPECT_EQ(linkOf(ordner + "/sub/dangling"), "../made.scr");
    // A chain of links reaches the file at its end.
    ASSERT_EQ(symlink("sub/dangling", (ordner + "/chain").c_str()), 0);
    ASSERT_TRUE(write(ordner + "/chain", "end of the chain"));
    EXPECT_EQ(lesen(ordner + "/made.scr"), "end of the chain");
    EXPECT_EQ(linkOf(ordner + "/chain"), "sub/dangling");

    // Into a folder that does not exist, and round in a loop: errors, and the links stay.
    ASSERT_EQ(symlink("missing/coil.scr", (ordner + "/nowhere").c_str()), 0);
    ASSERT_EQ(symlink("loop-b", (ordner + "/loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", (ordner + "/loop-b").c_str()), 0);
    const struct {
        const char* name;
        int error;
    } failures[] = {{"nowhere", ENOENT}, {"loop-a", ELOOP}};
    for (const auto& f : failures) {
        const std::string path = ordner + "/" + f.name;
        const fw::Schreibergebnis result = write(path, "data");
        EXPECT_FALSE(result) << f.name;
        EXPECT_EQ(result.Fehlernummer, f.error) << f.name;
        EXPECT_EQ(result.Datei, path) << f.name;
        EXPECT_EQ(result.Grund, std::strerror(f.error)) << f.name;
    }
    EXPECT_EQ(linkOf(ordner + "/nowhere"), "missing/coil.scr");
    EXPECT_EQ(linkOf(ordner + "/loop-a"), "loop-b");
    EXPECT_EQ(linkOf(ordner + "/loop-b"), "loop-a");
    EXPECT_EQ(entries(ordner),
              (std::set<std::string>{"chain", "loop-a", "loop-b", "made.scr", "nowhere", "sub"}));
}

TEST_F(AtomicFile, DeviceIsWrittenInPlace) {
    const std::string device = ordner + "/null";
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "cannot make a device node here (" << std::strerror(errno)
                     << "); needs CAP_MKNOD";
    }
    if (const int probe = open(device.c_str(), O_WRONLY); probe < 0) {
        GTEST_SKIP() << "device nodes cannot be opened in " << ordner << " ("
                     << std::strerror(errno) << "; mounted nodev?)";
    } else {
        close(probe);
    }
    ASSERT_EQ(symlink("null", (ordner + "/to-null").c_str()), 0);
    for (const std::string& path : {device, ordner + "/to-null"}) {
        const fw::Schreibergebnis result = fw::DateiSicherErsetzen(path, "into the device");
        EXPECT_TRUE(result) << path << ": " << result.Grund;
        const struct stat info = lstatOf(device);
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << path;
        EXPECT_EQ(info.st_rdev, makedev(1, 3)) << path;
    }
    EXPECT_EQ(linkOf(ordner + "/to-null"), "null");
    EXPECT_EQ(entries(ordner), (std::set<std::string>{"null", "to-null"}));
}

TEST_F(AtomicFile, FifoReaderGetsTheText) {
    const std::string fifo = ordner + "/coil.scr";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // More than a pipe holds, so the writer must wait for the reader.
    const std::string text(300000, 'f');
    std::string received;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        received = all.str();
    });
    const fw::Schreibergebnis result = fw::DateiSicherErsetzen(fifo, text);
    reader.join();
    EXPECT_TRUE(result) << result.Grund;
    EXPECT_EQ(received.size(), text.size());
    EXPECT_TRUE(received == text);
    EXPECT_TRUE(S_ISFIFO(lstatOf(fifo).st_mode));
    EXPECT_EQ(entries(ordner), std::set<std::string>{"coil.scr"});
}

TEST_F(AtomicFile, SocketIsNeitherReplacedNorRemoved) {
    const std::string path = ordner + "/socket";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const fw::Schreibergebnis result = fw::DateiSicherErsetzen(path, "data");
    close(listener);
    // A socket cannot be opened like a file.
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Fehlernummer, ENXIO);
    EXPECT_TRUE(S_ISSOCK(lstatOf(path).st_mode));
    EXPECT_EQ(entries(ordner), std::set<std::string>{"socket"});
}

// /dev/stdout, /dev/fd/N and /proc/self/fd/N name a descriptor the program has open: the text
// goes to it as it stands, into a pipe or at the end of a log opened for appending.
TEST_F(AtomicFile, OwnDescriptorsAreWrittenAsTheyStand) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        const std::string path = prefix + std::to_string(ends[1]);
        const fw::Schreibergebnis result = fw::DateiSicherErsetzen(path, "through the pipe");
        EXPECT_TRUE(result) << path << ": " << result.Grund;
        char buffer[64] = {};
        EXPECT_EQ(read(ends[0], buffer, sizeof buffer), 16) << path;
        EXPECT_EQ(std::string(buffer), "through the pipe") << path;
    }
    close(ends[0]);
    close(ends[1]);

    const std::string log = ordner + "/log.txt";
    schreiben(log, "earlier lines\n");
    const ino_t inode = lstatOf(log).st_ino;
    const int appending = open(log.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(appending, 0);
    ASSERT_TRUE(fw::DateiSicherErsetzen("/dev/fd/" + std::to_string(appending), "first\n"));
    // Standard output sent to the log for a moment, as `>> log.txt` would.
    fflush(stdout);
    const int savedStdout = dup(1);
    ASSERT_EQ(dup2(appending, 1), 1);
    const fw::Schreibergebnis viaStdout = fw::DateiSicherErsetzen("/dev/stdout", "second\n");
    dup2(savedStdout, 1);
    close(savedStdout);
    close(appending);
    EXPECT_TRUE(viaStdout) << viaStdout.Grund;
    EXPECT_EQ(lesen(log), "earlier lines\nfirst\nsecond\n");
    EXPECT_EQ(lstatOf(log).st_ino, inode);
    EXPECT_EQ(entries(ordner), std::set<std::string>{"log.txt"});
}

TEST_P(AtomicFileReplace, ReadOnlyFolderAndReadOnlyFile) {
    const std::string locked = ordner + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    schreiben(locked + "/coil.scr", "kept");
    ASSERT_EQ(chmod((locked + "/coil.scr").c_str(), 0444), 0);
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    // Root may write anywhere: drop to an ordinary user in a child to see what a user sees.
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) {
            _exit(100);
        }
        const auto inFolder = write(locked + "/new.scr", "data");
        const auto onFile = write(locked + "/coil.scr", "data");
        _exit(!inFolder && inFolder.Fehlernummer == EACCES && !onFile &&
                      onFile.Fehlernummer == EACCES
                  ? 0
                  : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(lesen(locked + "/coil.scr"), "kept");
    EXPECT_EQ(entries(locked), std::set<std::string>{"coil.scr"});
}

// The new file is on disk before it takes the name, and the folder is synced once the name is in
// place: after a crash at any moment the name holds the old file or the whole new one, and a new
// name does not vanish.
TEST_P(AtomicFileReplace, FileSyncedBeforeAndFolderAfterTheRename) {
    const std::string path = ordner + "/coil.scr";
    struct stat folder {};
    ASSERT_EQ(stat(ordner.c_str(), &folder), 0);
    std::vector<std::string> syncs;
    fw::detail::Schreibweg watched = weg();
    watched.Synchronisieren = [&](int fd) {
        struct stat info {};
        EXPECT_EQ(fstat(fd, &info), 0);
        const bool targetFolder =
            S_ISDIR(info.st_mode) && info.st_dev == folder.st_dev && info.st_ino == folder.st_ino;
        const std::string what = S_ISDIR(info.st_mode)
                                     ? (targetFolder ? "the folder" : "another folder")
                                     : "a file of " + std::to_string(info.st_nlink) + " names";
        syncs.push_back(what + ", the name holding '" + lesen(path) + "'");
        return fsync(fd);
    };
    const std::string file = GetParam().unnamed ? "a file of 0 names" : "a file of 1 names";
    for (const std::string before : {"", "old"}) {  // a new name, then a replaced file
        syncs.clear();
        ASSERT_TRUE(fw::detail::DateiSicherErsetzen(
            path, [](fw::Textsenke& sink) { sink.Schreiben("new"); }, watched));
        EXPECT_EQ(syncs, (std::vector<std::string>{file + ", the name holding '" + before + "'",
                                                   "the folder, the name holding 'new'"}));
        schreiben(path, "old");
    }

    // A sync that fails (EIO from a failing disk) fails the write before the name changes.
    watched.Synchronisieren = [](int) {
        errno = EIO;
        return -1;
    };
    const fw::Schreibergebnis result = fw::detail::DateiSicherErsetzen(
        path, [](fw::Textsenke& sink) { sink.Schreiben("newer"); }, watched);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Fehlernummer, EIO);
    EXPECT_EQ(lesen(path), "old");
    EXPECT_EQ(entries(ordner), std::set<std::string>{"coil.scr"});
}

INSTANTIATE_TEST_SUITE_P(Wege, AtomicFileReplace,
                         testing::Values(Weg{"UnnamedFile", true}, Weg{"HiddenName", false}),
                         [](const testing::TestParamInfo<Weg>& info) { return info.param.name; });

}  // namespace
