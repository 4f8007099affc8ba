// Which file a path names: different spellings of one file, found before anything is written.
#include "export/Schreibziel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/TempOrdner.h"

namespace {

using Schreibziel = fw::test::TempOrdner;

TEST_F(Schreibziel, SpellingsOfOneFileAreOneFile) {
    ASSERT_EQ(mkdir((ordner + "/sub").c_str(), 0755), 0);
    schreiben(ordner + "/da.scr", "x");
    ASSERT_EQ(link((ordner + "/da.scr").c_str(), (ordner + "/hard.scr").c_str()), 0);
    ASSERT_EQ(symlink("da.scr", (ordner + "/soft.scr").c_str()), 0);
    // sub/dangling points at ../neu.scr, which resolves from sub to neu.scr in the temp folder, a
    // file never created; the cases expect it to equal neu.scr, so a dangling link must still lead
    // to its target.
    ASSERT_EQ(symlink("../neu.scr", (ordner + "/sub/dangling").c_str()), 0);
    const struct {
        std::string a;
        std::string b;
        bool same;
    } cases[] = {
        {"da.scr", "./da.scr", true},
        {"da.scr", "sub/../da.scr", true},
        {"da.scr", "hard.scr", true},
        {"da.scr", "soft.scr", true},
        {"da.scr", ordner + "/da.scr", true},
        {"neu.scr", "./neu.scr", true},
        {"neu.scr", "sub/./../neu.scr", true},
        {"neu.scr", "sub/dangling", true},
        {"neu.scr", ordner + "//neu.scr", true},
        {"fehlt/neu.scr", "fehlt/../fehlt/./neu.scr", true},
        {"da.scr", "neu.scr", false},
        {"neu.scr", "sub/neu.scr", false},
        {"fehlt/neu.scr", "neu.scr", false},
    };
    // Relative spellings are taken from the working folder, as the program would take them.
    const int previous = open(".", O_RDONLY | O_DIRECTORY);
    // The current folder is kept open as a descriptor so fchdir can return to it after the cases,
    // leaving later tests where they started.
    ASSERT_GE(previous, 0);
    ASSERT_EQ(chdir(ordner.c_str()), 0);
    for (const auto& c : cases) {
        EXPECT_EQ(fw::DateiidentitaetVon(c.a) == fw::DateiidentitaetVon(c.b), c.same)
            << c.a << " / " << c.b;
    }
    EXPECT_EQ(fchdir(previous), 0);
    close(previous);
}

TEST_F(Schreibziel, StandardOutputIsItsDescriptor) {
    const int file = open((ordner + "/aus").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    // /dev/fd/N names the open descriptor itself; both it and the descriptor must give the
    // identity of the file under its own path.
    const std::string viaFd = "/dev/fd/" + std::to_string(file);
    EXPECT_EQ(fw::DateiidentitaetVonDeskriptor(file), fw::DateiidentitaetVon(viaFd));
    EXPECT_EQ(fw::DateiidentitaetVonDeskriptor(file), fw::DateiidentitaetVon(ordner + "/aus"));
    const fw::Schreibziel ziel = fw::SchreibzielErmitteln(viaFd);
    EXPECT_EQ(ziel.Art, fw::Zielart::Deskriptor);
    EXPECT_EQ(ziel.Deskriptor, file);
    close(file);
    // Once closed, the number no longer stands for the file, so the descriptor's identity must
    // differ from the path's.
    EXPECT_NE(fw::DateiidentitaetVonDeskriptor(file), fw::DateiidentitaetVon(ordner + "/aus"));
}

}  // namespace
