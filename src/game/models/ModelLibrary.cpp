/*
 * Hands out the models' meshes and materials, making each shared one on first request and
 * returning the same object afterwards. Meshes are found by small keys made from kind, side, tier
 * or size. Since the results are shared, changing a mesh or a shared material changes it for
 * everything that uses it; unit materials are the exception, made new on each call. The rest turns
 * content's template names into model kinds and sets up renderers and the death burst.
 */
#include "game/models/ModelLibrary.h"

#include <string>

#include "engine/scene/Scene.h"
#include "game/models/KingModel.h"
#include "game/models/Palette.h"

namespace game::models {
namespace {

// Forms the first part of Cached's key, so each value must stay distinct.
enum Family { kUnit, kBuilding, kCell, kIsland, kSea, kBoat, kProjectile };

// "Units/Archer" gives "Archer", a path without a slash comes back whole, and one ending in a
// slash gives an empty name. The result points into the caller's text and must not outlive it.
std::string_view Leaf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

ModelLibrary& ModelLibrary::Instance() {
    static ModelLibrary library;
    return library;
}

// The palette takes the lowest bit of the first key: kBuilding, which is 1, becomes 2 or 3. Build
// runs only while the slot is empty, so whatever changes its result must be in a or b, or a later
// caller gets the wrong mesh.
template <typename F>
std::shared_ptr<engine::Mesh> ModelLibrary::Cached(int family, int a, int b, F build) {
    // Side colours change with the palette: each palette has meshes of its own.
    auto& slot = meshes_[{family * 2 + (Palette::safeSides ? 1 : 0), a, b}];
    if (!slot) slot = build();
    return slot;
}

std::shared_ptr<engine::Mesh> ModelLibrary::Unit(UnitKind kind, Side side, int tier) {
    // Kind and tier share one number, kind 2 with tier 1 giving 17. Tiers must stay within 0 to 7,
    // as tier 8 would land on the next kind's tier 0.
    return Cached(kUnit, static_cast<int>(kind) * 8 + tier, static_cast<int>(side),
                  [&] { return BuildUnitMesh(kind, side, tier); });
}

std::shared_ptr<engine::Mesh> ModelLibrary::Building(BuildingKind kind, int tier, Side side) {
    return Cached(kBuilding, static_cast<int>(kind) * 8 + tier, static_cast<int>(side),
                  [&] { return BuildBuildingMesh(kind, tier, side); });
}

std::shared_ptr<engine::Mesh> ModelLibrary::Cell() {
    return Cached(kCell, 0, 0, BuildHexCellMesh);
}
std::shared_ptr<engine::Mesh> ModelLibrary::Island() {
    return Cached(kIsland, 0, 0, BuildIslandMesh);
}
std::shared_ptr<engine::Mesh> ModelLibrary::Sea() {
    return Cached(kSea, 0, 0, BuildSeaMesh);
}

std::shared_ptr<engine::Mesh> ModelLibrary::King(Side side, const std::string& name,
                                                 const KingFigure& figure) {
    // The figure is not part of the key: the first one given for a name and side is the one built,
    // and later ones are ignored. Different figures therefore need different names.
    auto& slot = kings_[{name, static_cast<int>(side)}];
    if (!slot) slot = BuildKingMesh(side, figure);
    return slot;
}

std::shared_ptr<engine::Mesh> ModelLibrary::Boat(Side side, bool large) {
    return Cached(kBoat, static_cast<int>(side), large ? 1 : 0, [&] { return BuildBoatMesh(side, large); });
}

std::shared_ptr<engine::Mesh> ModelLibrary::Projectile(ProjectileKind kind) {
    return Cached(kProjectile, static_cast<int>(kind), 0, [&] { return BuildProjectileMesh(kind); });
}

std::shared_ptr<engine::Mesh> ModelLibrary::SightCone(float angleDeg, float width, float length) {
    // The sizes are compared exactly, so 60 and 60.001 degrees get a mesh each. An angle that
    // changes every frame would add an entry each time; use a few fixed values.
    auto& slot = cones_[{angleDeg, width, length}];
    if (!slot) slot = BuildSightConeMesh(angleDeg, width, length);
    return slot;
}

const std::shared_ptr<engine::Material>& ModelLibrary::StaticMaterial() {
    if (!static_) static_ = engine::Material::Create(engine::ShaderKind::Lit, "Static");
    return static_;
}

const std::shared_ptr<engine::Material>& ModelLibrary::CellMaterial() {
    if (!cell_) cell_ = engine::Material::Create(engine::ShaderKind::Lit, "Cells");
    return cell_;
}

const std::shared_ptr<engine::Material>& ModelLibrary::SeaMaterial() {
    if (!sea_) {
        sea_ = engine::Material::Create(engine::ShaderKind::Unlit, "Sea");
        sea_->renderQueue = kGroundQueue;
    }
    return sea_;
}

const std::shared_ptr<engine::Material>& ModelLibrary::GroundMaterial() {
    if (!ground_) {
        ground_ = engine::Material::Create(engine::ShaderKind::Lit, "Ground");
        ground_->renderQueue = kGroundQueue;
    }
    return ground_;
}

const std::shared_ptr<engine::Material>& ModelLibrary::SightMaterial() {
    if (!sight_) {
        sight_ = engine::Material::Create(engine::ShaderKind::Unlit, "SightCone");
        // Blended over what is already drawn. Without depth writes the cone cannot hide things
        // drawn after it, and without culling it shows from both sides.
        sight_->blend = engine::BlendMode::Alpha;
        sight_->depthWrite = false;
        sight_->cullBack = false;
    }
    return sight_;
}

// A new material each time, because pose weights and flash are set per figure; a shared one would
// make all its users move and flash together. Weights of zero show the rest mesh.
std::shared_ptr<engine::Material> ModelLibrary::NewUnitMaterial(std::string name) {
    auto m = engine::Material::Create(engine::ShaderKind::Unit, std::move(name));
    // One weight for each of the five poses a mesh can carry, matching kKingPoseCount.
    for (int k = 0; k < 5; ++k) m->SetFloat(engine::ShaderProperty::ClipWeight(k), 0);
    m->SetFloat(engine::ShaderProperty::kFlashAmount, 0);
    m->SetColor(engine::ShaderProperty::kColor, engine::Color::White());
    return m;
}

std::optional<UnitKind> ModelLibrary::UnitKindOf(std::string_view unitTemplate) {
    const std::string_view n = Leaf(unitTemplate);
    if (n == "Peasant") return UnitKind::Peasant;
    if (n == "Archer") return UnitKind::Archer;
    if (n == "AxeThrower") return UnitKind::AxeThrower;
    if (n == "Bear") return UnitKind::Bear;
    if (n == "Valkyrie") return UnitKind::Valkyrie;
    // Anything starting with "King" counts, so kings with longer names need no entry here. Names
    // shorter than four letters simply fail to match.
    if (n.substr(0, 4) == "King") return UnitKind::KingUnit;
    return std::nullopt;
}

std::optional<ProjectileKind> ModelLibrary::ProjectileKindOf(std::string_view projectileTemplate) {
    const std::string_view n = Leaf(projectileTemplate);
    if (n == "Arrow") return ProjectileKind::Arrow;
    if (n == "Axe") return ProjectileKind::Axe;
    // Two template names share one model.
    if (n == "Boulder" || n == "Stone") return ProjectileKind::Stone;
    if (n == "Bolt") return ProjectileKind::Bolt;
    return std::nullopt;
}

// Every renderer attached here uses the one static material, so tinting that material would tint
// them all.
engine::MeshRenderer* ModelLibrary::AttachStatic(engine::Node& node, std::shared_ptr<engine::Mesh> mesh) {
    auto* r = node.AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(StaticMaterial());
    return r;
}

// The mesh is shared with other figures of the same kind and side, while the material belongs to
// this renderer alone.
engine::MeshRenderer* ModelLibrary::AttachFigure(engine::Node& node, UnitKind kind, Side side,
                                                 const std::string& name) {
    auto* r = node.AddComponent<engine::MeshRenderer>();
    r->mesh = Unit(kind, side);
    r->SetSharedMaterial(NewUnitMaterial(name));
    return r;
}

// Call it once per emitter, which must already be on a node in a scene: each call creates another
// "Puff" child and adds another sub-emitter.
void ModelLibrary::SetUpDeathBurst(engine::ParticleEmitter& burst) {
    // The figure flies up and away, tumbling, and shrinks out of sight.
    burst.startLifetime = 0.8f;
    burst.lifetimeJitter = 0.2f;
    burst.startSpeedMin = 3.0f;
    burst.startSpeedMax = 4.5f;
    burst.startSizeMin = burst.startSizeMax = 1.0f;
    burst.endSizeScale = 0.0f;
    burst.upwardBias = 2.0f;
    burst.drag = 0.5f;
    burst.gravity = {0, -12, 0};
    burst.spawnRadius = {0, 0, 0};
    burst.tumbleSpeed = 540;
    burst.maxParticles = 64;
    engine::Node* puffNode = burst.scene()->CreateNode("Puff", burst.node());
    auto* puff = puffNode->AddComponent<engine::ParticleEmitter>();
    puff->startLifetime = 0.55f;
    puff->startSpeedMin = 0.8f;
    puff->startSpeedMax = 2.2f;
    puff->startSizeMin = 0.25f;
    puff->startSizeMax = 0.45f;
    // The dust grows as it fades, from 0.25 to 0.4 for the smallest puff, while the figure shrinks
    // to nothing.
    puff->endSizeScale = 1.6f;
    puff->upwardBias = 0.6f;
    puff->drag = 3.0f;
    puff->gravity = {0, 0.5f, 0};
    puff->spawnRadius = {0.15f, 0.05f, 0.15f};
    puff->startColor = Palette::Dust;
    // The same colour with zero alpha, so the dust fades out without changing hue.
    puff->endColor = engine::Color{Palette::Dust.r, Palette::Dust.g, Palette::Dust.b, 0};
    puff->maxParticles = 256;
    burst.subEmitters.push_back({puff, 6});
}

// Looks only at the last part of the path, and "Valkyrie" is a unit's name as well as a
// building's. The caller must know it holds a tile's template before asking here.
std::optional<BuildingKind> ModelLibrary::BuildingKindOf(std::string_view tileTemplate) {
    const std::string_view n = Leaf(tileTemplate);
    static const std::pair<const char*, BuildingKind> table[] = {
        {"Farm", BuildingKind::Farm},
        {"Blacksmith", BuildingKind::Blacksmith},
        {"WarDrums", BuildingKind::WarDrums},
        {"Sanctuary", BuildingKind::Sanctuary},
        {"Banner", BuildingKind::Banner},
        {"Watchtower", BuildingKind::Watchtower},
        {"Catapult", BuildingKind::Catapult},
        {"Peasants", BuildingKind::PeasantHut},
        {"Archers", BuildingKind::ArcheryRange},
        {"AxeThrowers", BuildingKind::AxeCamp},
        {"Bears", BuildingKind::BearDen},
        {"Valkyrie", BuildingKind::ValkyrieHall},
    };
    for (const auto& [name, kind] : table)
        if (n == name) return kind;
    return std::nullopt;
}

}  // namespace game::models
