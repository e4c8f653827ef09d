#pragma once
// The timed animations of the board's cells: after a delay, call a step every frame with the
// normalised time from 0 to 1 (the last call gets exactly 1), on game or real time.
#include <functional>

#include "engine/routine/Routine.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {

struct BoardTween {
    float delay = 0;
    float duration = 0;
    bool realTime = true;
    // Runs once, when the delay is over, before the first step.
    std::function<void()> begin = nullptr;
    std::function<void(float)> step = nullptr;
};

// Stops with the owner. A zero duration makes one step at 1.
engine::RoutineHandle StartTween(engine::Scene& scene, const engine::Object* owner, BoardTween tween);

}  // namespace game
