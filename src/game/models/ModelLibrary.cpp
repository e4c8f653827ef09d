#include "game/models/ModelLibrary.h"

#include <string>

namespace game::models {
namespace {

enum Family { kUnit, kBuilding, kCell, kIsland, kSea, kKing, kBoat, kProjectile };

std::string_view Leaf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

ModelLibrary& ModelLibrary::Instance() {
    static ModelLibrary library;
    return library;
}

template <typename F>
std::shared_ptr<engine::Mesh> ModelLibrary::Cached(int family, int a, int b, F build) {
    auto& slot = meshes_[{family, a, b}];
    if (!slot) slot = build();
    return slot;
}

std::shared_ptr<engine::Mesh> ModelLibrary::Unit(UnitKind kind, Side side, int tier) {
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

std::shared_ptr<engine::Mesh> ModelLibrary::King(Side side) {
    return Cached(kKing, static_cast<int>(side), 0, [&] { return BuildKingMesh(side); });
}

std::shared_ptr<engine::Mesh> ModelLibrary::Boat(Side side, bool large) {
    return Cached(kBoat, static_cast<int>(side), large ? 1 : 0, [&] { return BuildBoatMesh(side, large); });
}

std::shared_ptr<engine::Mesh> ModelLibrary::Projectile(ProjectileKind kind) {
    return Cached(kProjectile, static_cast<int>(kind), 0, [&] { return BuildProjectileMesh(kind); });
}

std::shared_ptr<engine::Mesh> ModelLibrary::SightCone(float angleDeg, float width, float length) {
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
        sight_->blend = engine::BlendMode::Alpha;
        sight_->depthWrite = false;
        sight_->cullBack = false;
    }
    return sight_;
}

std::shared_ptr<engine::Material> ModelLibrary::NewUnitMaterial(std::string name) {
    auto m = engine::Material::Create(engine::ShaderKind::Unit, std::move(name));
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
    if (n.substr(0, 4) == "King") return UnitKind::KingUnit;
    return std::nullopt;
}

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
