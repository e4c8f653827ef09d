// The start-up wiring: the save with its first king, every template, and the battle scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Json.h"
#include "engine/resources/Resources.h"
#include "framework/services/Recordings.h"
#include "game/analytics/Analytics.h"
#include "game/board/BoardTalents.h"
#include "game/board/Grid.h"
#include "game/board/KingBattle.h"
#include "game/content/ContentCheck.h"
#include "game/content/KingAssets.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStartup.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

namespace Cards = game::PlayerData::Cards;

class GameStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::ForgetContent();
        framework::ClearRecordings();
        game::GameManager::ResetStatics();
        game::FlowHooks::Reset();
        game::KingBattle::Reset();
        savedKing_ = Cards::selectedKing.defaultValue;
        savedUnlocked_ = Cards::unlockedKings.defaultValue;
    }
    void TearDown() override {
        game::CloseGameSave();
        Cards::selectedKing.defaultValue = savedKing_;
        Cards::unlockedKings.defaultValue = savedUnlocked_;
        game::FlowHooks::Reset();
        game::GameManager::ResetStatics();
    }
    static std::string FirstKing() { return game::KingAssets::Instance()->kingAssets.front()->name; }

    testing_support::TempDir dir;

private:
    std::string savedKing_;
    std::vector<std::string> savedUnlocked_;
};

TEST_F(GameStartupTest, ANewSaveOwnsTheFirstKingAndAStoredChoiceStays) {
    TestWorld world;
    const std::string folder = (dir.Path() / "save").string();
    Cards::selectedKing.defaultValue = "";
    Cards::unlockedKings.defaultValue = {};
    ASSERT_TRUE(game::OpenGameSave(folder));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "save" / "save.db"));
    EXPECT_EQ(Cards::selectedKing.value(), FirstKing());
    EXPECT_EQ(Cards::unlockedKings.value(), (std::vector<std::string>{FirstKing()}));

    Cards::selectedKing.value("Huntress");
    Cards::unlockedKings.value({FirstKing(), "Huntress"});
    game::UseStore(nullptr);
    ASSERT_TRUE(game::OpenGameSave(folder));
    EXPECT_EQ(Cards::selectedKing.value(), "Huntress");
    EXPECT_EQ(Cards::unlockedKings.value().size(), 2u);
}

// Every front end opens its save the same way: the battle events go to the file beside it, until
// it is closed again.
TEST_F(GameStartupTest, TheOpenedSaveGetsTheAnalyticsFileBesideItUntilItIsClosed) {
    TestWorld world;
    const std::filesystem::path folder = dir.Path() / "save";
    ASSERT_TRUE(game::OpenGameSave(folder.string()));
    game::Analytics::BattleStarted(3);
    const std::optional<std::string> text = engine::ReadTextFile((folder / "analytics.jsonl").string());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("event":"battleStarted")"), std::string::npos) << *text;
    EXPECT_NE(text->find(R"("level":3)"), std::string::npos) << *text;

    game::CloseGameSave();
    game::Analytics::Recording().Clear();
    game::Analytics::BattleStarted(4);
    EXPECT_EQ(game::Analytics::Recording().Events().size(), 1u) << "back to the recorder";
    EXPECT_TRUE(game::SaveLocation::Folder().empty());
}

TEST_F(GameStartupTest, TheSceneHasEveryTemplateABoardAndTheManager) {
    TestWorld world;
    game::GameManager* gm = game::BuildGameScene(world.scene);
    ASSERT_NE(gm, nullptr);
    for (const char* name : {"Board", "Tiles/Empty", "Tiles/KingWarden", "Tiles/Watchtower",
                             "Projectiles/Arrow", "Singletons/PlayerTalentCards", "Singletons/SoundManager"})
        EXPECT_TRUE(world.scene.Templates().Has(name)) << name;
    EXPECT_EQ(world.scene.FindComponents<game::Grid>(true).size(), 1u);
    EXPECT_EQ(world.scene.FindComponents<game::EnemyManager>(true).size(), 1u);

    // A first start: the battle begins before the first frame, on the board just built.
    world.StepFrames(1);
    EXPECT_FALSE(game::PlayerData::Levels::IsFirstTimeStarting.value());
    EXPECT_EQ(game::GameManager::State(), game::GameManager::GameState::Menu);
    EXPECT_FLOAT_EQ(game::BoardTalents::Current().spinSpeedMultiplier, 1) << "no talent owned";
    EXPECT_FLOAT_EQ(game::KingBattle::HpMultiplier(), 1);
}

}  // namespace
