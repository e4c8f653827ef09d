/*
 * Ties colliders to the PhysicsWorld and keeps their world-space volumes current. The world calls
 * UpdateVolume on a live collider before it reads bounds, tests overlaps or casts a ray, so
 * Overlaps and Raycast here work on the stored volume and do not look at the node again.
 */
#include "engine/physics/Collider.h"

#include <cstring>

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
    // The kind alone decides the casts below, so it must match the concrete class; a new kind
    // would need its own branches.
    const bool aPrism = a.kind() == Collider::Kind::Prism, bPrism = b.kind() == Collider::Kind::Prism;
    if (aPrism && bPrism)
        return Overlaps(static_cast<const PrismCollider&>(a).Volume(),
                        static_cast<const PrismCollider&>(b).Volume());
    if (aPrism)
        return Overlaps(static_cast<const PrismCollider&>(a).Volume(),
                        static_cast<const SphereCollider&>(b).Volume());
    // The mixed test takes the prism first, so the arguments are swapped; the answer is the same
    // either way round.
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
    // UpdateVolume compares only pose and scale, so without this a new shape on a still node would
    // keep its old volume.
    volumeMade_ = false;
}

bool PrismCollider::Raycast(const Ray& ray, float maxDistance, ShapeHit& hit) const {
    // The qualifier is needed: inside the class, plain Raycast would find the member and hide the
    // free function.
    return engine::Raycast(ray, volume_, maxDistance, hit);
}

void PrismCollider::UpdateVolume() {
    if (!node()) return;
    const Pose pose = PoseOf(*node());
    const Vec3 scale = node()->LossyScale();
    // The same inputs, bit for bit, make the same volume: board cells and tiles mostly stand still.
    if (volumeMade_ && std::memcmp(&pose, &madeAt_, sizeof pose) == 0 &&
        std::memcmp(&scale, &madeScale_, sizeof scale) == 0)
        return;
    // Reached on the first call, after SetShape, or when pose or scale differs in any bit.
    volume_.Update(shape_, pose, scale);
    volumeMade_ = true;
    madeAt_ = pose;
    madeScale_ = scale;
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, ShapeHit& hit) const {
    return engine::Raycast(ray, volume_, maxDistance, hit);
}

void SphereCollider::UpdateVolume() {
    // Rebuilt on each call, so a changed centre or radius needs no flag.
    if (node()) volume_.Update(center_, radius_, PoseOf(*node()), node()->LossyScale());
}

}  // namespace engine
