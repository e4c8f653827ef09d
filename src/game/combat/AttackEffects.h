#pragma once
// The attack effect family: what an attack tile does. The tile runs each hook on every effect of
// its list that offers the hook's interface, in list order. Effects hold their own state, so
// every tile gets fresh ones from its template.
#include <memory>

#include "game/combat/Targetables.h"
#include "game/content/EffectEntry.h"

namespace game {
class AttackTile;
}

namespace game::effect::attack {

class AttackEffectBase {
public:
    virtual ~AttackEffectBase() = default;
};

// Once, when the tile is created.
class IAttackEffectInit {
public:
    virtual ~IAttackEffectInit() = default;
    virtual void Init(AttackTile& tile) = 0;
};

// Every frame while the battle is played and the tile is not dead; dt in game seconds.
class IAttackEffectUpdate {
public:
    virtual ~IAttackEffectUpdate() = default;
    virtual void Update(AttackTile& tile, float dt) = 0;
};

// Each time the tile fires a trigger (twice on a double trigger).
class IAttackEffectOnLookedAt {
public:
    virtual ~IAttackEffectOnLookedAt() = default;
    virtual void OnLookedAt(AttackTile& tile) = 0;
};

// For attack animations.
class IAttackAttackProgress {
public:
    virtual ~IAttackAttackProgress() = default;
    virtual bool IsAttacking(const AttackTile& tile) const = 0;
    // 0 when a cycle starts, 1 when it ends.
    virtual float OnAttackProgress(const AttackTile& tile) const = 0;
};

// Steady shots at the nearest opponent, one per cycle of timeBetweenAttacks ÷ the tile's attack
// speed, fired three quarters into the cycle. The target is kept until it is destroyed.
class AttackRangedAttack : public AttackEffectBase,
                           public IAttackEffectInit,
                           public IAttackEffectUpdate,
                           public IAttackAttackProgress {
public:
    // Share of the cycle left when the shot goes off.
    static constexpr float kFirePoint = 0.25f;

    float damage = 1;
    float damagePrLevel = 1;  // authored, unused: the blow grows with (1 + level) instead
    float timeBetweenAttacks = 1.5f;

    float attackTime = 0;
    bool isAttacking = false;
    bool hasAttacked = false;
    TargetableRef target;

    void Init(AttackTile& tile) override;
    void Update(AttackTile& tile, float dt) override;
    bool IsAttacking(const AttackTile& tile) const override;
    float OnAttackProgress(const AttackTile& tile) const override;

private:
    // Seconds of one cycle.
    float Period(const AttackTile& tile) const;
};

// A volley on every trigger: multiShotBase + multiShotIncreasePrLevel × level shots, each at a
// random opponent anywhere on the field (the same one may be picked more than once).
class AttackMultiAttack : public AttackEffectBase, public IAttackEffectOnLookedAt {
public:
    float damage = 1;
    float damagePrLevel = 1;  // authored, unused: the blow grows with (1 + level) instead
    int multiShotBase = 3;
    int multiShotIncreasePrLevel = 3;

    void OnLookedAt(AttackTile& tile) override;
};

// The blow of an attack tile's effect before crits: extraDamage × damage × (1 + level).
float TileBlow(const AttackTile& tile, float damage);

// An attack effect from its content entry; null, with an error naming the entry, for an unknown
// type or settings it refuses.
std::unique_ptr<AttackEffectBase> CreateAttackEffect(const EffectEntry& entry);
// The same, recording the fault in `r` (a reader of the entry) instead of the log.
std::unique_ptr<AttackEffectBase> CreateAttackEffect(const EffectEntry& entry, engine::AssetReader& r);

}  // namespace game::effect::attack
