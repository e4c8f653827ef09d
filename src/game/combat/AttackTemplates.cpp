/*
 * Reads an attack tile's authored values, checks them, and builds the tile's node tree from them.
 * Registration ties the two together: each attack tile template gets a factory that passes its
 * loaded values to BuildAttackTile. The effect entries are built twice for different ends, once
 * during reading just to find faults, and again for every tile, because effects carry their own
 * state.
 */
#include "game/combat/AttackTemplates.h"

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/combat/AttackTile.h"
#include "game/combat/CombatTemplates.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/content/ContentNames.h"
#include "game/content/ContentRanges.h"

namespace game {

void AttackTileValues::Read(engine::AssetReader& r) {
    r.Field("triggerPointsRequired", triggerPointsRequired, kTriggerPoints);
    r.Optional("placeTile", placeTile);
    r.Optional("triggerTile", triggerTile);
    r.Field("projectile", projectile);
    // The reference is checked while the file is read, so a wrong projectile name shows up here
    // and not at the first shot.
    CheckTemplateRef(r, "projectile", projectile, "Projectiles/");
    r.Field("attackRange", attackRange, kDistance);
    r.Field("health", health, kHealth);
    // At least one tier is demanded because the first one is the model a new tile shows.
    if (r.Field("upgradeTiers", upgradeTiers)) r.Size("upgradeTiers", upgradeTiers, 1, 100);
    // Each entry is built on trial with the entry's reader, which records the faults; the effect
    // itself is thrown away.
    if (r.Field("attackEffects", attackEffects))
        CheckEffects(r, attackEffects, [](const EffectEntry& e, engine::AssetReader& er) {
            effect::attack::CreateAttackEffect(e, er);
        });
}

namespace {

// The shaft narrows from 0.45 to 0.38 and the roof starts at 0.5, so it overhangs. The roof adds
// half a unit: a tier of height 1.2 peaks at 1.7.
std::shared_ptr<engine::Mesh> TowerMesh(const std::string& name, const AttackTileValues::Tier& tier) {
    engine::MeshBuilder builder(name);
    builder.SetColor(tier.color);
    builder.Frustum(6, 0.45f, 0.38f, 0, tier.height, 90);
    builder.Frustum(6, 0.5f, 0, tier.height, tier.height + 0.5f, 90);
    return builder.Take();
}

}  // namespace

// AttackTile::Awake reads attackRange, health, the effects and the collider, so all of them must
// be in place before it runs; keep new fields it needs inside this build scope.
AttackTile* BuildAttackTile(engine::Scene& scene, engine::Node* parent, const std::string& name,
                            const AttackTileValues& values) {
    engine::Scene::BuildScope build(scene);
    engine::Node* root = scene.CreateNode(name, parent);
    auto* tile = root->AddComponent<AttackTile>();
    tile->triggerPointsRequired = values.triggerPointsRequired;
    tile->placeTile = values.placeTile;
    tile->triggerTile = values.triggerTile;
    tile->projectile = values.projectile;
    tile->attackRange = values.attackRange;
    tile->health = values.health;
    // The index in upgradeTiers is the level, so the order of the authored tiers must be kept.
    for (size_t i = 0; i < values.upgradeTiers.size(); ++i)
        tile->upgradeTiers.push_back(TowerMesh(name + " " + std::to_string(i), values.upgradeTiers[i]));
    // An entry that yields null is skipped, and the others keep their order, which is the order
    // the hooks run in.
    for (const EffectEntry& entry : values.attackEffects)
        if (auto effect = effect::attack::CreateAttackEffect(entry))
            tile->attackEffects.push_back(std::move(effect));

    engine::Node* model = scene.CreateNode("Model", root);
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    // Values filled in by code need not have passed Read, so the list may be empty here.
    if (!tile->upgradeTiers.empty()) renderer->mesh = tile->upgradeTiers[0];
    renderer->SetSharedMaterial(engine::Material::Create(engine::ShaderKind::Lit, name));
    tile->tileModel = model;

    // The detection volume has a node of its own because SetOwner changes that node's layer, which
    // must not touch the tile's root.
    engine::Node* range = scene.CreateNode("Range", root);
    tile->sphereCollider = range->AddComponent<engine::SphereCollider>();

    tile->triggerBar =
        HealthbarCanvas::Build(scene, root, HealthbarCanvas::Kind::Trigger, root, kAttackTileBarHeight);
    return tile;
}

// The factory drops the folder from the path: "Tiles/Watchtower" builds a tile named "Watchtower",
// and its meshes and material take that name too.
void RegisterAttackTemplates(engine::TemplateLibrary& library) {
    RegisterValueTemplates<AttackTileValues>(
        library, [](const TemplateName& t) { return t.tileType == TileType::Attack; }, "attack tile",
        [](engine::Scene& scene, engine::Node* parent, const std::string& name,
           const AttackTileValues& values) { return BuildAttackTile(scene, parent, name, values); });
}

}  // namespace game
