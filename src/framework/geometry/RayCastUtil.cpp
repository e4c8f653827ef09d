/*
 * Finds the distance along a ray to a plane and turns it into the point reached.
 */
#include "framework/geometry/RayCastUtil.h"

namespace framework {

bool RayCastUtil::PlaneRaycast(const engine::Ray& r, const engine::Plane& p, engine::Vec3& hit) {
    float enter = 0;
    if (p.Raycast(r, enter)) {
        hit = r.GetPoint(enter);
        return true;
    }
    hit = engine::Vec3::Zero();
    return false;
}

}  // namespace framework
