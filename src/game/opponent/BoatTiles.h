#pragma once
// What the enemy manager asks of a hidden buff tile: its strengthening of a boat's unit tile. The
// buff tiles answer this.
#include "game/content/CardId.h"

namespace game {

class BoardTile;

class IUnitTileBuff {
public:
    virtual ~IUnitTileBuff() = default;
    // Whether the buff raises tiles made by `card`.
    virtual bool Affects(const CardData& card) const = 0;
    virtual float GetRotationsRequiredToTrigger() const = 0;
    // One firing of the buff on the unit tile.
    virtual void TriggerUnitTileBuff(BoardTile& unitTile, bool feedback) = 0;
};

}  // namespace game
