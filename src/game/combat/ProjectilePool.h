#pragma once
// Landed projectiles rest here, retired from the scene, until the next shot of their template, so
// a long battle builds no projectile after its first volleys. A reused shot comes back as a new
// one would (Scene::Reuse): the frame runs every shot in the same order either way.
#include <cstddef>
#include <string>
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
    // Counts a projectile just built, so that every one of its template can rest without the
    // resting list growing when it lands.
    void Built(const Projectile& projectile);
    // Retires a landed projectile: gone at once, ready for Take from the next frame on.
    void Put(Projectile& projectile);
    size_t RestingCount() const;

private:
    // The resting shots of one template (the node's name), the last landed last.
    struct Resting {
        std::string name;
        std::vector<Projectile*> shots;
        size_t built = 0;  // shots of the template built so far
    };
    std::vector<Projectile*>* ShotsOf(std::string_view name);
    Resting& RestingOf(std::string_view name);

    engine::Scene& scene_;
    // Retired nodes stay in memory as long as the scene.
    std::vector<Resting> resting_;
};

}  // namespace game
