#include "game/combat/KingUnitPoses.h"

#include "engine/math/AnimationCurve.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/combat/KingUnitController.h"
#include "game/combat/UnitController.h"

namespace game {
namespace {

// Less than this much ground covered in a frame is standing still.
constexpr float kStillDistance = 0.001f;

// A step on each half of the cycle, as the peasants walk.
engine::AnimationCurve StepCurve() {
    return engine::AnimationCurve({{0, 0}, {0.25f, 1}, {0.5f, 0}, {0.75f, 1}, {1, 0}});
}

}  // namespace

KingUnitPoses* KingUnitPoses::Attach(engine::Node& figure, KingUnitController& king, engine::MeshRenderer& renderer) {
    auto* blend = figure.AddComponent<BlendshapeAnimation>();
    blend->style = BlendshapeAnimation::AnimationStyle::Peasant;
    blend->walkAnim = StepCurve();
    auto* poses = figure.AddComponent<KingUnitPoses>();
    poses->king = &king;
    poses->renderer = &renderer;
    poses->blend = blend;
    return poses;
}

void KingUnitPoses::Update() {
    Step(engine::Time::deltaTime());
}

void KingUnitPoses::Step(float dt) {
    const KingUnitController* k = king.Get();
    engine::MeshRenderer* r = renderer.Get();
    const BlendshapeAnimation* b = blend.Get();
    if (!k || !r || !b || !k->node() || dt <= 0) return;
    const engine::Vec3 at = k->node()->Position();
    engine::Vec3 moved = at - last_;
    moved.y = 0;
    walking_ = hasLast_ && k->isOnLand && !k->jumpingToKing && !k->isEnraged && !k->isAttacking &&
               moved.SqrLength() > kStillDistance * kStillDistance;
    last_ = at;
    hasLast_ = true;

    engine::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    if (walking_) {
        // The walk cycle on the figure's material shows through.
        UnitController::StripMaterialPropertyBlockKeepFlash(block);
    } else if (k->isEnraged) {
        // The roar winds the sword up; the spin swings it out. (A peasant's swing sets all five weights.)
        const float windUp = k->isEnragedSpin ? 0.6f : 0.3f;
        b->GetAttackMaterialBlockValues(block, windUp);
    } else if (k->isAttacking && k->timeToAttack > 0) {
        // The blow lands when the wind-up ends: the swing's strike comes at two thirds of its chain.
        const float p = 1 - k->attackTime / k->timeToAttack;
        b->GetAttackMaterialBlockValues(block, engine::Clamp01(p) * 2.0f / 3.0f);
    } else {
        b->GetIdleMaterialBlockValues(block);
    }
    r->SetPropertyBlock(block);
}

}  // namespace game
