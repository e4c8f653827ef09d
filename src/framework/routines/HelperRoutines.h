#pragma once
// Routines a caller runs on a component of its own (so they stop with it):
//
//   scene->Routines().Start(HelperRoutines::WaitFor(1.5f, [this] { Close(); }), this);
//
// RewindRigidbody starts its routine itself, on the component given.
#include <functional>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"

namespace engine {
class Component;
class Rigidbody2D;
}  // namespace engine

namespace framework {

struct HelperRoutines {
    using Step = std::function<engine::Wait()>;

    // Waits secs of real time, then calls cb.
    static Step WaitFor(float secs, std::function<void()> cb);
    // Reports the unclamped progress (now - start) / duration after every wait, the first after
    // the first wait, on game time (of the last physics step when fixedUpdate); completes at >= 1.
    static Step AnimateValueChange(std::function<void(float)> onUpdate, float duration,
                                   std::function<void()> onComplete, bool fixedUpdate);
    // Glides the body back to a stored pose over `duration` seconds of physics steps, turning the
    // short way round; the body is made kinematic and still, and stays kinematic. Runs on t.
    static engine::RoutineHandle RewindRigidbody(engine::Rigidbody2D* rb2d, engine::Component* t,
                                                 engine::Vec2 startPosition, engine::Quat startRotation,
                                                 float duration, std::function<void()> onComplete);
};

}  // namespace framework
