#pragma once
#include "engine/physics/Ray.h"

namespace engine {

// The points x with Dot(normal, x) + distance == 0; the normal is kept normalised.
struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    Plane(Vec3 normal_, float distance_) : normal(normal_.Normalized()), distance(distance_) {}
    Plane(Vec3 normal_, Vec3 point) : normal(normal_.Normalized()), distance(-Vec3::Dot(normal, point)) {}

    float GetDistanceToPoint(Vec3 point) const { return Vec3::Dot(normal, point) + distance; }

    // True when the ray meets the plane in front of its origin; `enter` is the ray parameter of the
    // crossing (negative when the plane lies behind, 0 when the ray runs parallel). Only a direction
    // lying in the plane up to float underflow counts as parallel, so steep grazing rays still hit.
    // A ray starting on the plane does not hit it.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
