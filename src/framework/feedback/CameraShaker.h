#pragma once
// Shakes the camera for a short time and brings it back to rest. It sits on a holder object
// between the camera and its parent, so the shake never fights the code that moves the camera.
// The 3D shake jitters position and rotation, the 2D shake position only; the jitter fades out
// linearly, and a new shake replaces a running one from wherever the holder is. All poses are
// the holder's local ones.
#include <cstdint>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace framework {

class CameraShaker : public engine::Component {
public:
    // Where the current shake started: the centre of its jitter.
    engine::Vec3 cameraStartPosition;
    engine::Quat cameraStartRotation;
    // The rest pose, taken when the shaker was created.
    engine::Vec3 baseCameraStartPosition;
    engine::Quat baseCameraStartRotation;

    static constexpr float kResetTime = 0.2f;

    void Awake() override;
    // A larger frequency value moves the holder more slowly (it smooths the jitter).
    void ShakeCamera3D(float shakeDuration, float shakeAmplitude, float shakeFrequency, bool useUnscaledTime);
    void ShakeCamera2D(float shakeDuration, float shakeAmplitude, float shakeFrequency, bool useUnscaledTime);
    bool IsShaking() const;

private:
    void Shake(bool rotate, float duration, float amplitude, float frequency, bool unscaledTime);
    // Uniform in [-1, 1]. Not the gameplay generator: a shake must not change a battle.
    float NextSigned();

    engine::RoutineHandle routine_;
    uint32_t rng_ = 0x2545F491u;
};

}  // namespace framework
