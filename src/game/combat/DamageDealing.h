#pragma once
// Turns an attacker's base damage into the damage of one blow: the crit roll and the per-kill
// stacking bonus. Holds no state; every blow draws exactly one number from the gameplay generator,
// whether or not a crit is possible, so that replays stay in step.

namespace game {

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
};

}  // namespace game
