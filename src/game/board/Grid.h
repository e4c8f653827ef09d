#pragma once
// The player's board: every cell in authored order (the board order that every search, the intro
// delays and "the first king found" follow), the placement hints while a card is dragged and the
// board's events. One per battle scene; the opponent has no Grid.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "framework/singletons/SingletonScene.h"
#include "game/content/CardId.h"

namespace engine {
class Material;
}

namespace game {

class BoardKing;
class BoardTile;
class GridElement;
class KingTile;

// The tutorial steps the board shows while a card is dragged. The tutorial screens provide them;
// unset, no tutorial shows.
struct BoardTutorial {
    std::function<bool()> isShowing;
    // The "LevelUp" step with its pointer at a world position.
    std::function<void(engine::Vec3)> showLevelUp;
    std::function<void()> hideAll;
};

class Grid : public framework::SingletonScene<Grid> {
public:
    // From the board centre to the beach, where landing units and the opponent king touch down.
    static constexpr float beachDist = 5.0f;
    static constexpr float kHideTutorialsDelay = 0.2f;

    std::vector<engine::Handle<GridElement>> elements;
    // Shape of the cells' pop and highlight animations.
    engine::AnimationCurve scaleAnim;
    // One copy of the cells' material, shared by all cells of the battle.
    std::shared_ptr<engine::Material> gridElementMat;

    // Raised after the player placed a card on a tile.
    static inline engine::Event<BoardTile*, const CardData&> OnCardWasAddedToTile;
    // Raised when the player starts dragging a card.
    static inline engine::Event<const CardData&> OnCardStartDrag;
    static inline BoardTutorial tutorial;

    // Prepares every cell for a battle, all sharing a fresh copy of the first cell's material.
    void Init();
    const std::shared_ptr<engine::Material>& GridElementMat() const { return gridElementMat; }
    void PlayIntroAnimation();
    void OnStartedDraggingCard(const CardData& card);
    void OnStoppedDraggingCard();
    void OnPlacedCard(BoardTile* tile, const CardData& card);
    // Clears the per-wave values of every tile's spell effects.
    void Cleanup();

    // The player's king: the tile of the first cell, in board order, that holds a king; null if none.
    static KingTile* GetKing();
    static BoardTile* FirstKingTile();
    // The same king, as the board itself talks to it.
    static BoardKing* FirstBoardKing();

    void OnValueChanged() override {}
};

}  // namespace game
