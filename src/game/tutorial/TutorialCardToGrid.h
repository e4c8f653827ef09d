#pragma once
// The drag hint: shown while the opening hand waits for its first card. The hand moves from the
// card in the middle of the hand to a free cell beside the king; the first card placed on the
// board marks the lesson done for good and hides the hint.
#include <optional>

#include "engine/math/Vec.h"
#include "game/save/PlayerData.h"
#include "game/tutorial/TutorialUIBase.h"

namespace game {

class BoardTile;
class Grid;
struct CardData;

class TutorialCardToGrid : public TutorialUIBase {
public:
    static inline BoolData& HasDraggedCard = PlayerData::TutorialCardToGrid::HasDraggedCard;

    engine::RectTransform* target() const override { return nullptr; }
    void Place() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnCardWasAddedToTile(BoardTile* boardTile, const CardData& card);

    // The free cell the hand shows: of the empty cells nearest the king, the one lowest on the
    // screen (nearest the hand of cards); none when the board has no free cell.
    std::optional<engine::Vec2> DropPoint(const Grid& grid) const;
};

}  // namespace game
