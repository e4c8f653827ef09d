#pragma once
// The camera's authored values (data/Camera.json): the poses and sizes of the three set-ups and
// the numbers of the battle framing. The defaults are the shipped values, so a missing file still
// leaves a working camera.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec.h"
#include "engine/resources/AssetReader.h"

namespace game {

struct CameraValues {
    static constexpr const char* kPath = "Camera";

    // Easing of the set-up moves, over their whole duration (time 0 to 1).
    engine::AnimationCurve zoomAnimation = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float placeCardsCamSize = 11;
    float battleCamSize = 13;
    // The menu looks at the whole island from lower down, between the menu's top and bottom rows.
    float mainMenuSize = 13.5f;
    engine::Vec3 mainMenuPosition{0, 17.23f, -14.36f};
    // Euler angles in degrees.
    engine::Vec3 mainMenuRotation{40, 0, 0};
    engine::Vec3 startPosition{0, 20.68f, -10.08f};
    engine::Vec3 startRotation{55, 0, 0};

    // Seconds of real time a set-up move lasts.
    float moveDuration = 1;
    // Fraction per second of the way the battle camera closes on its smoothed frame.
    float followRate = 2.5f;
    // Framing samples averaged into the smoothed frame.
    int framingSamples = 5;
    // Every framed point is pushed this far outwards along x and z, so units keep a border.
    float framingMargin = 2;
    // Heights framed points are clamped to: a unit on the ground is framed as if standing tall,
    // a flying projectile as if it were not.
    float framingMinHeight = 2.1f;
    float framingMaxHeight = 3.22f;

    void Read(engine::AssetReader& r);
};

}  // namespace game
