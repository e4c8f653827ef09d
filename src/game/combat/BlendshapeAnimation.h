#pragma once
// Pose animation of a unit tile's units. The unit models are not skinned: each has up to five
// baked poses that the shader blends by "_Clip1Weight" ... "_Clip5Weight". This component turns
// the walk cycle and the archers' group attack progress into those weights on the tile's shared
// unit material; the per-unit attack effects ask it for one unit's attack pose, which they write
// into that unit's own property block.
#include <array>
#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class MaterialPropertyBlock;
}  // namespace engine

namespace game {

class BlendshapeAnimation : public engine::Component {
public:
    enum class AnimationStyle { Archer = 0, Peasant = 1, AxeThrower = 2 };
    using Weights = std::array<float, 5>;

    // One walk cycle lasts half a second.
    static constexpr float kWalkCycleSpeed = 2.0f;

    AnimationStyle style = AnimationStyle::Archer;
    // Group attack progress to archer pose progress.
    engine::AnimationCurve attackAnim = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Individual attack progress to pose progress (peasants and axe throwers).
    engine::AnimationCurve attackAnimPeasant = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Weight of a walking pose over the walk cycle.
    engine::AnimationCurve walkAnim = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The shared unit material; the first renderer below the tile lends its own when unset.
    std::shared_ptr<engine::Material> mat;
    float attackAnimationProgress = 0;
    float walkCycleAnim = 0;
    bool isWalking = false;
    bool isIdle = false;

    // Ids of "_Clip1Weight" ... "_Clip5Weight".
    static const std::array<int, 5>& GetClipIds();

    void SetAttackProgress(float p);
    void GetAttackMaterialBlockValues(engine::MaterialPropertyBlock& block, float attackProgress) const;
    void GetIdleMaterialBlockValues(engine::MaterialPropertyBlock& block) const;
    void UpdateWalkCycle(float speed, float deltaTime);
    void SetMat(std::shared_ptr<engine::Material> material) { mat = std::move(material); }

    void Update() override;
    // One frame of dt game seconds: the walk cycle advances and the shared weights are written.
    void Step(float dt);

    // The weights the style writes into the shared material; a style leaves the weights it does
    // not drive as they are in `weights`.
    Weights SharedWeights(Weights weights) const;
    // One unit's attack pose at attack progress p; archers have none (all weights untouched).
    Weights AttackWeights(Weights weights, float attackProgress) const;

private:
    engine::Material* Material();
};

}  // namespace game
