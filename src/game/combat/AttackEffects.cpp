#include "game/combat/AttackEffects.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/combat/AttackTile.h"

namespace game::effect::attack {

float TileBlow(const AttackTile& tile, float damage) {
    return tile.extraDamage * damage * static_cast<float>(1 + tile.tileLevel);
}

float AttackRangedAttack::Period(const AttackTile& tile) const {
    // A tower slowed to no attack speed at all never fires.
    return tile.extraAttackSpeed > 0 ? timeBetweenAttacks / tile.extraAttackSpeed : 0.0f;
}

void AttackRangedAttack::Init(AttackTile& tile) {
    isAttacking = false;
    attackTime = Period(tile);
}

void AttackRangedAttack::Update(AttackTile& tile, float dt) {
    const float period = Period(tile);
    if (!target) {
        const bool player = tile.isPlayerOwned;
        // The player's towers go for the opponent's king only once it is the last one standing.
        const bool canTargetKing = player && Targetables::enemyTargetables.size() == 1;
        target = TargetableRef(
            Targetables::GetClosestTargetable(player, false, tile.node()->Position(), canTargetKing));
    }
    if (!target) {
        isAttacking = false;
        attackTime = period;
        return;
    }
    isAttacking = true;
    attackTime -= dt;
    if (period > 0 && attackTime / period <= kFirePoint && !hasAttacked) {
        hasAttacked = true;
        tile.Attack(target.Get(), TileBlow(tile, damage));
    }
    if (attackTime <= 0) {
        hasAttacked = false;
        attackTime = period;
    }
}

bool AttackRangedAttack::IsAttacking(const AttackTile& /*tile*/) const {
    return isAttacking;
}

float AttackRangedAttack::OnAttackProgress(const AttackTile& tile) const {
    const float period = Period(tile);
    return period > 0 ? 1 - attackTime / period : 0.0f;
}

void AttackMultiAttack::OnLookedAt(AttackTile& tile) {
    const TargetableList& targets = Targetables::enemyTargetables;
    if (targets.empty()) return;
    const int shots = multiShotBase + multiShotIncreasePrLevel * tile.tileLevel;
    for (int i = 0; i < shots; ++i) {
        const TargetableRef& pick =
            targets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(targets.size())))];
        // An entry whose object is gone but not yet cleaned up wastes its shot.
        if (ITargetable* target = pick.Get()) tile.Attack(target, TileBlow(tile, damage));
    }
}

std::unique_ptr<AttackEffectBase> CreateAttackEffect(const EffectEntry& entry) {
    engine::AssetReader r = entry.Reader();
    std::unique_ptr<AttackEffectBase> made;
    if (entry.type == "AttackRangedAttack") {
        auto ranged = std::make_unique<AttackRangedAttack>();
        r.Optional("damage", ranged->damage);
        r.Optional("damagePrLevel", ranged->damagePrLevel);
        r.Optional("timeBetweenAttacks", ranged->timeBetweenAttacks);
        if (r.Ok() && ranged->timeBetweenAttacks <= 0) r.Fail("timeBetweenAttacks", "must be above 0");
        made = std::move(ranged);
    } else if (entry.type == "AttackMultiAttack") {
        auto multi = std::make_unique<AttackMultiAttack>();
        r.Optional("damage", multi->damage);
        r.Optional("damagePrLevel", multi->damagePrLevel);
        r.Optional("multiShotBase", multi->multiShotBase);
        r.Optional("multiShotIncreasePrLevel", multi->multiShotIncreasePrLevel);
        made = std::move(multi);
    } else {
        engine::Log::Error("Unknown attack effect \"" + entry.type + "\" in " + entry.file + " at " +
                           entry.path);
        return nullptr;
    }
    if (!r.Ok()) {
        engine::Log::Error(r.Error());
        return nullptr;
    }
    return made;
}

}  // namespace game::effect::attack
