#pragma once
// What a boat and the enemy manager ask of the tiles they carry: a unit tile's group (its units,
// and its rally point at landfall) and a buff tile's strengthening of a boat's unit tile. The unit
// and buff tiles answer these.
#include <vector>

#include "engine/math/Vec.h"
#include "game/content/CardId.h"

namespace engine {
class Node;
}

namespace game {

class BoardTile;

class IBoatUnitTile {
public:
    virtual ~IBoatUnitTile() = default;
    // The live units' nodes, in slot order.
    virtual std::vector<engine::Node*> BoatUnits() const = 0;
    // The rally point of a group standing off `position`.
    virtual void SetGroupPos(engine::Vec3 position) = 0;
};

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
