/*
 * Runs a tower during battle by passing events to its attack effects. Frames reach them through
 * Update and Step, and a completed trigger through StartLookedAt and OnLookedAt. The effects call
 * back into Attack, which settles the crit and fires a projectile. Awake has to come first, since
 * it sizes the detection volume and initialises the effects.
 */
#include "game/combat/AttackTile.h"

#include "engine/core/Random.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/services/Feedback.h"
#include "framework/services/FloatingTextService.h"
#include "framework/services/Haptics.h"
#include "framework/services/Sounds.h"
#include "game/board/BoardTalents.h"
#include "game/board/Grid.h"
#include "game/board/KingBattle.h"
#include "game/board/TileTiers.h"
#include "game/combat/Projectile.h"
#include "game/content/CardAsset.h"

namespace game {

using effect::attack::IAttackEffectInit;
using effect::attack::IAttackEffectOnLookedAt;
using effect::attack::IAttackEffectUpdate;

void AttackTile::Awake() {
    BoardTile::Awake();
    // Later changes to attackRange do not reach the collider, as the radius is set just here.
    if (engine::SphereCollider* sphere = sphereCollider.Get()) sphere->SetRadius(attackRange);
    maxHealth = health;
    // Effects come last so that their Init sees a tile whose base class and health are set up.
    RunEffects<IAttackEffectInit>([this](IAttackEffectInit& e) { e.Init(*this); });
}

void AttackTile::Update() {
    if (!KingBattle::IsPlaying() || isDead) return;
    Step(engine::Time::deltaTime());
}

void AttackTile::Step(float dt) {
    RunEffects<IAttackEffectUpdate>([this, dt](IAttackEffectUpdate& e) { e.Update(*this, dt); });
}

// The layer sits on the collider's node and tells the two sides' detection volumes apart. A
// negative layer means the name is not known, and the node then keeps the layer it has.
void AttackTile::SetOwner(bool isPlayer) {
    BoardTile::SetOwner(isPlayer);
    engine::SphereCollider* sphere = sphereCollider.Get();
    const int layer = engine::LayerMask::NameToLayer(isPlayer ? "PlayerTrigger" : "EnemyTrigger");
    if (sphere && layer >= 0) sphere->node()->SetLayer(layer);
}

void AttackTile::StartLookedAt() {
    if (!RunTriggerProgress(framework::HapticPreset::RigidImpact)) return;
    // Drawn on every firing, so that the talent changes no other draw of the battle.
    const bool twice = engine::Random::Value() < BoardTalents::Current().tileTriggerTwiceChance;
    OnLookedAt(twice);
}

// A double trigger repeats the whole list: effects A and B run as A, B, A, B.
void AttackTile::OnLookedAt(bool twice) {
    for (int round = 0; round < (twice ? 2 : 1); ++round)
        RunEffects<IAttackEffectOnLookedAt>([this](IAttackEffectOnLookedAt& e) { e.OnLookedAt(*this); });
}

bool AttackTile::AddCard(const CardData& card) {
    // Only a kept card goes on to the sound and visuals; otherwise the answer is true for Gone and
    // false for the rest.
    if (const Added added = AddCardHere(card); added != Added::Kept) return added == Added::Gone;
    if (isPlayerOwned) {
        framework::Sounds::Current().PlaySound(placeTile);
        framework::Haptics::Current().Play(framework::HapticPreset::Selection);
    }
    const CardAsset* asset = card.cardId.value();
    // The model follows the tile's own card, the first in the list, so a different card added on
    // top leaves the look alone.
    if (asset && !cards.empty() && cards[0].cardId.name == asset->name) UpdateTileVisuals(card);
    return true;
}

void AttackTile::UpdateTileVisuals(const CardData& card) {
    ShowTileLevel(*this, upgradeTiers, card);
}

// Without critSources the crit stats stay at their defaults. The target has no influence on the
// blow.
float AttackTile::GetDamage(ITargetable* /*target*/, float damage, bool& didCrit) const {
    CritStats crit;
    if (critSources) critSources(*this, crit);
    // Towers gain no per-kill stacking bonus and their blows are not rounded.
    return DamageDealing::ResolveBlow(damage, crit, 0.0f, didCrit);
}

// The crit is settled at launch, so bonuses gained while the projectile flies do not count. A null
// target returns before GetDamage and so uses up no random draw.
void AttackTile::Attack(ITargetable* target, float damage) {
    if (!target || !scene()) return;
    bool didCrit = false;
    const float blow = GetDamage(target, damage, didCrit);
    const engine::Vec3 from = node()->Position();
    Projectile::Fire(*scene(), projectile, node(), from, from, target, blow, didCrit);
    framework::Sounds::Current().PlaySound(kShotSound);
}

}  // namespace game
