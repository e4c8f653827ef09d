#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <typename T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
// A collider destroyed with deferred destruction is still registered until the end of the frame,
// but it is already gone for every check.
bool Gone(const Collider& c) {
    return c.IsDestroyed() || !c.node() || c.node()->IsDestroyed();
}
}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
    scene_.Hooks().physicsStep.Add([this](float dt) { Step(dt); }, this);
}

PhysicsWorld::~PhysicsWorld() {
    scene_.Hooks().physicsStep.RemoveAll(this);
}

PhysicsWorld* PhysicsWorld::Current() {
    Scene* scene = Scene::Current();
    return scene ? &scene->System<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.serial_ != 0) return;
    collider.serial_ = nextSerial_++;
    colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.serial_ == 0) return;
    collider.serial_ = 0;
    Erase(colliders_, &collider);

    // Settle the world first, then tell: the listeners may add or remove colliders themselves.
    std::vector<Collider*> told;
    for (Notice& n : notices_) {
        if (n.a != &collider && n.b != &collider) continue;
        const bool removedIsA = n.a == &collider;
        bool& owedOther = removedIsA ? n.owedB : n.owedA;
        if (!n.enter && owedOther) told.push_back(removedIsA ? n.b : n.a);
        n.owedA = n.owedB = false;
    }
    for (const Contact& c : contacts_) {
        if (c.a == &collider && c.heardB) told.push_back(c.b);
        if (c.b == &collider && c.heardA) told.push_back(c.a);
    }
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [&](const Contact& c) { return c.a == &collider || c.b == &collider; }),
                    contacts_.end());
    if (told.empty()) return;
    Scene::DispatchGuard guard(scene_);
    for (Collider* other : told) Tell(*other, collider, false);
}

void PhysicsWorld::Add(KinematicBody& body) {
    AddOnce(bodies_, &body);
}
void PhysicsWorld::Remove(KinematicBody& body) {
    Erase(bodies_, &body);
}
void PhysicsWorld::Add(Rigidbody2D& body) {
    AddOnce(bodies2D_, &body);
}
void PhysicsWorld::Remove(Rigidbody2D& body) {
    Erase(bodies2D_, &body);
}

PhysicsWorld::Contact* PhysicsWorld::FindContact(const Collider* a, const Collider* b) {
    // Contacts are sorted by the serials of (a, b), a registered first; a removed collider has
    // serial 0 and no contacts left.
    if (a->serial_ == 0 || b->serial_ == 0) return nullptr;
    if (b->serial_ < a->serial_) std::swap(a, b);
    const auto key = std::pair(a->serial_, b->serial_);
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key, [](const Contact& c, const auto& k) {
        return std::pair(c.a->serial_, c.b->serial_) < k;
    });
    return it != contacts_.end() && it->a == a && it->b == b ? &*it : nullptr;
}

// The broad phase gives the candidate pairs as (earlier, later) in registration order, sorted, so
// notifications replay as an all-pairs test would order them.
void PhysicsWorld::FindTouching() {
    touching_.clear();
    broadPhase_.Find(boxes_, matrix_, pairs_);
    for (const auto& [i, j] : pairs_)
        if (Overlaps(*live_[i], *live_[j])) touching_.emplace_back(live_[i], live_[j]);
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    return const_cast<PhysicsWorld*>(this)->FindContact(&a, &b) != nullptr;
}

void PhysicsWorld::Step(float dt) {
    Scene::DispatchGuard guard(scene_);
    for (KinematicBody* body : bodies_) body->ApplyMoves();
    for (Rigidbody2D* body : bodies2D_) body->Step(dt);
    live_.clear();
    boxes_.clear();
    for (Collider* c : colliders_) {
        if (Gone(*c)) continue;
        c->UpdateVolume();
        live_.push_back(c);
        boxes_.push_back({c->Bounds(), c->Layer()});
    }
    FindTouching();

    // Both lists are ordered by the serials of (a, b): merge them.
    auto key = [](const Collider* a, const Collider* b) { return std::pair(a->serial_, b->serial_); };
    std::vector<Contact>& next = nextContacts_;
    std::vector<Notice>& enters = enters_;
    next.clear();
    enters.clear();
    notices_.clear();
    size_t old = 0, cur = 0;
    const std::vector<std::pair<Collider*, Collider*>>& touching = touching_;
    while (old < contacts_.size() || cur < touching.size()) {
        const bool oldLeft = old < contacts_.size(), curLeft = cur < touching.size();
        const auto oldKey =
            oldLeft ? key(contacts_[old].a, contacts_[old].b) : std::pair<uint64_t, uint64_t>();
        const auto curKey =
            curLeft ? key(touching[cur].first, touching[cur].second) : std::pair<uint64_t, uint64_t>();
        if (oldLeft && (!curLeft || oldKey < curKey)) {
            const Contact& gone = contacts_[old++];
            // A side destroyed this frame is treated as removed: it hears nothing more.
            notices_.push_back(
                {gone.a, gone.b, false, gone.heardA && !Gone(*gone.a), gone.heardB && !Gone(*gone.b)});
        } else if (!oldLeft || curKey < oldKey) {
            next.push_back({touching[cur].first, touching[cur].second});
            enters.push_back({touching[cur].first, touching[cur].second, true});
            ++cur;
        } else {
            next.push_back(contacts_[old++]);
            ++cur;
        }
    }
    contacts_.swap(next);
    notices_.insert(notices_.end(), enters.begin(), enters.end());
    // Listeners may remove colliders, which settles their notices in place; the list keeps its size.
    for (size_t i = 0; i < notices_.size(); ++i) Deliver(notices_[i]);
    notices_.clear();
}

void PhysicsWorld::Deliver(Notice& notice) {
    DeliverSide(notice, true);
    DeliverSide(notice, false);
}

void PhysicsWorld::DeliverSide(Notice& notice, bool sideA) {
    bool& owed = sideA ? notice.owedA : notice.owedB;
    if (!owed) return;
    owed = false;
    Collider& listener = sideA ? *notice.a : *notice.b;
    Collider& other = sideA ? *notice.b : *notice.a;
    if (notice.enter) {
        // The pair may have ended while an earlier listener was told.
        Contact* c = FindContact(notice.a, notice.b);
        if (!c) return;
        (sideA ? c->heardA : c->heardB) = true;
    }
    Tell(listener, other, notice.enter);
}

void PhysicsWorld::Tell(Collider& listener, Collider& other, bool enter) {
    Node* node = listener.node();
    if (!node) return;
    for (int i = 0; i < node->ComponentCount(); ++i) {
        // An enter is stale once either side has left the world during an earlier listener.
        if (node->IsDestroyed() || (enter && (listener.serial_ == 0 || other.serial_ == 0))) return;
        Component* component = node->ComponentAt(i);
        if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
        if (enter)
            component->OnTriggerEnter(other);
        else
            component->OnTriggerExit(other);
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
    bool found = false;
    float best = maxDistance;
    for (Collider* c : colliders_) {
        if (Gone(*c) || !mask.Contains(c->Layer())) continue;
        c->UpdateVolume();
        ShapeHit h;
        if (c->Raycast(ray, best, h) && (!found || h.distance < best)) {
            found = true;
            best = h.distance;
            hit = {ray.GetPoint(h.distance), h.normal, h.distance, c};
        }
    }
    return found;
}

}  // namespace engine
