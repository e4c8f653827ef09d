#pragma once
// The trigger physics of one scene (a scene system: Scene::System<PhysicsWorld>()). Each physics
// step, after the components' FixedUpdate:
//   1. pending kinematic moves are applied (KinematicBody, Rigidbody2D);
//   2. every registered collider takes its node's current world transform and layer;
//   3. every pair whose layers collide (LayerCollisionMatrix) and whose volumes overlap is found
//      (a sweep over the bounding boxes along x per pair of layers that meet, then the exact
//      volume test);
//   4. pairs that stopped overlapping get one OnTriggerExit and new pairs one OnTriggerEnter, leaves
//      before enters, in the order the colliders were registered.
// Notifications reach the active and enabled components of each collider's own node, with the
// other collider as argument; a body's node hears nothing of colliders on its children.
// A collider that is disabled, deactivated or destroyed while it overlaps others ends those pairs
// at once: each other side that had heard the enter gets OnTriggerExit(removed collider) there and
// then; the removed side's own node hears nothing, as its components are going away too.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/physics/BroadPhase.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Ray.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider;
class KinematicBody;
class Rigidbody2D;
class Scene;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current scene; null when there is no scene.
    static PhysicsWorld* Current();

    LayerCollisionMatrix& Matrix() { return matrix_; }
    const LayerCollisionMatrix& Matrix() const { return matrix_; }

    // Nearest collider on a layer of the mask that the ray enters within maxDistance, taken at the
    // colliders' current transforms. A ray starting inside a volume does not hit that volume.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = LayerMask::Everything());

    // The physics step; the world hooks itself into the scene's physics-step hook.
    void Step(float dt);

    // Registration, by the components' enable and disable steps.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(KinematicBody& body);
    void Remove(KinematicBody& body);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);

    // Pairs that have been told of their overlap (for tests and debug views).
    int ContactCount() const { return static_cast<int>(contacts_.size()); }
    bool AreTouching(const Collider& a, const Collider& b) const;

private:
    struct Contact {
        Collider* a;  // registered first
        Collider* b;
        bool heardA = false, heardB = false;  // the side's node has had the enter
    };
    struct Notice {
        Collider* a;
        Collider* b;
        bool enter;
        bool owedA = true, owedB = true;
    };

    void Deliver(Notice& notice);
    void DeliverSide(Notice& notice, bool sideA);
    void Tell(Collider& listener, Collider& other, bool enter);
    Contact* FindContact(const Collider* a, const Collider* b);
    void FindTouching();

    Scene& scene_;
    LayerCollisionMatrix matrix_;
    std::vector<Collider*> colliders_;  // registration order
    std::vector<KinematicBody*> bodies_;
    std::vector<Rigidbody2D*> bodies2D_;
    std::vector<Contact> contacts_;  // sorted by (a, b) registration order
    std::vector<Notice> notices_;    // of the step being delivered
    uint64_t nextSerial_ = 1;
    // Working lists of a step, kept so that a step allocates nothing once they have grown.
    std::vector<Collider*> live_;         // registration order
    std::vector<BroadPhase::Box> boxes_;  // of live_
    BroadPhase broadPhase_;
    std::vector<BroadPhase::Pair> pairs_;
    std::vector<std::pair<Collider*, Collider*>> touching_;
    std::vector<Contact> nextContacts_;
    std::vector<Notice> enters_;
};

}  // namespace engine
