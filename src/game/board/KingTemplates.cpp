#include "game/board/KingTemplates.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/board/BoardTemplates.h"
#include "game/board/KingPoses.h"
#include "game/board/KingRotator.h"
#include "game/board/KingTile.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/content/ContentNames.h"
#include "game/models/ModelLibrary.h"

namespace game {

using effect::king::KingAttack;
using effect::king::KingEffectBase;

void KingTileValues::Read(engine::AssetReader& r) {
    r.Optional("triggerPointsRequired", triggerPointsRequired);
    r.Optional("placeTile", placeTile);
    r.Optional("triggerTile", triggerTile);
    r.Field("maxHealth", maxHealth);
    r.Field("baseRotationSpeed", baseRotationSpeed);
    r.Field("rotationSpeedPrLevel", rotationSpeedPrLevel);
    r.Field("baseAccelerationSpeed", baseAccelerationSpeed);
    r.Field("accelerationSpeedPrlevel", accelerationSpeedPrlevel);
    r.Field("baseTriggerPoints", baseTriggerPoints);
    r.Optional("startingLives", startingLives);
    r.Field("kingUnitPrefab", kingUnitPrefab);
    r.Field("kingEffects", kingEffects);
}

std::unique_ptr<KingEffectBase> CreateKingEffect(const EffectEntry& entry) {
    engine::AssetReader r = entry.Reader();
    if (entry.type == "KingAttack") {
        auto attack = std::make_unique<KingAttack>();
        r.Field("damage", attack->damage);
        r.Field("kingDamage", attack->kingDamage);
        r.Field("timeBetweenAttacks", attack->timeBetweenAttacks);
        r.Optional("requireOnLand", attack->requireOnLand);
        if (attack->timeBetweenAttacks <= 0) r.Fail("timeBetweenAttacks", "must be above 0");
        if (!r.Ok()) {
            engine::Log::Error(r.Error());
            return nullptr;
        }
        return attack;
    }
    engine::Log::Error("Unknown king effect \"" + entry.type + "\" in " + entry.file + " at " + entry.path);
    return nullptr;
}

KingTile* BuildKingTile(engine::Scene& scene, engine::Node* parent, const KingTileValues& values) {
    // The creation steps wait for the authored values.
    engine::Scene::BuildScope build(scene);
    engine::Node* root = scene.CreateNode("King", parent);
    auto* king = root->AddComponent<KingTile>();
    king->triggerPointsRequired = values.triggerPointsRequired;
    king->placeTile = values.placeTile;
    king->triggerTile = values.triggerTile;
    king->maxHealth = values.maxHealth;
    king->health = values.maxHealth;
    king->baseRotationSpeed = values.baseRotationSpeed;
    king->rotationSpeedPrLevel = values.rotationSpeedPrLevel;
    king->baseAccelerationSpeed = values.baseAccelerationSpeed;
    king->accelerationSpeedPrlevel = values.accelerationSpeedPrlevel;
    king->baseTriggerPoints = values.baseTriggerPoints;
    king->startingLives = values.startingLives;
    king->kingLives = values.startingLives;
    king->kingUnitPrefab = values.kingUnitPrefab;
    for (const EffectEntry& entry : values.kingEffects)
        if (auto effect = CreateKingEffect(entry)) king->kingEffects.push_back(std::move(effect));

    engine::Node* model = scene.CreateNode("Model", root);
    // The king's figure, facing the camera.
    model->SetLocalRotation(engine::Quat::Euler(0, 180, 0));
    auto* figure = model->AddComponent<engine::MeshRenderer>();
    figure->mesh = models::ModelLibrary::Instance().King(models::Side::Player);
    // A material of its own: its stances are blended by the Unit shader.
    figure->SetSharedMaterial(models::ModelLibrary::NewUnitMaterial("King"));
    if (const auto* poses = engine::Resources::Load<KingPosesValues>(KingPosesValues::kPath))
        KingPoses::Attach(*model, *figure, *poses);
    else
        engine::Log::Error(std::string("Could not load the king's poses \"") + KingPosesValues::kPath + "\"");
    king->anim = model;
    king->tileModel = model;
    for (const auto& effect : king->kingEffects)
        if (auto* attack = dynamic_cast<KingAttack*>(effect.get())) attack->anim = model;

    king->triggerBar = HealthbarCanvas::Build(scene, root, HealthbarCanvas::Kind::Life, root, kKingBarHeight);

    king->rotator = BuildSpinningPart(*root, model, SpinningPartValues{});
    return king;
}

void RegisterKingTemplates(engine::TemplateLibrary& library) {
    for (const TemplateName& t : GameTemplates()) {
        if (t.tileType != TileType::King) continue;
        const std::string path(t.name);
        library.Register(path, [path](engine::Scene& scene, engine::Node* parent) -> engine::Node* {
            const KingTileValues* values = engine::Resources::Load<KingTileValues>(path);
            if (!values) {
                engine::Log::Error("Could not load the king values \"" + path + "\"");
                return nullptr;
            }
            return BuildKingTile(scene, parent, *values)->node();
        });
    }
}

}  // namespace game
