#include "game/tutorial/TutorialCardToGrid.h"

#include "game/board/Grid.h"
#include "game/tutorial/TutorialUI.h"

namespace game {

void TutorialCardToGrid::OnEnable() {
    TutorialUIBase::OnEnable();
    Grid::OnCardWasAddedToTile.Add(
        [this](BoardTile* boardTile, const CardData& card) { OnCardWasAddedToTile(boardTile, card); }, this);
}

void TutorialCardToGrid::OnDisable() {
    Grid::OnCardWasAddedToTile.RemoveAll(this);
}

void TutorialCardToGrid::OnCardWasAddedToTile(BoardTile* /*boardTile*/, const CardData& /*card*/) {
    HasDraggedCard.value(true);
    TutorialUI::HideTutorialStep(TutorialUI::TutorialStep::DragCardToGrid, false);
}

}  // namespace game
