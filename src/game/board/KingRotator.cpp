/*
 * Drives the yaw of the king's spinning part. While the battle is playing, FixedUpdate calls Spin,
 * which advances rotation by the rule of the current mode. OnLevelUpKing loads the speeds from the
 * king's tile, and runs at battle start through the event subscribed in OnEnable. The timed spins
 * count rageTime down until EndTest halts them and returns the mode to Continuous. Increments
 * differ: there rotation is a running clock that says when a step is due, and a routine eases the
 * visible turn.
 */
#include "game/board/KingRotator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/physics/KinematicBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/services/Feedback.h"
#include "framework/services/Sounds.h"
#include "game/board/BoardKing.h"
#include "game/board/BoardTalents.h"
#include "game/board/KingBattle.h"
#include "game/combat/ITargetable.h"
#include "game/combat/Targetables.h"

namespace game {

void KingRotator::Awake() {
    // Without an authored king object the tile is looked for above the rotator itself.
    engine::Node* from = king ? king.Get() : node();
    kingTile_ = dynamic_cast<engine::Component*>(from->GetComponentInParent<BoardKing>());
    rotation = 0;
    incrementCount = 0;
    rb = node()->GetComponent<engine::KinematicBody>();
    const engine::Quat zero = engine::Quat::Euler(0, 0, 0);
    node()->SetRotation(zero);
    if (engine::KinematicBody* body = rb.Get()) body->SetRotation(zero);
}

BoardKing* KingRotator::King() const {
    return dynamic_cast<BoardKing*>(kingTile_.Get());
}

void KingRotator::OnLevelUpKing() {
    BoardKing* k = King();
    if (!k) return;
    const float level = static_cast<float>(k->KingTileLevel());
    rotateSpeed = k->BaseRotationSpeed() + k->RotationSpeedPrLevel() * level;
    accelerationSpeed = k->BaseAccelerationSpeed() + k->AccelerationSpeedPrlevel() * level;
    // Only the talent's excess over 1 is added: a tile factor of 1.2 and a talent of 1.3 give 1.5.
    rotationSpeedMultiplier = k->RotationSpeedMultiplier() + BoardTalents::Current().spinSpeedMultiplier - 1;
}

void KingRotator::RageSpin(float spinTime) {
    stopRotating = false;
    rageTime = spinTime;
    // The first pass in front of the opponent king unit strikes it.
    lastHitKingRotation = std::numeric_limits<float>::lowest();
    rotationMode = RotationMode::RageSpin;
    framework::Sounds::Current().PlaySound("Enrage");
}

void KingRotator::Rampage(float spinTime) {
    stopRotating = false;
    rageTime = spinTime;
    rotationMode = RotationMode::RageSpin;
    framework::Sounds::Current().PlaySound("Enrage");
}

void KingRotator::ReduceMaxSpeed() {
    // Capping first makes a look felt even after long acceleration: 3 becomes 0.75, not 2.75. The
    // result may go below zero, from 0.1 to -0.15; Spin then creeps at its minimum factor until
    // acceleration has made up the debt.
    maxRotationSpeed = std::min(maxRotationSpeed, 1.0f) - 0.25f;
}

void KingRotator::OnEnable() {
    KingBattle::onGameStarted.Add([this] { OnGameStarted(); }, this);
}

void KingRotator::OnDisable() {
    KingBattle::onGameStarted.RemoveAll(this);
}

void KingRotator::FixedUpdate() {
    if (!KingBattle::IsPlaying()) return;
    Spin(engine::Time::fixedDeltaTime());
}

void KingRotator::Spin(float dt) {
    if (stopRotating) return;
    switch (rotationMode) {
        case RotationMode::Continuous: {
            maxRotationSpeed += dt * accelerationSpeed;
            const float f = engine::Clamp(maxRotationSpeed, kMinSpeedFactor, 1.0f);
            rotation += rotationSpeedMultiplier * rotateSpeed * dt * f;
            // The surplus is kept on the wrap, so 361 goes on as 1 and no turn is lost between
            // rounds.
            if (rotation > 360.0f) {
                rotations += 1;
                rotation -= 360.0f;
            }
            TurnBody(rotation);
            break;
        }
        case RotationMode::RageSpin: {
            rageTime -= dt;
            // Full speed holds until 4 seconds remain, then falls in line with the time: 2 seconds
            // left give 500 degrees per second.
            const float speed = engine::Clamp01(rageTime / kRageSlowdown) * kRageSpeed;
            rotation += dt * speed;
            TurnBody(rotation);
            RageStrike();
            EndTest();
            break;
        }
        case RotationMode::Rampage: {
            rageTime -= dt;
            const float speed = std::min(rageTime * rageTime, 1.0f) * kRampageSpeed;
            rotation += dt * speed;
            TurnBody(rotation);
            EndTest();
            break;
        }
        case RotationMode::Increments: {
            // At a count of 2 the next step waits for a rotation of 120, so rotateSpeed sets the
            // pause between steps.
            if (rotation < static_cast<float>(incrementCount) * incrementAngle) {
                // Between steps the yaw to reach keeps moving on, so that the next step comes.
                rotation += rotateSpeed * dt;
                break;
            }
            const float s = rotation + rotateSpeed * dt;
            float e;
            // After six steps the count starts over at 1. The sixth step ended near 330, so the
            // seventh runs from -30 to 30, the same turn as 330 to 390.
            if (incrementCount == 6) {
                rotation = 0;
                incrementCount = 1;
                e = 30;
            } else {
                rotation = s;
                incrementCount += 1;
                e = s + 30;
            }
            StartIncrement(e - incrementAngle, e);
            break;
        }
    }
}

void KingRotator::StartIncrement(float fromYaw, float toYaw) {
    engine::Scene* s = scene();
    if (!s) {
        TurnBody(toYaw);
        return;
    }
    // An unfinished step is stopped first, or two routines would pull the body to different yaws.
    s->Routines().Stop(incrementRoutine_);
    float t = 0;
    bool first = true;
    incrementRoutine_ = s->Routines().Start(
        [this, fromYaw, toYaw, t, first]() mutable -> engine::Wait {
            // The first run adds no time, so the turn begins at the curve's start.
            if (!first) t += engine::Time::deltaTime();
            first = false;
            if (t < kIncrementTime) {
                const float c = rotationCurve.Evaluate(t / kIncrementTime);
                TurnBody(engine::LerpUnclamped(fromYaw, toYaw, c));
                return engine::Wait::NextFrame();
            }
            framework::Feedback::Current().Scale({.target = king.Get(),
                                                  .animation = framework::ScaleAnimation::BounceWobbly,
                                                  .duration = 0.6f,
                                                  .strength = 1,
                                                  .offsetYAxis = true,
                                                  .offsetScale = 1.5f,
                                                  .yScaleMultiplier = 1});
            TurnBody(toYaw);
            return engine::Wait::Done();
        },
        this);
}

void KingRotator::RageStrike() {
    engine::Node* self = node();
    if (!self) return;
    const engine::Vec3 origin = self->Position();
    const engine::Vec3 forward = self->Forward();
    // A blow may kill a target and change the list: walk a copy, re-checking each entry.
    const TargetableList targets = Targetables::enemyTargetables;
    for (const TargetableRef& ref : targets) {
        ITargetable* target = ref.Get();
        if (!target) continue;
        engine::Node* at = target->transform();
        if (!at) continue;
        const engine::Vec3 offset = at->Position() - origin;
        const float distance = offset.Length();
        // A target at the king's own position has no direction; the zero vector fails the cone
        // test, so it is skipped without a division by zero.
        const engine::Vec3 d = distance <= 0.00001f ? engine::Vec3::Zero() : offset / distance;
        if (engine::Vec3::Dot(d, forward) <= kStrikeCone) continue;
        if (!Targetables::IsKingUnit(target)) {
            target->Hit(kRageDamage, false);
            continue;
        }
        // The yaw is not wrapped during a rage spin, so the difference is true degrees turned:
        // after a blow at 350 the next needs more than 395.
        if (std::fabs(lastHitKingRotation - rotation) > kKingStrikeEvery) {
            BoardKing* k = King();
            target->Hit(k ? k->RageKingDamage() : 0.0f, false);
            lastHitKingRotation = rotation;
        }
    }
}

void KingRotator::EndTest() {
    if (rageTime > 0) return;
    if (BoardKing* k = King()) k->ChillOut();
    // Set after ChillOut, so the part rests whatever that call did. Turning again needs
    // StartRotating or a new timed spin, and the zero factor makes the normal spin speed up from
    // its minimum.
    stopRotating = true;
    rotationMode = RotationMode::Continuous;
    rotation = std::fmod(rotation, 360.0f);
    maxRotationSpeed = 0;
}

void KingRotator::TurnBody(float yaw) {
    const engine::Quat turn = engine::Quat::Euler(0, yaw, 0);
    // Through the body, so the cone meets the cells at its new pose within the same physics step.
    if (engine::KinematicBody* body = rb.Get())
        body->MoveRotation(turn);
    else if (engine::Node* self = node())
        self->SetRotation(turn);
}

}  // namespace game
