#pragma once
// Runs frames of a scene in this order:
//   time advances → Start of components enabled before this frame → input hooks →
//   physics steps (as many as game time owes, each: FixedUpdate, physics hooks, physics-step
//   routines) → Update → LateUpdate → render hooks → end-of-frame routines →
//   deferred destruction.
#include <cstdint>

#include "engine/scene/Scene.h"

namespace engine {

class FrameLoop {
public:
    // The clocks between two frames: a replay sets them back so every physics step and every
    // comparison of game time falls where it fell when the battle was played.
    struct Clocks {
        double time = 0, unscaledTime = 0, fixedTime = 0, fixedUnscaledTime = 0;
        float timeScale = 1;
        int64_t frameCount = 0;
    };
    // The clocks before the frame under way advanced them; between frames, the clocks now.
    static Clocks ClocksBeforeFrame();
    // Sets the clocks; between frames only.
    static void RestoreClocks(const Clocks& clocks);
    // A frame is under way (its input step has begun and its end not yet come).
    static bool InFrame();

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
