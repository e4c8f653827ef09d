#include "game/board/BoardRoutines.h"

#include <utility>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace game {

engine::RoutineHandle StartTween(engine::Scene& scene, const engine::Object* owner, BoardTween tween) {
    enum class Phase { Delay, Begin, Run };
    Phase phase = tween.delay > 0 ? Phase::Delay : Phase::Begin;
    float elapsed = 0;
    return scene.Routines().Start(
        [tween = std::move(tween), phase, elapsed]() mutable -> engine::Wait {
            if (phase == Phase::Delay) {
                phase = Phase::Begin;
                return engine::Wait::Seconds(tween.delay, tween.realTime);
            }
            if (phase == Phase::Begin) {
                phase = Phase::Run;
                if (tween.begin) tween.begin();
            } else {
                elapsed += tween.realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
            }
            const float t = tween.duration > 0 ? elapsed / tween.duration : 1.0f;
            if (tween.step) tween.step(t < 1 ? t : 1.0f);
            return t < 1 ? engine::Wait::NextFrame() : engine::Wait::Done();
        },
        owner);
}

}  // namespace game
