/*
 * Keeps the one clock state and answers every query from it. time(), deltaTime() and
 * unscaledTime() switch to the physics step's values while inFixedStep is set, whereas frameTime()
 * and unscaledDeltaTime() stay with the frame. The clocks are doubles and are narrowed to float
 * only on return, so small deltas still add up in long runs.
 */
#include "engine/time/Time.h"

namespace engine {

Time::State& Time::state() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static State s;
    return s;
}

float Time::time() {
    const State& s = state();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
float Time::deltaTime() {
    const State& s = state();
    return s.inFixedStep ? kFixedDeltaTime : s.deltaTime;
}
float Time::unscaledTime() {
    const State& s = state();
    return static_cast<float>(s.inFixedStep ? s.fixedUnscaledTime : s.unscaledTime);
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(state().fixedTime);
}
float Time::fixedUnscaledTime() {
    return static_cast<float>(state().fixedUnscaledTime);
}
float Time::frameTime() {
    return static_cast<float>(state().time);
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::SetTimeScale(float scale) {
    // NaN fails the comparison and becomes 0 as well.
    state().timeScale = scale > 0 ? scale : 0;
}
int Time::targetFrameRate() {
    return state().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    state().targetFrameRate = fps;
}
int64_t Time::frameCount() {
    return state().frameCount;
}
bool Time::inFixedStep() {
    return state().inFixedStep;
}
float Time::fixedFrameDelta() {
    return state().fixedFrameDelta;
}
void Time::SetFixedFrameDelta(float seconds) {
    state().fixedFrameDelta = seconds > 0 ? seconds : 0;
}
void Time::Reset() {
    state() = State{};
}

}  // namespace engine
