// The group attack of UnitEffects.h: the archers of a tile shoot one volley per period, each at its
// own member of the target group.
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "framework/geometry/ListExtensions.h"
#include "game/combat/DamageDealing.h"
#include "game/combat/PseudoNav.h"
#include "game/combat/Targetables.h"
#include "game/combat/UnitController.h"
#include "game/combat/UnitEffects.h"
#include "game/combat/UnitFormation.h"
#include "game/combat/UnitTile.h"

namespace game::effect::unit {
namespace {

// Wraps k round the group: with 3 targets, k = 0 and k = 3 give the same one. Null for an empty
// group or a reference that no longer resolves, so callers check.
ITargetable* Member(const std::vector<TargetableRef>& group, size_t k) {
    return group.empty() ? nullptr : group[k % group.size()].Get();
}

}  // namespace

float UnitGroupRangedAttack::Period(const UnitTile& tile) const {
    return timeBetweenAttacks / tile.extraAttackSpeed;
}

// attackTime counts down from the period, so progress runs from 0 to 1 and the volley leaves at
// about 0.75.
float UnitGroupRangedAttack::OnAttackProgress(const UnitTile& tile) const {
    return 1 - attackTime / Period(tile);
}

void UnitGroupRangedAttack::Init(UnitTile& tile) {
    isAttacking = false;
    attackTime = Period(tile);
}

// True when some member of the target group is within reach, not necessarily the one this unit
// will shoot at. The target's size extends the range.
bool UnitGroupRangedAttack::InRange(const UnitTile& tile, const UnitController& unit) const {
    if (!unit.isOnLand) return false;
    const engine::Vec3 pos = unit.node()->Position();
    for (const TargetableRef& ref : targetGroup) {
        const ITargetable* member = ref.Get();
        if (!member || !member->transform()) continue;
        const float reach = tile.unitData.attackRange + member->TargetableSize();
        if ((member->transform()->Position() - pos).SqrLength() < reach * reach) return true;
    }
    return false;
}

// Within squared distance 3 of its slot (about 1.73 units) the unit walks straight there and looks
// at the point itself; farther off it follows the detour and looks along it. The step is clamped
// again because a valid goal does not make the way there valid.
void UnitGroupRangedAttack::MoveTowards(UnitController& unit, int index, engine::Vec3 point) const {
    engine::Node& body = *unit.node();
    const engine::Vec3 pos = body.Position();
    const engine::Vec3 offset = UnitFormation::GetFilledCirclePos(index, 20, 2);
    engine::Vec3 goal = PseudoNav::Clamp(point + offset);
    engine::Vec3 look = point;
    if ((pos - goal).SqrLength() > UnitIndividualAttack::kDetourDistance) {
        goal = PseudoNav::GetCirclePosToTarget(pos, point, offset);
        look = goal;
    }
    const float step = unit.moveSpeed * engine::Time::deltaTime();
    body.SetPosition(PseudoNav::Clamp(engine::Vec3::MoveTowards(pos, goal, step)));
    unit.FaceTowards(look);
}

// Searches from the mean x and z of the units, at the first unit's height, or from the tile itself
// when it has none left.
void UnitGroupRangedAttack::FindTargetGroup(UnitTile& tile, const std::vector<UnitController*>& units) {
    lastTargetTime = engine::Time::time();
    engine::Vec3 at = tile.node()->Position();
    if (!units.empty()) {
        float x = 0, z = 0;
        for (const UnitController* unit : units) {
            x += unit->node()->Position().x;
            z += unit->node()->Position().z;
        }
        const float n = static_cast<float>(units.size());
        at = {x / n, units[0]->node()->Position().y, z / n};
    }
    ITargetable* nearest =
        Targetables::GetClosestTargetable(tile.isPlayerOwned, false, at, CanTargetKing(tile, jump_));
    // When nothing is found the old group stays, which is why it is cleared only below.
    if (!nearest) return;
    targetGroup.clear();
    nearest->TargetableGroup(group_);
    for (ITargetable* member : group_) targetGroup.emplace_back(member);
    // Units pick members by index, so the shuffle varies who shoots at whom from one search to the
    // next.
    framework::ListExtensions::Shuffle(targetGroup);
}

void UnitGroupRangedAttack::Update(UnitTile& tile) {
    const float dt = engine::Time::deltaTime();
    if (jump_.jumpingToKing) {
        jump_.Step(tile, dt);
        return;
    }
    if (jump_.StartIfStormingKing(tile, &UnitIndividualRangedAttack::JumpLanding)) return;
    const float period = Period(tile);
    std::vector<UnitController*>& units = units_;
    tile.LiveUnits(units);
    inRange_.Prune();
    bool anyOnLand = false;
    for (UnitController* unit : units) {
        // Gives a new unit an entry set to false, so the facing and volley loops find a flag for
        // it.
        inRange_.Get(unit, false);
        anyOnLand = anyOnLand || unit->isOnLand;
    }
    std::erase_if(targetGroup, [](const TargetableRef& ref) { return !ref; });

    // From the volley to the end of the period, targets, range flags and positions stay as they
    // were, so the cycle runs out even if all targets die meanwhile.
    if (!hasAttacked) {
        if (!anyOnLand) {
            isAttacking = false;
            attackTime = period;
        }
        if (targetGroup.empty() ||
            engine::Time::time() - lastTargetTime > UnitIndividualAttack::kRetargetTime)
            FindTargetGroup(tile, units);
        // An opponent group without targets tries to leap; the player's group walks back to its
        // centre instead.
        if (!tile.isPlayerOwned && targetGroup.empty()) {
            jump_.Start(tile, anyOnLand, &UnitIndividualRangedAttack::JumpLanding);
            return;
        }
        if (targetGroup.empty()) {
            if (anyOnLand)
                for (size_t i = 0; i < units.size(); ++i)
                    MoveTowards(*units[i], static_cast<int>(i), tile.groupCenter);
            isAttacking = false;
            attackTime = period;
            return;
        }
        bool anyInRange = false;
        for (size_t i = 0; i < units.size(); ++i) {
            UnitController& unit = *units[i];
            if (!unit.isOnLand) continue;
            const bool near = InRange(tile, unit);
            inRange_.Get(&unit, false) = near;
            anyInRange = anyInRange || near;
            if (near) continue;
            if (const ITargetable* member = Member(targetGroup, i))
                MoveTowards(unit, static_cast<int>(i), member->transform()->Position());
        }
        // One unit in range is enough to run the clock for the whole group; those still walking
        // miss the volley if it leaves before they arrive.
        if (!anyInRange) {
            isAttacking = false;
            attackTime = period;
            return;
        }
    }

    isAttacking = true;
    attackTime -= dt;
    for (size_t i = 0; i < units.size(); ++i) {
        const bool* near = inRange_.Find(units[i]);
        const ITargetable* member = Member(targetGroup, i);
        if (near && *near && member) units[i]->FaceTowards(member->transform()->Position());
    }
    // With a period of 1.5 s the volley leaves once 0.375 s or less remain; hasAttacked holds off
    // a second one until the clock restarts.
    if (attackTime / period <= kVolleyPoint && !hasAttacked) {
        hasAttacked = true;
        // k counts the shooting units alone, so if units 0, 2 and 5 are in range they take members
        // 0, 1 and 2 and leave no gap.
        size_t k = 0;
        for (UnitController* unit : units) {
            const bool* near = inRange_.Find(unit);
            if (!unit->isOnLand || !near || !*near) continue;
            if (ITargetable* target = Member(targetGroup, k)) {
                bool didCrit = false;
                // The base grows with the tile: damage 10 and 4 per level make 18 at level 2.
                const float blow =
                    DamageDealing::GetDamage(*unit, target, damage + damagePrLevel * tile.tileLevel, didCrit);
                unit->Attack(target, blow, didCrit);
            }
            ++k;
        }
    }
    // The clock restarts at a full period; time overshot in this frame is not carried over.
    if (attackTime <= 0) {
        hasAttacked = false;
        attackTime = period;
    }
}

}  // namespace game::effect::unit
