/*
 * Runs a BoardTween as a routine that passes from its delay through begin to one step per frame;
 * StartTween allocates a new routine for each call, while KeptTween restarts the one it holds.
 */
#include "game/board/BoardRoutines.h"

#include <memory>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace game {

void KeptTween::Steps::Reset(BoardTween tween) {
    phase_ = tween.delay > 0 ? Phase::Delay : Phase::Begin;
    elapsed_ = 0;
    tween_ = std::move(tween);
}

engine::Wait KeptTween::Steps::Resume() {
    if (phase_ == Phase::Delay) {
        phase_ = Phase::Begin;
        return engine::Wait::Seconds(tween_.delay, tween_.realTime);
    }
    if (phase_ == Phase::Begin) {
        phase_ = Phase::Run;
        if (tween_.begin) tween_.begin();
    } else {
        // No time is added on the first step, so it gets 0. A late frame may overshoot: 0.21 of
        // 0.2 seconds gives 1.05, which is passed on as 1 and ends the routine.
        elapsed_ += tween_.realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    }
    const float t = tween_.duration > 0 ? elapsed_ / tween_.duration : 1.0f;
    if (tween_.step) tween_.step(t < 1 ? t : 1.0f);
    return t < 1 ? engine::Wait::NextFrame() : engine::Wait::Done();
}

engine::RoutineHandle StartTween(engine::Scene& scene, const engine::Object* owner, BoardTween tween) {
    auto steps = std::make_unique<KeptTween::Steps>();
    steps->Reset(std::move(tween));
    return scene.Routines().Start(std::move(steps), owner);
}

void KeptTween::Play(engine::Scene& scene, const engine::Object* owner, BoardTween tween) {
    // Stopping comes first because Reset overwrites the state a running routine still uses.
    Stop(scene);
    steps_.Reset(std::move(tween));
    handle_ = scene.Routines().Start(steps_, owner);
}

void KeptTween::Stop(engine::Scene& scene) {
    scene.Routines().Stop(handle_);
}

}  // namespace game
