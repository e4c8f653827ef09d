/*
 * Solves Dot(normal, origin + t * direction) + distance == 0 for t, once a divisor at or next to
 * zero has been ruled out.
 */
#include "engine/physics/Plane.h"

#include <cmath>
#include <limits>

namespace engine {

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vec3::Dot(normal, ray.direction);
    const float tiny = 8 * std::numeric_limits<float>::denorm_min();
    if (std::fabs(along) < tiny) {
        enter = 0;
        return false;
    }
    enter = (-Vec3::Dot(normal, ray.origin) - distance) / along;
    return enter > 0;
}

}  // namespace engine
