/*
 * Flies a shot along an arc from its start to a landing point and settles the blow there. Fire
 * takes a resting shot from ProjectilePool or builds one, then calls Setup before Shoot, because
 * Shoot plans the flight from the start position that Setup stores. Update calls Step, which
 * advances progress; at 1, Land settles the blow and hands the shot back to the pool. The
 * functions at the end read a template's values and build its node.
 */
#include "game/combat/Projectile.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Quat.h"
#include "engine/math/Transcendental.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/time/Time.h"
#include "framework/services/FloatingTextService.h"
#include "game/combat/CombatTemplates.h"
#include "game/combat/ITargetable.h"
#include "game/combat/ProjectilePool.h"
#include "game/content/ContentNames.h"
#include "game/content/ContentRanges.h"
#include "game/models/ModelLibrary.h"

namespace game {

namespace {

constexpr std::string_view kProjectileFolder = "Projectiles/";
// Below this time scale the game counts as paused: projectiles hang in the air.
constexpr float kPausedTimeScale = 0.001f;

}  // namespace

void Projectile::Setup(engine::Vec3 start, float blowDamage, bool didCrit) {
    startPos = start;
    progress = 0;
    damage = blowDamage;
    crit = didCrit;
    // ProjectilePool::Put clears this handle when a shot retires, so a reused shot has to take its
    // model again here.
    projectilModel = node()->ChildCount() > 0 ? node()->Child(0) : nullptr;
}

void Projectile::Shoot(ITargetable* shotTarget) {
    target = TargetableRef(shotTarget);
    endPos = shotTarget && shotTarget->transform() ? shotTarget->transform()->Position() : startPos;
    // Flights grow with distance up to 4 units away, then stay the same.
    const float a = std::min(engine::Vec3::Distance(startPos, endPos) * 0.25f, 1.0f);
    // With speed 1, a target 2 units away gives a = 0.5 and a flight of 0.5 + 2 * 0.5 = 1.5
    // seconds. The clamp keeps flights between 0.5 and 2.5 seconds; a speed of 0 or less gives
    // 0.5.
    const float reach = speed != 0 ? a / speed : 0.0f;
    duration = 0.5f + 2.0f * (reach < 0 ? 0.0f : engine::Clamp01(reach));
    // With height 5 the arc is 1.25 for a target at the start and 1.25 + 0.25 * 3.75 = 2.1875 from
    // 4 units on.
    realHeight = 0.25f * height + std::min(a * 0.25f, 1.0f) * 0.75f * height;
}

void Projectile::Update() {
    if (engine::Time::timeScale() < kPausedTimeScale) return;
    Step(engine::Time::deltaTime());
}

void Projectile::Step(float dt) {
    // Once the target is gone, endPos stays put and the shot flies on to it.
    if (ITargetable* t = target.Get(); t && t->transform()) {
        const engine::Vec3 at = t->transform()->Position();
        // The landing point never rises above the launch height.
        endPos =
            engine::Vec3::MoveTowards(endPos, {at.x, std::min(at.y, startPos.y), at.z}, kFollowSpeed * dt);
    }
    if (engine::Node* model = projectilModel.Get())
        model->SetLocalRotation(model->LocalRotation() *
                                engine::Quat::AngleAxis(rotationSpeed * dt, engine::Vec3::Right()));

    progress += duration > 0 ? dt / duration : 1.0f;
    const engine::Vec3 old = node()->Position();
    const engine::Vec3 next =
        startPos + (endPos - startPos) * engine::Clamp01(progress) +
        engine::Vec3::Up() * (engine::Sin(std::numbers::pi_v<float> * progress) * realHeight);
    // A step this small has no direction to face, so the old rotation stays.
    if ((next - old).SqrLength() > 1e-12f) node()->SetRotation(engine::Quat::LookRotation(next - old));
    node()->SetPosition(next);
    if (progress >= 1) Land();
}

void Projectile::Land() {
    if (ITargetable* t = target.Get(); t && t->transform()) {
        // On level ground, a target running straight off at 5 units a second through a 1.5 second
        // flight gets 7.5 units away while the landing point follows for 4.5, so the gap of 3 is a
        // miss.
        if (engine::Vec3::Distance(t->transform()->Position(), endPos) < kHitRadius) {
            t->Hit(damage, crit);
        } else {
            framework::FloatingTextService::Current().ShowText(
                {.text = "Miss!",
                 .worldPosition = node()->Position() + engine::Vec3::Up(),
                 .textColor = engine::Color{0.5f, 0.5f, 0.5f, 1},
                 .textSize = 1,
                 .timeMult = 1.5f});
        }
    }
    // Gone for every later check of this frame, so it never lands twice.
    target = TargetableRef();
    if (scene()) scene()->System<ProjectilePool>().Put(*this);
}

Projectile* Projectile::Fire(engine::Scene& scene, std::string_view templateName, engine::Node* parent,
                             engine::Vec3 spawn, engine::Vec3 start, ITargetable* shotTarget,
                             float blowDamage, bool didCrit) {
    ProjectilePool& pool = scene.System<ProjectilePool>();
    Projectile* projectile = pool.Take(templateName, parent);
    engine::Node* made = projectile ? projectile->node() : scene.Instantiate(templateName, parent);
    // Only a newly built shot is counted; a reused one was counted when it was built.
    if (made && !projectile && (projectile = made->GetComponent<Projectile>())) pool.Built(*projectile);
    if (!projectile) {
        engine::Log::Error("Could not create the projectile " + std::string(templateName));
        if (made) scene.Destroy(made);
        return nullptr;
    }
    made->SetPosition(spawn);
    projectile->Setup(start, blowDamage, didCrit);
    projectile->Shoot(shotTarget);
    return projectile;
}

void ProjectileValues::Read(engine::AssetReader& r) {
    r.Field("speed", speed);
    r.Field("height", height, kDistance);
    r.Optional("rotationSpeed", rotationSpeed, {-kTurnSpeed.max, kTurnSpeed.max});
    // Speed is read first without a range, so that 0 or less gets its own message, and then again
    // against kSpeed.
    if (r.Ok() && speed <= 0) r.Fail("speed", "must be above 0");
    if (r.Ok()) r.Field("speed", speed, kSpeed);
}

Projectile* BuildProjectile(engine::Scene& scene, engine::Node* parent, std::string_view name,
                            const ProjectileValues& values) {
    engine::Scene::BuildScope build(scene);
    // The pool files resting shots under this node name, so renaming the node would put the shot
    // where Take does not look for it.
    engine::Node* root = scene.CreateNode(std::string(name), parent);
    engine::Node* model = scene.CreateNode("Model", root);
    if (const auto kind = models::ModelLibrary::ProjectileKindOf(name))
        models::ModelLibrary::Instance().AttachStatic(*model,
                                                      models::ModelLibrary::Instance().Projectile(*kind));
    auto* projectile = root->AddComponent<Projectile>();
    projectile->speed = values.speed;
    projectile->height = values.height;
    projectile->rotationSpeed = values.rotationSpeed;
    projectile->projectilModel = root->Child(0);
    return projectile;
}

void RegisterProjectileTemplates(engine::TemplateLibrary& library) {
    RegisterValueTemplates<ProjectileValues>(
        library, TemplatesStartingWith(kProjectileFolder), "projectile",
        [](engine::Scene& scene, engine::Node* parent, const std::string& name,
           const ProjectileValues& values) { return BuildProjectile(scene, parent, name, values); });
}

}  // namespace game
