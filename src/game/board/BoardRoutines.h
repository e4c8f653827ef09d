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

// A tween that a component keeps and plays again and again: a play stops the running one and
// reuses the same routine, so it allocates nothing when the steps fit std::function's own
// storage (a capture of `this`). Never played again from inside its own steps.
class KeptTween {
public:
    void Play(engine::Scene& scene, const engine::Object* owner, BoardTween tween);
    void Stop(engine::Scene& scene);

    class Steps final : public engine::Routine {
    public:
        void Reset(BoardTween tween);
        engine::Wait Resume() override;

    private:
        enum class Phase { Delay, Begin, Run };
        BoardTween tween_;
        Phase phase_ = Phase::Begin;
        float elapsed_ = 0;
    };

private:
    Steps steps_;
    engine::RoutineHandle handle_;
};

}  // namespace game
