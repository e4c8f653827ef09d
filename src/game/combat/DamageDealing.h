#pragma once
// Turns an attacker's base damage into the damage of one blow: the crit roll and the per-kill
// stacking bonus. Holds no state; every blow draws exactly one number from the gameplay generator,
// whether or not a crit is possible, so that replays stay in step.

#include <functional>

namespace game {

class ITargetable;
class UnitController;

// Crit numbers gathered from an attacker's effects. A crit adds critDamage × damage, so with no
// effects (chance 0, damage 1) a blow never crits, and a crit without a damage bonus doubles it.
struct CritStats {
    float critChance = 0.0f;
    float critDamage = 1.0f;

    void Add(float chance, float damage) {
        critChance += chance;
        critDamage += damage;
    }
};

class DamageDealing {
public:
    // damage + crit bonus + stackBonus; didCrit tells whether the roll came up.
    static float ResolveBlow(float damage, const CritStats& crit, float stackBonus, bool& didCrit);

    // A unit's blow as it is delivered: scaled by its tile's extraDamage and rounded to a whole
    // number, halves to even (12.5 gives 12, 13.5 gives 14).
    static float DeliveredUnitBlow(float blow, float extraDamage);

    // One blow of a unit before delivery: melee units (no projectile) by GetDamageUnitMelee,
    // ranged ones by GetDamageUnitRanged.
    static float GetDamage(const UnitController& unit, ITargetable* target, float damage, bool& didCrit);
    static float GetDamageUnitMelee(const UnitController& unit, ITargetable* target, float damage,
                                    bool& didCrit);
    static float GetDamageUnitRanged(const UnitController& unit, ITargetable* target, float damage,
                                     bool& didCrit);

    // Where unit blows find their bonuses: the spell effects on the unit's tile and the buff tiles
    // on the cells around it. The spell and buff effect families install theirs; unset, a blow
    // never crits and stacks nothing.
    struct UnitBlowSources {
        // ranged: the unit fires projectiles, so the ranged-only spell crits count too.
        std::function<void(const UnitController& unit, bool ranged, CritStats& crit)> crit;
        std::function<float(const UnitController& unit, ITargetable* target)> stack;
    };
    static inline UnitBlowSources unitBlowSources;

private:
    static float UnitBlow(const UnitController& unit, ITargetable* target, float damage, bool ranged,
                          bool& didCrit);
};

}  // namespace game
