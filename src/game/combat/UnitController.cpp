/*
 * Carries a unit from its arrival to its death. Init places it, fills its health and enters it in
 * Targetables; Arc then flies it to a rally slot or, through MakeLandfall, to the beach, and the
 * arc's last step marks it as on land. Blows go out through Attack and DualAttack, with Shoot
 * launching the ranged ones, and come in through Hit, which tells the tile of a death before the
 * node is destroyed. The tile is reached through a handle, so methods look it up afresh and handle
 * its absence.
 */
#include "game/combat/UnitController.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Random.h"
#include "engine/math/Quat.h"
#include "engine/math/Transcendental.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/services/FloatingTextService.h"
#include "framework/services/Sounds.h"
#include "game/board/BoardRoutines.h"
#include "game/board/Grid.h"
#include "game/combat/DamageDealing.h"
#include "game/combat/Projectile.h"
#include "game/combat/PseudoNav.h"
#include "game/combat/Targetables.h"
#include "game/combat/UnitFlashes.h"
#include "game/combat/UnitFormation.h"
#include "game/combat/UnitTile.h"
#include "game/content/NumberText.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr engine::Color kCritYellow{1, 0.92156863f, 0.015686275f, 1};

// The horizontal direction from a to b, zero when b is (nearly) straight above a.
engine::Vec3 FlatDirection(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = b - a;
    d.y = 0;
    return d.Length() <= 0.00001f ? engine::Vec3{} : d.Normalized();
}

}  // namespace

void UnitController::Init(UnitTile& unitTile, int unitIdx) {
    // Must come first: SetMaxHealth reads the tile's data through it, and AddTargetable asks
    // IsPlayerOwned, which answers false without a tile and would file a player unit in the
    // opponent's list.
    parentTile = &unitTile;
    const bool player = unitTile.isPlayerOwned;
    if (player) {
        // Uniform on the disc: the radius grows with the square root of the draw.
        const float r = kSpawnRadius * std::sqrt(engine::Random::Value());
        const float angle = engine::Random::Value() * 2 * kPi;
        node()->SetPosition(unitTile.node()->Position() +
                            engine::Vec3{r * engine::Cos(angle), 0, r * engine::Sin(angle)});
    }
    SetMaxHealth(true);
    isDead = false;
    isOnLand = false;
    Targetables::AddTargetable(this);
    // An opponent unit stays where it was created, registered but not on land, until MakeLandfall
    // sends it ashore.
    if (!player) return;
    const engine::Vec3 slot =
        PseudoNav::Clamp(unitTile.groupCenter + UnitFormation::GetFilledCirclePos(unitIdx, 20, 2));
    Arc(slot, kHopTime, 0);
}

// Without force the damage already taken is kept: at 6 of 10 health, a new maximum of 14 gives 6 +
// 14 - 10 = 10, still 4 short of full. With no tile both values stay as they are.
void UnitController::SetMaxHealth(bool force) {
    const UnitTile* tile = Tile();
    if (!tile) return;
    const float oldMax = maxHealth;
    maxHealth = tile->unitData.GetUnitHealthMax(tile->tileLevel, tile->extraHealth);
    if (force)
        health = maxHealth;
    else
        health = std::fmin(maxHealth, health + maxHealth - oldMax);
}

void UnitController::MakeLandfall(int unitIdx) {
    const UnitTile* tile = Tile();
    if (!tile) return;
    const engine::Vec3 center = UnitTile::BoardCenter();
    // Points from the board's centre out to the tile, so the landing spot lies on the side the
    // unit comes from, beachDist out, shifted by its formation slot.
    const engine::Vec3 d = FlatDirection(center, tile->node()->Position());
    engine::Vec3 land = center + d * Grid::beachDist + UnitFormation::GetFilledCirclePos(unitIdx, 20, 1);
    land.y = kWalkingHeight;
    land = PseudoNav::Clamp(land);
    // With a delay of up to half a second and a leap of another half, units of one tile touch down
    // between 0.5 and 1 second after the call.
    Arc(land, kLeapTime, engine::Random::Range(0.0f, 0.5f));
}

void UnitController::Arc(engine::Vec3 to, float duration, float delay) {
    engine::Scene* s = scene();
    if (!s) return;
    // The tween can outlive the unit, so its callbacks hold a weak handle and do nothing once it
    // is empty. The start point is shared because begin writes it and step reads it.
    engine::Handle<UnitController> self(this);
    auto from = std::make_shared<engine::Vec3>(node()->Position());
    BoardTween tween;
    tween.delay = delay;
    tween.duration = duration;
    tween.realTime = false;
    // A delayed leap starts from wherever the unit stands by then.
    tween.begin = [self, from] {
        if (UnitController* unit = self.Get()) *from = unit->node()->Position();
    };
    tween.step = [self, from, to](float t) {
        UnitController* unit = self.Get();
        if (!unit) return;
        // The lift is zero at both ends and peaks halfway, where sin(pi * 0.5) = 1 gives the full
        // kArcHeight of 3.
        const engine::Vec3 lift = engine::Vec3::Up() * (kArcHeight * engine::Sin(kPi * t));
        unit->node()->SetPosition(engine::Vec3::Lerp(*from, to, t) + lift);
        // This sets isOnLand for the player's hop as well as for the leap; until then, searches
        // that require land pass the unit over.
        if (t >= 1) unit->ArriveAtBeach();
    };
    StartTween(*s, this, std::move(tween));
}

void UnitController::FaceTowards(engine::Vec3 point) {
    const engine::Vec3 d = FlatDirection(node()->Position(), point);
    // A zero direction has no rotation to look along, so the unit keeps its facing.
    if (d.SqrLength() > 0) node()->SetRotation(engine::Quat::LookRotation(d));
}

void UnitController::Attack(ITargetable* target, float damage, bool didCrit) {
    if (!target) return;
    const UnitTile* tile = Tile();
    // A unit whose tile is gone strikes with a neutral factor of 1.
    const float delivered = DamageDealing::DeliveredUnitBlow(damage, tile ? tile->extraDamage : 1.0f);
    if (!IsRanged()) {
        target->Hit(delivered, didCrit);
        return;
    }
    framework::Sounds::Current().PlayAttackSFX(attackSFX);
    const engine::Vec3 p = node()->Position();
    Shoot(target, delivered, didCrit, p, p);
}

void UnitController::DualAttack(ITargetable* target1, ITargetable* targetable2, float damage, bool didCrit) {
    // Melee hands on the raw damage, since Attack applies DeliveredUnitBlow itself; doing it here
    // too would count the tile's bonus twice.
    if (!IsRanged()) {
        Attack(target1, damage, didCrit);
        return;
    }
    const UnitTile* tile = Tile();
    const float delivered = DamageDealing::DeliveredUnitBlow(damage, tile ? tile->extraDamage : 1.0f);
    framework::Sounds::Current().PlayAttackSFX(attackSFX);
    const engine::Vec3 p = node()->Position();
    const engine::Vec3 side = node()->Right() * kDualShotOffset;
    // Either target may be null; the other shot is still fired.
    if (target1) Shoot(target1, delivered, didCrit, p + side, p);
    if (targetable2) Shoot(targetable2, delivered, didCrit, p - side, p - side);
}

void UnitController::Shoot(ITargetable* target, float damage, bool didCrit, engine::Vec3 spawn,
                           engine::Vec3 start) {
    engine::Scene* s = scene();
    UnitTile* tile = Tile();
    if (!s) return;
    // When the tile is gone, the unit's own node stands in for the tile's node.
    Projectile::Fire(*s, projectile, tile ? tile->node() : node(), spawn, start, target, damage, didCrit);
}

// Damage, flash, number and sound happen on every blow to a living unit, the fatal one included.
// Blows that arrive after death are ignored, so the tile is told of a death once the unit is
// marked dead only by that first report.
void UnitController::Hit(float damage, bool didCrit) {
    if (isDead) return;
    health -= damage;
    Flash(engine::Color{1, 0, 0, 1});

    const bool player = IsPlayerOwned();
    const engine::Color color =
        player ? engine::Color{1, 0, 0, 1} : (didCrit ? kCritYellow : engine::Color::White());
    // Shifts the number up to half a unit to either side, so those of quick successive hits seldom
    // cover each other.
    const float dx = engine::Random::Range(-0.5f, 0.5f);
    framework::FloatingTextService::Current().ShowText(
        {.text = FloatText(damage) + (didCrit ? "!" : ""),
         .worldPosition = node()->Position() + engine::Vec3{dx, 0.5f, 0.5f},
         .textColor = color,
         .textSize = didCrit ? 1.25f : 1.0f,
         .timeMult = 1.5f});
    framework::Sounds::Current().PlayUnitHitSound();

    // Exactly zero is death: 5 damage at 5 health ends the unit.
    if (health > 0) return;
    // Read while the node is still in place, because KillUnit needs the spot where the unit fell.
    const engine::Vec3 position = node()->Position();
    if (UnitTile* tile = Tile()) {
        tile->UnitDied(this);
        tile->KillUnit(position);
    }
    // Deactivating makes IsTargetable answer false at once, without waiting for the destruction;
    // that check does not look at isDead.
    node()->SetActive(false);
    if (engine::Scene* s = scene()) s->Destroy(node());
    isDead = true;
}

void UnitController::Flash(engine::Color color) {
    engine::MeshRenderer* renderer = meshRenderer.Get();
    engine::Scene* s = scene();
    if (!renderer || !s) return;
    // The colour goes into the shared material, so other renderers using that material see it too;
    // the timed flash is started for this renderer alone.
    if (const auto& shared = renderer->sharedMaterial())
        shared->SetColor(engine::ShaderProperty::kColor, color);
    s->System<UnitFlashes>().Start(*renderer, kFlashTime);
}

void UnitController::UpdateVisuals(const std::shared_ptr<engine::Material>& material,
                                   const std::shared_ptr<engine::Mesh>& mesh) {
    if (engine::MeshRenderer* r = meshRenderer.Get()) {
        r->mesh = mesh;
        r->SetSharedMaterial(material);
    }
}

void UnitController::UpdateVisuals(const std::shared_ptr<engine::Material>& material) {
    if (engine::MeshRenderer* r = meshRenderer.Get()) r->SetSharedMaterial(material);
}

void UnitController::StripMaterialPropertyBlockKeepFlash(engine::MaterialPropertyBlock& block) {
    // The amount has to be read before Clear, which wipes it along with the rest.
    const float flash = block.GetFloat(engine::ShaderProperty::kFlashAmount);
    block.Clear();
    block.SetFloat(engine::ShaderProperty::kFlashAmount, flash);
}

// Depends on the whole chain of parents: a unit under an inactive node is no target even if its
// own node is active.
bool UnitController::IsTargetable() const {
    return node() && node()->ActiveInHierarchy() && !IsDestroyed();
}

bool UnitController::IsPlayerOwned() const {
    const UnitTile* tile = Tile();
    return tile && tile->isPlayerOwned;
}

// Lists the units of the whole tile, not just this one, skipping handles whose unit is gone. The
// list is cleared first, so callers can reuse one vector; without a tile it comes back empty.
void UnitController::TargetableGroup(std::vector<ITargetable*>& out) {
    out.clear();
    if (const UnitTile* tile = Tile())
        for (const auto& handle : tile->units)
            if (UnitController* unit = handle.Get()) out.push_back(unit);
}

void UnitController::OnDisable() {
    // Leaves the registry as soon as the unit is disabled. The tile may already be gone by now,
    // which is why the removal searches both lists instead of asking for the side.
    Targetables::RemoveTargetable(this);
}

}  // namespace game
