/*
 * Decides by repeated random draws whether a buff counts twice: at level 2 and chance 0.2, three
 * draws give 0.488.
 */
#include "game/combat/UnitValkyrie.h"

#include "engine/core/Random.h"
#include "game/combat/UnitTile.h"

namespace game::effect::unit {

bool UnitValkyrie::ShouldTriggerTwice(const UnitTile& tile) {
    for (int roll = 0; roll <= tile.tileLevel; ++roll)
        if (engine::Random::Value() < chanceToTriggerBuffTwice) return true;
    return false;
}

}  // namespace game::effect::unit
