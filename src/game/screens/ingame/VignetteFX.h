#pragma once
// The red screen-edge vignette of a hard moment. Overlapping plays show the strongest of the
// vignettes running; each follows the alpha curve over its duration of game time.
#include <memory>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/singletons/SingletonScene.h"

namespace engine {
class CanvasGroup;
class Node;
class Scene;
}  // namespace engine

namespace game {

class VignetteFX : public framework::SingletonScene<VignetteFX> {
public:
    struct VignetteAlpha {
        float alpha = 0;
        engine::RoutineHandle routine;
    };

    // The vignette's picture: its group's alpha is the vignette's alpha.
    engine::Handle<engine::CanvasGroup> vignette;
    // Progress 0..1 to a fraction of maxAlpha; rises and falls back to 0 by default.
    engine::AnimationCurve alphaCurve;
    float maxAlpha = 0.4f;
    std::vector<std::shared_ptr<VignetteAlpha>> anims;

    void PlayVignette(float duration);
    void SetVignetteAlpha(float a);
    void Disable();
    float Alpha() const;

    void Awake() override;
    void OnDestroy() override;
    void OnValueChanged() override {}

    // The four screen edges under `parent`, taking no touches.
    static VignetteFX* Build(engine::Scene& scene, engine::Node* parent);

private:
    void ShowStrongest();
};

}  // namespace game
