// The individual attacks of UnitEffects.h: melee and ranged units each pick, approach and strike
// their own target.
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/combat/DamageDealing.h"
#include "game/combat/PseudoNav.h"
#include "game/combat/Targetables.h"
#include "game/combat/UnitController.h"
#include "game/combat/UnitEffects.h"
#include "game/combat/UnitFormation.h"
#include "game/combat/UnitTile.h"

namespace game::effect::unit {
namespace {

engine::Vec3 PositionOf(const ITargetable& t) {
    return t.transform()->Position();
}

float SqrDistance(engine::Vec3 a, engine::Vec3 b) {
    return (a - b).SqrLength();
}

// Slots are laid out for 20 units: index 20 sits on the rim and a higher index falls outside the
// radius.
engine::Vec3 Slot(int index, float radius) {
    return UnitFormation::GetFilledCirclePos(index, 20, radius);
}

}  // namespace

// In the order of Style: not ranged, swaps targets within squared distance 2, approaches in slots
// of radius 2 and works out its goal again each frame.
UnitIndividualMeleeAttack::UnitIndividualMeleeAttack()
    : UnitIndividualAttack({false, 2.0f, 2.0f, 0.0f, &UnitIndividualMeleeAttack::JumpLanding}) {}

// Ranged units swap within squared distance 3, approach in slots of radius 1 and keep a detour
// goal for 0.1 s.
UnitIndividualRangedAttack::UnitIndividualRangedAttack()
    : UnitIndividualAttack({true, 3.0f, 1.0f, 0.1f, &UnitIndividualRangedAttack::JumpLanding}) {}

// The position is first brought inside the inner bound, then moved 1.5 along towardsCenter; the
// slot offset keeps the group from landing on one spot.
engine::Vec3 UnitIndividualMeleeAttack::JumpLanding(const UnitController& unit, int index,
                                                    engine::Vec3 towardsCenter) {
    return PseudoNav::ClampInner(unit.node()->Position()) + towardsCenter * 1.5f + Slot(index, 1);
}

engine::Vec3 UnitIndividualRangedAttack::JumpLanding(const UnitController& unit, int /*index*/,
                                                     engine::Vec3 towardsCenter) {
    return unit.node()->Position() + towardsCenter * 2.5f;
}

float UnitIndividualAttack::Period(const UnitTile& tile) const {
    return timeBetweenAttacks / tile.extraAttackSpeed;
}

float UnitIndividualAttack::BlowBase(const UnitTile& tile) const {
    return damage + damagePrLevel * static_cast<float>(tile.tileLevel);
}

void UnitIndividualMeleeAttack::Strike(UnitTile& /*tile*/, UnitController& unit, ITargetable* target,
                                       float blow, bool didCrit) {
    unit.Attack(target, blow, didCrit);
}

// The second target is drawn around the shooting unit, not around the first target. If the query
// finds none, both shots go to the first.
void UnitIndividualRangedAttack::Strike(UnitTile& tile, UnitController& unit, ITargetable* target, float blow,
                                        bool didCrit) {
    ITargetable* second =
        Targetables::GetRandomTargetableInRange(tile.isPlayerOwned, true, unit.node()->Position(),
                                                tile.unitData.attackRange, CanTargetKing(tile, Jump()));
    unit.DualAttack(target, second ? second : target, blow, didCrit);
}

// Runs each unit through the same steps: land check, target upkeep, approach, clock, blow, end of
// cycle. A unit's clock starts at a full period and counts down while it is in range; didAttack
// marks the stretch between the blow and the restart. A running jump, or the start of one, takes
// the place of all this for the whole tile.
void UnitIndividualAttack::Update(UnitTile& tile) {
    const float dt = engine::Time::deltaTime();
    if (jump_.jumpingToKing) {
        jump_.Step(tile, dt);
        return;
    }
    if (jump_.StartIfStormingKing(tile, style_.landing)) return;
    states_.Prune();
    const float now = engine::Time::time();
    const float period = Period(tile);
    // A snapshot: blows may change the lists of other tiles while the group acts.
    std::vector<engine::Handle<UnitController>>& units = snapshot_;
    units = tile.units;
    for (size_t i = 0; i < units.size(); ++i) {
        UnitController* unit = units[i].Get();
        // Dead units are skipped but still use up their index, so the slots of the others do not
        // shift.
        if (!unit) continue;
        const int index = static_cast<int>(i);
        // A unit off the land that has fought before gets its clock rewound, so it starts a full
        // cycle once ashore.
        if (!unit->isOnLand) {
            if (UnitState* waiting = states_.Find(unit)) waiting->attackTime = period;
            continue;
        }
        UnitState fresh;
        fresh.attackTime = period;
        // The reference points into the sorted list and holds only until another unit's entry is
        // inserted, so it must not outlive this pass of the loop.
        UnitState& state = states_.Get(unit, fresh);
        // A ranged unit keeps its target from the blow to the end of the cycle. A melee unit may
        // drop it in that time, but a new one is chosen only after the cycle ends.
        if (!style_.ranged || !state.didAttack) {
            const ITargetable* current = state.target.Get();
            if (current && (!current->IsOnLand() || now - state.targetTime > kRetargetTime))
                state.target = {};
            if (!state.target && !state.didAttack) {
                if (!ChooseTarget(tile, *unit, state)) {
                    // For the opponent, one unit without a target asks for the leap of the whole
                    // tile, and the remaining units do nothing this frame.
                    if (!tile.isPlayerOwned) {
                        jump_.Start(tile, unit->isOnLand, style_.landing);
                        return;
                    }
                    MoveUnitBackInFormation(tile, *unit, state, index);
                    state.attackTime = period;
                    state.didAttack = false;
                    continue;
                }
                state.targetTime = now;
            }
        }
        ITargetable* target = state.target.Get();
        // After its blow a unit neither walks nor checks its range until the clock runs out.
        const bool inRange = state.didAttack ? true : MoveUnitInRange(tile, *unit, state, target, index);
        if (!state.didAttack && (!target || !target->IsOnLand())) {
            state.attackTime = period;
            continue;
        }
        // Out of range the clock pauses but is not rewound: a unit with 1 s left goes on from 1 s
        // when it is back in reach.
        if (!inRange) continue;
        if (target) unit->FaceTowards(PositionOf(*target));
        state.attackTime -= dt;
        // With a period of 1.5 s, a melee unit at the default attack point strikes at 0.75 s left,
        // a ranged one at 0.6 s. The checks above ensure there is a target on land here.
        if (!state.didAttack && state.attackTime <= BlowMoment(period)) {
            state.didAttack = true;
            bool didCrit = false;
            const float blow = DamageDealing::GetDamage(*unit, target, BlowBase(tile), didCrit);
            Strike(tile, *unit, target, blow, didCrit);
        }
        if (state.attackTime <= 0) {
            state.didAttack = false;
            state.attackTime = period;
        }
    }
}

// Stores the choice in the state and returns it; on null the state is left untouched. The caller
// sets targetTime.
ITargetable* UnitIndividualAttack::ChooseTarget(UnitTile& tile, UnitController& unit, UnitState& state) {
    ITargetable* target = Targetables::GetClosestTargetable(tile.isPlayerOwned, true, unit.node()->Position(),
                                                            CanTargetKing(tile, jump_));
    if (!target) return nullptr;
    // Units of a group spread over the members standing close together rather than all striking one.
    if (target->IsOnLand() && target->IsTargetableGroup()) {
        std::vector<ITargetable*>& group = group_;
        target->TargetableGroup(group);
        if (group.size() > 1) {
            const engine::Vec3 at = PositionOf(*target);
            std::vector<ITargetable*>& near = near_;
            near.clear();
            for (ITargetable* member : group)
                if (member->transform() && SqrDistance(PositionOf(*member), at) < style_.groupSpread)
                    near.push_back(member);
            // The list normally holds the nearest target too, so a single entry offers nothing to
            // swap with.
            if (near.size() > 1)
                target = near[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(near.size())))];
        }
    }
    state.target = TargetableRef(target);
    return target;
}

// Melee units use their own range, ranged units the tile's. The slot adds up to 1 for indices to
// 20: index 5 gains about 0.42.
bool UnitIndividualAttack::IsInRange(const UnitTile& tile, const UnitController& unit, int index,
                                     ITargetable* target) const {
    if (!target || !target->transform() || !unit.node()) return false;
    // Outer members of a group strike from a little farther.
    const float reach = (style_.ranged ? tile.unitData.attackRange : unit.attackRange) +
                        std::fabs(Slot(index, 1).x) + target->TargetableSize();
    return SqrDistance(unit.node()->Position(), PositionOf(*target)) < reach * reach;
}

// Returns the range as measured before the step, so a unit that walks into reach starts its clock
// on the next frame.
bool UnitIndividualAttack::MoveUnitInRange(UnitTile& tile, UnitController& unit, UnitState& state,
                                           ITargetable* target, int index) {
    if (!target || !target->transform()) return false;
    const bool inRange = IsInRange(tile, unit, index, target);
    engine::Node& body = *unit.node();
    if (!inRange) {
        const float dt = engine::Time::deltaTime();
        const engine::Vec3 pos = body.Position();
        const engine::Vec3 at = PositionOf(*target);
        bool recompute = true;
        // The timer is refilled only when a detour is computed. On the straight approach it stays
        // at or below zero, so a ranged unit then follows its target every frame.
        if (style_.checkPointDelay > 0) {
            state.checkPointUpdateTimer -= dt;
            recompute = state.checkPointUpdateTimer <= 0;
        }
        if (recompute) {
            // Close to a target on land, or once the group has leapt onto the plateau, the unit
            // heads straight for it; otherwise it takes the way round the island.
            if ((SqrDistance(pos, at) <= kDetourDistance && target->IsOnLand()) || jump_.canAttackKing) {
                state.targetPos = at;
            } else {
                const engine::Vec3 detour =
                    PseudoNav::GetCirclePosToTarget(pos, at, Slot(index, style_.slotRadius));
                state.targetPos = style_.ranged ? detour : PseudoNav::Clamp(detour);
                if (style_.ranged) state.checkPointUpdateTimer = style_.checkPointDelay;
            }
        }
        engine::Vec3 next = engine::Vec3::MoveTowards(pos, state.targetPos, unit.moveSpeed * dt);
        // Ranged units clamp each step because their detour goal is stored unclamped; melee units
        // have already clamped theirs.
        if (style_.ranged) {
            next = PseudoNav::Clamp(next);
            body.SetPosition(next);
            unit.FaceTowards(state.targetPos);
        } else {
            body.SetPosition(next);
        }
    }
    state.isMoving = SqrDistance(body.Position(), state.targetPos) > kArrived;
    // This faces the walking goal; in range, Update turns the unit to its target afterwards.
    if (state.isMoving) unit.FaceTowards(state.targetPos);
    return inRange;
}

// Brings a player's unit without a target back to its slot round the group centre, and stops it
// within 0.1 units so it does not jitter there.
void UnitIndividualAttack::MoveUnitBackInFormation(UnitTile& tile, UnitController& unit, UnitState& state,
                                                   int index) {
    engine::Node& body = *unit.node();
    const engine::Vec3 pos = body.Position();
    const engine::Vec3 offset = Slot(index, 1);
    const engine::Vec3 slot = PseudoNav::Clamp(tile.groupCenter + offset);
    if (SqrDistance(pos, slot) <= kArrived) {
        state.isMoving = false;
        return;
    }
    state.isMoving = true;
    engine::Vec3 goal = slot;
    engine::Vec3 look = tile.groupCenter;
    // Far from the slot the unit goes round the island and looks where it walks; near it, it walks
    // straight and faces the group centre.
    if (SqrDistance(pos, slot) > kDetourDistance) {
        goal = PseudoNav::GetCirclePosToTarget(pos, tile.groupCenter, offset);
        if (!style_.ranged) goal = PseudoNav::Clamp(goal);
        look = goal;
    }
    const float dt = engine::Time::deltaTime();
    body.SetPosition(PseudoNav::Clamp(engine::Vec3::MoveTowards(pos, goal, kFormationSpeed * dt)));
    unit.FaceTowards(look);
}

// After the blow this stays true to the end of the cycle, even if the target is gone. Before it,
// range is measured afresh, with the unit's index in the tile because reach depends on the slot.
bool UnitIndividualAttack::IsAttacking(const UnitTile& tile, const UnitController& unit) const {
    const UnitState* state = states_.Find(&unit);
    if (!state || unit.IsDestroyed()) return false;
    if (state->didAttack) return true;
    ITargetable* target = state->target.Get();
    if (!target) return false;
    return IsInRange(tile, unit, tile.IndexOf(&unit), target);
}

bool UnitIndividualAttack::IsMoving(const UnitTile& /*tile*/, const UnitController& unit) const {
    const UnitState* state = states_.Find(&unit);
    return state && state->isMoving;
}

// Runs from 0 at a full clock to 1 at its end: 0.6 s left of 1.5 s gives 0.6. A unit not yet
// handled by Update has no state and reports 0.
float UnitIndividualAttack::OnAttackProgress(const UnitTile& tile, const UnitController& unit) const {
    const UnitState* state = states_.Find(&unit);
    return state ? 1 - state->attackTime / Period(tile) : 0.0f;
}

}  // namespace game::effect::unit
