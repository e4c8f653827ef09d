#pragma once
// Landed projectiles rest here, retired from the scene, until the next shot of their template, so
// a long battle builds no projectile after its first volleys. A reused shot comes back as a new
// one would (Scene::Reuse): the frame runs every shot in the same order either way.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class Projectile;

// One per scene (Scene::System).
class ProjectilePool {
public:
    explicit ProjectilePool(engine::Scene& scene) : scene_(scene) {}

    // A resting projectile of the template, back under `parent` (a root when null) with the
    // placement a new one has; null when none rests.
    Projectile* Take(std::string_view templateName, engine::Node* parent);
    // Retires a landed projectile: gone at once, ready for Take from the next frame on.
    void Put(Projectile& projectile);
    size_t RestingCount() const { return resting_.size(); }

private:
    engine::Scene& scene_;
    // Retired nodes stay in memory as long as the scene.
    std::vector<Projectile*> resting_;
};

}  // namespace game
