// The start-up wiring: the save with its first king, every template, and the battle scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "framework/services/Recordings.h"
#include "game/analytics/Analytics.h"
#include "game/board/BoardTalents.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/board/KingBattle.h"
#include "game/camera/CameraController.h"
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
        game::CameraController::isMenuState = nullptr;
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

// The played game's camera follows the flow: the placement pose and size once the first battle
// starts, the battle framing once it resumes, the menu pose at once on the way back; each move on
// real time, since placement and the pause between waves stand at time scale 0.
TEST_F(GameStartupTest, ThePlayedGamesCameraFramesPlacementBattleAndMenuOnRealTime) {
    engine::Screen::Set(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    TestWorld world;
    ASSERT_TRUE(game::BuildPlayableGame(world.scene));
    auto* controller = world.scene.FindComponent<game::CameraController>();
    ASSERT_NE(controller, nullptr) << "no camera controller in the played game";
    engine::Camera* cam = engine::Camera::Main(world.scene);
    ASSERT_EQ(cam, controller->cam.Get()) << "the game renders through another camera";
    ASSERT_TRUE(controller->uiCam);
    engine::Node* n = cam->node();
    const auto near = [](engine::Vec3 a, engine::Vec3 b) { return engine::Vec3::Distance(a, b) < 1e-3f; };

    // A first start goes straight into the battle: its placement view.
    world.StepFrames(1);
    engine::Time::SetTimeScale(0);
    world.StepSeconds(1.1f);
    EXPECT_TRUE(near(n->Position(), controller->startPosition));
    EXPECT_FLOAT_EQ(cam->orthographicSize, controller->placeCardsCamSize);
    EXPECT_FLOAT_EQ(controller->uiCam->orthographicSize, cam->orthographicSize);

    // The battle frames the board anew, within the zoom cap, still at time scale 0.
    game::GameManager* gm = game::GameManager::Instance();
    gm->ResumeGame();
    engine::Time::SetTimeScale(0);
    world.StepSeconds(1.1f);
    EXPECT_TRUE(controller->isBattleCam);
    EXPECT_NE(cam->orthographicSize, controller->placeCardsCamSize);
    EXPECT_LE(cam->orthographicSize, controller->battleCamSize);
    EXPECT_FLOAT_EQ(controller->uiCam->orthographicSize, cam->orthographicSize);
    for (const game::GridElement* cell : world.scene.FindComponents<game::GridElement>()) {
        const engine::Vec3 v = cam->WorldToViewportPoint(cell->node()->Position());
        EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << cell->node()->Name();
    }

    // Back to the menu: its pose at once, on the step after the board is rebuilt.
    gm->GameOver(true);
    gm->GoToMenu();
    world.StepFrames(2);
    EXPECT_FALSE(controller->isBattleCam);
    EXPECT_TRUE(near(n->Position(), controller->mainMenuPosition.position));
    EXPECT_FLOAT_EQ(cam->orthographicSize, controller->mainMenuSize);

    // The rebuilt board's cells wait hidden for the next intro; the menu shows them as sockets.
    game::Grid* board = world.scene.FindComponent<game::Grid>();
    ASSERT_NE(board, nullptr);
    auto* sockets = board->node()->FindChild("CellSockets");
    ASSERT_NE(sockets, nullptr) << "the menu shows a bare plateau";
    auto* mesh = sockets->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(mesh && mesh->mesh);
    for (const game::GridElement* cell : world.scene.FindComponents<game::GridElement>()) {
        EXPECT_FALSE(cell->MeshShown()) << cell->node()->Name();
        const engine::Vec3 c = cell->node()->LocalPosition();
        bool covered = false;
        for (const engine::Vec3& v : mesh->mesh->vertices)
            covered = covered || engine::Vec3::Distance({v.x, 0, v.z}, {c.x, 0, c.z}) < 0.9f;
        EXPECT_TRUE(covered) << cell->node()->Name() << " has no socket";
    }
}

}  // namespace
