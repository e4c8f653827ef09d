/*
 * Checks the meshes built in code for units and buildings, the library that shares them, and the
 * diorama that draws them in bulk. The unit and building tests call the builders directly and
 * measure the result by pose offsets, triangle counts, bounds and team-coloured vertices. The
 * library test goes from template names to kinds and from kinds to shared meshes. The diorama test
 * runs the drawing path into a null backend, whose recorded frame tells how many figures were
 * drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "game/models/Diorama.h"
#include "game/models/ModelLibrary.h"
#include "support/TestWorld.h"

namespace {

using game::models::BuildingKind;
using game::models::ModelLibrary;
using game::models::Side;
using game::models::UnitKind;

// Vertices whose colour is the side's strong colour.
int TeamVertices(const engine::Mesh& m, Side side) {
    // The palette colour is converted to the form the mesh stores and must match exactly, so a
    // lighter or darker shade of it does not count.
    const engine::Color32 team = engine::Color32::From(game::models::Palette::Team(side));
    int n = 0;
    for (const auto& c : m.colors) n += c == team;
    return n;
}

TEST(UnitModels, EveryUnitHasItsPosesAndWearsItsSidesColour) {
    struct Case {
        UnitKind kind;
        int poses;
    };
    const Case cases[] = {{UnitKind::Peasant, 5}, {UnitKind::Archer, 3},   {UnitKind::AxeThrower, 5},
                          {UnitKind::Bear, 5},    {UnitKind::Valkyrie, 5}, {UnitKind::KingUnit, 5}};
    for (const Case& c : cases) {
        const char* name = game::models::UnitKindName(c.kind);
        for (int tier = 0; tier < 3; ++tier) {
            const auto player = game::models::BuildUnitMesh(c.kind, Side::Player, tier);
            const auto opponent = game::models::BuildUnitMesh(c.kind, Side::Opponent, tier);
            EXPECT_EQ(player->PoseCount(), c.poses) << name;
            for (int k = 0; k < c.poses; ++k) {
                float moved = 0;
                // A pose holds one offset from the rest shape per vertex, so the longest offset
                // shows whether the pose moves anything.
                for (const auto& d : player->poses[static_cast<size_t>(k)])
                    moved = std::fmax(moved, d.Length());
                EXPECT_GT(moved, 0.02f) << name << " pose " << k + 1 << " moves nothing";
            }
            EXPECT_GT(TeamVertices(*player, Side::Player), 20) << name;
            // A colour fixed in the builder instead of taken from the side would show up here as
            // the wrong side's vertices.
            EXPECT_EQ(TeamVertices(*player, Side::Opponent), 0) << name;
            EXPECT_GT(TeamVertices(*opponent, Side::Opponent), 20) << name;
            EXPECT_EQ(player->VertexCount(), opponent->VertexCount()) << name;
            // The figure drawn small: the same poses, fewer faces, as tall, reaching as far.
            ASSERT_TRUE(player->lowDetail) << name;
            const engine::Mesh& small = *player->lowDetail;
            EXPECT_EQ(small.PoseCount(), c.poses) << name;
            EXPECT_LT(small.TriangleCount(), player->TriangleCount()) << name;
            EXPECT_NEAR(small.BoundsMax().y, player->BoundsMax().y, 0.005f) << name;
            // Reach may differ by 5 percent and height by 0.005, so a figure keeps its size when
            // the renderer changes to the smaller mesh.
            EXPECT_NEAR(small.Reach(), player->Reach(), 0.05f * player->Reach()) << name;
            EXPECT_GT(TeamVertices(small, Side::Player), 10) << name;
            EXPECT_EQ(TeamVertices(small, Side::Opponent), 0) << name;
            // The crowd's figure from further out: the same again, no more faces.
            ASSERT_TRUE(small.lowDetail) << name;
            const engine::Mesh& battle = *small.lowDetail;
            // The threshold must fall along the chain of meshes, or the middle one would have no
            // range of its own. Unlike the first reduction, this one may keep the same number of
            // triangles.
            EXPECT_LT(small.lowDetailBelow, player->lowDetailBelow) << name;
            EXPECT_EQ(battle.PoseCount(), c.poses) << name;
            EXPECT_LE(battle.TriangleCount(), small.TriangleCount()) << name;
            EXPECT_NEAR(battle.BoundsMax().y, player->BoundsMax().y, 0.005f) << name;
            EXPECT_NEAR(battle.Reach(), player->Reach(), 0.05f * player->Reach()) << name;
            EXPECT_GT(TeamVertices(battle, Side::Player), 10) << name;
        }
        // Higher tiers are larger.
        const auto low = game::models::BuildUnitMesh(c.kind, Side::Player, 0);
        const auto high = game::models::BuildUnitMesh(c.kind, Side::Player, 2);
        EXPECT_GT(high->BoundsMax().y, low->BoundsMax().y) << name;
    }
}

TEST(UnitModels, TheArchersDrawAddsUpPoseByPose) {
    // The group attack shows weights (1, 1, 1) at full draw: the three steps must add up to the
    // drawn bow, so the string ends behind the bow and the arm at the face.
    const auto archer = game::models::BuildUnitMesh(UnitKind::Archer, Side::Player);
    float full = 0, first = 0;
    // The offsets are added as vectors before the length is taken, so steps that work against each
    // other would shrink the sum and could fail the comparison with the first step alone.
    for (size_t i = 0; i < archer->vertices.size(); ++i) {
        const engine::Vec3 sum = archer->poses[0][i] + archer->poses[1][i] + archer->poses[2][i];
        full = std::fmax(full, sum.Length());
        first = std::fmax(first, archer->poses[0][i].Length());
    }
    EXPECT_GT(full, first);
}

TEST(BuildingModels, EveryTileHasAModelThatGrowsWithItsTier) {
    // Kinds are walked by number, so a new kind is covered without a change here as long as the
    // values run from 0 without gaps.
    for (int k = 0; k < game::models::kBuildingKindCount; ++k) {
        const auto kind = static_cast<BuildingKind>(k);
        const auto t0 = game::models::BuildBuildingMesh(kind, 0);
        const auto t2 = game::models::BuildBuildingMesh(kind, 2);
        const char* name = game::models::BuildingKindName(kind);
        EXPECT_GT(t0->TriangleCount(), 10) << name;
        EXPECT_GT(t2->TriangleCount(), t0->TriangleCount()) << name;
        // It fits on its cell.
        const auto lo = t2->BoundsMin(), hi = t2->BoundsMax();
        // The larger absolute bound is the furthest the model gets from the cell's centre on that
        // axis, so a model that is small but off centre fails too. With 0.95 to each side it can
        // be at most 1.9 wide.
        EXPECT_LE(std::fmax(std::fabs(lo.x), std::fabs(hi.x)), 0.95f) << name;
        EXPECT_LE(std::fmax(std::fabs(lo.z), std::fabs(hi.z)), 0.95f) << name;
        EXPECT_GE(lo.y, -0.01f) << name;
    }
    // The tier stops at the top: 3 already gives tier 1, and a number as high as 40 gives 2, the
    // highest tier built in these tests.
    EXPECT_EQ(game::models::BuildingTier(0), 0);
    EXPECT_EQ(game::models::BuildingTier(3), 1);
    EXPECT_EQ(game::models::BuildingTier(40), 2);
}

TEST(ModelLibrary, TemplatesFindTheirModels) {
    // Template names need not match the kinds: KingWarden gives KingUnit, Bears gives BearDen and
    // Boulder gives Stone. An unknown name gives nullopt, not a default kind, so callers have to
    // check.
    EXPECT_EQ(ModelLibrary::UnitKindOf("Units/Archer"), UnitKind::Archer);
    EXPECT_EQ(ModelLibrary::UnitKindOf("Units/KingWarden"), UnitKind::KingUnit);
    EXPECT_EQ(ModelLibrary::UnitKindOf("Units/Dragon"), std::nullopt);
    EXPECT_EQ(ModelLibrary::BuildingKindOf("Tiles/Watchtower"), BuildingKind::Watchtower);
    EXPECT_EQ(ModelLibrary::BuildingKindOf("Tiles/Bears"), BuildingKind::BearDen);
    EXPECT_EQ(ModelLibrary::BuildingKindOf("Tiles/Empty"), std::nullopt);
    EXPECT_EQ(ModelLibrary::ProjectileKindOf("Projectiles/Boulder"), game::models::ProjectileKind::Stone);
    EXPECT_EQ(ModelLibrary::ProjectileKindOf("Projectiles/Fireball"), std::nullopt);
    // Built once, then shared.
    auto& lib = ModelLibrary::Instance();
    // These compare which mesh is returned, not its contents: equal arguments must give the same
    // one, while side, tier and the boat's flag each lead to another.
    EXPECT_EQ(lib.Unit(UnitKind::Bear, Side::Opponent), lib.Unit(UnitKind::Bear, Side::Opponent));
    EXPECT_NE(lib.Unit(UnitKind::Bear, Side::Opponent), lib.Unit(UnitKind::Bear, Side::Player));
    EXPECT_NE(lib.Unit(UnitKind::Bear, Side::Player, 1), lib.Unit(UnitKind::Bear, Side::Player, 2));
    EXPECT_NE(lib.Boat(Side::Opponent, true), lib.Boat(Side::Opponent, false));
    // Materials are not shared: the same name gives a new one at each call, so one can be changed
    // without touching the other.
    EXPECT_NE(ModelLibrary::NewUnitMaterial("a"), ModelLibrary::NewUnitMaterial("a"));
}

TEST(Diorama, FiveHundredUnitsDrawInAFewInstancedCalls) {
    engine::Resources::SetDataFolder(SPINWARD_SOURCE_DIR "/data");
    // Declared before the world, which is given a pointer to it: locals are destroyed in reverse
    // order, so the backend outlives the render system that uses it.
    engine::NullRenderBackend backend;
    TestWorld world;
    world.scene.System<engine::RenderSystem>().SetBackend(&backend);
    game::models::DioramaOptions options;
    options.units = 500;
    game::models::Diorama::Build(world.scene, options);
    world.StepFrames(2);
    const auto& stats = world.scene.System<engine::RenderSystem>().LastStats();
    // One draw carries a list of instances, so the lists are summed to count figures, not calls.
    // The sum must be exactly 500: a unit left out or drawn twice would change it.
    int unitInstances = 0;
    for (const auto& d : backend.LastFrame().draws)
        if (d.shader == engine::ShaderKind::Unit) unitInstances += static_cast<int>(d.instances.size());
    EXPECT_EQ(unitInstances, 500);
    // One call per group material, plus the static scenery sharing one material.
    EXPECT_LE(stats.meshCalls, 60);
    EXPECT_GE(stats.canvasCalls, 2);  // the bars and the text
}

}  // namespace
