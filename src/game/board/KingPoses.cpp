/*
 * Reads the king's authored animation states, sets up an animator that runs them, and each frame
 * turns the running state into pose weights on the mesh renderer. Attach wires the parts together;
 * LateUpdate calls Step, which asks Target for the weights of the current state and blends towards
 * them from the weights held when that state began. shown_ keeps the last result, so it is also
 * where the next fade starts.
 */
#include "game/board/KingPoses.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"

namespace game {

namespace {

// A state's "poses": a curve for each pose it moves, by the pose's name.
struct PoseCurves {
    std::array<engine::AnimationCurve, models::kKingPoseCount>& curves;

    void Read(engine::AssetReader& r) {
        if (!r.Node().is_object()) {
            r.Fail("must be an object of pose curves");
            return;
        }
        // The loop below asks only for known names, so a misspelt key would go unnoticed without
        // this check.
        for (auto it = r.Node().begin(); it != r.Node().end(); ++it)
            if (!models::KingPoseNamed(it.key()))
                r.Fail(it.key(), "is no pose (Raise, Breathe, Rage, Fallen, Swing)");
        for (int k = 0; k < models::kKingPoseCount; ++k)
            r.Optional(models::KingPoseName(static_cast<models::KingPose>(k)),
                       curves[static_cast<size_t>(k)]);
    }
};

}  // namespace

void KingPoseState::Read(engine::AssetReader& r) {
    r.Field("name", name);
    r.Field("duration", duration);
    r.Optional("next", next);
    PoseCurves curves{poses};
    r.Optional("poses", curves);
    if (r.Ok() && !(duration > 0)) r.Fail("duration", "must be above 0");
}

void KingPosesValues::Read(engine::AssetReader& r) {
    r.Optional("blendSeconds", blendSeconds);
    r.Field("default", defaultState);
    r.Field("states", states);
    // The checks below compare fields with each other, so they run only when everything was read
    // without error.
    if (!r.Ok()) return;
    if (blendSeconds < 0) r.Fail("blendSeconds", "must not be below 0");
    if (!Find(defaultState)) r.Fail("default", "names no state of the list");
    for (const KingPoseState& s : states)
        if (!s.next.empty() && !Find(s.next))
            r.Fail("states", "state \"" + s.name + "\" goes on to no state");
}

const KingPoseState* KingPosesValues::Find(const std::string& name) const {
    for (const KingPoseState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

KingPoses* KingPoses::Attach(engine::Node& figure, engine::MeshRenderer& renderer,
                             const KingPosesValues& values) {
    auto* animator = figure.AddComponent<engine::Animator>();
    // Battle animation: it keeps to the game's speed and stands still while the game does.
    animator->useUnscaledTime = false;
    for (const KingPoseState& s : values.states) animator->states.push_back({s.name, s.duration, s.next});
    animator->Play(values.defaultState);
    auto* poses = figure.AddComponent<KingPoses>();
    poses->values = values;
    poses->animator = animator;
    poses->renderer = &renderer;
    return poses;
}

void KingPoses::Play(engine::Node* figure, std::string_view state) {
    if (engine::Animator* a = figure ? figure->GetComponent<engine::Animator>() : nullptr) a->Play(state);
}

void KingPoses::LateUpdate() {
    Step(engine::Time::deltaTime());
}

// Without an animator or a known state all weights are zero, which is the figure at rest.
KingPoses::Weights KingPoses::Target() const {
    Weights w{};
    const engine::Animator* a = animator.Get();
    const KingPoseState* state = a ? values.Find(a->CurrentState()) : nullptr;
    if (!state) return w;
    const float t = a->NormalizedTime();
    // A curve that goes past the range, say to 1.2, is held at 1.
    for (size_t k = 0; k < w.size(); ++k) w[k] = std::clamp(state->poses[k].Evaluate(t), 0.0f, 1.0f);
    return w;
}

void KingPoses::Step(float dt) {
    const engine::Animator* a = animator.Get();
    engine::MeshRenderer* r = renderer.Get();
    if (!a || !r) return;
    // A state played anew (another one, or the same one from its start) fades in from here.
    const float time = a->NormalizedTime();
    // A restart of the same state shows only as normalized time running backwards, as from 0.9 to
    // 0.05; a looping state therefore fades anew at each round.
    if (a->CurrentState() != state_ || time < lastTime_) {
        state_ = a->CurrentState();
        from_ = shown_;
        blend_ = 0;
    }
    lastTime_ = time;
    blend_ += std::max(dt, 0.0f);
    // At 0.05 seconds into a 0.2 second blend the fade is 0.25, so a pose going from 0.8 to 0
    // shows 0.6. A blend time of zero switches at once and avoids the division.
    const float fade = values.blendSeconds > 0 ? std::min(blend_ / values.blendSeconds, 1.0f) : 1.0f;
    const Weights target = Target();
    for (size_t k = 0; k < shown_.size(); ++k) {
        shown_[k] = from_[k] + (target[k] - from_[k]) * fade;
        r->PropertyBlock().SetFloat(engine::ShaderProperty::ClipWeight(static_cast<int>(k)), shown_[k]);
    }
}

}  // namespace game
