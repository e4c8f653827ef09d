#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrismCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Pose PoseOf(const Node& node) {
    return {node.Position(), node.Rotation()};
}
}  // namespace

int Collider::Layer() const {
    return node() ? node()->Layer() : 0;
}

void Collider::OnEnable() {
    if (Scene* s = scene()) s->System<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (Scene* s = scene())
        if (PhysicsWorld* world = s->FindSystem<PhysicsWorld>()) world->Remove(*this);
}

bool Overlaps(const Collider& a, const Collider& b) {
    const bool aPrism = a.kind() == Collider::Kind::Prism, bPrism = b.kind() == Collider::Kind::Prism;
    if (aPrism && bPrism)
        return Overlaps(static_cast<const PrismCollider&>(a).Volume(),
                        static_cast<const PrismCollider&>(b).Volume());
    if (aPrism)
        return Overlaps(static_cast<const PrismCollider&>(a).Volume(),
                        static_cast<const SphereCollider&>(b).Volume());
    if (bPrism)
        return Overlaps(static_cast<const PrismCollider&>(b).Volume(),
                        static_cast<const SphereCollider&>(a).Volume());
    return Overlaps(static_cast<const SphereCollider&>(a).Volume(),
                    static_cast<const SphereCollider&>(b).Volume());
}

void PrismCollider::SetShape(PrismShape shape) {
    if (!shape.IsValid())
        Log::Warning("Prism trigger needs three corners and some height; it will meet nothing");
    shape_ = std::move(shape);
}

bool PrismCollider::Raycast(const Ray& ray, float maxDistance, ShapeHit& hit) const {
    return engine::Raycast(ray, volume_, maxDistance, hit);
}

void PrismCollider::UpdateVolume() {
    if (node()) volume_.Update(shape_, PoseOf(*node()), node()->LossyScale());
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, ShapeHit& hit) const {
    return engine::Raycast(ray, volume_, maxDistance, hit);
}

void SphereCollider::UpdateVolume() {
    if (node()) volume_.Update(center_, radius_, PoseOf(*node()), node()->LossyScale());
}

}  // namespace engine
