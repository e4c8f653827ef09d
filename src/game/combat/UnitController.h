#pragma once
// One fighting unit of a unit tile: its health and flags, the target it is for attackers, its
// blows (direct, or by projectile for ranged units), its reaction to hits and its two scripted
// arrivals: a player unit's hop from its tile to its rally slot, and an opponent unit's leap from
// the boat onto the beach. Where it walks in combat is decided by its tile's attack effects.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/combat/ITargetable.h"

namespace engine {
class Material;
class MaterialPropertyBlock;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

class UnitTile;

class UnitController : public engine::Component, public ITargetable {
public:
    // Seconds of the hop from the tile to the rally slot, and of the leap from boat to beach.
    static constexpr float kHopTime = 0.45f;
    static constexpr float kLeapTime = 0.5f;
    static constexpr float kArcHeight = 3.0f;
    // Player units appear anywhere on this disc around their tile.
    static constexpr float kSpawnRadius = 0.65f;
    // Height of the island's walking surface.
    static constexpr float kWalkingHeight = 3.22f;
    static constexpr float kFlashTime = 0.35f;
    // How far to each side of a ranged unit its two projectiles of a dual blow appear.
    static constexpr float kDualShotOffset = 0.5f;

    // --- authored ---
    std::string projectile;  // empty: a melee unit
    float moveSpeed = 3;
    float targetableSize = 0.2f;
    float attackRange = 3;
    std::string attackSFX;
    // Mesh and material come from the tile.
    engine::Handle<engine::MeshRenderer> meshRenderer;

    engine::Handle<UnitTile> parentTile;
    float maxHealth = 1;
    float health = 1;
    bool isDead = false;
    bool isOnLand = false;

    // First set-up after the tile created the unit; unitIdx is its formation slot.
    void Init(UnitTile& unitTile, int unitIdx);
    // force: full health; else health follows the change of the maximum, capped at it.
    void SetMaxHealth(bool force);
    // The boat has landed: leap onto the beach after a short random delay.
    void MakeLandfall(int unitIdx);
    void ArriveAtBeach() { isOnLand = true; }
    void Attack(ITargetable* target, float damage, bool didCrit);
    // A ranged unit fires at both targets; a melee unit strikes only the first.
    void DualAttack(ITargetable* target1, ITargetable* targetable2, float damage, bool didCrit);
    void Flash(engine::Color color);
    void UpdateVisuals(const std::shared_ptr<engine::Material>& material,
                       const std::shared_ptr<engine::Mesh>& mesh);
    void UpdateVisuals(const std::shared_ptr<engine::Material>& material);
    // Clears a property block but keeps its flash, so a hit flash outlives a pose reset.
    static void StripMaterialPropertyBlockKeepFlash(engine::MaterialPropertyBlock& block);
    bool IsDead() const { return isDead; }
    bool IsRanged() const { return !projectile.empty(); }

    // Turns the unit about the vertical axis to look at a point; a point straight above or below
    // leaves it as it is.
    void FaceTowards(engine::Vec3 point);
    UnitTile* Tile() const { return parentTile.Get(); }

    // --- ITargetable ---
    bool IsTargetable() const override;
    bool IsOnLand() const override { return isOnLand; }
    bool IsKing() const override { return false; }
    engine::Node* transform() const override { return node(); }
    bool IsPlayerOwned() const override;
    void Hit(float damage, bool didCrit) override;
    bool IsTargetableGroup() const override { return true; }
    float TargetableSize() const override { return targetableSize; }
    void TargetableGroup(std::vector<ITargetable*>& out) override;

    void OnDisable() override;

private:
    // After `delay`, moves the unit on a straight line lifted by an arc to `to`, then it stands on
    // the island.
    void Arc(engine::Vec3 to, float duration, float delay);
    void Shoot(ITargetable* target, float damage, bool didCrit, engine::Vec3 spawn, engine::Vec3 start);
};

}  // namespace game
