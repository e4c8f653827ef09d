#pragma once
// A countdown the owner advances by hand, once per frame or physics step, running once or
// repeating. A timer made with the empty constructor has every field zero until Init.
#include <functional>

#include "engine/core/Event.h"

namespace framework {

class Timer {
public:
    enum class TimerSetting { Once = 0, Repeat = 1 };
    enum class UpdateType { Update = 0, Physics = 1 };

    bool shouldUpdate = false;
    float startTime = 0;  // the full period, seconds
    float time = 0;       // seconds left
    float multiplier = 0;
    engine::Event<> onDone;  // raised each time the period runs out
    std::function<void()> onUpdate;
    TimerSetting timerSetting = TimerSetting::Once;
    UpdateType updateType = UpdateType::Update;

    Timer() = default;
    Timer(float aTime, TimerSetting aTimerSetting, std::function<void()> aDoneAction = {},
          std::function<void()> aOnUpdate = {});
    void Init(float aTime, TimerSetting aTimerSetting, std::function<void()> aDoneAction = {},
              std::function<void()> aOnUpdate = {});

    void Restart();
    void Pause() { shouldUpdate = false; }
    void Resume() { shouldUpdate = true; }
    // Advances by the frame delta, or by the physics step for UpdateType::Physics.
    void Update();
    // Advances by an explicit step in seconds (before the multiplier), for owners with a clock of
    // their own.
    void Advance(float deltaSeconds);
    bool IsDone() const { return timerSetting == TimerSetting::Once && time <= 0; }
    float GetNormalizedTime() const { return 1 - time / startTime; }
    void SetMultiplier(float aMultiplier) { multiplier = aMultiplier; }
    void SetUpdateType(UpdateType aUpdateType) { updateType = aUpdateType; }
    bool IsPlaying() const { return shouldUpdate; }
    void SetTime(float aTime) { startTime = time = aTime; }
    void AddOnDoneAction(std::function<void()> aOnDoneAction);
    // Lengthens the current period and every later one.
    void AddTime(float aTimeToAdd) {
        startTime += aTimeToAdd;
        time += aTimeToAdd;
    }
};

}  // namespace framework
