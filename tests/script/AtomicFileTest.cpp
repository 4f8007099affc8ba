// Replacing a file only with complete content, and every way that can fail.
#include "script/AtomicFile.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// Gives each test a fresh folder under /tmp; every path a test uses is built from `folder`, so
// SetUp must succeed before a test body runs.
class AtomicFile : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable array
        // ending in exactly those six characters.
        char pattern[] = "/tmp/flachwickel-atomic-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // mkdtemp creates the folder with mode 0700; 0755 lets the child that drops to an ordinary
        // user in ReadOnlyFolderAndReadOnlyFile still enter it.
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    }
    void TearDown() override {
        // Makes the 0555 "locked" folder writable again; otherwise rm -rf run by an ordinary user
        // cannot delete its file and the assertion below fails. In tests without that folder the
        // chmod just fails and is ignored.
        chmod((folder + "/locked").c_str(), 0755);
        const std::string command = "rm -rf '" + folder + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // Lists a folder's names without "." and ".."; comparing this set proves that a write left no
    // temporary file beside the target. A folder that cannot be opened gives an empty set.
    std::set<std::string> entries(const std::string& dir) const {
        std::set<std::string> names;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d)) {
                const std::string name = e->d_name;
                if (name != "." && name != "..") {
                    names.insert(name);
                }
            }
            closedir(d);
        }
        return names;
    }

    // Binary mode keeps "\r\n" exactly as written, which the first test compares byte for byte.
    static std::string read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }

    static void put(const std::string& path, const std::string& content) {
        // The temporary ofstream is closed at the end of this statement, so the content is on disk
        // before the next line runs.
        std::ofstream(path, std::ios::binary) << content;
    }

    // Runs the write in a child process with a file size limit, so that the write itself fails
    // with EFBIG; the child reports the error number as its exit status.
    int writeWithSizeLimit(const std::string& path, const std::string& data, rlim_t limit) {
        const pid_t child = fork();
        if (child == 0) {
            // Without ignoring SIGXFSZ, a write past the size limit would kill the child by signal
            // instead of failing with EFBIG; waitpid would then report no normal exit and the
            // helper would return -1.
            signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limits both set to `limit`, e.g. 4096 bytes.
            rlimit r{limit, limit};
            setrlimit(RLIMIT_FSIZE, &r);
            const fw::Schreibergebnis result = fw::writeFileAtomically(path, data);
            // _exit skips the exit handlers and gtest's state in the child; the error number
            // becomes the exit status, so 0 means success and EFBIG fits in the 0 to 255 range.
            _exit(result ? 0 : result.Fehlernummer);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // -1 marks a child that did not exit normally, so it can never equal an error number or 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string folder;
};

// First call creates the file, second replaces it with shorter content; the folder must then hold
// only the target, no leftover temporary file.
TEST_F(AtomicFile, CreatesAndReplacesLeavingNoTemporaryFile) {
    const std::string path = folder + "/coil.scr";
    ASSERT_TRUE(fw::writeFileAtomically(path, "first\r\n"));
    EXPECT_EQ(read(path), "first\r\n");
    ASSERT_TRUE(fw::writeFileAtomically(path, "x"));
    EXPECT_EQ(read(path), "x");
    EXPECT_EQ(entries(folder), std::set<std::string>{"coil.scr"});
}

TEST_F(AtomicFile, ReplacedFileKeepsItsPermissions) {
    const std::string path = folder + "/coil.scr";
    put(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The replacement must carry over the 0640 set beforehand instead of taking a new file's
    // default mode.
    ASSERT_TRUE(fw::writeFileAtomically(path, "new"));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The link must still be a symbolic link afterwards (checked with lstat, not stat), while the
// target gets the new content.
TEST_F(AtomicFile, WritesThroughALinkToItsTarget) {
    const std::string target = folder + "/real.scr";
    const std::string link = folder + "/link.scr";
    put(target, "old");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(fw::writeFileAtomically(link, "new"));
    EXPECT_EQ(read(target), "new");
    struct stat info {};
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// One row: a label for failure messages, a path relative to `folder` and the error number
// expected.
struct FailureCase {
    const char* what;
    std::string relativePath;
    int expectedError;
};

TEST_F(AtomicFile, PathsThatCannotBeWritten) {
    put(folder + "/plain", "a regular file");
    ASSERT_EQ(mkdir((folder + "/adir").c_str(), 0755), 0);
    // The 300-character name is longer than the usual 255-byte limit for one path component, which
    // gives ENAMETOOLONG.
    const FailureCase cases[] = {
        {"missing folder", "/missing/coil.scr", ENOENT},
        {"parent is a regular file", "/plain/coil.scr", ENOTDIR},
        {"target is a folder", "/adir", EISDIR},
        {"name too long", "/" + std::string(300, 'n'), ENAMETOOLONG},
    };
    // Each case must fail, report its error number, name the path it was given in Datei and give a
    // non-empty Grund.
    for (const FailureCase& c : cases) {
        const std::string path = folder + c.relativePath;
        const fw::Schreibergebnis result = fw::writeFileAtomically(path, "data");
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(result.Fehlernummer, c.expectedError) << c.what;
        EXPECT_EQ(result.Datei, path) << c.what;
        EXPECT_FALSE(result.Grund.empty()) << c.what;
    }
    // None of the failed writes may touch the existing file or leave any new entry in the folder.
    EXPECT_EQ(read(folder + "/plain"), "a regular file");
    EXPECT_EQ(entries(folder), (std::set<std::string>{"adir", "plain"}));
}

TEST_F(AtomicFile, FailedWriteKeepsThePreviousFileWhole) {
    const std::string path = folder + "/coil.scr";
    put(path, "the previous script");
    // 100000 bytes against a 4096-byte limit makes the child's write fail with EFBIG; the parent
    // then checks that the old content is whole and no temporary file remains.
    EXPECT_EQ(writeWithSizeLimit(path, std::string(100000, 'w'), 4096), EFBIG);
    EXPECT_EQ(read(path), "the previous script");
    EXPECT_EQ(entries(folder), std::set<std::string>{"coil.scr"});
    // Within the limit the same child succeeds, so the limit is what failed above.
    EXPECT_EQ(writeWithSizeLimit(path, "short", 4096), 0);
    EXPECT_EQ(read(path), "short");
}

TEST_F(AtomicFile, ReadOnlyFolderAndReadOnlyFile) {
    const std::string locked = folder + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    put(locked + "/coil.scr", "kept");
    // Both the folder (0555) and the file (0444) are read-only, so both writes below must be
    // refused.
    ASSERT_EQ(chmod((locked + "/coil.scr").c_str(), 0444), 0);
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    // Root may write anywhere: drop to an ordinary user in a child to see what a user sees.
    const pid_t child = fork();
    if (child == 0) {
        // Switches user only when running as root; exit status 100 tells a failed switch apart
        // from a wrong result (1).
        if (geteuid() == 0 && setuid(65534) != 0) {
            _exit(100);
        }
        const auto inFolder = fw::writeFileAtomically(locked + "/new.scr", "data");
        const auto onFile = fw::writeFileAtomically(locked + "/coil.scr", "data");
        // Exit 0 only if writing a new file into the folder and replacing the read-only file both
        // failed with EACCES.
        _exit(!inFolder && inFolder.Fehlernummer == EACCES && !onFile &&
                      onFile.Fehlernummer == EACCES
                  ? 0
                  : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Back in the parent: the refused replacement kept the old content and created nothing next to
    // it.
    EXPECT_EQ(read(locked + "/coil.scr"), "kept");
    EXPECT_EQ(entries(locked), std::set<std::string>{"coil.scr"});
}

}  // namespace
