/*
 * Makes buff tiles from content and connects the board code to the combat code.
 * BuffTileValues::Read loads and checks the settings, and BuildBuffTile turns them into a node
 * with a BuffTile, its model and its trigger bar. InstallEffectSources fills static hooks through
 * which attack tiles, unit blows and buff effects reach spells, neighbouring buffs and unit tiles.
 * RegisterBuffTemplates does the whole setup, so it has to run before buffs can raise unit tiles.
 */
#include "game/board/BuffTemplates.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/board/BuffTile.h"
#include "game/board/EffectHelper.h"
#include "game/board/SpellEffects.h"
#include "game/board/UnitTileLink.h"
#include "game/combat/AttackTile.h"
#include "game/combat/CombatTemplates.h"
#include "game/combat/DamageDealing.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/combat/ITargetable.h"
#include "game/combat/UnitController.h"
#include "game/combat/UnitEffects.h"
#include "game/combat/UnitTile.h"
#include "game/content/ContentNames.h"
#include "game/content/ContentRanges.h"

namespace game {

void BuffTileValues::Read(engine::AssetReader& r) {
    r.Field("triggerPointsRequired", triggerPointsRequired);
    r.Optional("placeTile", placeTile);
    r.Optional("triggerTile", triggerTile);
    r.Optional("affectsTiles", affectsTiles);
    r.Optional("affectsTileTypes", affectsTileTypes);
    if (r.Field("upgradeTiers", upgradeTiers)) r.Size("upgradeTiers", upgradeTiers, 1, 100);
    // Each effect is created on trial and thrown away at once; only the faults left in the reader
    // matter. An unknown type or a refused setting therefore shows up while the values are read,
    // not when a tile is built.
    if (r.Field("buffEffects", buffEffects))
        CheckEffects(r, buffEffects, [](const EffectEntry& e, engine::AssetReader& er) {
            effect::buff::CreateBuffEffect(e, er);
        });
    // The lower bound is tested by hand first to give its own message. A value of 0 fails here,
    // and the second read below, which applies the full range, is then skipped so the first fault
    // stands.
    if (r.Ok() && triggerPointsRequired < 1) r.Fail("triggerPointsRequired", "must be at least 1");
    if (r.Ok()) r.Field("triggerPointsRequired", triggerPointsRequired, kTriggerPoints);
}

namespace {

// The second frustum starts at tier.height, where the first ends, and narrows to a point as a
// roof. A tier of height 1 thus has walls up to 1 and a tip at 1.45.
std::shared_ptr<engine::Mesh> HallMesh(const std::string& name, const BuffTileValues::Tier& tier) {
    engine::MeshBuilder builder(name);
    builder.SetColor(tier.color);
    builder.Frustum(6, 0.55f, 0.5f, 0, tier.height, 90);
    builder.Frustum(6, 0.62f, 0, tier.height, tier.height + 0.45f, 90);
    return builder.Take();
}

}  // namespace

BuffTile* BuildBuffTile(engine::Scene& scene, engine::Node* parent, const std::string& name,
                        const BuffTileValues& values) {
    // The scope object lives until the function returns, so every node and component of the tile
    // is made within it.
    engine::Scene::BuildScope build(scene);
    engine::Node* root = scene.CreateNode(name, parent);
    auto* tile = root->AddComponent<BuffTile>();
    tile->triggerPointsRequired = values.triggerPointsRequired;
    tile->placeTile = values.placeTile;
    tile->triggerTile = values.triggerTile;
    tile->affectsTiles = values.affectsTiles;
    tile->affectsTileTypes = values.affectsTileTypes;
    for (size_t i = 0; i < values.upgradeTiers.size(); ++i)
        tile->upgradeTiers.push_back(HallMesh(name + " " + std::to_string(i), values.upgradeTiers[i]));
    // A refused entry gives null and is left out, while the others keep their content order.
    // Values that passed Read create all their effects.
    for (const EffectEntry& entry : values.buffEffects)
        if (auto effect = effect::buff::CreateBuffEffect(entry))
            tile->buffEffects.push_back(std::move(effect));

    engine::Node* model = scene.CreateNode("Model", root);
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    // Tier 0 is the starting look. Read demands at least one tier, but values filled in another
    // way may have none, and the renderer then gets no mesh here.
    if (!tile->upgradeTiers.empty()) renderer->mesh = tile->upgradeTiers[0];
    renderer->SetSharedMaterial(engine::Material::Create(engine::ShaderKind::Lit, name));
    tile->tileModel = model;

    tile->triggerBar =
        HealthbarCanvas::Build(scene, root, HealthbarCanvas::Kind::Trigger, root, kBuffTileBarHeight);
    return tile;
}

// Assigns static hooks shared by all tiles, so a second call merely replaces them with equal ones.
// No lambda captures a reference to a local of this function, because the hooks outlive it.
void InstallEffectSources() {
    using effect::EffectHelper;
    using effect::spell::ISpellEffectBloodLust;
    // Both calls write into the same crit: first the spells cast on the tile itself, then the buff
    // tiles around it.
    AttackTile::critSources = [](const AttackTile& tile, CritStats& crit) {
        effect::spell::AddSpellCrits(tile, crit);
        BuffTile::AddNeighbourCrits(tile, crit);
    };
    DamageDealing::unitBlowSources = {
        .crit =
            [](const UnitController& unit, bool ranged, CritStats& crit) {
                const UnitTile* tile = unit.Tile();
                if (!tile) return;
                // Spell crits count only for ranged blows, whereas neighbouring buff tiles count
                // for melee blows as well. A unit without a tile leaves crit as it was.
                if (ranged) effect::spell::AddSpellCrits(*tile, crit);
                BuffTile::AddNeighbourCrits(*tile, crit);
            },
        .stack =
            [](const UnitController& unit, ITargetable* target) {
                const UnitTile* tile = unit.Tile();
                if (!tile) return 0.0f;
                // A blow may come without a target; the effects are still asked, with a null node.
                // Their bonuses are summed, giving 0 when the tile has no such effect.
                engine::Node* targetNode = target ? target->transform() : nullptr;
                float bonus = 0;
                EffectHelper::Run<ISpellEffectBloodLust>(tile->spellEffects, [&](ISpellEffectBloodLust& e) {
                    bonus += e.AddAndGetStackDamage(unit.node(), targetNode);
                });
                return bonus;
            },
    };
    // Gives null for any other kind of tile, which turns the hooks below into no-ops there. They
    // capture this helper by value, since they are called after this function has returned.
    const auto unitTile = [](BoardTile& t) { return dynamic_cast<UnitTile*>(&t); };
    UnitTileLink::current = {
        .addUnit =
            [unitTile](BoardTile& t) {
                if (UnitTile* u = unitTile(t)) u->AddUnit();
            },
        .increaseAttackSpeed =
            [unitTile](BoardTile& t, float m) {
                if (UnitTile* u = unitTile(t)) u->IncreaseAttackSpeed(m);
            },
        .increaseDamage =
            [unitTile](BoardTile& t, float m) {
                if (UnitTile* u = unitTile(t)) u->IncreaseDamage(m);
            },
        .increaseMaxHealth =
            [unitTile](BoardTile& t, float m) {
                if (UnitTile* u = unitTile(t)) u->IncreaseMaxHealth(m);
            },
        .extraBuffs =
            [unitTile](BoardTile& t) {
                // Counts the effects that answer yes, so two of them give 2 extra buffs; a tile
                // that is not a unit tile gives 0.
                UnitTile* u = unitTile(t);
                int extra = 0;
                if (u)
                    u->RunEffects<effect::unit::IUnitTileEffectValyrie>(
                        [&](effect::unit::IUnitTileEffectValyrie& e) {
                            extra += e.ShouldTriggerTwice(*u) ? 1 : 0;
                        });
                return extra;
            },
    };
}

void RegisterBuffTemplates(engine::TemplateLibrary& library) {
    effect::spell::RegisterSpellEffects();
    InstallEffectSources();
    // The predicate limits this builder to template names of the buff tile type.
    RegisterValueTemplates<BuffTileValues>(
        library, [](const TemplateName& t) { return t.tileType == TileType::Buff; }, "buff tile",
        [](engine::Scene& scene, engine::Node* parent, const std::string& name,
           const BuffTileValues& values) { return BuildBuffTile(scene, parent, name, values); });
}

}  // namespace game
