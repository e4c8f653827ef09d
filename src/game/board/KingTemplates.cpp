/*
 * Reads the authored values of a king tile, checks them, and builds the tile's node tree from
 * them. RegisterKingTemplates binds each king name of the content to a builder that passes the
 * loaded values and the name on to BuildKingTile. Effect entries go through one factory twice:
 * once while the values are read, to find faults, and once per built tile, to make the objects it
 * owns. In BuildKingTile the effects come before the model, so the attacks get their model node in
 * a later pass.
 */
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
#include "game/content/ContentRanges.h"
#include "game/content/KingAssets.h"
#include "game/models/ModelLibrary.h"

namespace game {

using effect::king::KingAttack;
using effect::king::KingEffectBase;

void KingTileValues::Read(engine::AssetReader& r) {
    // The king tile is never fired by looks: 0 is its usual requirement.
    r.Optional("triggerPointsRequired", triggerPointsRequired, {0, kTriggerPoints.max});
    r.Optional("placeTile", placeTile);
    r.Optional("triggerTile", triggerTile);
    r.Field("maxHealth", maxHealth, kHealth);
    r.Field("baseRotationSpeed", baseRotationSpeed, kTurnSpeed);
    r.Field("rotationSpeedPrLevel", rotationSpeedPrLevel, kTurnSpeed);
    r.Field("baseAccelerationSpeed", baseAccelerationSpeed, kMultiplier);
    r.Field("accelerationSpeedPrlevel", accelerationSpeedPrlevel, kMultiplier);
    r.Field("baseTriggerPoints", baseTriggerPoints, kTriggerPoints);
    r.Optional("startingLives", startingLives, kLives);
    r.Field("kingUnitPrefab", kingUnitPrefab);
    CheckTemplateRef(r, "kingUnitPrefab", kingUnitPrefab, "Units/King");
    // The list is checked only once the field itself has been read. The callback drops the effect
    // it makes: building it here serves to record faults in the reader while the file is being
    // read, before a tile needs the effect.
    if (r.Field("kingEffects", kingEffects))
        CheckEffects(r, kingEffects,
                     [](const EffectEntry& e, engine::AssetReader& er) { CreateKingEffect(e, er); });
}

// Runs the reader overload on a fresh reader and logs the fault it recorded, so a caller without a
// reader only has to test for null.
std::unique_ptr<KingEffectBase> CreateKingEffect(const EffectEntry& entry) {
    engine::AssetReader r = entry.Reader();
    auto made = CreateKingEffect(entry, r);
    if (!r.Ok()) engine::Log::Error(r.Error());
    return made;
}

std::unique_ptr<KingEffectBase> CreateKingEffect(const EffectEntry& entry, engine::AssetReader& r) {
    if (entry.type == "KingAttack") {
        auto attack = std::make_unique<KingAttack>();
        r.Field("damage", attack->damage, kDamage);
        r.Field("kingDamage", attack->kingDamage, kDamage);
        r.Field("timeBetweenAttacks", attack->timeBetweenAttacks, kInterval);
        r.Optional("requireOnLand", attack->requireOnLand);
        // One refused setting discards the whole attack, so a half-filled KingAttack never reaches
        // a tile.
        if (!r.Ok()) return nullptr;
        return attack;
    }
    r.Fail("type", "names unknown king effect '" + entry.type + "'");
    return nullptr;
}

KingTile* BuildKingTile(engine::Scene& scene, engine::Node* parent, const KingTileValues& values,
                        std::string_view tileTemplate) {
    // The creation steps wait for the authored values.
    engine::Scene::BuildScope build(scene);
    engine::Node* root = scene.CreateNode("King", parent);
    auto* king = root->AddComponent<KingTile>();
    king->triggerPointsRequired = values.triggerPointsRequired;
    king->placeTile = values.placeTile;
    king->triggerTile = values.triggerTile;
    king->maxHealth = values.maxHealth;
    // KingTile::Awake sets health again from Maxhealth(), which applies the multipliers to
    // maxHealth; maxHealth must therefore be in place before the build scope ends.
    king->health = values.maxHealth;
    king->baseRotationSpeed = values.baseRotationSpeed;
    king->rotationSpeedPrLevel = values.rotationSpeedPrLevel;
    king->baseAccelerationSpeed = values.baseAccelerationSpeed;
    king->accelerationSpeedPrlevel = values.accelerationSpeedPrlevel;
    king->baseTriggerPoints = values.baseTriggerPoints;
    king->startingLives = values.startingLives;
    // Lives left start equal to startingLives, which stays fixed as the full length of the life
    // bar. With 3 lives of 100, a king on its second life with 50 health shows (50 + 100) / 300,
    // half a bar.
    king->kingLives = values.startingLives;
    king->kingUnitPrefab = values.kingUnitPrefab;
    for (const EffectEntry& entry : values.kingEffects)
        if (auto effect = CreateKingEffect(entry)) king->kingEffects.push_back(std::move(effect));

    engine::Node* model = scene.CreateNode("Model", root);
    // The king's figure, facing the camera.
    model->SetLocalRotation(engine::Quat::Euler(0, 180, 0));
    auto* figure = model->AddComponent<engine::MeshRenderer>();
    // Without a KingAssets instance, or when no king owns this tile template, owner is null and
    // the library's default player figure is used.
    const KingAsset* owner =
        KingAssets::Instance() ? KingAssets::Instance()->KingOfTile(tileTemplate) : nullptr;
    figure->mesh =
        owner ? models::ModelLibrary::Instance().King(models::Side::Player, owner->name, owner->figure)
              : models::ModelLibrary::Instance().King(models::Side::Player);
    // A material of its own: its stances are blended by the Unit shader.
    figure->SetSharedMaterial(models::ModelLibrary::NewUnitMaterial("King"));
    // Missing poses are logged and the build goes on: the king then stands without them.
    if (const auto* poses = engine::Resources::Load<KingPosesValues>(KingPosesValues::kPath))
        KingPoses::Attach(*model, *figure, *poses);
    else
        engine::Log::Error(std::string("Could not load the king's poses \"") + KingPosesValues::kPath + "\"");
    // KingTile plays its states on this node and hides it when the tile belongs to the opponent.
    king->anim = model;
    king->tileModel = model;
    // The effects were made before the model existed, so their attacks are pointed at it now.
    for (const auto& effect : king->kingEffects)
        if (auto* attack = dynamic_cast<KingAttack*>(effect.get())) attack->anim = model;

    king->triggerBar = HealthbarCanvas::Build(scene, root, HealthbarCanvas::Kind::Life, root, kKingBarHeight);

    // KingTile tests this handle before each use; while it is empty the king cannot spin.
    king->rotator = BuildSpinningPart(*root, model, SpinningPartValues{});
    return king;
}

void RegisterKingTemplates(engine::TemplateLibrary& library) {
    for (const TemplateName& t : GameTemplates()) {
        if (t.tileType != TileType::King) continue;
        const std::string path(t.name);
        // The same string names the template and its values. The builder captures its own copy
        // because it outlives this loop pass.
        library.RegisterWithValues<KingTileValues>(
            path, path, "Could not load the king values \"" + path + "\"",
            [path](engine::Scene& scene, engine::Node* parent, const KingTileValues& values) {
                return BuildKingTile(scene, parent, values, path)->node();
            });
    }
}

}  // namespace game
