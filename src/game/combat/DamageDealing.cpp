/*
 * Works out the damage of one unit blow. GetDamage picks the melee or the ranged entry, and both
 * end in UnitBlow, which gathers crit numbers and a stack bonus from the installed sources and
 * passes them to ResolveBlow for the roll. Scaling and rounding stay apart in DeliveredUnitBlow,
 * which none of the others call.
 */
#include "game/combat/DamageDealing.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/combat/UnitController.h"

namespace game {

float DamageDealing::ResolveBlow(float damage, const CritStats& crit, float stackBonus, bool& didCrit) {
    const float r = engine::Random::Value();
    // Strictly below, so a chance of 0 cannot crit even on a roll of exactly 0.
    didCrit = r < crit.critChance;
    // Damage 10, critDamage 1.5 and stackBonus 3 give 10 + 15 + 3 = 28 on a crit and 13 without.
    const float critBonus = didCrit ? crit.critDamage * damage : 0.0f;
    return damage + critBonus + stackBonus;
}

float DamageDealing::DeliveredUnitBlow(float blow, float extraDamage) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return std::nearbyint(blow * extraDamage);
}

float DamageDealing::GetDamage(const UnitController& unit, ITargetable* target, float damage, bool& didCrit) {
    return unit.IsRanged() ? GetDamageUnitRanged(unit, target, damage, didCrit)
                           : GetDamageUnitMelee(unit, target, damage, didCrit);
}

float DamageDealing::GetDamageUnitMelee(const UnitController& unit, ITargetable* target, float damage,
                                        bool& didCrit) {
    return UnitBlow(unit, target, damage, false, didCrit);
}

float DamageDealing::GetDamageUnitRanged(const UnitController& unit, ITargetable* target, float damage,
                                         bool& didCrit) {
    return UnitBlow(unit, target, damage, true, didCrit);
}

float DamageDealing::UnitBlow(const UnitController& unit, ITargetable* target, float damage, bool ranged,
                              bool& didCrit) {
    CritStats crit;
    if (unitBlowSources.crit) unitBlowSources.crit(unit, ranged, crit);
    const float stack = unitBlowSources.stack ? unitBlowSources.stack(unit, target) : 0.0f;
    return ResolveBlow(damage, crit, stack, didCrit);
}

}  // namespace game
