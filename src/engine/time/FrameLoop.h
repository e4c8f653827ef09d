#pragma once
// Runs frames of a scene in this order:
//   time advances → Start of components enabled before this frame → input hooks →
//   physics steps (as many as game time owes, each: FixedUpdate, physics hooks, physics-step
//   routines) → Update → LateUpdate → render hooks → end-of-frame routines →
//   deferred destruction.
#include "engine/scene/Scene.h"

namespace engine {

class FrameLoop {
public:
    explicit FrameLoop(Scene& scene) : scene_(scene) {}

    // One frame that lasted realDelta seconds (ignored in the fixed-frame-delta mode).
    void Step(float realDelta);
    // Frames of the fixed frame delta (1/60 s when none is set).
    void StepFrames(int frames);
    // Frames of the fixed frame delta until `seconds` of real time have passed (at least one
    // frame for a positive span); returns the number of frames run.
    int StepSeconds(float seconds);
    // Physics steps run by the last Step.
    int LastPhysicsSteps() const { return lastPhysicsSteps_; }

    Scene& scene() { return scene_; }

private:
    float FrameDelta() const;
    Scene& scene_;
    int lastPhysicsSteps_ = 0;
};

}  // namespace engine
