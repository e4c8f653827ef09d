#include "game/combat/ProjectilePool.h"

#include <algorithm>

#include "engine/math/Quat.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/combat/Projectile.h"

namespace game {

namespace {

// Where a template builds its nodes: at the parent, unturned, unscaled.
void PlaceAsBuilt(engine::Node& node) {
    node.SetLocalPosition({});
    node.SetLocalRotation(engine::Quat::Identity());
    node.SetLocalScale(engine::Vec3::One());
}

}  // namespace

std::vector<Projectile*>* ProjectilePool::ShotsOf(std::string_view name) {
    for (Resting& r : resting_)
        if (r.name == name) return &r.shots;
    return nullptr;
}

ProjectilePool::Resting& ProjectilePool::RestingOf(std::string_view name) {
    for (Resting& r : resting_)
        if (r.name == name) return r;
    return resting_.emplace_back(Resting{std::string(name), {}});
}

size_t ProjectilePool::RestingCount() const {
    size_t count = 0;
    for (const Resting& r : resting_) count += r.shots.size();
    return count;
}

Projectile* ProjectilePool::Take(std::string_view templateName, engine::Node* parent) {
    // The node carries the template's name without its folder.
    std::vector<Projectile*>* shots = ShotsOf(templateName.substr(templateName.find('/') + 1));
    if (!shots) return nullptr;
    for (size_t i = shots->size(); i-- > 0;) {
        Projectile* p = (*shots)[i];
        engine::Node* node = p->node();
        if (!scene_.Reuse(node, parent)) continue;
        shots->erase(shots->begin() + static_cast<std::ptrdiff_t>(i));
        PlaceAsBuilt(*node);
        for (engine::Node* child : node->Children()) PlaceAsBuilt(*child);
        return p;
    }
    return nullptr;
}

void ProjectilePool::Put(Projectile& projectile) {
    // Its own handle to the model would make the reuse take new lifetime blocks; the next
    // Setup takes the model again.
    projectile.projectilModel.Reset();
    // One already destroyed (its hit took its parent) is freed as usual.
    if (projectile.IsDestroyed()) return;
    engine::Node* node = projectile.node();
    scene_.Retire(node);
    RestingOf(node->Name()).shots.push_back(&projectile);
}

void ProjectilePool::Built(const Projectile& projectile) {
    Resting& r = RestingOf(projectile.node()->Name());
    ++r.built;
    // Room for all of them to rest at once: a landing never grows the list.
    if (r.shots.capacity() < r.built) r.shots.reserve(std::max(r.built, 2 * r.shots.capacity()));
}

}  // namespace game
