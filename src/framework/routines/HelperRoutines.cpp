#include "framework/routines/HelperRoutines.h"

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
            start = now;
            return next;
        }
        // A span of 0 (or less) is over at its first step instead of dividing by zero.
        const float p = duration > 0 ? (now - start) / duration : 1.0f;
        if (onUpdate) onUpdate(p);
        if (p >= 1) {
            if (onComplete) onComplete();
            return Wait::Done();
        }
        return next;
    };
}

}  // namespace framework
