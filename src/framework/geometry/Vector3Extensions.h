#pragma once
// Conversions between ground-plane 2D vectors (x, z) and 3D vectors, and small flips.
#include <cmath>

#include "engine/math/Transcendental.h"
#include "engine/math/Vec.h"

namespace framework {

struct Vector3Extensions {
    static constexpr engine::Vec3 ToX_Y(engine::Vec2 v) { return {v.x, 0, v.y}; }
    static constexpr engine::Vec3 ToX_Z(engine::Vec3 v) { return {v.x, 0, v.z}; }
    static constexpr engine::Vec2 ToXZ(engine::Vec3 v) { return {v.x, v.z}; }
    // Turns v by delta radians counter-clockwise.
    static engine::Vec2 Rotate(engine::Vec2 v, float delta) {
        const float c = engine::Cos(delta), s = engine::Sin(delta);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
    static constexpr engine::Vec3 FlipX(engine::Vec3 v) { return {-v.x, v.y, v.z}; }
    static constexpr engine::Vec3 FlipY(engine::Vec3 v) { return {v.x, -v.y, v.z}; }
};

}  // namespace framework
