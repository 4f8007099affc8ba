// Replacing a file only with complete content, and every way that can fail.
#include "export/AtomicFile.h"

#include "support/TempOrdner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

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

    // Runs the write in a child process with a file size limit, so that the write itself fails
    // with EFBIG; the child reports the error number as its exit status.
    int writeWithSizeLimit(const std::string& path, const std::string& data, rlim_t limit) {
        const pid_t child = fork();
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit r{limit, limit};
            setrlimit(RLIMIT_FSIZE, &r);
            const fw::Schreibergebnis result = fw::DateiSicherErsetzen(path, data);
            _exit(result ? 0 : result.Fehlernummer);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(AtomicFile, CreatesAndReplacesLeavingNoTemporaryFile) {
    const std::string path = ordner + "/coil.scr";
    ASSERT_TRUE(fw::DateiSicherErsetzen(path, "first\r\n"));
    EXPECT_EQ(lesen(path), "first\r\n");
    ASSERT_TRUE(fw::DateiSicherErsetzen(path, "x"));
    EXPECT_EQ(lesen(path), "x");
    EXPECT_EQ(entries(ordner), std::set<std::string>{"coil.scr"});
}

TEST_F(AtomicFile, ReplacedFileKeepsItsPermissions) {
    const std::string path = ordner + "/coil.scr";
    schreiben(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(fw::DateiSicherErsetzen(path, "new"));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(AtomicFile, WritesThroughALinkToItsTarget) {
    const std::string target = ordner + "/real.scr";
    const std::string link = ordner + "/link.scr";
    schreiben(target, "old");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(fw::DateiSicherErsetzen(link, "new"));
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

TEST_F(AtomicFile, PathsThatCannotBeWritten) {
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
        const fw::Schreibergebnis result = fw::DateiSicherErsetzen(path, "data");
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(result.Fehlernummer, c.expectedError) << c.what;
        EXPECT_EQ(result.Datei, path) << c.what;
        EXPECT_FALSE(result.Grund.empty()) << c.what;
    }
    EXPECT_EQ(lesen(ordner + "/plain"), "a regular file");
    EXPECT_EQ(entries(ordner), (std::set<std::string>{"adir", "plain"}));
}

TEST_F(AtomicFile, FailedWriteKeepsThePreviousFileWhole) {
    const std::string path = ordner + "/coil.scr";
    schreiben(path, "the previous script");
    EXPECT_EQ(writeWithSizeLimit(path, std::string(100000, 'w'), 4096), EFBIG);
    EXPECT_EQ(lesen(path), "the previous script");
    EXPECT_EQ(entries(ordner), std::set<std::string>{"coil.scr"});
    // Within the limit the same child succeeds, so the limit is what failed above.
    EXPECT_EQ(writeWithSizeLimit(path, "short", 4096), 0);
    EXPECT_EQ(lesen(path), "short");
}

TEST_F(AtomicFile, ReadOnlyFolderAndReadOnlyFile) {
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
        const auto inFolder = fw::DateiSicherErsetzen(locked + "/new.scr", "data");
        const auto onFile = fw::DateiSicherErsetzen(locked + "/coil.scr", "data");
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

}  // namespace
