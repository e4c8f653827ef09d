/*
 * Runs a camera shake as one routine with two stages: a jitter around the pose where the shake
 * began, then a blend towards the rest pose saved in Awake. Both public shake calls go through
 * Shake, which stops the previous routine first, so two shakes never move the holder at once.
 * Timers and the last jittered angles live in the routine's captured state, while the start pose
 * is kept in fields that the next shake overwrites.
 */
#include "framework/feedback/CameraShaker.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace framework {

void CameraShaker::Awake() {
    baseCameraStartPosition = node()->LocalPosition();
    baseCameraStartRotation = node()->LocalRotation();
}

void CameraShaker::ShakeCamera3D(float shakeDuration, float shakeAmplitude, float shakeFrequency,
                                 bool useUnscaledTime) {
    Shake(true, shakeDuration, shakeAmplitude, shakeFrequency, useUnscaledTime);
}

void CameraShaker::ShakeCamera2D(float shakeDuration, float shakeAmplitude, float shakeFrequency,
                                 bool useUnscaledTime) {
    Shake(false, shakeDuration, shakeAmplitude, shakeFrequency, useUnscaledTime);
}

bool CameraShaker::IsShaking() const {
    return node()->scene()->Routines().IsRunning(routine_);
}

// Advances an xorshift state and scales its top 24 bits: 0 maps to -1, 2^23 to 0 and the largest
// value to just under 1. The seed must not be 0, because xorshift would then stay at 0.
float CameraShaker::NextSigned() {
    rng_ ^= rng_ << 13, rng_ ^= rng_ >> 17, rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void CameraShaker::Shake(bool rotate, float duration, float amplitude, float frequency, bool unscaledTime) {
    engine::Node* holder = node();
    engine::RoutineScheduler& routines = holder->scene()->Routines();
    routines.Stop(routine_);
    cameraStartPosition = holder->LocalPosition();
    cameraStartRotation = holder->LocalRotation();
    const engine::Vec3 startAngles = cameraStartRotation.EulerAngles();
    engine::Vec3 lastFrameRotation = startAngles;
    float t = duration;
    float resetTimer = kResetTime;
    bool jittering = true;
    routine_ = routines.Start(
        [=, this]() mutable -> engine::Wait {
            const float dt = unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
            if (jittering && t >= 0) {
                const float r1 = NextSigned(), r2 = NextSigned();
                // Half way through a shake of amplitude 0.4, p is 0.2, so the target lies within
                // 0.2 of the centre on x and y.
                const float p = duration > 0 ? amplitude * t / duration : 0.0f;
                // Smoothing on the game clock even for a real-time shake, as authored.
                const float k =
                    frequency > 0 ? engine::Clamp01(70 * engine::Time::deltaTime() / frequency) : 1.0f;
                const engine::Vec3 current = holder->LocalPosition();
                holder->SetLocalPosition(
                    current + (cameraStartPosition + engine::Vec3{r1 * p, r2 * p, 0} - current) * k);
                if (rotate) {
                    const engine::Vec3 target = startAngles + engine::Vec3{r1 * p * 20, r2 * p * 20, 0};
                    lastFrameRotation += (target - lastFrameRotation) * k;
                    holder->SetLocalRotation(engine::Quat::Euler(lastFrameRotation));
                }
                t -= dt;
                return engine::Wait::NextFrame();
            }
            jittering = false;
            if (resetTimer >= 0) {
                // The weight grows as the timer runs down: 0.25 with 0.15 seconds left, 0.75 with
                // 0.05 left. The position moves on from its current value, while the rotation is
                // blended from the last jittered angles.
                const float b = engine::Clamp01(1 - resetTimer / kResetTime);
                const engine::Vec3 current = holder->LocalPosition();
                holder->SetLocalPosition(current + (baseCameraStartPosition - current) * b);
                if (rotate)
                    holder->SetLocalRotation(engine::Quat::Slerp(engine::Quat::Euler(lastFrameRotation),
                                                                 baseCameraStartRotation, b));
                resetTimer -= dt;
                return engine::Wait::NextFrame();
            }
            return engine::Wait::Done();
        },
        this);
}

}  // namespace framework
