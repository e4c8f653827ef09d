/*
 * Runs a tile that fields a group of units: it spawns them, gives them the look of the tile's
 * level, fires its effects and refills the group over time. AddCard tops the group up to the count
 * for the level and then renews the look through UpdateTileVisuals. StartLookedAt fires the
 * effects when the trigger progress allows it and may start a refill, which Update carries out in
 * steps. Units are held by handles that can become empty, so code reading the list skips empty
 * ones, and the list can be longer than the number of living units.
 */
#include "game/combat/UnitTile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/services/Feedback.h"
#include "framework/services/FloatingTextService.h"
#include "framework/services/Sounds.h"
#include "game/board/BoardTalents.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/board/KingBattle.h"
#include "game/board/KingTile.h"
#include "game/combat/BlendshapeAnimation.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/combat/UnitController.h"
#include "game/content/CardAsset.h"
#include "game/save/PlayerData.h"

namespace game {
namespace {

// Where texts over a tile float up.
engine::Vec3 InFront(const engine::Node& node) {
    return node.Position() + node.Forward() * 0.5f;
}

void FloatText(const engine::Node& node, std::string text, engine::Color color) {
    framework::FloatingTextService::Current().ShowText({.text = std::move(text),
                                                        .worldPosition = InFront(node),
                                                        .textColor = color,
                                                        .alternateCurve = true,
                                                        .textSize = 1.5f,
                                                        .timeMult = 1});
}

// An index past the end gives the last entry: with 6 entries, index 8 gives entry 5. An empty list
// gives null, and the index must not be negative.
template <typename T>
const T* Clamped(const std::vector<engine::Handle<T>>& list, int index) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(std::min<int>(index, static_cast<int>(list.size()) - 1))].Get();
}

// The player's board, if the scene has one (opponent tiles on boats sail towards it).
const Grid* FindGrid() {
    const engine::Scene* s = engine::Scene::Current();
    return s ? s->FindComponent<Grid>(true) : nullptr;
}

}  // namespace

// Without a scene or a grid the world origin serves as the centre.
engine::Vec3 UnitTile::BoardCenter() {
    const Grid* grid = FindGrid();
    return grid ? grid->node()->Position() : engine::Vec3{};
}

void UnitTile::Awake() {
    BoardTile::Awake();
    if (engine::SphereCollider* volume = sphereCollider.Get()) volume->SetRadius(unitData.attackRange);
    SetGroupPos(node()->Position());
    if (HealthbarCanvas* bar = triggerBar.Get()) bar->SetFillOnly(0, true, false);
    // The effects come last, so their Init finds the volume's radius and the group position
    // already set.
    RunEffects<effect::unit::IUnitEffectInit>([this](auto& e) { e.Init(*this); });
}

// Puts the group at a fixed distance from the board centre, in the direction of the given
// position. With the centre at the origin, position (3, 1, 4) is flattened to (3, 0, 4) and
// normalized to (0.6, 0, 0.8), then scaled by kGroupDistance. A position right above the centre
// has no direction, so the group lands on the centre itself instead of dividing by zero.
void UnitTile::SetGroupPos(engine::Vec3 position) {
    const engine::Vec3 center = BoardCenter();
    engine::Vec3 d = position - center;
    d.y = 0;
    d = d.Length() <= 0.00001f ? engine::Vec3{} : d.Normalized();
    groupCenter = d * kGroupDistance + center;
    groupCenter.y = kGroupHeight;
}

void UnitTile::SetOwner(bool player) {
    isPlayer = player;
    BoardTile::SetOwner(player);
    // The opponent's unit tiles sail without a visible tile.
    if (engine::Node* model = tileModel.Get()) model->SetActive(player);
    if (engine::SphereCollider* volume = sphereCollider.Get()) {
        const int layer = engine::LayerMask::NameToLayer(player ? "PlayerTrigger" : "EnemyTrigger");
        // A negative number means the layer name is unknown; the volume then keeps the layer it
        // has.
        if (layer >= 0) volume->node()->SetLayer(layer);
    }
}

// Returns a separate list of non-owning pointers, so a caller can loop over it even if UnitDied
// changes the tile's own list meanwhile.
std::vector<UnitController*> UnitTile::LiveUnits() const {
    std::vector<UnitController*> live;
    live.reserve(units.size());
    LiveUnits(live);
    return live;
}

// Clears the caller's list before filling it, which lets one vector be reused across calls.
void UnitTile::LiveUnits(std::vector<UnitController*>& out) const {
    out.clear();
    for (const auto& handle : units)
        if (UnitController* unit = handle.Get()) out.push_back(unit);
}

int UnitTile::UnitCount() const {
    int count = 0;
    for (const auto& handle : units)
        if (handle) ++count;
    return count;
}

// The position shifts when an earlier unit is removed, so it must not be kept as a lasting id. The
// extra null test stops a null argument from matching an empty handle.
int UnitTile::IndexOf(const UnitController* unit) const {
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i].Get() == unit && unit) return static_cast<int>(i);
    return -1;
}

bool UnitTile::HasTargetable(bool requireOnLand) const {
    if (!CanBeAttacked()) return false;
    for (const auto& handle : units)
        if (const UnitController* unit = handle.Get();
            unit && unit->IsTargetable() && (!requireOnLand || unit->IsOnLand()))
            return true;
    return false;
}

// Lists targetable units without asking CanBeAttacked, which HasTargetable does ask.
std::vector<ITargetable*> UnitTile::GetTargetables() {
    std::vector<ITargetable*> out;
    for (UnitController* unit : LiveUnits())
        if (unit->IsTargetable()) out.push_back(unit);
    return out;
}

void UnitTile::MakeLandfall() {
    BoardTile::MakeLandfall();
    // Starts the clock that ShouldStormKing reads; a landing on the player's side does not touch
    // it.
    if (!isPlayerOwned) landfallTime = engine::Time::time();
    const std::vector<UnitController*> live = LiveUnits();
    // The number passed is the unit's place among the living, so empty handles leave no gaps.
    for (size_t i = 0; i < live.size(); ++i) live[i]->MakeLandfall(static_cast<int>(i));
}

// A negative landfallTime counts as not landed, whatever the current time is.
bool UnitTile::ShouldStormKing() const {
    return landfallTime >= 0 && engine::Time::time() - landfallTime >= kStormKingAfter;
}

// Only a card on a directly neighbouring cell matters, and which card it is makes no difference:
// the detection radius is simply set again from the current attack range.
void UnitTile::OnCardWasAddedToTile(BoardTile* tile, const CardData& /*card*/) {
    const GridElement* cell = gridElement.Get();
    if (!cell || !tile) return;
    const GridElement* other = tile->gridElement.Get();
    const bool neighbour = other && std::any_of(cell->neighbors.begin(), cell->neighbors.end(),
                                                [other](const auto& n) { return n.Get() == other; });
    if (!neighbour) return;
    if (engine::SphereCollider* volume = sphereCollider.Get()) volume->SetRadius(unitData.attackRange);
}

bool UnitTile::AddCard(const CardData& card) {
    // Any result but Kept ends the work here, and of those only Gone is reported as success.
    if (const Added added = AddCardHere(card); added != Added::Kept) return added == Added::Gone;
    // Only the shortfall is spawned: with 3 living units and a count of 5, two are added, and a
    // group already at or above the count gets none.
    while (UnitCount() < unitData.GetUnitCount(tileLevel)) {
        const int before = UnitCount();
        AddUnit();
        // A unit template that cannot be made would loop for ever.
        if (UnitCount() == before) break;
    }
    const CardAsset* asset = card.cardId.value();
    // The sound and the new look belong to a card with the same name as the tile's first card.
    // Other kept cards still top up the group and pulse the model.
    if (!cards.empty() && asset && cards[0].cardId.name == asset->name) {
        if (isPlayerOwned) {
            framework::Sounds::Current().PlaySound(placeTile);
            if (tileLevel > 0) PlayerData::TutorialLevelUpBuilding::HasUpgradedBuilding.value(true);
        }
        UpdateTileVisuals(card);
    }
    framework::Feedback& feedback = framework::Feedback::Current();
    feedback.Scale({.target = tileModel.Get(), .duration = 0.35f, .strength = 1});
    feedback.Flash({.target = tileModel.Get()});
    return true;
}

void UnitTile::AddUnit() {
    engine::Scene* s = scene();
    if (!s) return;
    engine::Node* made = s->Instantiate(unitData.unitPrefab, node());
    UnitController* unit = made ? made->GetComponent<UnitController>() : nullptr;
    if (!unit) {
        engine::Log::Error("Unit template not found: " + unitData.unitPrefab);
        // The instance has no UnitController, so it is removed at once rather than left as a stray
        // child of the tile.
        if (made) s->DestroyNow(made);
        return;
    }
    // Empty handles go first so that the index given to Init is the new unit's real place in the
    // list.
    std::erase_if(units, [](const auto& handle) { return !handle; });
    const int index = static_cast<int>(units.size());
    units.emplace_back(unit);
    unit->Init(*this, index);
    // Refilled units are left out of the total because StartReplenish derives its target from it;
    // counting them would make each refill raise the next one.
    if (!isReplenishingUnits) ++unitsSpawnedTotal;
    framework::Feedback::Current().Scale({.target = made,
                                          .animation = framework::ScaleAnimation::ScaleInWobbly,
                                          .duration = 0.65f,
                                          .strength = 1.8f,
                                          .delay = engine::Random::Range(0.0f, 0.2f),
                                          .unscaledTime = true,
                                          .offsetYAxis = true,
                                          .flipOffset = false,
                                          .offsetScale = 1.5f,
                                          .yScaleMultiplier = 1});
    // Before the first UpdateTileVisuals there is no shared material. Units spawned earlier, as in
    // AddCard's loop, receive their look from that call instead.
    if (sharedInstancedMaterial && tileLevel < static_cast<int>(tierModels.size()))
        unit->UpdateVisuals(sharedInstancedMaterial, UnitMesh());
}

void UnitTile::UpdateTileVisuals(const CardData& card) {
    // Beyond the last tier the tile keeps its look, and no text appears.
    if (tileLevel >= static_cast<int>(tierModels.size())) return;
    if (isPlayerOwned) {
        const CardAsset* asset = card.cardId.value();
        FloatText(*node(), tileLevel == 0 ? (asset ? asset->displayName : std::string()) : "LEVEL UP",
                  engine::Color::White());
    }
    const engine::MeshRenderer* tier = Clamped(tierModels, tileLevel);
    if (!tier) return;
    const engine::Material* source = tier->sharedMaterial().get();
    // The tier's material is copied so that values written for this tile's units stay off the
    // template's material. Without a source, a plain unit material is used.
    auto newMat =
        std::make_shared<engine::Material>(source ? *source : engine::Material(engine::ShaderKind::Unit));
    // The burst needs its own copy: clearing the pose weights on newMat would also freeze the
    // living units that share it.
    auto newMatEffect = std::make_shared<engine::Material>(*newMat);
    newMat->name = "newMat";
    newMatEffect->name = "newMatEffect";
    engine::MeshRenderer* model = tileModel ? tileModel->GetComponent<engine::MeshRenderer>() : nullptr;
    if (const engine::Node* modelTier = Clamped(tileModelTiers, tileLevel); modelTier && model) {
        if (const auto* tierRenderer = modelTier->GetComponent<engine::MeshRenderer>())
            model->mesh = tierRenderer->mesh;
    }
    // Kept so that AddUnit can dress units spawned later in the same material.
    sharedInstancedMaterial = newMat;
    if (const Grid* grid = FindGrid(); model && grid && grid->GridElementMat())
        model->SetSharedMaterial(grid->GridElementMat());
    if (BlendshapeAnimation* animation = node()->GetComponent<BlendshapeAnimation>())
        animation->SetMat(newMat);
    const std::shared_ptr<engine::Mesh> mesh = UnitMesh();
    for (UnitController* unit : LiveUnits()) unit->UpdateVisuals(newMat, mesh);
    if (engine::ParticleEmitter* burst = deathEffect.Get()) {
        // The burst shows still units.
        for (int id : BlendshapeAnimation::GetClipIds()) newMatEffect->SetFloat(id, 0);
        burst->material = newMatEffect;
        burst->mesh = mesh;
    }
}

// An opponent tile with its own mesh shows it at every level; otherwise the mesh follows the tier,
// and levels past the last one use the last tier's mesh.
std::shared_ptr<engine::Mesh> UnitTile::UnitMesh() const {
    if (!isPlayerOwned && opponentUnitMesh) return opponentUnitMesh;
    const engine::MeshRenderer* tier = Clamped(tierModels, tileLevel);
    return tier ? tier->mesh : nullptr;
}

void UnitTile::StartLookedAt() {
    if (!RunTriggerProgress(framework::HapticPreset::Selection)) return;
    const bool twice = engine::Random::Value() < BoardTalents::Current().tileTriggerTwiceChance;
    if (twice && isPlayerOwned) FloatText(*node(), "EXTRA TRIGGER", engine::Color{0, 1, 1, 1});
    const KingTile* king = Grid::GetKing();
    // The refill is measured before the effects run, so units they add do not lower its target,
    // and with the flag set they are not counted in unitsSpawnedTotal. A refill under way is not
    // restarted, which would reset its counters.
    if (king && king->IsEnraged() && !isReplenishingUnits) StartReplenish();
    OnLookedAt(twice);
}

void UnitTile::OnLookedAt(bool twice) {
    // An effect may destroy the tile, so the handle is tested before each round and the second is
    // skipped if the tile is gone.
    const engine::Handle<UnitTile> self(this);
    for (int round = 0; round < (twice ? 2 : 1) && self; ++round)
        RunEffects<effect::unit::IUnitEffectOnLookedAt>([this](auto& e) { e.OnLookedAt(*this); });
}

// The target is the rounded share of all counted spawns minus the living units. If the share comes
// to 7.4 and 3 units live, the target is 7 - 3 = 4. Despite its name, replenishInterval is a rate:
// 4 units over a duration of 2 give 2 units per second. A target of zero or less ends the refill
// on the next ReplenishUnits call.
void UnitTile::StartReplenish() {
    replenishCounter = 0;
    replenishTimer = 0;
    isReplenishingUnits = true;
    replenishTarget =
        static_cast<int>(std::nearbyint(kReplenishShare * static_cast<float>(unitsSpawnedTotal))) -
        UnitCount();
    replenishInterval = static_cast<float>(replenishTarget) / replenishDuration;
}

void UnitTile::ReplenishUnits(float deltaTime) {
    if (!isReplenishingUnits) return;
    replenishTimer += deltaTime;
    if (replenishCounter >= replenishTarget) {
        isReplenishingUnits = false;
        return;
    }
    // The number due comes from the total time passed, so a long frame catches up with several
    // units at once. At 2 units per second, 1.3 seconds give floor(2.6) = 2.
    const int due = static_cast<int>(std::floor(replenishTimer * replenishInterval));
    while (replenishCounter < due && replenishCounter < replenishTarget) {
        AddUnit();
        // Counts attempts, so the refill also ends when AddUnit cannot make a unit.
        ++replenishCounter;
    }
}

void UnitTile::IncreaseMaxHealth(float amount) {
    extraHealth += amount;
    for (UnitController* unit : LiveUnits()) unit->SetMaxHealth(false);
}

// Only plays the burst and the sound; taking the unit off the list is the work of UnitDied.
void UnitTile::KillUnit(engine::Vec3 unitPosition) {
    if (engine::ParticleEmitter* burst = deathEffect.Get()) {
        burst->node()->SetPosition(unitPosition);
        burst->Emit(1);
    }
    // Update counts this timer down, so when several units die within sfxRestTime only the first
    // is heard.
    if (!deathSounds.empty() && sfxrestElapsed <= 0) {
        sfxrestElapsed = sfxRestTime;
        const int pick = engine::Random::Range(0, static_cast<int>(deathSounds.size()));
        framework::Sounds::Current().PlaySound(deathSounds[static_cast<size_t>(pick)]);
    }
}

void UnitTile::UnitDied(UnitController* unit) {
    std::erase_if(units, [unit](const auto& handle) { return handle.Get() == unit; });
}

void UnitTile::Update() {
    // Outside a running battle the sound pause, the refill and the effects all stand still and
    // later go on from where they stopped.
    if (!KingBattle::IsPlaying()) return;
    const float dt = engine::Time::deltaTime();
    sfxrestElapsed -= dt;
    // The refill runs before the effects, so they already see the units added in this frame.
    ReplenishUnits(dt);
    RunEffects<effect::unit::IUnitEffectUpdate>([this](auto& e) { e.Update(*this); });
}

void UnitTile::FixedUpdate() {
    if (!KingBattle::IsPlaying()) return;
    RunEffects<effect::unit::IUnitEffectFixedUpdate>([this](auto& e) { e.FixedUpdate(*this); });
}

}  // namespace game
