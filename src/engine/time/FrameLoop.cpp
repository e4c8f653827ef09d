/*
 * Drives a scene frame by frame: Step advances the shared Time state and then runs the scene's
 * phases against it, while StepFrames and StepSeconds repeat Step with a constant delta. The
 * clocks from before the frame are set aside at file level, so ClocksBeforeFrame can answer from
 * code running inside a frame. Like Time's state, they are shared by all FrameLoop objects.
 */
#include "engine/time/FrameLoop.h"

#include <cmath>

#include "engine/time/Time.h"

namespace engine {
namespace {

bool inFrame = false;
FrameLoop::Clocks frameStart;

}  // namespace

FrameLoop::Clocks FrameLoop::ClocksBeforeFrame() {
    if (inFrame) return frameStart;
    const Time::State& s = Time::state();
    return {s.time, s.unscaledTime, s.fixedTime, s.fixedUnscaledTime, s.timeScale, s.frameCount};
}

void FrameLoop::RestoreClocks(const Clocks& c) {
    Time::State& s = Time::state();
    s.time = c.time;
    s.unscaledTime = c.unscaledTime;
    s.fixedTime = c.fixedTime;
    s.fixedUnscaledTime = c.fixedUnscaledTime;
    s.timeScale = c.timeScale > 0 ? c.timeScale : 0;
    s.frameCount = c.frameCount;
}

bool FrameLoop::InFrame() {
    return inFrame;
}

float FrameLoop::FrameDelta() const {
    const float fixed = Time::fixedFrameDelta();
    return fixed > 0 ? fixed : 1.0f / 60.0f;
}

void FrameLoop::Step(float realDelta) {
    Scene::DispatchGuard guard(scene_);
    Time::State& t = Time::state();
    float delta = t.fixedFrameDelta > 0 ? t.fixedFrameDelta : realDelta;
    // Written as a negation so that NaN becomes 0 too, as well as negative deltas.
    if (!(delta > 0)) delta = 0;
    if (delta > Time::kMaximumDeltaTime) delta = Time::kMaximumDeltaTime;

    const double gameStart = t.time, realStart = t.unscaledTime;
    // Must come before inFrame is set: from then on ClocksBeforeFrame returns frameStart itself,
    // which would still hold the previous frame's clocks.
    frameStart = ClocksBeforeFrame();
    inFrame = true;
    t.unscaledDeltaTime = delta;
    t.deltaTime = delta * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += delta;
    ++t.frameCount;

    scene_.RunStarts();
    scene_.Hooks().input.Raise();

    // Physics steps owed by game time. The clocks are doubles, and a step is due within a small
    // tolerance, so 0.01 s frames give a step every second frame despite rounding.
    lastPhysicsSteps_ = 0;
    const double fixedDelta = Time::kFixedDeltaTime;
    while (t.fixedTime + fixedDelta <= t.time + 1e-7) {
        t.fixedTime += fixedDelta;
        const double span = t.time - gameStart;
        // Places the step on the real clock in proportion to its place in the frame's game time.
        // If game time runs from 1.00 to 1.05 while real time runs from 2.0 to 2.1, the step at
        // 1.02 has share 0.4 and real time 2.04. A span of 0 would divide by zero, so it takes the
        // frame's end.
        const double share = span > 0 ? (t.fixedTime - gameStart) / span : 1.0;
        t.fixedUnscaledTime = realStart + share * (t.unscaledTime - realStart);
        // While this is set, Time::time() and Time::deltaTime() answer for the step; it is cleared
        // again before Update runs.
        t.inFixedStep = true;
        scene_.RunFixedUpdate();
        scene_.Hooks().physicsStep.Raise(Time::kFixedDeltaTime);
        scene_.Routines().ResumePhysicsStep();
        t.inFixedStep = false;
        ++lastPhysicsSteps_;
    }

    scene_.RunUpdate();
    scene_.RunLateUpdate();
    scene_.Hooks().render.Raise();
    scene_.Routines().ResumeEndOfFrame();
    scene_.EndFrame();
    inFrame = false;
}

void FrameLoop::StepFrames(int frames) {
    const float delta = FrameDelta();
    for (int i = 0; i < frames; ++i) Step(delta);
}

int FrameLoop::StepSeconds(float seconds) {
    if (!(seconds > 0)) return 0;
    const float delta = FrameDelta();
    // The small subtraction keeps rounding noise from adding a frame: 0.5 s at 1/60 s gives 30,
    // not 31. A tiny positive span can then round to 0, so the next line raises it to 1.
    const int frames = static_cast<int>(std::ceil(seconds / delta - 1e-4));
    const int n = frames < 1 ? 1 : frames;
    StepFrames(n);
    return n;
}

}  // namespace engine
