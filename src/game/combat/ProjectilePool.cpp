#include "game/combat/ProjectilePool.h"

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

Projectile* ProjectilePool::Take(std::string_view templateName, engine::Node* parent) {
    // The node carries the template's name without its folder.
    const std::string_view name = templateName.substr(templateName.find('/') + 1);
    for (size_t i = resting_.size(); i-- > 0;) {
        Projectile* p = resting_[i];
        engine::Node* node = p->node();
        if (node->Name() != name || !scene_.Reuse(node, parent)) continue;
        resting_.erase(resting_.begin() + static_cast<std::ptrdiff_t>(i));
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
    scene_.Retire(projectile.node());
    resting_.push_back(&projectile);
}

}  // namespace game
