#pragma once
// A trigger volume on its node. It follows the node's world transform and sits on the node's
// physics layer; while it is active and enabled it takes part in the physics step of its scene's
// PhysicsWorld, whose enter/leave notifications reach the components of its node.
#include <cstdint>

#include "engine/physics/Intersection.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    enum class Kind { Prism, Sphere };

    explicit Collider(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    int Layer() const;

    // The world-space shape as of the last physics step or query.
    virtual Aabb Bounds() const = 0;
    virtual bool Raycast(const Ray& ray, float maxDistance, ShapeHit& hit) const = 0;

    // Collider lifetime is registration: keep these final so the world always hears of it.
    void OnEnable() final;
    void OnDisable() final;

protected:
    // Recomputes the world-space shape from the node's transform.
    virtual void UpdateVolume() = 0;

private:
    friend class PhysicsWorld;
    Kind kind_;
    // Registration order in the world; fixes the order of notifications.
    uint64_t serial_ = 0;
};

bool Overlaps(const Collider& a, const Collider& b);

}  // namespace engine
