#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A vertical convex prism trigger, in the local space of its node (scaled with it).
class PrismCollider : public Collider {
public:
    PrismCollider() : Collider(Kind::Prism) {}

    const PrismShape& Shape() const { return shape_; }
    // A degenerate shape logs a warning and meets nothing.
    void SetShape(PrismShape shape);
    // The convex trigger spanned by a mesh's vertices (see PrismShape::FromPoints).
    void SetConvexMesh(const std::vector<Vec3>& vertices) { SetShape(PrismShape::FromPoints(vertices)); }

    const PrismVolume& Volume() const { return volume_; }
    Aabb Bounds() const override { return volume_.bounds; }
    bool Raycast(const Ray& ray, float maxDistance, ShapeHit& hit) const override;

protected:
    void UpdateVolume() override;

private:
    PrismShape shape_;
    PrismVolume volume_;
    // What the volume was made from: a collider that has not moved keeps it.
    bool volumeMade_ = false;
    Pose madeAt_;
    Vec3 madeScale_;
};

}  // namespace engine
