#include "game/combat/DamageDealing.h"

#include <cmath>

#include "engine/core/Random.h"

namespace game {

float DamageDealing::ResolveBlow(float damage, const CritStats& crit, float stackBonus, bool& didCrit) {
    const float r = engine::Random::Value();
    didCrit = r < crit.critChance;
    const float critBonus = didCrit ? crit.critDamage * damage : 0.0f;
    return damage + critBonus + stackBonus;
}

float DamageDealing::DeliveredUnitBlow(float blow, float extraDamage) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return std::nearbyint(blow * extraDamage);
}

}  // namespace game
