#pragma once
// A fresh folder for each test that writes files, removed with everything in it afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fw::test {

class TempOrdner : public testing::Test {
  protected:
    void SetUp() override {
        char muster[] = "/tmp/flachwickel-test-XXXXXX";
        ASSERT_NE(mkdtemp(muster), nullptr);
        ordner = muster;
        // Open to other users, so a test may drop privileges and still reach it.
        ASSERT_EQ(chmod(ordner.c_str(), 0755), 0);
    }
    void TearDown() override {
        std::error_code fehler;
        std::filesystem::remove_all(ordner, fehler);
        EXPECT_FALSE(fehler) << fehler.message();
    }

    static std::string lesen(const std::string& pfad) {
        std::ifstream datei(pfad, std::ios::binary);
        std::ostringstream inhalt;
        inhalt << datei.rdbuf();
        return inhalt.str();
    }

    static void schreiben(const std::string& pfad, const std::string& inhalt) {
        std::ofstream(pfad, std::ios::binary) << inhalt;
    }

    std::string ordner;
};

}  // namespace fw::test
