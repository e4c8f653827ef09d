#pragma once
// The game's one place for timed work that spans frames: delayed calls, interpolations with a
// report every step, loops while a condition holds, and chains of asynchronous steps. Every
// routine runs on the one RoutineHelper service node (made on first use, surviving scene loads),
// so it keeps running when whoever asked for it is disabled or destroyed; keep the handle to stop
// it. Game-time routines stand still while the time scale is 0; real-time ones go on.
//
// Clocks, by the two flags every operation takes:
//   unscaledTime false, fixedUpdate false: game time, advanced at the end of every frame
//   unscaledTime true,  fixedUpdate false: real time, advanced at the end of every frame
//   unscaledTime false, fixedUpdate true:  game time of the last physics step, after every step
//   unscaledTime true,  fixedUpdate true:  real time of the last physics step, after every step
//
// Callbacks may be empty (an empty std::function is skipped). Curves are copied into the routine.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "framework/singletons/SingletonCreate.h"

namespace framework {

template <typename T>
using LerpDelegate = std::function<T(T, T, float)>;
template <typename T>
using LerpDelegateNoReturn = std::function<void(T, T, float)>;

// For callers that want an interpolator object rather than a function.
template <typename T>
class LerpDataBase {
public:
    virtual ~LerpDataBase() = default;
    virtual T Lerp(T startVal, T endVal, float t) = 0;
};

namespace routine_detail {

// The interpolator kinds of the value forms are told apart by what they return.
template <typename F, typename T>
concept ReturningLerp =
    std::invocable<F&, T, T, float> && !std::is_void_v<std::invoke_result_t<F&, T, T, float>> &&
    std::convertible_to<std::invoke_result_t<F&, T, T, float>, T>;
template <typename F, typename T>
concept VoidLerp = std::invocable<F&, T, T, float> && std::is_void_v<std::invoke_result_t<F&, T, T, float>>;
template <typename F, typename T>
concept ValueCallback = std::invocable<F&, T>;
template <typename F>
concept PlainCallback = std::invocable<F&>;

}  // namespace routine_detail

class RoutineHelper : public SingletonCreate<RoutineHelper> {
public:
    using Handle = engine::RoutineHandle;
    using Curve = engine::AnimationCurve;
    // One step of an event queue: it receives the callback that plays the next step.
    using QueueStep = std::function<void(std::function<void()>)>;
    using EventQueue = std::vector<QueueStep>;

    // Calls delayedCall after `delay` seconds; never inside this call, even for a delay of 0.
    static Handle DelayedCall(float delay, std::function<void()> delayedCall, bool unscaledTime = false);

    // --- progress form: onUpdate gets 0 at once, then the progress clamped to [0, 1] (or the curve
    // at the unclamped progress) each step; the step that reaches 1 also completes ---
    template <routine_detail::ValueCallback<float> U>
    static Handle Lerp(float duration, U&& onUpdate, bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, nullptr, Progress(std::forward<U>(onUpdate)), {}, unscaledTime,
                         fixedUpdate);
    }
    template <routine_detail::ValueCallback<float> U, routine_detail::PlainCallback C = std::function<void()>>
    static Handle Lerp(float duration, U&& onUpdate, C&& onComplete, bool unscaledTime = false,
                       bool fixedUpdate = false) {
        return StartLerp(duration, nullptr, Progress(std::forward<U>(onUpdate)),
                         std::function<void()>(std::forward<C>(onComplete)), unscaledTime, fixedUpdate);
    }
    template <routine_detail::ValueCallback<float> U>
    static Handle Lerp(float duration, const Curve& curve, U&& onUpdate, bool unscaledTime = false,
                       bool fixedUpdate = false) {
        return StartLerp(duration, &curve, Progress(std::forward<U>(onUpdate)), {}, unscaledTime,
                         fixedUpdate);
    }
    template <routine_detail::ValueCallback<float> U, routine_detail::PlainCallback C = std::function<void()>>
    static Handle Lerp(float duration, const Curve& curve, U&& onUpdate, C&& onComplete,
                       bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, &curve, Progress(std::forward<U>(onUpdate)),
                         std::function<void()>(std::forward<C>(onComplete)), unscaledTime, fixedUpdate);
    }

    // --- value forms: the progress q of the form above becomes lerpDelegate(startValue,
    // endValue, q). A returning interpolator reports the value to onUpdate; a void one applies it
    // itself. A completion taking a value always receives endValue exactly. ---
    // 1, 2: onUpdate(T), onComplete()
    template <typename T, routine_detail::ReturningLerp<T> D, routine_detail::ValueCallback<T> U,
              routine_detail::PlainCallback C = std::function<void()>>
    static Handle Lerp(T startValue, T endValue, float duration, const Curve& curve, D&& lerpDelegate,
                       U&& onUpdate, C&& onComplete, bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, &curve, Reporting<T>(startValue, endValue, lerpDelegate, onUpdate),
                         std::function<void()>(std::forward<C>(onComplete)), unscaledTime, fixedUpdate);
    }
    template <typename T, routine_detail::ReturningLerp<T> D, routine_detail::ValueCallback<T> U,
              routine_detail::PlainCallback C = std::function<void()>>
    static Handle Lerp(T startValue, T endValue, float duration, D&& lerpDelegate, U&& onUpdate,
                       C&& onComplete, bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, nullptr, Reporting<T>(startValue, endValue, lerpDelegate, onUpdate),
                         std::function<void()>(std::forward<C>(onComplete)), unscaledTime, fixedUpdate);
    }
    // 3, 4: onUpdate(T), onComplete(T)
    template <typename T, routine_detail::ReturningLerp<T> D, routine_detail::ValueCallback<T> U,
              routine_detail::ValueCallback<T> C>
    requires(!routine_detail::PlainCallback<C>) static Handle
        Lerp(T startValue, T endValue, float duration, const Curve& curve, D&& lerpDelegate, U&& onUpdate,
             C&& onComplete, bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, &curve, Reporting<T>(startValue, endValue, lerpDelegate, onUpdate),
                         WithEnd<T>(endValue, onComplete), unscaledTime, fixedUpdate);
    }
    template <typename T, routine_detail::ReturningLerp<T> D, routine_detail::ValueCallback<T> U,
              routine_detail::ValueCallback<T> C>
    requires(!routine_detail::PlainCallback<C>) static Handle
        Lerp(T startValue, T endValue, float duration, D&& lerpDelegate, U&& onUpdate, C&& onComplete,
             bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, nullptr, Reporting<T>(startValue, endValue, lerpDelegate, onUpdate),
                         WithEnd<T>(endValue, onComplete), unscaledTime, fixedUpdate);
    }
    // 5, 6: onUpdate(T), no completion
    template <typename T, routine_detail::ReturningLerp<T> D, routine_detail::ValueCallback<T> U>
    static Handle Lerp(T startValue, T endValue, float duration, const Curve& curve, D&& lerpDelegate,
                       U&& onUpdate, bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, &curve, Reporting<T>(startValue, endValue, lerpDelegate, onUpdate), {},
                         unscaledTime, fixedUpdate);
    }
    template <typename T, routine_detail::ReturningLerp<T> D, routine_detail::ValueCallback<T> U>
    static Handle Lerp(T startValue, T endValue, float duration, D&& lerpDelegate, U&& onUpdate,
                       bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, nullptr, Reporting<T>(startValue, endValue, lerpDelegate, onUpdate), {},
                         unscaledTime, fixedUpdate);
    }
    // 7, 8: the interpolator applies the value, onComplete()
    template <typename T, routine_detail::VoidLerp<T> D,
              routine_detail::PlainCallback C = std::function<void()>>
    static Handle Lerp(T startValue, T endValue, float duration, const Curve& curve, D&& lerpDelegate,
                       C&& onComplete, bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, &curve, Applying<T>(startValue, endValue, lerpDelegate),
                         std::function<void()>(std::forward<C>(onComplete)), unscaledTime, fixedUpdate);
    }
    template <typename T, routine_detail::VoidLerp<T> D,
              routine_detail::PlainCallback C = std::function<void()>>
    static Handle Lerp(T startValue, T endValue, float duration, D&& lerpDelegate, C&& onComplete,
                       bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, nullptr, Applying<T>(startValue, endValue, lerpDelegate),
                         std::function<void()>(std::forward<C>(onComplete)), unscaledTime, fixedUpdate);
    }
    // 9, 10: the interpolator applies the value, onComplete(T)
    template <typename T, routine_detail::VoidLerp<T> D, routine_detail::ValueCallback<T> C>
    requires(!routine_detail::PlainCallback<C>) static Handle
        Lerp(T startValue, T endValue, float duration, const Curve& curve, D&& lerpDelegate, C&& onComplete,
             bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, &curve, Applying<T>(startValue, endValue, lerpDelegate),
                         WithEnd<T>(endValue, onComplete), unscaledTime, fixedUpdate);
    }
    template <typename T, routine_detail::VoidLerp<T> D, routine_detail::ValueCallback<T> C>
    requires(!routine_detail::PlainCallback<C>) static Handle
        Lerp(T startValue, T endValue, float duration, D&& lerpDelegate, C&& onComplete,
             bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, nullptr, Applying<T>(startValue, endValue, lerpDelegate),
                         WithEnd<T>(endValue, onComplete), unscaledTime, fixedUpdate);
    }
    // 11, 12: the interpolator applies the value, no completion
    template <typename T, routine_detail::VoidLerp<T> D>
    static Handle Lerp(T startValue, T endValue, float duration, const Curve& curve, D&& lerpDelegate,
                       bool unscaledTime = false, bool fixedUpdate = false) {
        return StartLerp(duration, &curve, Applying<T>(startValue, endValue, lerpDelegate), {}, unscaledTime,
                         fixedUpdate);
    }
    template <typename T, routine_detail::VoidLerp<T> D>
    static Handle Lerp(T startValue, T endValue, float duration, D&& lerpDelegate, bool unscaledTime = false,
                       bool fixedUpdate = false) {
        return StartLerp(duration, nullptr, Applying<T>(startValue, endValue, lerpDelegate), {}, unscaledTime,
                         fixedUpdate);
    }

    // --- typed shortcuts (forms 4 and 3 with the type's clamped linear interpolation; a curve
    // that overshoots is cut off at the end values) ---
    static Handle LerpFloat(float startVal, float endVal, float duration, std::function<void(float)> onUpdate,
                            std::function<void(float)> onComplete, bool unscaledTime = false,
                            bool fixedUpdate = false);
    static Handle LerpFloat(float startVal, float endVal, float duration, const Curve& curve,
                            std::function<void(float)> onUpdate, std::function<void(float)> onComplete,
                            bool unscaledTime = false, bool fixedUpdate = false);
    static Handle LerpVector3(engine::Vec3 startVal, engine::Vec3 endVal, float duration,
                              std::function<void(engine::Vec3)> onUpdate,
                              std::function<void(engine::Vec3)> onComplete, bool unscaledTime = false,
                              bool fixedUpdate = false);
    static Handle LerpVector3(engine::Vec3 startVal, engine::Vec3 endVal, float duration, const Curve& curve,
                              std::function<void(engine::Vec3)> onUpdate,
                              std::function<void(engine::Vec3)> onComplete, bool unscaledTime = false,
                              bool fixedUpdate = false);
    // Normalised linear interpolation, not spherical.
    static Handle LerpQuaternion(engine::Quat startVal, engine::Quat endVal, float duration,
                                 std::function<void(engine::Quat)> onUpdate,
                                 std::function<void(engine::Quat)> onComplete, bool unscaledTime = false,
                                 bool fixedUpdate = false);
    static Handle LerpQuaternion(engine::Quat startVal, engine::Quat endVal, float duration,
                                 const Curve& curve, std::function<void(engine::Quat)> onUpdate,
                                 std::function<void(engine::Quat)> onComplete, bool unscaledTime = false,
                                 bool fixedUpdate = false);
    static Handle LerpColor(engine::Color startVal, engine::Color endVal, float duration,
                            std::function<void(engine::Color)> onUpdate,
                            std::function<void(engine::Color)> onComplete, bool unscaledTime = false,
                            bool fixedUpdate = false);
    static Handle LerpColor(engine::Color startVal, engine::Color endVal, float duration, const Curve& curve,
                            std::function<void(engine::Color)> onUpdate,
                            std::function<void(engine::Color)> onComplete, bool unscaledTime = false,
                            bool fixedUpdate = false);

    // Calls onUpdate at once and then every step; ends (calling onComplete) after the first
    // onUpdate at which isRunning answers false. Without isRunning it runs until stopped. Both
    // clocks advance it alike, so unscaledTime changes nothing.
    static Handle Run(std::function<void()> onUpdate, std::function<bool()> isRunning,
                      std::function<void()> onComplete, bool unscaledTime = false, bool fixedUpdate = false);

    // Plays the steps one after the other, each when the one before calls its continue callback,
    // then onComplete. No routine: everything happens inside the calls. An empty step continues
    // at once.
    static void PlayEventQueue(std::function<void()> onComplete, EventQueue eventQueue);
    static void PlayEventFromQueue(EventQueue eventQueue, int eventIdx, std::function<void()> onComplete);

    // A stopped routine makes no further calls, its completion included.
    static void StopRoutine(Handle routine);
    static void StopAllRoutines();
    static bool IsRunning(Handle routine);

    static float GetCurrentTime(bool unscaledTime, bool fixedUpdate);

private:
    static Handle StartLerp(float duration, const Curve* curve, std::function<void(float)> onProgress,
                            std::function<void()> onComplete, bool unscaledTime, bool fixedUpdate);
    // Whether the routine running a step is still running: a callback may stop it (by handle or
    // with StopAllRoutines) and the rest of that step must then make no further calls.
    class Liveness {
    public:
        bool Alive() const;

    private:
        friend class RoutineHelper;
        std::shared_ptr<Handle> self_ = std::make_shared<Handle>();  // set once Start returns
        uint64_t epoch_ = 0;
    };
    static Handle Start(std::function<engine::Wait(const Liveness&)> step);
    static inline uint64_t stopAllEpoch_ = 0;
    static void PlayFrom(std::shared_ptr<const EventQueue> queue, size_t index,
                         std::function<void()> onComplete);

    template <typename U>
    static std::function<void(float)> Progress(U&& onUpdate) {
        return std::function<void(float)>(std::forward<U>(onUpdate));
    }
    template <typename T, typename D, typename U>
    static std::function<void(float)> Reporting(T startValue, T endValue, D& lerpDelegate, U& onUpdate) {
        LerpDelegate<T> lerp(lerpDelegate);
        std::function<void(T)> report(onUpdate);
        return [startValue, endValue, lerp = std::move(lerp), report = std::move(report)](float q) {
            T value = lerp ? lerp(startValue, endValue, q) : startValue;
            if (report) report(value);
        };
    }
    template <typename T, typename D>
    static std::function<void(float)> Applying(T startValue, T endValue, D& lerpDelegate) {
        LerpDelegateNoReturn<T> lerp(lerpDelegate);
        return [startValue, endValue, lerp = std::move(lerp)](float q) {
            if (lerp) lerp(startValue, endValue, q);
        };
    }
    template <typename T, typename C>
    static std::function<void()> WithEnd(T endValue, C& onComplete) {
        std::function<void(T)> complete(onComplete);
        if (!complete) return {};
        return [endValue, complete = std::move(complete)] { complete(endValue); };
    }
};

}  // namespace framework
