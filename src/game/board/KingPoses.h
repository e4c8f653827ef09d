#pragma once
// The king figure's stances over its animator's states. The king tile and its fight play states by
// name ("StartSpin", "Idle", "Enrage", "Die", "Attack") on the figure's animator, which runs them
// for their authored durations on game time and moves on to their follow-ups ("Spinning",
// "Raging", "Guard"); this component turns the running state and how far it has got into the
// weights of the figure's five baked poses (KingModel.h), from each state's authored curves.
// A newly played state fades in from the stance the figure was in, so nothing snaps.
// Authored in "KingPoses.json":
//   {"blendSeconds": 0.2, "default": "Idle",
//    "states": [{"name": "Idle", "duration": 2.4, "next": "Idle",
//                "poses": {"Breathe": [[0, 0], [0.5, 1], [1, 0]]}}, ...]}
// Each curve runs over the state's share done, 0 to 1; a pose a state leaves out stays at rest.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/resources/AssetReader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/models/KingModel.h"

namespace engine {
class Animator;
class MeshRenderer;
class Node;
}  // namespace engine

namespace game {

struct KingPoseState {
    std::string name;
    float duration = 0;
    std::string next;
    // Weight over the state's share done, per pose; a pose without a curve stays at rest.
    std::array<engine::AnimationCurve, models::kKingPoseCount> poses;

    void Read(engine::AssetReader& r);
};

struct KingPosesValues {
    static constexpr const char* kPath = "KingPoses";

    float blendSeconds = 0.2f;
    std::string defaultState;
    std::vector<KingPoseState> states;

    void Read(engine::AssetReader& r);
    const KingPoseState* Find(const std::string& name) const;
};

class KingPoses : public engine::Component {
public:
    using Weights = std::array<float, models::kKingPoseCount>;

    KingPosesValues values;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::MeshRenderer> renderer;

    // An animator with the authored states on `figure`, starting in the default state, and the
    // stances it drives on `renderer`.
    static KingPoses* Attach(engine::Node& figure, engine::MeshRenderer& renderer,
                             const KingPosesValues& values);
    // Plays the state on the figure's animator; a figure without one stands as it is.
    static void Play(engine::Node* figure, std::string_view state);

    void LateUpdate() override;
    // One frame of dt game seconds, after the animator's.
    void Step(float dt);
    // The pose weights the figure shows.
    const Weights& Shown() const { return shown_; }

private:
    Weights Target() const;

    Weights shown_{};
    Weights from_{};
    std::string state_;
    float lastTime_ = 0;
    float blend_ = 0;  // seconds into the fade from `from_`
};

}  // namespace game
