/*
 * Puts a real king tile on the test board and checks how it behaves in place. The fixture
 * registers the king templates before the grid is initialised, steps one frame and then fetches
 * the king from the grid. The tests follow the king as a target, through a level-up by its own
 * card, and through the rebuild of its spin multiplier after a placement.
 */
#include <gtest/gtest.h>

#include "framework/services/FloatingTextService.h"
#include "framework/services/Sounds.h"
#include "game/board/BoardFixture.h"
#include "game/board/Grid.h"
#include "game/board/KingRotator.h"
#include "game/board/KingTemplates.h"
#include "game/board/KingTile.h"

namespace {

using game::KingTile;

// The board with the Warden's real king tile on the king's cell.
class KingOnBoardTest : public boardtest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        game::RegisterKingTemplates(world.scene.Templates());
        grid->Init();
        world.StepFrames(1);
        king = game::Grid::GetKing();
        ASSERT_NE(king, nullptr);
    }

    KingTile* king = nullptr;
};

}  // namespace

TEST_F(KingOnBoardTest, KingStandsOnItsCellAsThePlayersTarget) {
    EXPECT_EQ(TileOn(0), king);
    EXPECT_TRUE(king->IsPlayerOwned());
    EXPECT_TRUE(king->IsTargetable());
    EXPECT_EQ(KingTile::playerKingTile.Get(), king);
    ASSERT_EQ(game::Targetables::playerTargetables.size(), 1u);
    EXPECT_EQ(game::Targetables::playerTargetables[0].Get(), king);
}

TEST_F(KingOnBoardTest, OwnCardLevelsTheKingUpAndSpeedsItUp) {
    game::KingRotator* rotator = king->rotator.Get();
    rotator->OnGameStarted();
    // Read after the game start and before the card, so the difference checked below is the gain
    // of exactly one level.
    const float levelZeroSpeed = rotator->rotateSpeed;
    // Drops what the start recorded, so the one sound and the one floating text counted below come
    // from the card.
    framework::ClearRecordings();

    ASSERT_TRUE(king->AddCard(Card("KingWarden")));
    EXPECT_EQ(king->tileLevel, 1);
    EXPECT_EQ(framework::Sounds::Recording().Count("LvlUp"), 1);
    const auto& shown = framework::FloatingTextService::Recording().Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "LEVEL UP");
    EXPECT_FLOAT_EQ(rotator->rotateSpeed, levelZeroSpeed + king->rotationSpeedPrLevel);

    // Another king's card is refused and changes nothing.
    EXPECT_FALSE(king->AddCard(Card("KingHuntress")));
    EXPECT_EQ(king->tileLevel, 1);
}

TEST_F(KingOnBoardTest, EveryPlacementRebuildsTheSpinMultiplier) {
    // A leftover value that the placement must overwrite, on the king and on its rotator alike.
    king->rotationSpeedMultiplier = 3;
    ASSERT_TRUE(Cell(1)->AddCard(Card("Peasants")));
    grid->OnPlacedCard(TileOn(1), Card("Peasants"));
    // No buff tile on the board: back to neutral.
    EXPECT_FLOAT_EQ(king->rotationSpeedMultiplier, 1);
    EXPECT_FLOAT_EQ(king->rotator->rotationSpeedMultiplier, 1);
}
