/*
 * Checks that battle events reach a JSON-lines file once a folder is installed, and go back to the
 * in-memory recorder once it is taken out. Each test installs the file, fires events through the
 * static calls and then reads the file or the recorder. What is installed is shared by the whole
 * process, so teardown takes it out even when a test stops at a failed assertion.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/analytics/Analytics.h"
#include "game/analytics/AnalyticsFile.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

std::vector<engine::Json> Lines(const std::string& path) {
    std::vector<engine::Json> lines;
    std::istringstream in(engine::ReadTextFile(path).value_or(""));
    for (std::string line; std::getline(in, line);) {
        // A line that does not parse still takes a place as an empty value, so the line count
        // stays true and the indices match the file.
        std::optional<engine::Json> j = engine::ParseJson(line);
        lines.push_back(j ? *j : engine::Json());
    }
    return lines;
}

class AnalyticsFileTest : public ::testing::Test {
protected:
    void TearDown() override { game::AnalyticsFile::Uninstall(); }
    TestWorld world;
    testing_support::TempDir dir;
};

TEST_F(AnalyticsFileTest, EachEventIsOneJsonLineAppendedToTheFileInTheSaveFolder) {
    dir.Write(game::AnalyticsFile::kFileName, "{\"event\":\"battleStarted\",\"time\":1,\"level\":1}\n");
    game::AnalyticsFile::Install(dir.Path().string());
    game::Analytics::BattleStarted(3);
    game::Analytics::BattleFinished(false, -4);
    game::Analytics::BattleFinished(true, 5);

    const std::vector<engine::Json> lines = Lines((dir.Path() / "analytics.jsonl").string());
    ASSERT_EQ(lines.size(), 4u) << "the earlier line is kept";
    EXPECT_EQ(lines[1].value("event", ""), "battleStarted");
    EXPECT_EQ(lines[1].value("level", 0), 3);
    EXPECT_TRUE(lines[1].contains("time"));
    EXPECT_EQ(lines[2].value("result", ""), "loss");
    EXPECT_EQ(lines[2].value("score", 0), -4);
    EXPECT_EQ(lines[3].value("result", ""), "win");
    EXPECT_EQ(lines[3].value("score", 0), 5);
}

TEST_F(AnalyticsFileTest, AnUnwritableFolderIsReportedOnceAndUninstallingFallsBackToTheRecorder) {
    game::AnalyticsFile::Install((dir.Path() / "missing" / "folder").string());
    game::Analytics::BattleStarted(1);
    // Two events meet the same bad folder, so a count of one shows the error is not repeated per
    // event.
    game::Analytics::BattleStarted(2);
    EXPECT_EQ(world.log.Count("Analytics: cannot write", engine::LogLevel::Error), 1);

    game::AnalyticsFile::Uninstall();
    game::Analytics::Recording().Clear();
    game::Analytics::BattleStarted(7);
    ASSERT_EQ(game::Analytics::Recording().Events().size(), 1u);
    EXPECT_EQ(game::Analytics::Recording().Events()[0].fields.value("level", 0), 7);
}

}  // namespace
