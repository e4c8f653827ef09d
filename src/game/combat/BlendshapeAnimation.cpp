/*
 * Computes five pose weights from a unit's walk cycle or attack progress and writes them as shader
 * properties. Step advances the cycle and updates the material shared by the units, while
 * GetAttackMaterialBlockValues and GetIdleMaterialBlockValues fill a single unit's block. Both
 * paths read the current weights, let the style change the ones it drives, and write all five
 * back; the idle pose simply writes zeros. SetAttackProgress only stores a value, which reaches
 * the material at the next Step.
 */
#include "game/combat/BlendshapeAnimation.h"

#include <initializer_list>

#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace game {
namespace {

using engine::Clamp01;

void Write(engine::MaterialProperties& block, const BlendshapeAnimation::Weights& weights) {
    block.SetFloats(BlendshapeAnimation::GetClipIds(), weights);
}

// The weights from index `from` on.
void Tail(BlendshapeAnimation::Weights& w, size_t from, std::initializer_list<float> values) {
    // The index is not checked: `from` plus the number of values must not exceed five.
    for (float v : values) w[from++] = v;
}

}  // namespace

// Index i stands for clip i + 1, and the weights use the same order. The ids are looked up once,
// on the first call.
const std::array<int, 5>& BlendshapeAnimation::GetClipIds() {
    static const std::array<int, 5> ids = {
        engine::ShaderProperty::ClipWeight(0), engine::ShaderProperty::ClipWeight(1),
        engine::ShaderProperty::ClipWeight(2), engine::ShaderProperty::ClipWeight(3),
        engine::ShaderProperty::ClipWeight(4)};
    return ids;
}

// The clamp comes before the curve, so the curve sees 0 to 1, but its result is stored as it
// comes.
void BlendshapeAnimation::SetAttackProgress(float p) {
    attackAnimationProgress = attackAnim.Evaluate(Clamp01(p));
    isWalking = false;
    isIdle = false;
}

void BlendshapeAnimation::UpdateWalkCycle(float speed, float deltaTime) {
    isWalking = true;
    isIdle = false;
    // The wrap is tested before the step, so the cycle can stand above 1 for one frame: with steps
    // of 0.2 it goes 0.9, 1.1, 0.2.
    if (walkCycleAnim >= 1) walkCycleAnim = 0;
    walkCycleAnim += deltaTime * speed;
}

BlendshapeAnimation::Weights BlendshapeAnimation::SharedWeights(Weights w) const {
    switch (style) {
        case AnimationStyle::Archer: {
            // The draw runs through three poses; the last quarter lets all three fall back together.
            const float p = attackAnimationProgress;
            // Each pose takes a quarter to fill and then stays full: p = 0.6 gives 1, 1 and 0.4.
            // At 0.75 all three are at 1, where the fall in the other branch starts, so there is
            // no jump.
            if (p < 0.75f) {
                w[0] = Clamp01(4 * p);
                w[1] = Clamp01(4 * (p - 0.25f));
                w[2] = Clamp01(4 * (p - 0.5f));
            } else {
                w[0] = w[1] = w[2] = Clamp01(1 - 4 * (p - 0.75f));
            }
            break;
        }
        case AnimationStyle::Peasant:
        case AnimationStyle::AxeThrower: {
            // Left and right steps in the two halves of the cycle.
            const float c = walkCycleAnim;
            const float step = walkAnim.Evaluate(c);
            // Both tests are strict, so at exactly 0.5 neither side has weight. With the linear
            // curve, 0.25 gives the second pose 0.25 and 0.75 gives the first pose 0.75.
            w[0] = c > 0.5f ? step : 0.0f;
            w[1] = c < 0.5f ? step : 0.0f;
            // The peasant's third pose follows the step in both halves.
            if (style == AnimationStyle::Peasant) w[2] = step;
            break;
        }
    }
    return w;
}

// The attack replaces the walk: the walking poses are zeroed first, or a unit would strike and
// step at once.
BlendshapeAnimation::Weights BlendshapeAnimation::AttackWeights(Weights w, float attackProgress) const {
    const float a = attackAnimPeasant.Evaluate(Clamp01(attackProgress));
    switch (style) {
        case AnimationStyle::Archer:
            break;
        case AnimationStyle::AxeThrower:
            // Poses 3, 4 and 5 as a chain, each fading into the next; the last fades back to rest.
            w[0] = w[1] = 0;
            if (a < 0.25f) {
                Tail(w, 2, {Clamp01(4 * a), 0, 0});
            } else if (a < 0.5f) {
                // The two weights add up to 1, so the poses cross-fade: a = 0.3 gives c = 0.2,
                // hence 0.8 and 0.2.
                const float c = Clamp01(4 * (a - 0.25f));
                Tail(w, 2, {1 - c, c, 0});
            } else if (a < 0.75f) {
                const float b = Clamp01(4 * (a - 0.5f));
                Tail(w, 2, {0, 1 - b, b});
            } else {
                Tail(w, 2, {0, 0, 1 - Clamp01(4 * (a - 0.75f))});
            }
            break;
        case AnimationStyle::Peasant:
            // Three walking poses leave two for the strike, so the chain runs in thirds: a = 0.5
            // gives both strike poses 0.5.
            w[0] = w[1] = w[2] = 0;
            if (a < 1.0f / 3.0f) {
                Tail(w, 3, {Clamp01(3 * a), 0});
            } else if (a < 2.0f / 3.0f) {
                const float b = Clamp01(3 * (a - 1.0f / 3.0f));
                Tail(w, 3, {1 - b, b});
            } else {
                Tail(w, 3, {0, 1 - Clamp01((a - 2.0f / 3.0f) / 0.3333333f)});
            }
            break;
    }
    return w;
}

void BlendshapeAnimation::GetAttackMaterialBlockValues(engine::MaterialPropertyBlock& block,
                                                       float attackProgress) const {
    // Archers are animated as a group through the shared material, so their block is left
    // unwritten.
    if (style == AnimationStyle::Archer) return;
    Weights w{};
    block.GetFloats(GetClipIds(), w);
    Write(block, AttackWeights(w, attackProgress));
}

void BlendshapeAnimation::GetIdleMaterialBlockValues(engine::MaterialPropertyBlock& block) const {
    Write(block, Weights{});
}

// The first material found is kept, so a later change of the renderer's material goes unnoticed
// until SetMat is called. While none is found, each call searches again.
engine::Material* BlendshapeAnimation::Material() {
    if (!mat && node()) {
        for (const engine::MeshRenderer* r : node()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (r->sharedMaterial()) {
                mat = r->sharedMaterial();
                break;
            }
        }
    }
    return mat.get();
}

void BlendshapeAnimation::Update() {
    Step(engine::Time::deltaTime());
}

void BlendshapeAnimation::Step(float dt) {
    // The cycle moves on even when there is no material yet to write to.
    UpdateWalkCycle(kWalkCycleSpeed, dt);
    engine::Material* material = Material();
    if (!material) return;
    Weights w{};
    // Reading first matters because Write sets all five: an axe thrower drives two here, and the
    // other three would otherwise be reset to 0.
    material->properties.GetFloats(GetClipIds(), w);
    Write(material->properties, SharedWeights(w));
}

}  // namespace game
