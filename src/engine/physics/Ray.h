#pragma once
#include "engine/math/Vec.h"

namespace engine {

// A half-line. The direction is kept normalised so that ray parameters are distances.
struct Ray {
    Vec3 origin;
    Vec3 direction;

    Ray() = default;
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
