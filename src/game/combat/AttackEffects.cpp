/*
 * Turns a tower's settings into blows. One effect counts a cycle down frame by frame and shoots at
 * a target it keeps; the other answers a trigger with a volley at random picks. Both size the blow
 * with TileBlow and hand it to the tile's Attack, which rolls the crit and launches the
 * projectile. CreateAttackEffect builds either one from a content entry, and serves both the
 * content check and the filling of a new tile.
 */
#include "game/combat/AttackEffects.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/content/ContentRanges.h"
#include "game/combat/AttackTile.h"

namespace game::effect::attack {

// Level 0 deals the plain blow: damage 2 with extraDamage 1.5 gives 3 at level 0 and 9 at level 2.
float TileBlow(const AttackTile& tile, float damage) {
    return tile.extraDamage * damage * static_cast<float>(1 + tile.tileLevel);
}

float AttackRangedAttack::Period(const AttackTile& tile) const {
    // A tower slowed to no attack speed at all never fires.
    return tile.extraAttackSpeed > 0 ? timeBetweenAttacks / tile.extraAttackSpeed : 0.0f;
}

// Starting from a full cycle makes the first shot wait like later ones; an attackTime of 0 would
// already lie past the fire point.
void AttackRangedAttack::Init(AttackTile& tile) {
    isAttacking = false;
    attackTime = Period(tile);
}

// With a period of 1.5 the shot goes once attackTime has fallen to 0.375, so 1.125 seconds into
// the cycle. The period is worked out anew on each call, so a speed change moves the fire point at
// once while attackTime keeps its seconds.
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
    // This holds for the whole last quarter, and hasAttacked limits it to one shot. Testing before
    // the reset below lets a long frame that jumps past zero still shoot.
    if (period > 0 && attackTime / period <= kFirePoint && !hasAttacked) {
        hasAttacked = true;
        tile.Attack(target.Get(), TileBlow(tile, damage));
    }
    // The overshoot below zero is dropped, not carried into the next cycle.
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

// Level 2 with the default counts gives 3 + 3 × 2 = 9 shots, each with its own crit roll in
// Attack.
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
    auto made = CreateAttackEffect(entry, r);
    if (!r.Ok()) engine::Log::Error(r.Error());
    return made;
}

std::unique_ptr<AttackEffectBase> CreateAttackEffect(const EffectEntry& entry, engine::AssetReader& r) {
    std::unique_ptr<AttackEffectBase> made;
    if (entry.type == "AttackRangedAttack") {
        auto ranged = std::make_unique<AttackRangedAttack>();
        r.Optional("damage", ranged->damage, kDamage);
        r.Optional("damagePrLevel", ranged->damagePrLevel, kDamage);
        r.Optional("timeBetweenAttacks", ranged->timeBetweenAttacks, kInterval);
        made = std::move(ranged);
    } else if (entry.type == "AttackMultiAttack") {
        auto multi = std::make_unique<AttackMultiAttack>();
        r.Optional("damage", multi->damage, kDamage);
        r.Optional("damagePrLevel", multi->damagePrLevel, kDamage);
        r.Optional("multiShotBase", multi->multiShotBase, kCount);
        r.Optional("multiShotIncreasePrLevel", multi->multiShotIncreasePrLevel, kCount);
        made = std::move(multi);
    } else {
        r.Fail("type", "names unknown attack effect '" + entry.type + "'");
        return nullptr;
    }
    // A refused setting leaves its fault in the reader, and the partly read effect is dropped.
    if (!r.Ok()) return nullptr;
    return made;
}

}  // namespace game::effect::attack
