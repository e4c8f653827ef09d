#pragma once
// The king's effects and their hooks. A king runs a hook on every effect of its list that offers
// the hook's interface, in list order. KingAttack is the besieged king's fight.
#include <memory>

#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "game/combat/Targetables.h"

namespace game {
class KingTile;
}

namespace game::effect::king {

class KingEffectBase {
public:
    virtual ~KingEffectBase() = default;
    virtual std::unique_ptr<KingEffectBase> Clone() const = 0;
};

class IKingEffectInit {
public:
    virtual ~IKingEffectInit() = default;
    virtual void Init(KingTile& king) = 0;
};

class IKingEffectUpdate {
public:
    virtual ~IKingEffectUpdate() = default;
    virtual void Update(KingTile& king) = 0;
};

class IKingAttackProgress {
public:
    virtual ~IKingAttackProgress() = default;
    virtual bool IsAttacking(KingTile& king) = 0;
    // Share of the current attack cycle done, 0 to 1.
    virtual float OnAttackProgress(KingTile& king) = 0;
};

class KingAttack : public KingEffectBase,
                   public IKingEffectInit,
                   public IKingEffectUpdate,
                   public IKingAttackProgress {
public:
    // Seconds before the end of a cycle at which the blow lands.
    static constexpr float kBlowAt = 0.7f;

    // --- authored ---
    float damage = 0.0f;      // per blow against ordinary units
    float kingDamage = 0.0f;  // per blow against the opponent king unit, also the rage spin's
    float timeBetweenAttacks = 1.0f;
    bool requireOnLand = false;
    // The attack animation's object, turned to face the target.
    engine::Handle<engine::Node> anim;

    TargetableRef target;
    float attackProgress = 0.0f;  // seconds left in the current cycle
    bool didAttack = false;
    float attackSpeedMultiplier = 1.0f;
    float attackDamageMultiplier = 1.0f;

    // Seconds per cycle: the king's attack-speed talent and buffs add their excess over 1.
    float TimeBetweenAttacks() const;

    void Init(KingTile& king) override;
    void Update(KingTile& king) override;
    bool IsAttacking(KingTile& king) override;
    float OnAttackProgress(KingTile& king) override;
    std::unique_ptr<KingEffectBase> Clone() const override { return std::make_unique<KingAttack>(*this); }
};

}  // namespace game::effect::king
