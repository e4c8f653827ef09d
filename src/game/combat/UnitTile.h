#pragma once
// The board tile that owns a group of fighting units. Placing or levelling its card fills the group
// up to the level's unit count; each firing of the tile runs its unit effects; while the king is
// enraged a firing rebuilds part of a fallen army ("replenish"). The tile carries the group's
// multipliers that buff tiles raise, the material its units share, and their death burst and
// sounds. The same class serves the player's board and the opponent's boats.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "game/board/BoardTile.h"
#include "game/combat/UnitData.h"
#include "game/combat/UnitEffects.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class ParticleEmitter;
class SphereCollider;
}  // namespace engine

namespace game {

class UnitController;

class UnitTile : public BoardTile {
public:
    using UnitEffectBase = effect::unit::UnitEffectBase;
    using UnitData = game::UnitData;

    static constexpr float sfxRestTime = 0.12f;
    static constexpr float replenishDuration = 4.0f;
    // Share of the army built by cards that a replenish restores.
    static constexpr float kReplenishShare = 0.75f;
    // The group stands this far from the board centre towards its tile, at walking height.
    static constexpr float kGroupDistance = 6.0f;
    static constexpr float kGroupHeight = 3.22f;
    // Game seconds an opponent group may stay ashore before it leaves the fight and storms the
    // king's plateau. Far beyond any wave that ends by itself: it only breaks a stalemate in which
    // the player's fresh units arrive one at a time and fall before they strike, so that the group
    // never runs out of defenders and the wave never ends.
    static constexpr float kStormKingAfter = 120.0f;

    // --- authored ---
    std::vector<std::unique_ptr<UnitEffectBase>> unitEffects;
    UnitData unitData;
    engine::Handle<engine::SphereCollider> sphereCollider;
    engine::Handle<engine::ParticleEmitter> deathEffect;  // optional
    // One unit model per tile level; its renderer lends the units their mesh and material.
    std::vector<engine::Handle<engine::MeshRenderer>> tierModels;
    // The figures in the opponent's colours, which its units wear instead of the tier model's.
    std::shared_ptr<engine::Mesh> opponentUnitMesh;

    std::shared_ptr<engine::Material> sharedInstancedMaterial;
    engine::Vec3 groupCenter;
    int unitsSpawnedTotal = 0;
    bool isPlayer = false;
    // Live units in creation order; the index is the formation slot.
    std::vector<engine::Handle<UnitController>> units;
    float extraAttackSpeed = 1;
    float extraDamage = 1;
    float extraHealth = 1;
    bool isReplenishingUnits = false;
    int replenishCounter = 0;
    float replenishTimer = 0;
    float replenishInterval = 0;  // units per second
    int replenishTarget = 0;
    float sfxrestElapsed = 0;
    float landfallTime = -1;  // game time of the landfall; never for a player tile

    // --- BoardTile ---
    TileType tileType() const override { return TileType::Unit; }
    void SetOwner(bool isPlayer) override;
    bool HasTargetable(bool requireOnLand) const override;
    std::vector<ITargetable*> GetTargetables() override;
    void MakeLandfall() override;
    void OnCardWasAddedToTile(BoardTile* tile, const CardData& card) override;
    void StartLookedAt() override;
    void StopLookedAt() override {}
    void UpdateTileVisuals(const CardData& card) override;
    bool AddCard(const CardData& card) override;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // Creates one unit in the next formation slot.
    void AddUnit();
    void StartReplenish();
    void ReplenishUnits(float deltaTime);
    void IncreaseAttackSpeed(float amount) { extraAttackSpeed += amount; }
    void IncreaseDamage(float amount) { extraDamage += amount; }
    void IncreaseMaxHealth(float amount);
    // A unit died at unitPosition: the death burst and a death sound.
    void KillUnit(engine::Vec3 unitPosition);
    void UnitDied(UnitController* unit);
    // The rally point of a group standing off `position` (a boat recomputes it at landfall).
    void SetGroupPos(engine::Vec3 position);
    float ExtraAttackSpeed() const { return extraAttackSpeed; }
    float ExtraDamage() const { return extraDamage; }
    float ExtraHealth() const { return extraHealth; }

    // Live units, in slot order.
    std::vector<UnitController*> LiveUnits() const;
    // The same into `out` (cleared first), for callers that keep one list from frame to frame.
    void LiveUnits(std::vector<UnitController*>& out) const;
    int UnitCount() const;
    // An opponent group that has been ashore for kStormKingAfter.
    bool ShouldStormKing() const;
    // The formation slot of a unit, or -1.
    int IndexOf(const UnitController* unit) const;
    // The centre of the board: the player's grid, or the origin without one.
    static engine::Vec3 BoardCenter();

    // Runs `fn` on every unit effect offering hook interface I, in list order.
    template <typename I, typename F>
    void RunEffects(F&& fn) {
        for (auto& effect : unitEffects)
            if (auto* hook = engine::CachedCast<I>(effect.get())) fn(*hook);
    }

private:
    void OnLookedAt(bool twice);
    // The mesh the units wear at the current level: the tier model's, in the owner's colours.
    std::shared_ptr<engine::Mesh> UnitMesh() const;
};

}  // namespace game
