#pragma once
// The drag hint: shown while the opening hand waits for its first card; the first card placed on
// the board marks the lesson done for good and hides the hint.
#include "game/save/PlayerData.h"
#include "game/tutorial/TutorialUIBase.h"

namespace game {

class BoardTile;
struct CardData;

class TutorialCardToGrid : public TutorialUIBase {
public:
    static inline BoolData& HasDraggedCard = PlayerData::TutorialCardToGrid::HasDraggedCard;

    engine::RectTransform* target() const override { return nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnCardWasAddedToTile(BoardTile* boardTile, const CardData& card);
};

}  // namespace game
