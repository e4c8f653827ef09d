#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/save/TemporarySaveDir.h"

namespace {

// A temporary save is a fresh folder of its own, gone with what was written in it.
TEST(TemporarySaveDirTest, EachIsAFreshFolderRemovedWithItsContents) {
    std::filesystem::path kept;
    {
        game::TemporarySaveDir a, b;
        ASSERT_FALSE(a.Path().empty());
        EXPECT_NE(a.Path(), b.Path());
        kept = a.Path();
        EXPECT_TRUE(std::filesystem::is_directory(kept));
        EXPECT_EQ(kept.parent_path(), std::filesystem::temp_directory_path());
        std::filesystem::create_directories(kept / "inner");
        std::ofstream(kept / "save.db") << "x";
        std::ofstream(kept / "inner" / "analytics.jsonl") << "{}\n";
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
