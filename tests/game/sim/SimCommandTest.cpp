// The sim command as a player's shell runs it: its own arguments, checked, and the same seed
// playing the same battles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <variant>

#include "engine/core/Json.h"
#include "engine/storage/SqliteStore.h"
#include "game/sim/SimCommand.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

using game::sim::ParseSimArgs;
using game::sim::SimOptions;

// Runs each row through the parser with fresh options, covering both "--flag value" and
// "--flag=value". Without arguments the sim plays one battle at level 0, with the king and the
// report file left empty.
TEST(SimArgsTest, ReadsEachArgumentAndRefusesBadOnes) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int battles, level;
        std::string king, json;
    };
    const Case cases[] = {
        {{}, true, 1, 0, "", ""},
        {{"--battles", "10", "--level", "3"}, true, 10, 3, "", ""},
        {{"--battles=4", "--king=Warden", "--json", "r.json"}, true, 4, 0, "Warden", "r.json"},
        {{"--battles", "0"}, false, 0, 0, "", ""},
        {{"--battles", "ten"}, false, 0, 0, "", ""},
        {{"--level", "-1"}, false, 0, 0, "", ""},
        {{"--json"}, false, 0, 0, "", ""},
        {{"--king="}, false, 0, 0, "", ""},
        {{"--speed", "2"}, false, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SimOptions o;
        std::string error;
        const bool ok = ParseSimArgs(c.args, o, error);
        const std::string what = c.args.empty() ? "(none)" : c.args.front();
        ASSERT_EQ(ok, c.ok) << what << ": " << error;
        if (!ok) {
            EXPECT_FALSE(error.empty()) << what;
            // The zeros and empty strings in refused rows are fillers and are not compared.
            continue;
        }
        EXPECT_EQ(o.battles, c.battles) << what;
        EXPECT_EQ(o.level, c.level) << what;
        EXPECT_EQ(o.king, c.king) << what;
        EXPECT_EQ(o.jsonFile, c.json) << what;
    }
}

TEST(SimCommandTest, OptionErrorsExitWithTheUsageCode) {
    testing_support::TempDir dir;
    // Each run gets a save folder inside the temporary directory, so the test stays away from the
    // player's own save.
    const std::string save = " --save-dir " + dir.Path().string();
    for (const char* args : {"sim --battles 0", "sim --level x", "sim --king Nobody", "sim --frobnicate"}) {
        std::string output;
        EXPECT_EQ(testing_support::RunBinary(std::string(args) + save, output), 2) << args << "\n" << output;
    }
}

// Two runs of one seed on fresh saves: the same battles, the same results, the same save.
TEST(SimCommandTest, TheSameSeedGivesTheSameReport) {
    std::string reports[2];
    for (std::string& report : reports) {
        // A new directory each round keeps the second run from starting on the progress the first
        // one saved, which could change its battle. The report is copied out before the directory
        // goes out of scope.
        testing_support::TempDir dir;
        const std::string json = (dir.Path() / "report.json").string();
        std::string output;
        ASSERT_EQ(testing_support::RunBinary("sim --battles 1 --seed 5 --save-dir " +
                                                 (dir.Path() / "save").string() + " --json " + json,
                                             output),
                  0)
            << output;
        const std::optional<std::string> text = engine::ReadTextFile(json);
        ASSERT_TRUE(text);
        std::optional<engine::Json> parsed = engine::ParseJson(*text);
        ASSERT_TRUE(parsed && (*parsed)["battles"].size() == 1) << *text;
        // Wall time is the machine's, not the game's.
        for (engine::Json& b : (*parsed)["battles"]) b.erase("wallSeconds");
        // Written out again after the wall times are gone, so the two reports can be compared as
        // plain strings.
        report = engine::ToJsonText(*parsed);
        EXPECT_NE(output.find("1 battles:"), std::string::npos) << output;
    }
    EXPECT_EQ(reports[0], reports[1]);
}

// The battles' analytics go beside the save the sim plays on, as the window's do: one start and
// one finish per battle, in turn.
TEST(SimCommandTest, EachBattleLeavesItsStartAndItsFinishInTheSavesAnalyticsFile) {
    testing_support::TempDir dir;
    const std::filesystem::path save = dir.Path() / "save";
    std::string output;
    ASSERT_EQ(testing_support::RunBinary("sim --battles 2 --seed 3 --save-dir " + save.string(), output), 0)
        << output;
    const std::optional<std::string> text = engine::ReadTextFile((save / "analytics.jsonl").string());
    ASSERT_TRUE(text) << output;
    std::vector<std::string> events;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        // Each line must be a whole JSON object by itself, so a line cut short fails here.
        const std::optional<engine::Json> event = engine::ParseJson(line);
        ASSERT_TRUE(event && event->contains("event")) << line;
        events.push_back((*event)["event"].get<std::string>());
    }
    // The order counts as well as the number: two starts in a row, or a finish left out, would not
    // match.
    EXPECT_EQ(events, (std::vector<std::string>{"battleStarted", "battleFinished", "battleStarted",
                                                "battleFinished"}))
        << *text;
    EXPECT_TRUE(std::filesystem::exists(save / "save.db")) << "a named save stays";
}

// Without --save-dir the sim plays on a temporary save of its own, shown while it runs and gone
// when it ends.
TEST(SimCommandTest, ATemporarySaveIsRemovedWhenTheRunEnds) {
    testing_support::TempDir tmp;
    const char* previous = getenv("TMPDIR");
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    const std::string restore = previous ? previous : "";
    // The binary inherits this variable and so puts its temporary save in a directory that starts
    // empty. That is why finding it empty afterwards is enough to show the save was removed.
    setenv("TMPDIR", tmp.Path().c_str(), 1);
    std::string output;
    // The exit code is kept and checked only after TMPDIR is restored. A failing ASSERT returns at
    // once and would leave the changed variable to later tests.
    const int rc = testing_support::RunBinary("sim --battles 1 --seed 3", output);
    if (previous)
        setenv("TMPDIR", restore.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_EQ(rc, 0) << output;
    // Only the start of the folder's name is compared, since the rest is left open here.
    const std::string shown = "sim: save in " + tmp.Path().string() + "/spinward-sim-";
    EXPECT_NE(output.find(shown), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.Path())) << "left behind in " << tmp.Path();
}

// Crafted saves that once made the first frame spawn without end, wrapped a counter or left the
// battle without a king: each plays its battle to a result, the values read within their bounds.
TEST(SimCommandTest, CraftedSaveValuesStillPlayABattleToItsEnd) {
    // Each row stores one value under one key, and the variant's type picks SetInt or SetString.
    // INT32_MAX overflows as soon as one is added to it, and INT32_MIN has no positive
    // counterpart.
    const struct {
        const char* key;
        std::variant<int32_t, std::string> stored;
        const char* warning;  // names the entry
    } cases[] = {
        {"PlayerData:selectedLevelIdx", INT32_MAX, "selectedLevelIdx"},
        {"PlayerData:DifficultySettings.WinsInARow", INT32_MAX, "WinsInARow"},
        {"PlayerData:playerRank", INT32_MIN, "playerRank"},
        {"PlayerData:unlockedKings", std::string(R"({"list":["Nobody",""]})"), "unlockedKings"},
        {"PlayerData:selectedKing", std::string("Nobody"), "selectedKing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        testing_support::TempDir dir;
        const std::string save = (dir.Path() / "save").string();
        {
            // The error code isn't checked here, because a folder that could not be made shows up
            // when the store fails to open.
            std::error_code ec;
            std::filesystem::create_directories(save, ec);
            // The store lives in this inner block so that it goes out of scope before the binary
            // opens the same file.
            auto opened = engine::SqliteStore::Open(save + "/save.db");
            ASSERT_TRUE(opened.store) << opened.message;
            if (const auto* n = std::get_if<int32_t>(&c.stored))
                opened.store->SetInt(c.key, *n);
            else
                opened.store->SetString(c.key, std::get<std::string>(c.stored));
            opened.store->SetInt("PlayerData:isFirstTimeStarting", 0);
        }
        std::string output;
        const int status = testing_support::RunBinary("sim --battles 1 --seed 3 --save-dir " + save, output);
        EXPECT_NE(output.find("1 battles:"), std::string::npos) << output;
        // Together with the count above, this shows that the battle reached a result and wasn't
        // given up as stuck.
        EXPECT_NE(output.find("0 stuck"), std::string::npos) << output;
        EXPECT_NE(output.find(c.warning), std::string::npos) << output;
        // The undefined behaviour sanitizer prints these words and may let the program carry on,
        // so in such a build the exit code alone could hide an overflow.
        EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
        // Either 0 or 1 will do, as the battle's result isn't the point here. A crash or the usage
        // code 2 still fails.
        EXPECT_TRUE(status == 0 || status == 1) << output;
    }
}

}  // namespace
