// The bot's choices on the real board, as its eyes see it: new tiles of spawning units, levels of
// the others, buffs where they raise the most, and never a cell that refuses the card.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/board/KingBattle.h"
#include "game/camera/CameraController.h"
#include "game/camera/GameCamera.h"
#include "game/content/ContentCheck.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStartup.h"
#include "game/models/Stage.h"
#include "game/save/PlayerData.h"
#include "game/sim/BotEyes.h"
#include "game/sim/BotStrategy.h"
#include "support/TestWorld.h"

namespace {

using game::CardData;
using game::CardId;
using game::TileType;
using game::sim::BotStrategy;
using game::sim::CellView;

class BotStrategyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::ForgetContent();
        game::GameManager::ResetStatics();
        game::FlowHooks::Reset();
        game::KingBattle::Reset();
        game::PlayerData::Cards::selectedKing.value("Warden");
        ASSERT_TRUE(game::BuildGameScene(world.scene));
        game::BuildGameCamera(*game::models::Stage::Build(world.scene, world.scene.CreateNode("Stage")));
        game::models::Stage::SeatBoards(world.scene);
        // The first start lays out the board and moves the camera to the placement view.
        world.StepSeconds(1.5f);
        grid = world.scene.FindComponent<game::Grid>(true);
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override {
        game::FlowHooks::Reset();
        game::CameraController::isMenuState = nullptr;
        game::GameManager::ResetStatics();
    }
    static CardData Card(const char* name) { return CardData{CardId{name}, 0}; }
    std::vector<CellView> Board() { return game::sim::BotEyes(world.scene).Board(); }
    // The first empty cell in board order, built with the card.
    int Build(const char* card, int skip = 0) {
        for (const CellView& c : Board())
            if (c.tileType == TileType::Empty && skip-- <= 0 && c.cell->AddCard(Card(card))) return c.index;
        return -1;
    }

    TestWorld world;
    game::Grid* grid = nullptr;
};

TEST_F(BotStrategyTest, TheEyesSeeEveryCellOnTheScreenWithItsTile) {
    const std::vector<CellView> board = Board();
    ASSERT_FALSE(board.empty());
    int kings = 0;
    for (const CellView& c : board) {
        EXPECT_TRUE(c.onScreen) << "cell " << c.index << " at " << c.screen.x << "," << c.screen.y;
        EXPECT_FALSE(c.neighbours.empty());
        kings += c.tileType == TileType::King;
    }
    EXPECT_EQ(kings, 1);
    const int archers = Build("Archers");
    ASSERT_GE(archers, 0);
    EXPECT_EQ(Board()[static_cast<size_t>(archers)].card, "Archers");
    EXPECT_EQ(Board()[static_cast<size_t>(archers)].tileType, TileType::Unit);
}

TEST_F(BotStrategyTest, ASpawningUnitBuildsAnotherTileAndAnyOtherUnitLevelsItsOwnUp) {
    struct Case {
        const char* card;
        bool levelsUp;
    };
    for (const Case& c : {Case{"Archers", false}, Case{"Peasants", false}, Case{"Valkyrie", true},
                          Case{"Bears", true}}) {
        const int tile = Build(c.card);
        ASSERT_GE(tile, 0) << c.card;
        for (int i = 0; i < 3; ++i) {
            const int cell = BotStrategy::Place(Card(c.card), Board()).cell;
            ASSERT_GE(cell, 0) << c.card;
            EXPECT_EQ(cell == tile, c.levelsUp) << c.card << ", draw " << i;
        }
    }
}

TEST_F(BotStrategyTest, ABuffGoesWhereItRaisesTheMostUnitTiles) {
    // Two unit tiles side by side: the best farm cell touches both.
    const int a = Build("Peasants");
    ASSERT_GE(a, 0);
    std::vector<CellView> board = Board();
    int b = -1;
    for (int n : board[static_cast<size_t>(a)].neighbours)
        if (board[static_cast<size_t>(n)].tileType == TileType::Empty &&
            board[static_cast<size_t>(n)].cell->AddCard(Card("Archers"))) {
            b = n;
            break;
        }
    ASSERT_GE(b, 0);
    board = Board();
    const int farm = BotStrategy::Place(Card("Farm"), board).cell;
    ASSERT_GE(farm, 0);
    const auto& around = board[static_cast<size_t>(farm)].neighbours;
    EXPECT_NE(std::find(around.begin(), around.end(), a), around.end());
    EXPECT_NE(std::find(around.begin(), around.end(), b), around.end());
}

TEST_F(BotStrategyTest, NoCellThatRefusesTheCardIsChosen) {
    // A spell that fits no tile on a board of empty cells, and a card off the screen.
    EXPECT_EQ(BotStrategy::Place(Card("Upgrade"), Board()).cell, -1);
    std::vector<CellView> hidden = Board();
    for (CellView& c : hidden) c.onScreen = false;
    EXPECT_EQ(BotStrategy::Place(Card("Archers"), hidden).cell, -1);
    EXPECT_EQ(BotStrategy::Place(Card("NoSuchCard"), Board()).cell, -1);
}

}  // namespace
