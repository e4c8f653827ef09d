// A battle recorded as it is played and played again from the file: the same result, waves,
// king lives and units built. Files that are damaged, cut short or from another build are refused
// with a message instead of playing a different battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/audio/GameAudio.h"
#include "game/content/ContentCheck.h"
#include "game/content/KingAssets.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/replay/ReplayCommand.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "game/sim/SimReport.h"
#include "game/sim/SimSession.h"
#include "support/TempDir.h"

namespace {

using game::replay::Replay;

// Binary mode keeps bytes such as "\r\n" as given on every platform, and truncation lets a test
// reuse one path for several contents. The folder must exist already, since opening a stream does
// not create it.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A missing folder gives an empty list. Directory iteration has no set order, so the sort is what
// lets tests pair files by index: recordings whose names begin with the date come out oldest
// first, and names that begin with a letter follow them.
std::vector<std::filesystem::path> ReplayFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

class ReplayTest : public ::testing::Test {
protected:
    // The data folder is set and loaded content forgotten before KingAssets is asked for, so the
    // kings come from the source tree's data. The memory store is in place before the first king
    // is written to the player data, which keeps that write away from a real save.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::ForgetContent();
        game::UseStore(std::make_shared<engine::MemoryStore>());
        const game::KingAssets* kings = game::KingAssets::Instance();
        // The playback test unlocks kings[0] and kings[1], so fewer than two would leave it
        // indexing past the end.
        ASSERT_TRUE(kings && kings->kingAssets.size() >= 2);
        game::PlayerData::Cards::SetFirstKing(kings->kingAssets.front()->name);
        game::SaveLocation::SetFolder(dir_.Path().string());
    }
    // Undoes the process-wide settings so that the next test inherits no save folder, hooks, clock
    // or store. It runs before dir_ is destroyed, so the save location no longer points at the
    // temporary folder when that goes.
    void TearDown() override {
        game::SaveLocation::SetFolder("");
        game::FlowHooks::Reset();
        game::GameManager::ResetStatics();
        engine::Time::Reset();
        game::UseStore(nullptr);
        engine::Log::SetQuiet(false);
    }
    std::filesystem::path Folder() const { return dir_.Path() / game::replay::ReplayRecorder::kFolder; }

    testing_support::TempDir dir_;
};

// The bot's finger is engine input, as a player's is. The first battle starts on its own (a new
// save), the second from the menu through the king selection; each file plays back to its battle.
TEST_F(ReplayTest, RecordedBattlesPlayBackToTheSameResult) {
    // Holds the records in the order of play, which the playback loop below matches with the
    // sorted files by index.
    std::vector<game::sim::BattleRecord> played;
    {
        // The block ends the session before playback begins, so the recorded battles and the
        // replayed ones never have their scenes alive together.
        game::FeedbackServices feedback;
        game::sim::SimSession session(5);
        ASSERT_TRUE(session.Start());
        played.push_back(session.PlayBattle());
        std::vector<std::string> kings;
        for (const game::KingAsset* k : game::KingAssets::Instance()->kingAssets) kings.push_back(k->name);
        game::PlayerData::Cards::unlockedKings.value({kings[0], kings[1]});
        played.push_back(session.PlayBattle());
    }
    const std::vector<std::filesystem::path> files = ReplayFiles(Folder());
    // Has to be fatal: the loop below uses one index for both lists. It also shows that each
    // battle left exactly one file.
    ASSERT_EQ(files.size(), played.size());
    // The player's own save folder gets nothing from playing a replay.
    game::SaveLocation::SetFolder("");
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(game::sim::SimReport::Line(played[i]));
        // A stuck battle has no win or loss to compare with, so the test stops here rather than
        // report a misleading mismatch.
        ASSERT_NE(played[i].result, game::sim::BattleResult::Stuck);
        Replay replay;
        ASSERT_EQ(game::replay::LoadReplay(files[i].string(), replay), 0);
        EXPECT_EQ(replay.level, played[i].level);
        EXPECT_EQ(replay.king, played[i].king);
        EXPECT_EQ(replay.opponent, played[i].opponent);

        // Each file gets its own scene, loop and player, so nothing in them carries over from the
        // replay before.
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        game::FeedbackServices feedback;
        game::replay::ReplayPlayer player(replay, scene, loop);
        ASSERT_TRUE(player.Start());
        // Step returns false both when the battle has ended and when the recorded frames are used
        // up; HasResult below tells the two apart.
        while (player.Step()) {
        }
        ASSERT_TRUE(player.HasResult()) << "the frames ran out before the battle ended";
        const game::replay::ReplayResult& r = player.Result();
        EXPECT_EQ(r.won, played[i].result == game::sim::BattleResult::Won);
        EXPECT_EQ(r.waves, played[i].waves);
        EXPECT_EQ(r.kingLives, played[i].kingLives);
        // Every unit card the battle put on the board, as the game counts them.
        EXPECT_EQ(r.unitsBuilt, replay.result.unitsBuilt);
        EXPECT_GE(r.unitsBuilt, played[i].unitsBuilt) << "at least the bot's own";
    }
}

// A valid replay whose values show up a lossy encoding. The clock has more digits than a float
// holds, the random word needs all 64 bits and would be rounded in a double, and one saved string
// contains a line break. Version and content hash are the current ones, so the file is accepted
// until a test changes something.
Replay SmallReplay() {
    Replay r;
    r.gameVersion = game::replay::GameVersion();
    r.contentHash = game::replay::ContentHash();
    r.seed = 42;
    r.king = "Warden";
    r.opponent = "Huntress";
    r.screenWidth = 720;
    r.screenHeight = 1280;
    r.clocks.time = 12.345678901234;
    r.random.words[0] = 0xfedcba9876543210ull;
    r.save.push_back({"PlayerData:x", engine::StoreValue::Float(0.1f)});
    r.save.push_back({"PlayerData:y", engine::StoreValue::String("a\nb")});
    // Three frames, numbered 0 to 2, with different lengths, so a dropped or swapped delta is
    // noticed.
    r.deltas = {1.0f / 60, 1.0f / 61, 1.0f / 62};
    game::replay::ReplayInput in;
    in.pointer.type = engine::PointerEvent::Type::Down;
    in.pointer.position = {100.25f, 200.5f};
    // The inputs fall on frames 0, 1 and 1: one frame holds two, and frame 2 holds none. A decoder
    // that expects one input per frame would fail on this.
    r.inputs.push_back({0, in});
    r.inputs.push_back({1, in});
    in.kind = game::replay::ReplayInput::Kind::Back;
    r.inputs.push_back({1, in});
    r.result.waves = 3;
    return r;
}

// Compares with exact equality on purpose, floats included. A frame length of 1/61 written with
// six decimals would come back as 0.016393, a different float, and EXPECT_NEAR would hide that.
TEST_F(ReplayTest, AFileKeepsEveryValueExactly) {
    const Replay r = SmallReplay();
    Replay back;
    std::string error;
    ASSERT_EQ(game::replay::DecodeReplay(game::replay::EncodeReplay(r), back, error),
              game::replay::DecodeStatus::Ok)
        << error;
    EXPECT_EQ(back.clocks.time, r.clocks.time);
    EXPECT_EQ(back.random.words[0], r.random.words[0]);
    ASSERT_EQ(back.save.size(), 2u);
    EXPECT_EQ(back.save[0].value.floatValue, 0.1f);
    EXPECT_EQ(back.save[1].value.stringValue, "a\nb");
    ASSERT_EQ(back.deltas, r.deltas);
    ASSERT_EQ(back.inputs.size(), 3u) << "the last frame has none";
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back.inputs[i].frame, r.inputs[i].frame);
    EXPECT_EQ(back.inputs[1].input.pointer.position.x, 100.25f);
    EXPECT_EQ(back.inputs[2].input.kind, game::replay::ReplayInput::Kind::Back);
    EXPECT_EQ(back.result.waves, 3);
}

// Starts from one good encoding and spoils a single thing per case, so each message can be tied to
// its cause.
TEST_F(ReplayTest, DamagedOrForeignFilesAreRefusedWithAMessage) {
    const std::string good = game::replay::EncodeReplay(SmallReplay());
    Replay other = SmallReplay();
    other.gameVersion = "0.0.1";
    Replay otherContent = SmallReplay();
    otherContent.contentHash = "0000000000000000";
    std::string flipped = good;
    // Flips one bit in the middle and leaves the length alone, so only a check over the content
    // can notice it.
    flipped[flipped.size() / 2] ^= 0x20;
    std::string newer = good;
    // Sets the raw byte 9, not the digit character. Nothing else is adjusted to match, yet the
    // expected message names the format, so the version has to be looked at before the check for
    // damage.
    newer[16] = 9;  // the format version after the magic line
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // The last two cases are encoded afresh rather than patched, so they are undamaged and must be
    // refused for their version or content alone.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() - 10), "damaged or cut short"},
        {"a byte changed", flipped, "damaged or cut short"},
        {"empty", "", "not a Spinward replay"},
        {"another kind of file", "PNG\r\n", "not a Spinward replay"},
        {"a newer format", newer, "format 9"},
        {"another game version", game::replay::EncodeReplay(other), "another version of the game"},
        {"other content", game::replay::EncodeReplay(otherContent), "another version of the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = dir_.Path() / "battle.replay";
        WriteFile(file, c.bytes);
        Replay out;
        ::testing::internal::CaptureStderr();
        // No ASSERT may come between starting the capture and collecting it: an early return would
        // leave stderr captured. The log is quiet here, so the message has to reach stderr without
        // depending on it.
        const int rc = game::replay::LoadReplay(file.string(), out);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, 2);
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
}

// The number in the names runs from 10 to 34, so name order is also the order of writing. Pruning
// 25 files to 20 drops 10 to 14 and leaves 15 as the oldest. The content is a single "x", so
// pruning cannot rely on files that decode.
TEST_F(ReplayTest, TheFolderKeepsTheNewestTwenty) {
    std::filesystem::create_directories(Folder());
    for (int i = 0; i < 25; ++i)
        WriteFile(Folder() / ("202612" + std::to_string(10 + i) + "-000000-000-seed1.replay"), "x");
    WriteFile(Folder() / "notes.txt", "kept");
    game::replay::PruneReplays(Folder(), game::replay::ReplayRecorder::kKept);
    const std::vector<std::filesystem::path> left = ReplayFiles(Folder());
    // Twenty recordings plus notes.txt, which is neither counted towards the limit nor deleted.
    ASSERT_EQ(left.size(), 21u);
    EXPECT_EQ(left.front().filename(), "20261215-000000-000-seed1.replay");
    EXPECT_EQ(left.back().filename(), "notes.txt");
}

}  // namespace
