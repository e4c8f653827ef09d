/*
 * Drives timed work as step functions owned by the single helper component. The Lerp overloads,
 * typed shortcuts included, funnel into StartLerp, which like DelayedCall and Run goes through
 * Start. Start pairs the step with a Liveness, so that after a caller's callback the step can tell
 * whether it has been stopped; stopAllEpoch_ and the handle shared through self_ are the state
 * behind that check. Event queues use no routine: PlayFrom gives each step a callback that plays
 * the next one.
 */
#include "framework/routines/RoutineHelper.h"

#include "engine/time/Time.h"

namespace framework {

using engine::Wait;

namespace {

// unscaledTime plays no part here: it changes which clock is read, not when the next step comes.
Wait NextStep(bool fixedUpdate) {
    return fixedUpdate ? Wait::NextPhysicsStep() : Wait::NextFrame();
}

}  // namespace

bool RoutineHelper::Liveness::Alive() const {
    // Two tests, because a step may run before its handle is known. StopAllRoutines raises the
    // counter, so a routine started at 4 is dead once it reads 5. Otherwise the handle decides,
    // and while that is still empty the routine counts as running.
    return epoch_ == stopAllEpoch_ && (!*self_ || IsRunning(*self_));
}

RoutineHelper::Handle RoutineHelper::Start(std::function<Wait(const Liveness&)> step) {
    RoutineHelper* helper = Instance();
    // Without a helper in a scene nothing is started: the caller gets an empty handle and none of
    // its callbacks run.
    if (!helper || !helper->scene()) return {};
    Liveness liveness;
    liveness.epoch_ = stopAllEpoch_;
    // liveness is moved into the lambda below, so a second pointer to the same Handle is kept;
    // writing through it after Start returns is what lets the step see its own handle.
    const std::shared_ptr<Handle> self = liveness.self_;
    // Owned by the helper, so StopAllRoutines can find them and they end with its node.
    const Handle handle = helper->scene()->Routines().Start(
        [step = std::move(step), liveness = std::move(liveness)] { return step(liveness); }, helper);
    *self = handle;
    return handle;
}

RoutineHelper::Handle RoutineHelper::DelayedCall(float delay, std::function<void()> delayedCall,
                                                 bool unscaledTime) {
    bool waited = false;
    return Start([delay, unscaledTime, waited, call = std::move(delayedCall)](const Liveness&) mutable {
        if (!waited) {
            // The first call only returns the wait; delayedCall runs on the second.
            waited = true;
            return Wait::Seconds(delay, unscaledTime);
        }
        if (call) call();
        return Wait::Done();
    });
}

RoutineHelper::Handle RoutineHelper::StartLerp(float duration, const Curve* curve,
                                               std::function<void(float)> onProgress,
                                               std::function<void()> onComplete, bool unscaledTime,
                                               bool fixedUpdate) {
    // Everything the steps need after StartLerp has returned. The curve is a private copy behind a
    // shared_ptr, so the caller's curve may go away and copies of the step share one curve.
    struct State {
        float duration;
        std::shared_ptr<const Curve> curve;
        std::function<void(float)> onProgress;
        std::function<void()> onComplete;
        bool unscaledTime, fixedUpdate;
        float startTime = 0;
        bool started = false;
    };
    State state{duration,
                curve ? std::make_shared<const Curve>(*curve) : nullptr,
                std::move(onProgress),
                std::move(onComplete),
                unscaledTime,
                fixedUpdate};
    return Start([s = std::move(state)](const Liveness& liveness) mutable {
        if (!s.started) {
            s.started = true;
            s.startTime = GetCurrentTime(s.unscaledTime, s.fixedUpdate);
            // A curve need not begin at 0, so its own value there is reported.
            if (s.onProgress) s.onProgress(s.curve ? s.curve->Evaluate(0) : 0.0f);
            return NextStep(s.fixedUpdate);
        }
        // A span of 0 (or less) is over at its first step instead of dividing by zero.
        const float p = s.duration > 0
                            ? (GetCurrentTime(s.unscaledTime, s.fixedUpdate) - s.startTime) / s.duration
                            : 1.0f;
        // The curve sees raw progress: with a duration of 2 and 2.1 seconds elapsed it is
        // evaluated at 1.05, while the form without a curve reports 1.
        if (s.onProgress) s.onProgress(s.curve ? s.curve->Evaluate(p) : engine::Clamp01(p));
        // onProgress may have stopped this routine; leaving here keeps onComplete from firing
        // after a stop.
        if (!liveness.Alive()) return Wait::Done();
        // Elapsed time decides the end, not the curve's value, so a curve that touches 1 early
        // does not cut the run short.
        if (p >= 1) {
            if (s.onComplete) s.onComplete();
            return Wait::Done();
        }
        return NextStep(s.fixedUpdate);
    });
}

RoutineHelper::Handle RoutineHelper::LerpFloat(float startVal, float endVal, float duration,
                                               std::function<void(float)> onUpdate,
                                               std::function<void(float)> onComplete, bool unscaledTime,
                                               bool fixedUpdate) {
    // onComplete takes a float, so overload resolution picks the form whose completion receives
    // endVal. The interpolator's type is deduced from its address, so adding an overload of
    // engine::Lerp would break this call.
    return Lerp(startVal, endVal, duration, &engine::Lerp, onUpdate, onComplete, unscaledTime, fixedUpdate);
}
RoutineHelper::Handle RoutineHelper::LerpFloat(float startVal, float endVal, float duration,
                                               const Curve& curve, std::function<void(float)> onUpdate,
                                               std::function<void(float)> onComplete, bool unscaledTime,
                                               bool fixedUpdate) {
    // The interpolation clamps what the curve returns: going from 0 to 10, a curve value of 1.1
    // yields 10, not 11.
    return Lerp(startVal, endVal, duration, curve, &engine::Lerp, onUpdate, onComplete, unscaledTime,
                fixedUpdate);
}
RoutineHelper::Handle RoutineHelper::LerpVector3(engine::Vec3 startVal, engine::Vec3 endVal, float duration,
                                                 std::function<void(engine::Vec3)> onUpdate,
                                                 std::function<void(engine::Vec3)> onComplete,
                                                 bool unscaledTime, bool fixedUpdate) {
    return Lerp(startVal, endVal, duration, &engine::Vec3::LerpClamped, onUpdate, onComplete, unscaledTime,
                fixedUpdate);
}
RoutineHelper::Handle RoutineHelper::LerpVector3(engine::Vec3 startVal, engine::Vec3 endVal, float duration,
                                                 const Curve& curve,
                                                 std::function<void(engine::Vec3)> onUpdate,
                                                 std::function<void(engine::Vec3)> onComplete,
                                                 bool unscaledTime, bool fixedUpdate) {
    // Without a curve the progress already lies in [0, 1]; here the clamped variant matters,
    // because the curve can leave that range.
    return Lerp(startVal, endVal, duration, curve, &engine::Vec3::LerpClamped, onUpdate, onComplete,
                unscaledTime, fixedUpdate);
}
RoutineHelper::Handle RoutineHelper::LerpQuaternion(engine::Quat startVal, engine::Quat endVal,
                                                    float duration,
                                                    std::function<void(engine::Quat)> onUpdate,
                                                    std::function<void(engine::Quat)> onComplete,
                                                    bool unscaledTime, bool fixedUpdate) {
    // onComplete gets endVal itself rather than the last interpolated rotation, so no rounding
    // from the interpolation remains.
    return Lerp(startVal, endVal, duration, &engine::Quat::Lerp, onUpdate, onComplete, unscaledTime,
                fixedUpdate);
}
RoutineHelper::Handle RoutineHelper::LerpQuaternion(engine::Quat startVal, engine::Quat endVal,
                                                    float duration, const Curve& curve,
                                                    std::function<void(engine::Quat)> onUpdate,
                                                    std::function<void(engine::Quat)> onComplete,
                                                    bool unscaledTime, bool fixedUpdate) {
    return Lerp(startVal, endVal, duration, curve, &engine::Quat::Lerp, onUpdate, onComplete, unscaledTime,
                fixedUpdate);
}
RoutineHelper::Handle RoutineHelper::LerpColor(engine::Color startVal, engine::Color endVal, float duration,
                                               std::function<void(engine::Color)> onUpdate,
                                               std::function<void(engine::Color)> onComplete,
                                               bool unscaledTime, bool fixedUpdate) {
    return Lerp(startVal, endVal, duration, &engine::Color::Lerp, onUpdate, onComplete, unscaledTime,
                fixedUpdate);
}
RoutineHelper::Handle RoutineHelper::LerpColor(engine::Color startVal, engine::Color endVal, float duration,
                                               const Curve& curve,
                                               std::function<void(engine::Color)> onUpdate,
                                               std::function<void(engine::Color)> onComplete,
                                               bool unscaledTime, bool fixedUpdate) {
    return Lerp(startVal, endVal, duration, curve, &engine::Color::Lerp, onUpdate, onComplete, unscaledTime,
                fixedUpdate);
}

RoutineHelper::Handle RoutineHelper::Run(std::function<void()> onUpdate, std::function<bool()> isRunning,
                                         std::function<void()> onComplete, bool /*unscaledTime*/,
                                         bool fixedUpdate) {
    return Start([onUpdate = std::move(onUpdate), isRunning = std::move(isRunning),
                  onComplete = std::move(onComplete), fixedUpdate](const Liveness& liveness) {
        // The update comes before the condition, so it happens once even if isRunning is false
        // from the start.
        if (onUpdate) onUpdate();
        if (!liveness.Alive()) return Wait::Done();
        if (isRunning && !isRunning()) {
            // isRunning is the caller's code too and may have stopped the routine, hence the
            // second check.
            if (onComplete && liveness.Alive()) onComplete();
            return Wait::Done();
        }
        return NextStep(fixedUpdate);
    });
}

void RoutineHelper::PlayEventQueue(std::function<void()> onComplete, EventQueue eventQueue) {
    PlayEventFromQueue(std::move(eventQueue), 0, std::move(onComplete));
}

void RoutineHelper::PlayEventFromQueue(EventQueue eventQueue, int eventIdx,
                                       std::function<void()> onComplete) {
    // One shared const queue serves the whole chain, so each continuation copies a pointer instead
    // of the steps. A negative index starts at step 0; cast directly, -1 would become a huge
    // size_t and skip straight to onComplete.
    PlayFrom(std::make_shared<const EventQueue>(std::move(eventQueue)),
             eventIdx < 0 ? 0 : static_cast<size_t>(eventIdx), std::move(onComplete));
}

void RoutineHelper::PlayFrom(std::shared_ptr<const EventQueue> queue, size_t index,
                             std::function<void()> onComplete) {
    // This also covers an empty queue and a start index past the end: onComplete runs at once.
    if (index >= queue->size()) {
        if (onComplete) onComplete();
        return;
    }
    const QueueStep& step = (*queue)[index];
    // The callback holds the queue and position itself, so a step may store it and call it long
    // after this function has returned. A step should call it once, since a second call plays the
    // rest of the queue again. Steps that continue immediately nest: three of them leave PlayFrom
    // four calls deep.
    auto next = [queue, index, onComplete] { PlayFrom(queue, index + 1, onComplete); };
    if (step)
        step(next);
    else
        next();
}

void RoutineHelper::StopRoutine(Handle routine) {
    // Takes the instance as it is instead of calling Instance(), which makes the helper on first
    // use: without one there is nothing to stop.
    RoutineHelper* helper = instance.Get();
    if (helper && helper->scene()) helper->scene()->Routines().Stop(routine);
}

void RoutineHelper::StopAllRoutines() {
    RoutineHelper* helper = instance.Get();
    // Raised whether or not a helper exists. A step that calls this from its own callback then
    // finds Alive() false when control returns, even if its handle has not been stored yet.
    ++stopAllEpoch_;
    if (helper && helper->scene()) helper->scene()->Routines().StopOwnedBy(helper);
}

bool RoutineHelper::IsRunning(Handle routine) {
    RoutineHelper* helper = instance.Get();
    return helper && helper->scene() && helper->scene()->Routines().IsRunning(routine);
}

// StartLerp passes the same fixedUpdate here and to NextStep, so the clock it reads is the one
// that advances with the steps it waits for. Start time and later readings must use the same
// flags, or their difference means nothing.
float RoutineHelper::GetCurrentTime(bool unscaledTime, bool fixedUpdate) {
    if (fixedUpdate) return unscaledTime ? engine::Time::fixedUnscaledTime() : engine::Time::fixedTime();
    return unscaledTime ? engine::Time::unscaledTime() : engine::Time::time();
}

}  // namespace framework
