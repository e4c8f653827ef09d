#pragma once
// The missile of attack tiles and ranged units. It arcs from where it was set up to its target,
// drifts after a target that moves (at most kFollowSpeed per second, so a fast target escapes),
// and on arrival hits the target when it still stands near the landing point, else shows "Miss!".
// The node's first child is the visible model, which spins while it flies.
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/resources/AssetReader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/combat/Targetables.h"

namespace engine {
class Node;
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace game {

class ITargetable;

class Projectile : public engine::Component {
public:
    // How fast the landing point follows a moving target, units per second.
    static constexpr float kFollowSpeed = 3.0f;
    // A target this close to the landing point is hit.
    static constexpr float kHitRadius = 1.0f;

    engine::Vec3 startPos;
    engine::Vec3 endPos;
    TargetableRef target;
    float progress = 0;
    float speed = 1;   // higher is a shorter flight
    float height = 5;  // arc height scale
    float damage = 0;
    float rotationSpeed = 0;  // model spin, degrees per second
    float duration = 0;       // seconds of this flight
    float realHeight = 0;     // arc height of this flight
    bool crit = false;
    engine::Handle<engine::Node> projectilModel;

    // Starts a flight from `start` (a unit fires from its own position) with the blow it carries.
    void Setup(engine::Vec3 start, float blowDamage, bool didCrit);
    // Aims at the target and plans the flight: longer and higher for farther targets.
    void Shoot(ITargetable* shotTarget);

    void Update() override;
    // One flight step of dt game seconds.
    void Step(float dt);

    // Builds the projectile template `templateName` under `parent` at `spawn`, sets it up from
    // `start` and shoots it at `shotTarget`. Null, with an error, when the template is unknown.
    static Projectile* Fire(engine::Scene& scene, std::string_view templateName, engine::Node* parent,
                            engine::Vec3 spawn, engine::Vec3 start, ITargetable* shotTarget, float blowDamage,
                            bool didCrit);

private:
    void Land();
};

// The authored values of a projectile template ("Projectiles/Arrow.json").
struct ProjectileValues {
    float speed = 1;
    float height = 5;
    float rotationSpeed = 0;

    void Read(engine::AssetReader& r);
};

// A projectile node under `parent` with its model child.
Projectile* BuildProjectile(engine::Scene& scene, engine::Node* parent, std::string_view name,
                            const ProjectileValues& values);
// Registers every projectile template the content may name ("Projectiles/...").
void RegisterProjectileTemplates(engine::TemplateLibrary& library);

}  // namespace game
