#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere trigger around a point in its node's local space. Its radius scales with the node's
// largest scale factor.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center) { center_ = center; }

    const SphereVolume& Volume() const { return volume_; }
    Aabb Bounds() const override { return volume_.bounds; }
    bool Raycast(const Ray& ray, float maxDistance, ShapeHit& hit) const override;

protected:
    void UpdateVolume() override;

private:
    float radius_ = 0.5f;
    Vec3 center_;
    SphereVolume volume_;
};

}  // namespace engine
