#pragma once
// Every model the game draws, built in code on first use and shared from then on, with the
// shared materials they are drawn with. Renderers that share a mesh and a material are drawn in
// one instanced call, so everything static shares StaticMaterial; each unit tile makes its own
// unit material (NewUnitMaterial) for the pose weights its units share.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "game/content/KingFigure.h"
#include "game/models/BuildingModels.h"
#include "game/models/UnitModels.h"
#include "game/models/WorldModels.h"

namespace game::models {

class ModelLibrary {
public:
    static ModelLibrary& Instance();

    std::shared_ptr<engine::Mesh> Unit(UnitKind kind, Side side, int tier = 0);
    std::shared_ptr<engine::Mesh> Building(BuildingKind kind, int tier, Side side = Side::Player);
    std::shared_ptr<engine::Mesh> Cell();
    std::shared_ptr<engine::Mesh> Island();
    std::shared_ptr<engine::Mesh> Sea();
    // The king figure named `name` as `figure` describes it (the same name, the same mesh).
    std::shared_ptr<engine::Mesh> King(Side side, const std::string& name = {},
                                       const KingFigure& figure = {});
    std::shared_ptr<engine::Mesh> Boat(Side side, bool large);
    std::shared_ptr<engine::Mesh> Projectile(ProjectileKind kind);
    std::shared_ptr<engine::Mesh> SightCone(float angleDeg, float width, float length);

    // Lit, vertex-coloured: buildings, kings, boats, the island, projectiles.
    const std::shared_ptr<engine::Material>& StaticMaterial();
    // Lit; cells are tinted one by one through their property blocks ("_Color").
    const std::shared_ptr<engine::Material>& CellMaterial();
    const std::shared_ptr<engine::Material>& SeaMaterial();
    // Lit like StaticMaterial, for the island: the ground and the sea draw after every other
    // opaque thing, so the depth test spares the pixels of ground that cells and units cover.
    const std::shared_ptr<engine::Material>& GroundMaterial();
    static constexpr int kGroundQueue = engine::Material::kOpaqueQueue + 100;
    // Unlit, alpha blended, seen from both sides, writing no depth: the sight cone.
    const std::shared_ptr<engine::Material>& SightMaterial();
    // A fresh Unit-shader material with all pose weights at 0 and a white flash colour.
    static std::shared_ptr<engine::Material> NewUnitMaterial(std::string name);

    // The model of a unit template ("Units/Archer") or a tile template ("Tiles/Farm"); none for
    // names without one.
    static std::optional<UnitKind> UnitKindOf(std::string_view unitTemplate);
    static std::optional<BuildingKind> BuildingKindOf(std::string_view tileTemplate);
    // The model of a projectile template ("Projectiles/Boulder" flies as a stone).
    static std::optional<ProjectileKind> ProjectileKindOf(std::string_view projectileTemplate);

    // Hook-ups for the game's templates: a renderer with the model and its material on `node`.
    engine::MeshRenderer* AttachStatic(engine::Node& node, std::shared_ptr<engine::Mesh> mesh);
    // The figure of `kind` with a fresh unit material of its own (all poses at rest).
    engine::MeshRenderer* AttachFigure(engine::Node& node, UnitKind kind, Side side, const std::string& name);
    // Makes `burst` throw dying figures: one tumbling unit per Emit (its mesh and material are the
    // tile's, set when the tile's level changes) with a puff of dust at the same place.
    static void SetUpDeathBurst(engine::ParticleEmitter& burst);

private:
    std::map<std::tuple<int, int, int>, std::shared_ptr<engine::Mesh>> meshes_;
    std::map<std::tuple<float, float, float>, std::shared_ptr<engine::Mesh>> cones_;
    std::map<std::pair<std::string, int>, std::shared_ptr<engine::Mesh>> kings_;
    std::shared_ptr<engine::Material> static_, cell_, sea_, ground_, sight_;

    template <typename F>
    std::shared_ptr<engine::Mesh> Cached(int family, int a, int b, F build);
};

}  // namespace game::models
