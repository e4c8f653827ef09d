#pragma once
// Every firing of the tile adds units to its group.
#include "game/combat/UnitEffects.h"

namespace game::effect::unit {

class UnitOnLookedAt : public UnitEffectBase, public IUnitEffectOnLookedAt {
public:
    int unitsSpawned = 1;

    void OnLookedAt(UnitTile& tile) override;
};

}  // namespace game::effect::unit
