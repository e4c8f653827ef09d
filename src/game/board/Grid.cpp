/*
 * Drives the cells as one board, walking elements in index order and passing over empty handles.
 * Init prepares the cells for a battle, the drag handlers tint them while a card is held and
 * restore them afterwards, and the static events tell listeners about drags and placed cards. The
 * king lookups share one search, FirstKingTile, which reads the tiles standing at that moment, so
 * they return null while no king stands.
 */
#include "game/board/Grid.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardKing.h"
#include "game/board/BoardTile.h"
#include "game/board/GridElement.h"
#include "game/save/PlayerData.h"

namespace game {

void Grid::Init() {
    GridElement* first = elements.empty() ? nullptr : elements[0].Get();
    engine::MeshRenderer* firstMesh = first ? first->meshRenderer.Get() : nullptr;
    // Copied, so that changes to gridElementMat do not reach the material the first cell came
    // with. If that cell has no mesh or material, gridElementMat stays as it was, and while it is
    // null the cells keep their own.
    if (firstMesh && firstMesh->sharedMaterial())
        gridElementMat = std::make_shared<engine::Material>(*firstMesh->sharedMaterial());
    for (size_t i = 0; i < elements.size(); ++i) {
        GridElement* cell = elements[i].Get();
        if (!cell) continue;
        // Cells can be prepared one by one, since a cell's Init reads the positions of the others
        // but not their tiles.
        cell->Init(static_cast<int>(i));
        if (engine::MeshRenderer* mesh = cell->meshRenderer.Get(); mesh && gridElementMat)
            mesh->SetSharedMaterial(gridElementMat);
    }
}

void Grid::PlayIntroAnimation() {
    for (size_t i = 0; i < elements.size(); ++i)
        if (GridElement* cell = elements[i].Get()) cell->PlayIntroAnim(static_cast<int>(i));
}

void Grid::OnStartedDraggingCard(const CardData& card) {
    OnCardStartDrag.Raise(card);
    for (const auto& handle : elements)
        if (GridElement* cell = handle.Get()) cell->ShowCanPlaceCardState(card);
}

void Grid::OnStoppedDraggingCard() {
    if (engine::Scene* s = scene()) {
        // The routine's body runs twice: the first call asks for the 0.2 s wait, the second hides
        // the tutorials. The flag is kept inside the mutable lambda, so each drag has its own.
        bool waited = false;
        s->Routines().Start(
            [waited]() mutable -> engine::Wait {
                if (!waited) {
                    waited = true;
                    return engine::Wait::Seconds(kHideTutorialsDelay);
                }
                if (tutorial.hideAll) tutorial.hideAll();
                return engine::Wait::Done();
            },
            this);
    }
    for (const auto& handle : elements)
        if (GridElement* cell = handle.Get()) cell->ResetState();
}

void Grid::OnPlacedCard(BoardTile* tile, const CardData& card) {
    // Set before the event, so its listeners already find the flag true.
    PlayerData::TutorialCardToGrid::HasDraggedCard.value(true);
    OnCardWasAddedToTile.Raise(tile, card);
}

void Grid::Cleanup() {
    for (const auto& handle : elements)
        if (GridElement* cell = handle.Get())
            if (BoardTile* tile = cell->boardTile.Get()) tile->ClearEffectValues();
}

BoardTile* Grid::FirstKingTile() {
    Grid* grid = Instance();
    if (!grid) return nullptr;
    for (const auto& handle : grid->elements) {
        GridElement* cell = handle.Get();
        BoardTile* tile = cell ? cell->boardTile.Get() : nullptr;
        if (tile && tile->tileType() == TileType::King) return tile;
    }
    return nullptr;
}

KingTile* Grid::GetKing() {
    BoardTile* tile = FirstKingTile();
    return tile ? tile->AsKingTile() : nullptr;
}

BoardKing* Grid::FirstBoardKing() {
    // Null both when no king stands and when the king's tile is not a BoardKing.
    return dynamic_cast<BoardKing*>(FirstKingTile());
}

}  // namespace game
