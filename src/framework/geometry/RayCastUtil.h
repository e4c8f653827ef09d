#pragma once
#include "engine/math/Vec.h"
#include "engine/physics/Plane.h"
#include "engine/physics/Ray.h"
#include "framework/singletons/SingletonCreate.h"

namespace framework {

class RayCastUtil : public SingletonCreate<RayCastUtil> {
public:
    // Where the ray meets the plane in front of its start. A ray parallel to the plane, pointing
    // away from it or starting on it misses, with hit (0, 0, 0).
    static bool PlaneRaycast(const engine::Ray& r, const engine::Plane& p, engine::Vec3& hit);
};

}  // namespace framework
