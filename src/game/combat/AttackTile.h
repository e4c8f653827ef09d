#pragma once
// A tower on the board that fights by itself: its attack effects shoot projectiles at the
// opponent, on a steady timer or in a volley each time the king's sight cone fires the tile.
// Buff tiles raise its attack speed, damage and health multipliers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/scene/Handle.h"
#include "game/board/BoardTile.h"
#include "game/combat/AttackEffects.h"
#include "game/combat/DamageDealing.h"

namespace engine {
class Mesh;
class SphereCollider;
}  // namespace engine

namespace game {

class AttackTile : public BoardTile {
public:
    using AttackEffectBase = effect::attack::AttackEffectBase;

    // The sound of every shot.
    static constexpr const char* kShotSound = "Attac_Archer";

    // Where an attack tile's blows find their crit bonuses: the spell effects on the tile and the
    // buff tiles on the cells around it. The spell and buff families install it; unset, a tower
    // never crits.
    static inline std::function<void(const AttackTile& tile, CritStats& crit)> critSources;

    std::vector<std::shared_ptr<engine::Mesh>> upgradeTiers;  // tile model per level
    std::vector<std::unique_ptr<AttackEffectBase>> attackEffects;
    std::string projectile;  // template of what it fires
    engine::Handle<engine::SphereCollider> sphereCollider;
    float attackRange = 0;  // radius of the detection volume
    float health = 100;
    float maxHealth = 100;  // set from health at creation
    bool isDead = false;
    float extraAttackSpeed = 1;
    float extraDamage = 1;
    float extraHealth = 1;

    TileType tileType() const override { return TileType::Attack; }
    void Awake() override;
    void Update() override;
    void SetOwner(bool isPlayer) override;
    void StartLookedAt() override;
    void StopLookedAt() override {}
    void UpdateTileVisuals(const CardData& card) override;
    bool AddCard(const CardData& card) override;

    // One projectile from the tile at the target, with the blow after crits.
    void Attack(ITargetable* target, float damage);
    // damage plus the crit bonus of this tile's crit sources; one draw from the generator.
    float GetDamage(ITargetable* target, float damage, bool& didCrit) const;

    void IncreaseAttackSpeed(float amount) { extraAttackSpeed += amount; }
    void IncreaseDamage(float amount) { extraDamage += amount; }
    void IncreaseMaxHealth(float amount) { extraHealth += amount; }
    float ExtraAttackSpeed() const { return extraAttackSpeed; }
    float ExtraDamage() const { return extraDamage; }
    float ExtraHealth() const { return extraHealth; }

    // One per-frame step of the effects, dt in game seconds.
    void Step(float dt);
    // Runs the effects' OnLookedAt, twice on a double trigger.
    void OnLookedAt(bool twice);

private:
    template <typename Hook, typename Fn>
    void RunEffects(Fn&& fn) {
        for (auto& effect : attackEffects)
            if (auto* hook = engine::CachedCast<Hook>(effect.get())) fn(*hook);
    }
};

}  // namespace game
