/*
 * Checks that models reach the scene by the routes the game uses: node templates that must carry
 * visible meshes, and the particle burst that throws a dying unit's figure. Both tests set the
 * data folder before they build their world, then look at the components on the nodes they made.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "game/flow/GameStartup.h"
#include "game/models/ModelLibrary.h"
#include "support/TestWorld.h"

namespace {

// What the live game builds from its templates must wear a model, not stand invisible.
TEST(ModelHookups, GameTemplatesWearTheirModels) {
    engine::Resources::SetDataFolder(SPINWARD_SOURCE_DIR "/data");
    TestWorld world;
    game::RegisterGameTemplates(world.scene.Templates());
    const char* names[] = {"Boat",
                           "Projectiles/Arrow",
                           "Projectiles/Axe",
                           "Projectiles/Boulder",
                           "Projectiles/Bolt",
                           "Units/KingWarden"};
    for (const char* name : names) {
        engine::Node* n = world.scene.Instantiate(name);
        ASSERT_NE(n, nullptr) << name;
        int drawn = 0;
        // A renderer counts only if it has a mesh, the mesh has indices and a material is set;
        // with any of them missing nothing would show.
        for (auto* r : n->GetComponentsInChildren<engine::MeshRenderer>(true))
            drawn += r->mesh && !r->mesh->indices.empty() && r->sharedMaterial() ? 1 : 0;
        // A boat has its small and its large hull.
        EXPECT_EQ(drawn, std::string(name) == "Boat" ? 2 : 1) << name;
    }
}

TEST(ModelHookups, ADyingUnitThrowsItsFigureWithAPuff) {
    engine::Resources::SetDataFolder(SPINWARD_SOURCE_DIR "/data");
    TestWorld world;
    engine::Node* n = world.scene.CreateNode("Burst");
    auto* burst = n->AddComponent<engine::ParticleEmitter>();
    game::models::ModelLibrary::SetUpDeathBurst(*burst);
    // The set-up prepares the emitter but the figure depends on the unit, so the mesh is chosen
    // separately, before Emit.
    burst->mesh = game::models::ModelLibrary::Instance().Unit(game::models::UnitKind::Bear,
                                                              game::models::Side::Opponent);
    n->SetPosition({2, 3, 1});
    // The single particle is the whole figure. The puff is counted before any time passes, so Emit
    // itself has to set off the sub-emitter.
    burst->Emit(1);
    ASSERT_EQ(burst->ParticleCount(), 1);
    ASSERT_EQ(burst->subEmitters.size(), 1u);
    engine::ParticleEmitter* puff = burst->subEmitters[0].emitter.Get();
    ASSERT_NE(puff, nullptr);
    EXPECT_GT(puff->ParticleCount(), 0);
    // The figure keeps its size when thrown, then both fade out.
    EXPECT_FLOAT_EQ(burst->SizeAt(burst->Particles()[0]), 1.0f);
    world.StepSeconds(1.5f);
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_EQ(puff->ParticleCount(), 0);
}

}  // namespace
