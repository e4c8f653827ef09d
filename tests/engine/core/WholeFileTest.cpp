/*
 * Writes files through WriteWholeFile and checks that a write either replaces the target
 * completely or fails with a reason and leaves what was there. The fixture gives each test an
 * empty folder and removes it afterwards, so counting the folder's entries shows up a leftover
 * temporary file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/WholeFile.h"

namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at once in separate processes apart.
        dir = fs::temp_directory_path() / ("wholefile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The {} is a default directory_iterator, which is the end marker. Only direct entries count,
    // folders included.
    size_t FilesIn(const fs::path& folder) { return std::distance(fs::directory_iterator(folder), {}); }
    fs::path dir;
};

TEST_F(WholeFileTest, ReplacesTheOldFileAndLeavesNothingBeside) {
    std::string error;
    // The first text is longer, so bytes left over from it would show after the second write.
    ASSERT_TRUE(engine::WriteWholeFile(dir / "a.json", "old and longer", error));
    ASSERT_TRUE(engine::WriteWholeFile(dir / "a.json", "new", error)) << error;
    EXPECT_EQ(Read(dir / "a.json"), "new");
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST_F(WholeFileTest, AFileThatCannotBeWrittenSaysWhyAndKeepsTheOldOne) {
    std::string error;
    EXPECT_FALSE(engine::WriteWholeFile(dir / "missing" / "a.json", "x", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // A folder in the file's place: the bytes are written beside, the rename fails, the folder stays.
    fs::create_directories(dir / "taken" / "inside");
    error.clear();
    EXPECT_FALSE(engine::WriteWholeFile(dir / "taken", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));
    EXPECT_EQ(FilesIn(dir), 1u) << "no part file left beside";
}

}  // namespace
