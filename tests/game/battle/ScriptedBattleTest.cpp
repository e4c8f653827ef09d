// One whole battle on the real scene: the Warden's board against the first opponent, from the
// first wave to the result, with the test standing in for the player's hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "framework/services/Recordings.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/board/KingBattle.h"
#include "game/board/KingTile.h"
#include "game/content/ContentCheck.h"
#include "game/content/KingAssets.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStartup.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PlayerData.h"
#include "support/TestWorld.h"

namespace {

using game::GameManager;
using State = GameManager::GameState;
namespace Cards = game::PlayerData::Cards;

class ScriptedBattleTest : public ::testing::Test {
protected:
    static constexpr float kFrameDelta = 1.0f / 30.0f;
    static constexpr float kMaxGameSeconds = 20 * 60;

    void SetUp() override {
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::ForgetContent();
        framework::ClearRecordings();
        GameManager::ResetStatics();
        game::FlowHooks::Reset();
        game::KingBattle::Reset();
        savedKing_ = Cards::selectedKing.defaultValue;
        savedUnlocked_ = Cards::unlockedKings.defaultValue;
        Cards::selectedKing.defaultValue = "Warden";
        Cards::unlockedKings.defaultValue = {"Warden"};
    }
    void TearDown() override {
        Cards::selectedKing.defaultValue = savedKing_;
        Cards::unlockedKings.defaultValue = savedUnlocked_;
        game::FlowHooks::Reset();
        GameManager::ResetStatics();
    }

    // The first empty cell, in board order, that takes the card; false when none does.
    static bool PlaceOnEmptyCell(game::Grid& grid, const std::string& card) {
        const game::CardData data{game::CardId{card}, 0};
        for (const engine::Handle<game::GridElement>& element : grid.elements) {
            if (!element || !element->boardTile) continue;
            if (element->boardTile->tileType() != game::TileType::Empty) continue;
            if (element->CanAddCard(data) && element->AddCard(data)) return true;
        }
        return false;
    }

private:
    std::string savedKing_;
    std::vector<std::string> savedUnlocked_;
};

TEST_F(ScriptedBattleTest, TheWardenPlaysTheFirstBattleToItsResult) {
    TestWorld world(TestWorld::kSeed, kFrameDelta);
    GameManager* gm = game::BuildGameScene(world.scene);
    ASSERT_NE(gm, nullptr);
    int gameOvers = 0;
    // A first start goes straight into the battle before the first frame.
    world.StepFrames(1);
    ASSERT_EQ(GameManager::State(), State::Menu);
    game::Grid* grid = world.scene.FindComponent<game::Grid>(true);
    game::EnemyManager* opponent = world.scene.FindComponent<game::EnemyManager>(true);
    ASSERT_TRUE(grid && opponent);
    ASSERT_NE(game::Grid::GetKing(), nullptr);
    ASSERT_FALSE(opponent->kingId.name.empty()) << "the first battle loads the opponent's king";

    // The opening hand: two unit tiles and a tower.
    for (const char* card : {"Peasants", "Archers", "Watchtower"})
        ASSERT_TRUE(PlaceOnEmptyCell(*grid, card)) << card;
    gm->ResumeGame();
    ASSERT_EQ(GameManager::State(), State::Playing);

    // Each gift between waves becomes one more tile while cells are free.
    const std::vector<std::string> gifts{"Archers", "Peasants", "Watchtower", "Farm", "Blacksmith"};
    size_t nextGift = 0;
    int cardsAsked = 0;
    float gameSeconds = 0;
    const int firstWave = opponent->WaveIdx();
    while (gameSeconds < kMaxGameSeconds) {
        if (GameManager::State() == State::PlacingCards) {
            ++cardsAsked;
            if (nextGift < gifts.size()) PlaceOnEmptyCell(*grid, gifts[nextGift++]);
            gm->ResumeGame();
        }
        world.StepFrames(1);
        gameSeconds += kFrameDelta * engine::Time::timeScale();
        if (GameManager::State() == State::Menu) {
            ++gameOvers;
            break;
        }
    }

    ASSERT_EQ(gameOvers, 1) << "no result after " << gameSeconds << " game seconds, wave "
                            << opponent->WaveIdx() << " of " << opponent->TotalWaves();
    game::KingTile* king = game::Grid::GetKing();
    if (!GameManager::didWin) {
        // A king on its last life is removed as it dies.
        EXPECT_EQ(king, nullptr) << "a lost battle leaves no king on the board";
    } else {
        EXPECT_TRUE(king == nullptr || !king->IsDead()) << "a won battle has a living king";
        EXPECT_TRUE(opponent->allWavesSpawned());
    }
    EXPECT_GT(opponent->WaveIdx(), firstWave) << "waves advanced";
    EXPECT_GT(cardsAsked, 0) << "the flow asked for a card between waves";
    for (const engine::LogEntry& entry : world.log.Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
}

}  // namespace
