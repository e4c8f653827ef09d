/*
 * Fights for a besieged king on a countdown. Init loads attackProgress with one full cycle; each
 * Update finds a target if there is none, turns the figure to it, counts the time down, lands one
 * blow near the end and reloads. didAttack keeps the blow to one per cycle, and the progress query
 * reads the same countdown.
 */
#include "game/board/KingEffects.h"

#include "engine/math/Quat.h"
#include "engine/time/Time.h"
#include "game/board/KingBattle.h"
#include "game/board/KingTile.h"
#include "game/combat/ITargetable.h"

namespace game::effect::king {

namespace {

int LiveCount(const TargetableList& list) {
    int n = 0;
    for (const TargetableRef& ref : list) n += ref ? 1 : 0;
    return n;
}

// Turns the object about the vertical axis towards the point.
void Face(engine::Node* object, engine::Vec3 point) {
    if (!object) return;
    engine::Vec3 d = point - object->Position();
    d.y = 0;
    if (d.SqrLength() < 1e-10f) return;
    object->SetRotation(engine::Quat::LookRotation(d.Normalized()));
}

}  // namespace

float KingAttack::TimeBetweenAttacks() const {
    // Talent and buff add up rather than multiply: factors 1.5 and 1.2 give 1.7, so an authored
    // 1.7 second cycle takes 1 second.
    const float divisor = KingBattle::AttackSpeedMultiplier() + attackSpeedMultiplier - 1.0f;
    // Speed-downs below nothing would turn the cycle round; keep the authored pace instead.
    return divisor > 0.0f ? timeBetweenAttacks / divisor : timeBetweenAttacks;
}

void KingAttack::Init(KingTile& /*king*/) {
    attackProgress = TimeBetweenAttacks();
}

void KingAttack::Update(KingTile& king) {
    engine::Node* kingNode = king.node();
    if (!target || !target->transform()) {
        // The player's king may take the opponent's king only when it is the last target left.
        const bool canTargetKing = king.isPlayerOwned && LiveCount(Targetables::enemyTargetables) == 1;
        const engine::Vec3 from = kingNode ? kingNode->Position() : engine::Vec3{};
        target = TargetableRef(
            Targetables::GetClosestTargetable(king.isPlayerOwned, requireOnLand, from, canTargetKing));
        KingBattle::PlayState(anim.Get(), "Attack");
        if (!target) {
            // With nobody left to fight the king goes back to spinning, and the full reload makes
            // the next fight start a fresh cycle.
            king.StartSpinning();
            didAttack = false;
            attackProgress = TimeBetweenAttacks();
            return;
        }
    }
    ITargetable* t = target.Get();
    if (engine::Node* at = t->transform()) Face(anim.Get(), at->Position());
    attackProgress -= engine::Time::deltaTime();
    // The flag is needed because the countdown can stay below kBlowAt for many frames; a cycle of
    // 1 second strikes about 0.3 seconds in.
    if (!didAttack && attackProgress < kBlowAt) {
        didAttack = true;
        const float blow = Targetables::IsKingUnit(t) ? kingDamage : damage;
        t->Hit(attackDamageMultiplier * blow, false);
    }
    if (attackProgress < 0.0f) {
        attackProgress = TimeBetweenAttacks();
        didAttack = false;
        KingBattle::PlayState(anim.Get(), "Attack");
    }
}

bool KingAttack::IsAttacking(KingTile& /*king*/) {
    return static_cast<bool>(target);
}

float KingAttack::OnAttackProgress(KingTile& /*king*/) {
    return 1.0f - attackProgress / TimeBetweenAttacks();
}

}  // namespace game::effect::king
