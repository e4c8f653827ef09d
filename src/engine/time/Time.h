#pragma once
// The two clocks of the game loop. Game time advances by the frame delta times the time scale and
// stands still at scale 0; real (unscaled) time advances by the frame delta. The frame delta is
// clamped to maximumDeltaTime. Inside a physics step, time() and deltaTime() answer the step's
// values, as the physics-step hooks expect. One game loop, so the state is process-wide; the
// frame loop advances it and tests reset it.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    // Clocks as of the last physics step.
    static float fixedTime();
    static float fixedUnscaledTime();
    // Game-time clock of the current frame, also inside a physics step.
    static float frameTime();

    static float timeScale();
    // Negative scales count as 0.
    static void SetTimeScale(float scale);
    // Frames per second the platform loop aims at; -1 is "as fast as the platform shows frames".
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int64_t frameCount();
    static bool inFixedStep();

    // Headless runs: when > 0, every frame lasts exactly this long, whatever real time passed.
    static float fixedFrameDelta();
    static void SetFixedFrameDelta(float seconds);

    // Back to the state before the first frame (scale 1, no fixed frame delta, clocks 0).
    static void Reset();

private:
    friend class FrameLoop;
    friend class RoutineScheduler;
    struct State {
        double time = 0, unscaledTime = 0, fixedTime = 0, fixedUnscaledTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0;
        float timeScale = 1;
        float fixedFrameDelta = 0;
        int targetFrameRate = -1;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
};

}  // namespace engine
