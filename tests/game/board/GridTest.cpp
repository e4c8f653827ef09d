// The board template, its cells' neighbours and king, the intro, the dragging hints and events.
#include <algorithm>

#include "BoardFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

using namespace boardtest;
using game::GridElement;

namespace {

class GridTest : public BoardFixture {
protected:
    // Reads the tint from the renderer's property block, where it is set for each model
    // separately, and not from the material.
    engine::Color ModelColor(int cell) const {
        return TileOn(cell)->tileModel->GetComponent<engine::MeshRenderer>()->PropertyBlock().GetColor(
            "_Color");
    }
    // Turns the neighbour links into board indices, keeping their order. A neighbour that is not
    // on the board would come out as 19, one past the last cell.
    std::vector<int> NeighbourIndices(int cell) const {
        std::vector<int> out;
        for (const auto& n : Cell(cell)->neighbors) {
            const auto it = std::find(grid->elements.begin(), grid->elements.end(), n);
            out.push_back(static_cast<int>(it - grid->elements.begin()));
        }
        return out;
    }
};

}  // namespace

TEST_F(GridTest, TheBoardTemplateBuildsNineteenCellsWithTheirNeighbours) {
    ASSERT_EQ(grid->elements.size(), 19u);
    EXPECT_TRUE(Cell(0)->isKingTile);
    for (int i = 1; i < 19; ++i) EXPECT_FALSE(Cell(i)->isKingTile) << i;
    EXPECT_FALSE(Cell(3)->MeshShown()) << "cells stay hidden until their intro pop";
    EXPECT_NE(Cell(3)->spriteRenderer.Get(), nullptr);
    // Init gives every cell one fresh copy of the cells' material.
    const auto authored = Cell(3)->meshRenderer->sharedMaterial();
    grid->Init();
    ASSERT_NE(grid->GridElementMat(), nullptr);
    EXPECT_NE(grid->GridElementMat(), authored);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(Cell(i)->meshRenderer->sharedMaterial(), grid->GridElementMat()) << i;
    // A second Init must not append to the neighbour lists; the exact counts below would reveal
    // doubled entries.
    grid->Init();
    // The king's cell touches the whole first ring; ring cells have their hexagonal neighbours.
    EXPECT_EQ(NeighbourIndices(0), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(NeighbourIndices(i).size(), 6u) << i;
    // In the outer ring of a hexagonal board, a corner cell touches three others and a cell
    // between corners touches four.
    for (int i = 7; i < 19; ++i) {
        const std::vector<int> around = NeighbourIndices(i);
        EXPECT_TRUE(around.size() == 3 || around.size() == 4) << i << " has " << around.size();
        EXPECT_EQ(std::count(around.begin(), around.end(), i), 0);
    }
    EXPECT_EQ(game::Grid::GetKing(), nullptr) << "the stand-in king is no KingTile";
    EXPECT_EQ(game::Grid::FirstKingTile(), TileOn(0));
}

TEST_F(GridTest, InitPutsTheSelectedKingsKingCardOnItsCellAndEmptyTilesElsewhere) {
    grid->Init();
    StandInKing* king = King();
    ASSERT_NE(king, nullptr);
    EXPECT_EQ(king->node()->Name(), "KingWarden");
    EXPECT_EQ(king->cards, (std::vector<CardData>{Card("KingWarden")}));
    EXPECT_EQ(king->tileLevel, 0);
    EXPECT_TRUE(king->isPlayerOwned);
    for (int i = 1; i < 19; ++i) {
        ASSERT_NE(TileOn(i), nullptr);
        EXPECT_EQ(TileOn(i)->tileType(), TileType::Empty);
        EXPECT_EQ(TileOn(i)->node()->Name(), "Empty");
    }
    // A second Init keeps the tiles there are.
    BoardTile* before = TileOn(5);
    grid->Init();
    EXPECT_EQ(TileOn(5), before);
    // The neighbour list is still six long after the second Init, not twelve.
    EXPECT_EQ(Cell(5)->neighbors.size(), 6u);
}

TEST_F(GridTest, AKingWithoutAKingCardLeavesItsCellEmpty) {
    // Set before Init, which reads the selection to find the king's card. An unknown king leaves
    // cell 0 without any tile, not even an Empty one.
    game::PlayerData::Cards::selectedKing.value("NoSuchKing");
    grid->Init();
    EXPECT_EQ(TileOn(0), nullptr);
    EXPECT_EQ(game::Grid::FirstBoardKing(), nullptr);
}

TEST_F(GridTest, IntroPopsEachCellAfterItsDelayOnRealTime) {
    grid->Init();
    engine::Time::SetTimeScale(0);  // the intro runs on real time
    grid->PlayIntroAnimation();
    const engine::Node* mesh0 = Cell(0)->meshRenderer->node();
    ASSERT_NE(mesh0, nullptr);
    // Brackets the first pop, due at about 0.75 s: still hidden at 0.74 s and shown at 0.76 s.
    world.StepSeconds(0.74f);
    EXPECT_FALSE(Cell(0)->MeshShown());
    world.StepSeconds(0.02f);
    EXPECT_TRUE(Cell(0)->MeshShown());
    EXPECT_FALSE(Cell(10)->MeshShown());
    // Cell 10 pops at 1.1 s.
    world.StepSeconds(0.32f);
    // The steps so far add up to 0.74 + 0.02 + 0.32 = 1.08 s, just short of the pop; the next step
    // reaches 1.12 s.
    EXPECT_FALSE(Cell(10)->MeshShown());
    world.StepSeconds(0.04f);
    EXPECT_TRUE(Cell(10)->MeshShown());
    // The pop rises and stretches the cell, then settles back.
    world.StepSeconds(1.5f);
    for (int i = 0; i < 19; ++i) EXPECT_TRUE(Cell(i)->MeshShown()) << i;
    EXPECT_NEAR(mesh0->LocalPosition().y, 0, 1e-4f);
    EXPECT_NEAR(mesh0->LocalScale().y, 1, 1e-4f);
    // Only even cells sound; every pop vibrates lightly.
    EXPECT_EQ(framework::Sounds::Recording().Count("Pop_2"), 10);
    EXPECT_EQ(framework::Haptics::Recording().Count(framework::HapticPreset::LightImpact), 19);
}

TEST_F(GridTest, DraggingACardTintsCellsByWhetherTheyTakeIt) {
    grid->Init();
    ASSERT_TRUE(Cell(1)->AddCard(Card("Archers")));
    std::vector<std::string> dragged;
    game::Grid::OnCardStartDrag.Add([&](const CardData& c) { dragged.push_back(c.cardId.name); }, this);
    grid->OnStartedDraggingCard(Card("Peasants"));
    // The handler writes to a local vector, so it is removed under the same key before the test
    // ends.
    game::Grid::OnCardStartDrag.RemoveAll(this);
    EXPECT_EQ(dragged, (std::vector<std::string>{"Peasants"}));
    EXPECT_EQ(Cell(0)->MeshColor(), Cell(0)->mutedColor) << "the king refuses Peasants";
    EXPECT_EQ(Cell(1)->MeshColor(), Cell(1)->mutedColor) << "Archers refuse Peasants";
    EXPECT_EQ(ModelColor(1), Cell(1)->mutedColor) << "the tile model is tinted too";
    // An empty cell accepts the card and keeps its clear colour; only the cells that refuse it are
    // muted.
    EXPECT_EQ(Cell(2)->MeshColor(), Cell(2)->clear);

    Cell(2)->ShowSelectionHighlight();
    EXPECT_EQ(Cell(2)->MeshColor(), Cell(2)->highlightColor);
    Cell(3)->ShowAffectedByBuff();
    EXPECT_EQ(Cell(3)->MeshColor(), Cell(3)->affectNeighbourColor);
    Cell(1)->ShowLookedAt();
    EXPECT_EQ(Cell(1)->MeshColor(), Cell(1)->lookedAtColor);
    EXPECT_EQ(ModelColor(1), Cell(1)->mutedColor) << "a look tints the cell only";
    world.StepSeconds(0.3f);

    bool hidden = false;
    game::Grid::tutorial.hideAll = [&] { hidden = true; };
    grid->OnStoppedDraggingCard();
    // Stopping the drag clears every cell at once, including those with a highlight, buff or look
    // colour, and the model's tint goes with them.
    for (int i = 0; i < 19; ++i) EXPECT_EQ(Cell(i)->MeshColor(), Cell(i)->clear) << i;
    EXPECT_EQ(ModelColor(1), Cell(1)->clear);
    world.StepSeconds(0.1f);
    // The hints are hidden after a delay: not yet at 0.1 s, but done by 0.25 s.
    EXPECT_FALSE(hidden);
    world.StepSeconds(0.15f);
    EXPECT_TRUE(hidden);
    // The hook captures a local variable and has to be cleared before that goes out of scope.
    game::Grid::tutorial = {};
    world.StepSeconds(0.2f);
    // The highlight may change the cell's scale, which must be back at 1 once the drag is over.
    EXPECT_NEAR(Cell(2)->meshRenderer->node()->LocalScale().x, 1, 1e-5f);
}

TEST_F(GridTest, DraggingOntoAUnitShowsTheLevelUpTutorialUntilItWasDone) {
    grid->Init();
    ASSERT_TRUE(Cell(1)->AddCard(Card("Archers")));
    int shown = 0;
    game::Grid::tutorial.showLevelUp = [&](engine::Vec3) { ++shown; };
    grid->OnStartedDraggingCard(Card("Archers"));
    EXPECT_EQ(shown, 1);
    // The stored flag is what stops the hint: the same drag over the same tile no longer calls the
    // hook, so the count stays at 1.
    game::PlayerData::TutorialLevelUpBuilding::HasUpgradedBuilding.value(true);
    grid->OnStartedDraggingCard(Card("Archers"));
    EXPECT_EQ(shown, 1);
    game::Grid::tutorial = {};
}

TEST_F(GridTest, PlacingACardStoresTheTutorialFlagAndTellsEveryTile) {
    grid->Init();
    ASSERT_TRUE(Cell(1)->AddCard(Card("Archers")));
    std::vector<std::string> heard;
    game::Grid::OnCardWasAddedToTile.Add(
        [&](BoardTile* tile, const CardData& card) {
            heard.push_back(tile->node()->Name() + ":" + card.cardId.name);
        },
        this);
    // Adding a card to the cell directly does not set the flag; OnPlacedCard does.
    EXPECT_FALSE(game::PlayerData::TutorialCardToGrid::HasDraggedCard.value());
    grid->OnPlacedCard(TileOn(1), Card("Archers"));
    // Removed before the subscribers are counted, so that the 19 below are the tiles alone: the
    // king and 18 others.
    game::Grid::OnCardWasAddedToTile.RemoveAll(this);
    EXPECT_TRUE(game::PlayerData::TutorialCardToGrid::HasDraggedCard.value());
    EXPECT_EQ(heard, (std::vector<std::string>{"Archers:Archers"}));
    // Every enabled tile is subscribed; a destroyed one is not.
    EXPECT_EQ(game::Grid::OnCardWasAddedToTile.Count(), 19);
    // Destroying the node ends its tile's subscription at once, so a later placement does not call
    // into a tile that is gone.
    world.scene.DestroyNow(TileOn(1)->node());
    EXPECT_EQ(game::Grid::OnCardWasAddedToTile.Count(), 18);
}
