/*
 * Aims the drag hint at a free cell and ends it once a card lands on the board. Place works out
 * the way from the fingertip to the cell DropPoint picks and stores it as the TutorialFinger's
 * travel, which that component then animates. The board's event is listened to only between
 * OnEnable and OnDisable.
 */
#include "game/tutorial/TutorialCardToGrid.h"

#include <limits>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialUI.h"

namespace game {

void TutorialCardToGrid::OnEnable() {
    TutorialUIBase::OnEnable();
    // Filed under `this`, the key OnDisable uses to remove it; the lambda must not outlive this
    // object.
    Grid::OnCardWasAddedToTile.Add(
        [this](BoardTile* boardTile, const CardData& card) { OnCardWasAddedToTile(boardTile, card); }, this);
}

void TutorialCardToGrid::OnDisable() {
    Grid::OnCardWasAddedToTile.RemoveAll(this);
}

void TutorialCardToGrid::OnCardWasAddedToTile(BoardTile* /*boardTile*/, const CardData& /*card*/) {
    // Any card on any tile ends the lesson, as neither argument is looked at.
    HasDraggedCard.value(true);
    TutorialUI::HideTutorialStep(TutorialUI::TutorialStep::DragCardToGrid, false);
}

std::optional<engine::Vec2> TutorialCardToGrid::DropPoint(const Grid& grid) const {
    BoardTile* king = Grid::FirstKingTile();
    if (!king) return std::nullopt;
    const engine::Vec3 centre = king->node()->Position();
    // The first pass finds the smallest distance, the second picks among cells that near. With a
    // nearest cell at 1.0, one at 1.04 stays in and a diagonal one at 1.41 is out. If no cell is
    // empty, the second pass finds nothing either.
    float nearest = std::numeric_limits<float>::max();
    for (const auto& handle : grid.elements) {
        const GridElement* cell = handle.Get();
        const BoardTile* tile = cell ? cell->boardTile.Get() : nullptr;
        if (tile && tile->tileType() == TileType::Empty)
            nearest = std::min(nearest, (cell->node()->Position() - centre).Length());
    }
    std::optional<engine::Vec2> best;
    for (const auto& handle : grid.elements) {
        const GridElement* cell = handle.Get();
        const BoardTile* tile = cell ? cell->boardTile.Get() : nullptr;
        if (!tile || tile->tileType() != TileType::Empty) continue;
        // A ring of cells lies at one distance; a little slack for rounding.
        if ((cell->node()->Position() - centre).Length() > nearest * 1.05f) continue;
        engine::Vec2 point;
        // Cells without a canvas point are passed over; on equal heights the first one found
        // stays.
        if (CanvasPointOf(cell->node()->Position(), point) && (!best || point.y < best->y)) best = point;
    }
    return best;
}

void TutorialCardToGrid::Place() {
    TutorialUIBase::Place();
    engine::RectTransform* f = finger.Get();
    TutorialFinger* hand = f ? f->node()->GetComponentInChildren<TutorialFinger>() : nullptr;
    if (!hand) return;
    const Grid* grid = Grid::Instance();
    const std::optional<engine::Vec2> drop = grid ? DropPoint(*grid) : std::nullopt;
    if (!drop) {
        // Zero travel makes the hand press in place instead of dragging.
        hand->travel = {0, 0};
        return;
    }
    const engine::Rect r = f->CanvasRect();
    // The pivot marks the fingertip: a rectangle at x 100, 200 wide, with pivot 0.44 has its tip
    // at x 188.
    const engine::Vec2 tip{r.x + r.width * f->pivot.x, r.y + r.height * f->pivot.y};
    hand->travel = *drop - tip;
}

}  // namespace game
