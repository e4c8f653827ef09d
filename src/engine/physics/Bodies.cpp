/*
 * Moves both kinds of body by writing to their node. Enabling a body registers it with its scene's
 * PhysicsWorld, whose step applies pending moves before it refreshes any collider volume. Set
 * calls write the node at once and cancel the pending move of the same kind, so an older request
 * cannot overwrite them later.
 */
#include "engine/physics/KinematicBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
template <typename Body>
void Register(Body& body) {
    if (Scene* s = body.scene()) s->template System<PhysicsWorld>().Add(body);
}
template <typename Body>
void Unregister(Body& body) {
    if (Scene* s = body.scene())
        if (PhysicsWorld* world = s->template FindSystem<PhysicsWorld>()) world->Remove(body);
}
}  // namespace

Vec3 KinematicBody::Position() const {
    return node() ? node()->Position() : Vec3{};
}
Quat KinematicBody::Rotation() const {
    return node() ? node()->Rotation() : Quat{};
}

void KinematicBody::SetPosition(Vec3 world) {
    pendingPosition_.reset();
    if (node()) node()->SetPosition(world);
}

void KinematicBody::SetRotation(Quat world) {
    pendingRotation_.reset();
    if (node()) node()->SetRotation(world);
}

void KinematicBody::OnEnable() {
    Register(*this);
}
void KinematicBody::OnDisable() {
    Unregister(*this);
}

void KinematicBody::ApplyMoves() {
    // Returning before the resets keeps the moves pending until the body has a node.
    if (!node()) return;
    if (pendingPosition_) node()->SetPosition(*pendingPosition_);
    if (pendingRotation_) node()->SetRotation(*pendingRotation_);
    pendingPosition_.reset();
    pendingRotation_.reset();
}

Vec2 Rigidbody2D::position() const {
    return node() ? node()->Position().XY() : Vec2{};
}
float Rigidbody2D::rotation() const {
    return node() ? node()->Rotation().EulerAngles().z : 0.0f;
}

void Rigidbody2D::SetPosition(Vec2 p) {
    pendingPosition_.reset();
    // The node's own z is kept, since a 2D position has none to give.
    if (node()) node()->SetPosition({p.x, p.y, node()->Position().z});
}

void Rigidbody2D::SetRotation(float degrees) {
    pendingRotation_.reset();
    if (node()) node()->SetRotation(Quat::Euler(0, 0, degrees));
}

void Rigidbody2D::OnEnable() {
    Register(*this);
}
void Rigidbody2D::OnDisable() {
    Unregister(*this);
}

void Rigidbody2D::Step(float dt) {
    // Requests are taken and cleared before the early return, so a move made while the body is not
    // simulated is dropped, not applied later.
    std::optional<Vec2> p = pendingPosition_;
    std::optional<float> r = pendingRotation_;
    pendingPosition_.reset();
    pendingRotation_.reset();
    if (!simulated || !node()) return;
    if (!isKinematic) {
        // A requested move replaces velocity for this step. Otherwise x = 1 with velocity 2 and dt
        // 0.5 gives 2.
        if (!p && velocity != Vec2{}) p = position() + velocity * dt;
        if (!r && angularVelocity != 0) r = rotation() + angularVelocity * dt;
    }
    if (p) node()->SetPosition({p->x, p->y, node()->Position().z});
    if (r) node()->SetRotation(Quat::Euler(0, 0, *r));
}

}  // namespace engine
