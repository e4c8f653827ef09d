#pragma once
// One hexagonal cell of the player's board. It holds exactly one tile (empty, placed or the king),
// relays the king's sight cone to it (entering starts a look, leaving stops it), shows the
// placement hints while a card is dragged, builds a tile card's tile on a free cell, and pops up
// in the board's intro.
#include <vector>

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "game/board/BoardRoutines.h"
#include "game/content/CardId.h"

namespace engine {
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BoardTile;

class GridElement : public engine::Component {
public:
    static constexpr float kIntroDelay = 0.75f;
    static constexpr float kIntroDelayPerCell = 0.035f;
    static constexpr float kIntroTime = 0.5f;
    static constexpr float kHintTime = 0.15f;
    static constexpr const char* kColorProperty = "_Color";

    // --- authored ---
    bool isKingTile = false;
    engine::Color clear = engine::Color::White();
    engine::Color mutedColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color solidColor = engine::Color::White();
    engine::Color highlightColor{1, 1, 0.6f, 1};
    engine::Color affectNeighbourColor{0.6f, 1, 0.6f, 1};
    engine::Color lookedAtColor{1, 0.9f, 0.7f, 1};

    engine::Handle<BoardTile> boardTile;
    // The child sprite and the child hexagon; the hexagon stays hidden until the intro shows it.
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::MeshRenderer> meshRenderer;
    std::vector<engine::Handle<GridElement>> neighbors;

    // The hexagon's tint ("_Color" of its property block) and whether it is drawn.
    engine::Color MeshColor() const;
    bool MeshShown() const;

    // Fills an empty cell (the king on the king's cell) and finds the neighbours. The argument is
    // the board index; nothing depends on it.
    void Init(int i);
    void PlayIntroAnim(int idx);
    // Destroys the cell's tile at once and builds the card's tile in its place.
    void ReplaceBoardTile(const CardData& card);
    bool CanAddCard(const CardData& card);
    bool AddCard(const CardData& card);

    void ShowCanPlaceCardState(const CardData& card);
    void ShowSelectionHighlight();
    void ShowAffectedByBuff();
    void ShowLookedAt();
    void ResetState();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Node* MeshNode() const;
    // Tints the hexagon and, unless meshOnly, the tile's model.
    void SetColor(engine::Color color, bool meshOnly = false);
    // The 0.15 s grow of a highlighted cell: 1 + 0.1 x scaleAnim(t).
    void StartHighlightScale();
    // True while the opponent's king unit stands on the player's king: looks neither start nor stop.
    static bool LooksBlocked();
    // Makes the cell's tile a child of the cell, owned by the player.
    BoardTile* AdoptTile(engine::Node* tileNode, const std::string& name);

    // Kept: the king's sweep highlights and resets cells all battle long.
    KeptTween scaleTween_;
    engine::RoutineHandle introRoutine_;
};

}  // namespace game
