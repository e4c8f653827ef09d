/*
 * Counts time down in scaled steps and raises callbacks. Update picks the frame or physics clock
 * and hands its step to Advance, which does the counting while shouldUpdate is set.
 */
#include "framework/routines/Timer.h"

#include <utility>

#include "engine/time/Time.h"

namespace framework {

Timer::Timer(float aTime, TimerSetting aTimerSetting, std::function<void()> aDoneAction,
             std::function<void()> aOnUpdate) {
    Init(aTime, aTimerSetting, std::move(aDoneAction), std::move(aOnUpdate));
}

void Timer::Init(float aTime, TimerSetting aTimerSetting, std::function<void()> aDoneAction,
                 std::function<void()> aOnUpdate) {
    startTime = time = aTime;
    timerSetting = aTimerSetting;
    // Handlers from an earlier Init are dropped, so reusing a timer does not stack them;
    // updateType is kept.
    onDone.Clear();
    AddOnDoneAction(std::move(aDoneAction));
    onUpdate = std::move(aOnUpdate);
    shouldUpdate = true;
    multiplier = 1;
}

void Timer::Restart() {
    time = startTime;
    shouldUpdate = true;
}

void Timer::Update() {
    Advance(updateType == UpdateType::Physics ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime());
}

void Timer::Advance(float deltaSeconds) {
    if (!shouldUpdate) return;
    time -= deltaSeconds * multiplier;
    if (time <= 0) {
        onDone.Raise();
        // Overshoot is not carried over: with period 1, 0.1 left and a scaled step of 0.25, onDone
        // is raised once and time returns to 1.
        if (timerSetting == TimerSetting::Repeat)
            time = startTime;
        else
            shouldUpdate = false;
    }
    if (onUpdate) onUpdate();
}

void Timer::AddOnDoneAction(std::function<void()> aOnDoneAction) {
    if (aOnDoneAction) onDone.Add(std::move(aOnDoneAction));
}

}  // namespace framework
