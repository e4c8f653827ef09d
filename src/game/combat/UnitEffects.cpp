/*
 * Builds unit effects from content entries and holds the behaviour they share: the jump onto the
 * king's island and the attack animations. Create picks the effect class by the entry's type name
 * and fills its fields through the reader, whose error state decides whether an effect comes back.
 * KingJump records a path for each unit in Start, moves them all by one common progress in Step,
 * and then opens the king as a target through canAttackKing. The two animation effects ask the
 * tile's attack effects for their progress at each update and pass it to the blendshape animation.
 */
#include "game/combat/UnitEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/math/Transcendental.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "game/board/Grid.h"
#include "game/board/KingTile.h"
#include "game/combat/BlendshapeAnimation.h"
#include "game/combat/PseudoNav.h"
#include "game/combat/Targetables.h"
#include "game/combat/UnitController.h"
#include "game/combat/UnitOnLookedAt.h"
#include "game/combat/UnitTile.h"
#include "game/combat/UnitValkyrie.h"
#include "game/content/ContentRanges.h"

namespace game::effect::unit {
namespace {

constexpr float kPi = 3.14159265358979f;

// An empty read function means the effect has no fields to load. A reader that has failed yields
// null, so a half-read effect is never handed out.
template <typename T>
std::unique_ptr<UnitEffectBase> Make(engine::AssetReader& r, const std::function<void(T&)>& read) {
    auto effect = std::make_unique<T>();
    if (read) read(*effect);
    if (!r.Ok()) return nullptr;
    return effect;
}

template <typename T>
std::unique_ptr<UnitEffectBase> MakeAttack(engine::AssetReader& r) {
    return Make<T>(r, [&r](T& e) {
        r.Optional("damage", e.damage, kDamage);
        r.Optional("damagePrLevel", e.damagePrLevel, kDamage);
        r.Optional("timeBetweenAttacks", e.timeBetweenAttacks, kInterval);
        // Decided at compile time: the field is read only for attack types that have such a
        // member, which lets one template serve them all.
        if constexpr (requires { e.attackPointInAnimation; })
            r.Optional("attackPointInAnimation", e.attackPointInAnimation, kFraction);
    });
}

}  // namespace

// Logs what went wrong and answers null on failure. The overload that takes a reader leaves the
// error in it for its caller to report.
std::unique_ptr<UnitEffectBase> UnitEffectBase::Create(const EffectEntry& entry) {
    engine::AssetReader r = entry.Reader();
    auto made = Create(entry, r);
    if (!r.Ok()) engine::Log::Error(r.Error());
    return made;
}

std::unique_ptr<UnitEffectBase> UnitEffectBase::Create(const EffectEntry& entry, engine::AssetReader& r) {
    const std::string_view type = entry.type;
    // These names are matched exactly against content, so renaming one here breaks the entries
    // that use it.
    if (type == "UnitIndividualMeleeAttack") return MakeAttack<UnitIndividualMeleeAttack>(r);
    if (type == "UnitIndividualRangedAttack") return MakeAttack<UnitIndividualRangedAttack>(r);
    if (type == "UnitGroupRangedAttack") return MakeAttack<UnitGroupRangedAttack>(r);
    if (type == "UnitIndividualAttackMaterialAnimation")
        return Make<UnitIndividualAttackMaterialAnimation>(r, {});
    if (type == "UnitGroupAttackMaterialAnimation") return Make<UnitGroupAttackMaterialAnimation>(r, {});
    if (type == "UnitValkyrie")
        return Make<UnitValkyrie>(
            r, [&r](UnitValkyrie& e) { r.Optional("chanceToTriggerBuffTwice", e.chanceToTriggerBuffTwice, kFraction); });
    if (type == "UnitOnLookedAt")
        return Make<UnitOnLookedAt>(r,
                                    [&r](UnitOnLookedAt& e) { r.Optional("unitsSpawned", e.unitsSpawned, kCount); });
    r.Fail("type", "names unknown unit effect '" + entry.type + "'");
    return nullptr;
}

// --- king jump ---

void KingJump::Start(UnitTile& tile, bool isOnBeach, Landing landing) {
    // A second call during a jump is ignored; it would otherwise restart the progress and take new
    // start points in mid-air.
    if (!isOnBeach || jumpingToKing) return;
    jumpingToKing = true;
    if (KingTile* king = Grid::GetKing()) king->SeigeKing();
    const engine::Vec3 center = UnitTile::BoardCenter();
    const std::vector<UnitController*> units = tile.LiveUnits();
    for (size_t i = 0; i < units.size(); ++i) {
        UnitController* unit = units[i];
        const engine::Vec3 pos = unit->node()->Position();
        engine::Vec3 d = center - pos;
        // Flattened so that the landing callback gets a purely horizontal direction towards the
        // centre, whatever the unit's height.
        d.y = 0;
        d = d.Normalized();
        engine::Vec3 land = PseudoNav::ClampInner(landing(*unit, static_cast<int>(i), d));
        // Set after the clamp, so the landing height is the centre's whatever the callback and the
        // clamp returned.
        land.y = center.y;
        paths_.Get(unit, {}) = Path{pos, land};
    }
    kingJumpProgress = 0;
}

// Answers whether a jump is under way, not just whether one began now: during a jump Start does
// nothing and the result is still true. One unit on land is enough to send the whole tile. Once
// canAttackKing is set it answers false.
bool KingJump::StartIfStormingKing(UnitTile& tile, Landing landing) {
    if (canAttackKing || !tile.ShouldStormKing()) return false;
    const std::vector<UnitController*> units = tile.LiveUnits();
    Start(tile, std::any_of(units.begin(), units.end(), [](const UnitController* u) { return u->isOnLand; }),
          landing);
    return jumpingToKing;
}

void KingJump::Step(UnitTile& tile, float deltaTime) {
    // One progress serves all units, so near and far ones fly for the same time. It may run past
    // 1; only the clamped value is used for positions.
    kingJumpProgress += kSpeed * deltaTime;
    const float p = engine::Clamp01(kingJumpProgress);
    bool landed = false;
    for (UnitController* unit : tile.LiveUnits()) {
        const Path* path = paths_.Find(unit);
        // A unit that was not there at Start has no path and is left where it stands.
        if (!path) continue;
        engine::Vec3 pos = engine::Vec3::Lerp(path->start, path->land, p) +
                           engine::Vec3::Up() * (kHeight * engine::Sin(kPi * p));
        // Within 0.1 of its spot (0.01 squared) a unit snaps onto it. At full progress the line
        // ends on the spot and the lift is practically zero, so the test holds.
        if ((pos - path->land).SqrLength() < 0.01f) {
            pos = path->land;
            landed = true;
        }
        unit->node()->SetPosition(pos);
    }
    paths_.Prune();
    // The first unit to land ends the jump for the tile.
    if (!landed) return;
    jumpingToKing = false;
    canAttackKing = true;
}

bool CanTargetKing(const UnitTile& tile, const KingJump& jump) {
    // For a player tile, a single entry left in the opponent's list allows the king without a
    // jump. The size counts entries, including ones whose object is gone but not yet cleaned up.
    if (tile.isPlayerOwned && Targetables::enemyTargetables.size() == 1) return true;
    return jump.canAttackKing;
}

// --- attack animations ---

BlendshapeAnimation* FindBlendshape(engine::Handle<BlendshapeAnimation>& handle, UnitTile& tile) {
    // Looked up once and kept; an empty handle, also after the component is destroyed, triggers a
    // new search.
    if (!handle) handle = tile.node()->GetComponent<BlendshapeAnimation>();
    return handle.Get();
}

void UnitIndividualAttackMaterialAnimation::Update(UnitTile& tile) {
    BlendshapeAnimation* blend = FindBlendshape(blendshapeAnimation, tile);
    if (!blend) return;
    // Straight over the handles: only property blocks change here, so no snapshot of the list.
    for (const engine::Handle<UnitController>& handle : tile.units) {
        UnitController* unit = handle.Get();
        engine::MeshRenderer* renderer = unit ? unit->meshRenderer.Get() : nullptr;
        if (!renderer) continue;
        // With several attack effects on a tile each edits the same block in turn, so the later
        // one has the last word. Attacking is tested before moving, and a unit doing neither gets
        // the idle pose.
        tile.RunEffects<IUnitIndividualAttackProgress>([&](IUnitIndividualAttackProgress& attack) {
            // Edited in place: a copy out and back in would allocate for every unit every frame.
            engine::MaterialPropertyBlock& block = renderer->PropertyBlock();
            if (attack.IsAttacking(tile, *unit))
                blend->GetAttackMaterialBlockValues(block,
                                                    std::fmax(attack.OnAttackProgress(tile, *unit), 0.0f));
            else if (attack.IsMoving(tile, *unit))
                UnitController::StripMaterialPropertyBlockKeepFlash(block);
            else
                blend->GetIdleMaterialBlockValues(block);
        });
    }
}

void UnitGroupAttackMaterialAnimation::Update(UnitTile& tile) {
    // Starts from zero at each update, so the pose returns to rest when no effect is attacking. Of
    // several attacks the furthest counts: 0.3 and 0.7 give 0.7.
    progress = 0;
    tile.RunEffects<IUnitAttackProgress>([&](IUnitAttackProgress& attack) {
        if (attack.IsAttacking(tile)) progress = std::fmax(progress, attack.OnAttackProgress(tile));
    });
    if (BlendshapeAnimation* blend = FindBlendshape(blendshapeAnimation, tile))
        blend->SetAttackProgress(progress);
}

}  // namespace game::effect::unit
