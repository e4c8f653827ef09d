/*
 * Builds step functions that the engine's routine runner calls repeatedly, each call returning
 * what to wait for next, or Done. Progress between calls lives in the mutable captures of the
 * lambdas, so each routine carries its own. RewindRigidbody builds on AnimateValueChange and
 * starts the result itself, while the other two only return a step for the caller to start.
 */
#include "framework/routines/HelperRoutines.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace framework {

using engine::Wait;

HelperRoutines::Step HelperRoutines::WaitFor(float secs, std::function<void()> cb) {
    bool waited = false;
    return [secs, waited, cb = std::move(cb)]() mutable {
        if (!waited) {
            waited = true;
            return Wait::RealSeconds(secs);
        }
        if (cb) cb();
        return Wait::Done();
    };
}

HelperRoutines::Step HelperRoutines::AnimateValueChange(std::function<void(float)> onUpdate, float duration,
                                                        std::function<void()> onComplete, bool fixedUpdate) {
    bool started = false;
    float start = 0;
    return [=]() mutable {
        const float now = fixedUpdate ? engine::Time::fixedTime() : engine::Time::time();
        const Wait next = fixedUpdate ? Wait::NextPhysicsStep() : Wait::NextFrame();
        if (!started) {
            started = true;
            // The clock is read on the first call, so time between building the step and starting
            // it does not count.
            start = now;
            return next;
        }
        // A span of 0 (or less) is over at its first step instead of dividing by zero.
        const float p = duration > 0 ? (now - start) / duration : 1.0f;
        // Progress can pass 1 here: with a duration of 0.5 and 0.6 seconds elapsed, onUpdate gets
        // 1.2.
        if (onUpdate) onUpdate(p);
        if (p >= 1) {
            if (onComplete) onComplete();
            return Wait::Done();
        }
        return next;
    };
}

engine::RoutineHandle HelperRoutines::RewindRigidbody(engine::Rigidbody2D* rb2d, engine::Component* t,
                                                      engine::Vec2 startPosition, engine::Quat startRotation,
                                                      float duration, std::function<void()> onComplete) {
    if (!rb2d || !t || !t->scene()) return {};
    const engine::Vec2 fromPosition = rb2d->position();
    const float fromAngle = rb2d->rotation();
    const float toAngle = startRotation.EulerAngles().z;  // in [0, 360)
    // The signed difference is added instead of interpolating between the two angles: from 350 to
    // 10 the turn is 20, so halfway is 360, not 180.
    const float turn = engine::DeltaAngle(fromAngle, toAngle);
    rb2d->isKinematic = true;
    rb2d->velocity = {};
    rb2d->angularVelocity = 0;
    engine::Handle<engine::Rigidbody2D> body(rb2d);
    auto onUpdate = [=](float p) {
        if (!body) return;
        const float q = engine::Clamp01(p);
        body->SetPosition(engine::Vec2::Lerp(fromPosition, startPosition, q));
        body->SetRotation(fromAngle + q * turn);
    };
    auto complete = [=] {
        if (body) {
            // The glide ends at fromAngle + turn, which can be whole turns away from toAngle (370
            // against 10), so the stored pose is set once more exactly.
            body->SetPosition(startPosition);
            body->SetRotation(toAngle);
        }
        if (onComplete) onComplete();
    };
    return t->scene()->Routines().Start(AnimateValueChange(onUpdate, duration, complete, true), t);
}

}  // namespace framework
