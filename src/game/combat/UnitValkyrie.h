#pragma once
// The valkyrie's gift: a buff that reaches her tile may count twice, the more likely the higher
// the tile's level.
#include "game/combat/UnitEffects.h"

namespace game::effect::unit {

class UnitValkyrie : public UnitEffectBase, public IUnitTileEffectValyrie {
public:
    float chanceToTriggerBuffTwice = 0.2f;

    // One draw per tile level plus one; the first below the chance doubles the buff, so the chance
    // of a double is 1 - (1 - chance)^(level + 1).
    bool ShouldTriggerTwice(const UnitTile& tile) override;
};

}  // namespace game::effect::unit
