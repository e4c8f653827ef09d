/*
 * Turns authored values into scene nodes for unit tiles and their units. Each Read method fills a
 * value struct from content and reports bad entries to the reader; RegisterUnitTemplates ties each
 * struct to the names it serves and to the function that builds from it. A built tile carries its
 * visible camp, hidden nodes holding the look of each level, the detection volume, the trigger bar
 * and the effects. A built unit carries only its own numbers, because the tile that spawns it
 * supplies mesh and material afterwards.
 */
#include "game/combat/UnitTemplates.h"

#include <memory>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/combat/BlendshapeAnimation.h"
#include "game/combat/CombatTemplates.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/combat/UnitController.h"
#include "game/combat/UnitEffects.h"
#include "game/combat/UnitTile.h"
#include "game/content/ContentRanges.h"
#include "game/models/ModelLibrary.h"

namespace game {
namespace {

using Style = BlendshapeAnimation::AnimationStyle;

constexpr engine::EnumName<Style> kStyles[] = {
    {"Archer", Style::Archer}, {"Peasant", Style::Peasant}, {"AxeThrower", Style::AxeThrower}};

engine::Node* Child(engine::Scene& scene, const char* name, engine::Node* parent) {
    return scene.CreateNode(name, parent);
}

UnitTile* BuildTile(engine::Scene& scene, engine::Node* parent, const std::string& name,
                    const UnitTileValues& values) {
    // UnitTile::Awake reads the volume, the bar, the attack range and the effects, all of which
    // are assigned after AddComponent returns. Awake must therefore not run before the assignments
    // at the end of this function are done.
    engine::Scene::BuildScope build(scene);
    engine::Node* root = scene.CreateNode(name, parent);

    // The camp on the cell grows with the level; every level shows the same figures.
    const auto building = models::ModelLibrary::BuildingKindOf(name);
    const auto figure = models::ModelLibrary::UnitKindOf(values.unitData.unitPrefab);
    models::ModelLibrary& library = models::ModelLibrary::Instance();
    auto buildingMesh = [&](int level) {
        // A tile name without a building kind gives a null mesh at every level.
        return building ? library.Building(*building, models::BuildingTier(level)) : nullptr;
    };
    engine::Node* model = Child(scene, "Model", root);
    auto* modelRenderer = model->AddComponent<engine::MeshRenderer>();
    modelRenderer->mesh = buildingMesh(0);
    modelRenderer->SetSharedMaterial(library.StaticMaterial());
    engine::Node* modelTiers = Child(scene, "ModelTiers", root);
    // The tier nodes are a store, not part of the picture: UnitTile::UpdateTileVisuals copies
    // their meshes to the visible model and to the units, so both parents stay inactive.
    modelTiers->SetActive(false);
    engine::Node* unitTiers = Child(scene, "UnitTiers", root);
    unitTiers->SetActive(false);
    std::vector<engine::Handle<engine::Node>> tileModelTiers;
    std::vector<engine::Handle<engine::MeshRenderer>> tierModels;
    // One material serves all unit tiers. UpdateTileVisuals copies it before handing it to units,
    // so writes made in battle do not reach this one.
    const auto unitMaterial = models::ModelLibrary::NewUnitMaterial(name);
    // Each pass appends one entry to both lists, so an entry's index is the tile level it belongs
    // to. With modelTiers at 6 the lists cover levels 0 to 5.
    for (int level = 0; level < values.modelTiers; ++level) {
        engine::Node* tier = Child(scene, "Tier", modelTiers);
        tier->AddComponent<engine::MeshRenderer>()->mesh = buildingMesh(level);
        tileModelTiers.emplace_back(tier);
        auto* unitModel = Child(scene, "Tier", unitTiers)->AddComponent<engine::MeshRenderer>();
        unitModel->mesh = figure ? library.Unit(*figure, models::Side::Player) : nullptr;
        unitModel->SetSharedMaterial(unitMaterial);
        tierModels.emplace_back(unitModel);
    }
    auto* volume = Child(scene, "Detection", root)->AddComponent<engine::SphereCollider>();
    // Stays null when the values turn the death effect off; the tile checks its handle before each
    // use.
    engine::ParticleEmitter* burst =
        values.deathEffect ? Child(scene, "DeathEffect", root)->AddComponent<engine::ParticleEmitter>()
                           : nullptr;
    if (burst) models::ModelLibrary::SetUpDeathBurst(*burst);
    HealthbarCanvas* bar =
        HealthbarCanvas::Build(scene, root, HealthbarCanvas::Kind::Trigger, model, kUnitTileBarHeight);

    auto* animation = root->AddComponent<BlendshapeAnimation>();
    animation->style = values.animationStyle;
    animation->attackAnim = values.attackAnim.curve;
    animation->attackAnimPeasant = values.attackAnimPeasant.curve;
    animation->walkAnim = values.walkAnim.curve;

    // Added last, so that its creation step sees the bar and the volume created.
    auto* tile = root->AddComponent<UnitTile>();
    tile->tileModel = model;
    tile->tileModelTiers = std::move(tileModelTiers);
    tile->tierModels = std::move(tierModels);
    tile->triggerBar = bar;
    tile->triggerPointsRequired = values.triggerPointsRequired;
    tile->placeTile = values.placeTile;
    tile->triggerTile = values.triggerTile;
    tile->deathSounds = values.deathSounds;
    tile->unitData = values.unitData;
    tile->sphereCollider = volume;
    // UnitTile::UnitMesh prefers this mesh on opponent tiles. It stays unset when the unit prefab
    // has no known figure.
    if (figure) tile->opponentUnitMesh = library.Unit(*figure, models::Side::Opponent);
    tile->deathEffect = burst;
    // Effects keep the order of the content, and an entry for which Create returns nothing is
    // skipped.
    for (const EffectEntry& entry : values.unitEffects)
        if (auto effect = effect::unit::UnitEffectBase::Create(entry))
            tile->unitEffects.push_back(std::move(effect));
    return tile;
}

// The renderer gets neither mesh nor material here. UnitTile::AddUnit instantiates the template,
// looks for the UnitController on its root and later passes the look on through UpdateVisuals, so
// the controller has to sit on the root node.
UnitController* BuildUnit(engine::Scene& scene, engine::Node* parent, const std::string& name,
                          const UnitValues& values) {
    engine::Scene::BuildScope build(scene);
    engine::Node* root = scene.CreateNode(name, parent);
    auto* renderer = root->AddComponent<engine::MeshRenderer>();
    // The pose weights and the hit flash, written in battle.
    renderer->PropertyBlock().Reserve(BlendshapeAnimation::GetClipIds().size() + 1);
    auto* unit = root->AddComponent<UnitController>();
    unit->moveSpeed = values.moveSpeed;
    unit->targetableSize = values.targetableSize;
    unit->attackRange = values.attackRange;
    unit->attackSFX = values.attackSFX;
    unit->projectile = values.projectile;
    unit->meshRenderer = renderer;
    return unit;
}

}  // namespace

std::span<const engine::EnumName<Style>> EnumNames(Style) {
    return kStyles;
}

void CurveValue::Read(engine::AssetReader& r) {
    std::string error;
    // If the JSON cannot be read, the curve keeps the value it had, such as the linear default in
    // UnitTileValues, and the error goes to the reader.
    if (auto read = engine::AnimationCurve::FromJson(r.Node(), error))
        curve = std::move(*read);
    else
        r.Fail(error);
}

void UnitTileValues::Read(engine::AssetReader& r) {
    r.Field("triggerPointsRequired", triggerPointsRequired, kTriggerPoints);
    r.Field("placeTile", placeTile);
    r.Optional("triggerTile", triggerTile);
    r.Optional("deathSounds", deathSounds);
    r.Field("unitData", unitData);
    // The entries are checked only if the field itself was read. Create is called here for its
    // error reports and its result is dropped; BuildTile creates the effects the tile keeps.
    if (r.Field("unitEffects", unitEffects))
        CheckEffects(r, unitEffects, [](const EffectEntry& e, engine::AssetReader& er) {
            effect::unit::UnitEffectBase::Create(e, er);
        });
    r.Optional("animationStyle", animationStyle);
    r.Optional("attackAnim", attackAnim);
    r.Optional("attackAnimPeasant", attackAnimPeasant);
    r.Optional("walkAnim", walkAnim);
    r.Optional("modelTiers", modelTiers, kLevels);
    r.Optional("deathEffect", deathEffect);
}

void UnitValues::Read(engine::AssetReader& r) {
    r.Field("moveSpeed", moveSpeed, kSpeed);
    r.Field("targetableSize", targetableSize, kDistance);
    r.Field("attackRange", attackRange, kDistance);
    r.Optional("attackSFX", attackSFX);
    r.Optional("projectile", projectile);
    CheckTemplateRef(r, "projectile", projectile, "Projectiles/", true);
}

// Tiles are chosen by their tile type, units by the start of their path.
void RegisterUnitTemplates(engine::TemplateLibrary& library) {
    RegisterValueTemplates<UnitTileValues>(
        library, [](const TemplateName& t) { return t.tileType == TileType::Unit; }, "unit tile", BuildTile);
    // The kings' fighting units are built by their own controller.
    RegisterValueTemplates<UnitValues>(
        library,
        [](const TemplateName& t) {
            // "Units/Peasant" passes both tests, while a name beginning with "Units/King" passes
            // the first and fails the second. An ordinary unit whose name begins with King would
            // therefore not be registered here.
            return TemplatesStartingWith("Units/")(t) && !TemplatesStartingWith("Units/King")(t);
        },
        "unit", BuildUnit);
}

}  // namespace game
