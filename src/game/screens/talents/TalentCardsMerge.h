#pragma once
// The merge view of a drawn card the player already owns: the two cards sit on their pivots and
// slide together while the merged card grows in the middle. Its animator plays "Merge" (whose end
// calls MergeComplete) and "Reset" (the start pose).
#include <functional>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class Node;
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

class TalentCardsMerge : public engine::Component {
public:
    static constexpr const char* kMerge = "Merge";
    static constexpr const char* kReset = "Reset";

    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::RectTransform> cardAPivot;
    engine::Handle<engine::RectTransform> cardBPivot;
    engine::Handle<engine::RectTransform> cardResultPivot;
    std::function<void()> onMergeComplete;

    // The view under `parent`, centred on it, with an animator of mergeSeconds; inactive.
    static TalentCardsMerge* Build(engine::Scene& scene, engine::Node* parent, float mergeSeconds);

    void MergeCards(std::function<void()> onMergeComplete_);
    void MergeComplete();
    void ResetAnim();

    void Update() override;
    void OnDestroy() override;

private:
    void ApplyPose();
    void OnStateEnd(const std::string& state);

    engine::Vec2 pivotOffset_{170, 0};
};

}  // namespace game
