/*
 * Runs the effect manager with one definition served from copies made in advance and one copied
 * afresh on request. The tests follow a pooled copy from its idle place under the pool node
 * through a play and back, and check what is logged when nothing can be shown. The data folder is
 * shared by the whole process, so code that changes it here keeps the old path and puts it back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "framework/effects/EffectManager.h"
#include "support/TestWorld.h"

using namespace framework;
using engine::Vec3;

namespace {

// A manager with a pooled puff (two copies, back after 0.5 s) and an unpooled spark.
class EffectManagerTest : public ::testing::Test {
protected:
    EffectManagerTest() : previous_(engine::Resources::DataFolder()) {
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        EffectManager::RegisterTemplate(world.scene.Templates());
        world.scene.Templates().Register("Effects/Puff", [](engine::Scene& s, engine::Node* parent) {
            engine::Node* n = s.CreateNode("Puff", parent);
            // The root bursts 12 particles each time it is enabled, a number that gives away a
            // second restart. The child emits steadily and shows whether a call reaches the
            // children.
            n->AddComponent<engine::ParticleEmitter>()->burstOnEnable = 12;
            s.CreateNode("Smoke", n)->AddComponent<engine::ParticleEmitter>()->emissionRate = 20;
            return n;
        });
        manager = world.scene.CreateNode("EffectManager")->AddComponent<EffectManager>();
        // Filled before the first frame is stepped, because the pool is built from this list. Both
        // names share one template, and Spark's count of 3 is not used: the pool gets 2 copies,
        // not 5.
        manager->effects = {{"Puff", "Effects/Puff", 0.5f, true, 2}, {"Spark", "Effects/Puff", 0, false, 3}};
        world.StepFrames(1);
    }
    ~EffectManagerTest() override { engine::Resources::SetDataFolder(previous_); }

    // A copy in use is not in fxPool, so what is counted here is idle. The match is by node name,
    // which a copy must therefore keep.
    int Idle(const char* name) const {
        int n = 0;
        for (const auto& e : manager->fxPool) n += e && e->node()->Name() == name ? 1 : 0;
        return n;
    }

    TestWorld world;
    EffectManager* manager = nullptr;

private:
    std::filesystem::path previous_;
};

}  // namespace

TEST_F(EffectManagerTest, PoolIsPreparedBeforeTheFirstFrame) {
    EXPECT_EQ(manager->fxPool.size(), 2u) << "only pooled definitions are prepared";
    ASSERT_TRUE(manager->poolParent);
    EXPECT_EQ(manager->poolParent->Name(), "EffectsPool");
    for (const auto& e : manager->fxPool) {
        EXPECT_FALSE(e->node()->ActiveSelf());
        EXPECT_EQ(e->node()->Parent(), manager->poolParent.Get());
        EXPECT_EQ(e->effectType.effectName, "Puff");
    }
}

TEST_F(EffectManagerTest, PlayedCopyBurstsAndComesBackAfterItsLifetime) {
    EffectManager::PlayEffect("Puff", {1, 2, 3});
    EXPECT_EQ(Idle("Puff"), 1);
    // The idle copy has the same name; the position check below shows that this is the one in
    // play.
    engine::Node* used = world.scene.Find("Puff");
    ASSERT_TRUE(used);
    EXPECT_EQ(used->Position(), (Vec3{1, 2, 3}));
    auto* burst = used->GetComponent<engine::ParticleEmitter>();
    EXPECT_EQ(burst->ParticleCount(), 12) << "one burst, not one per restart";
    EXPECT_TRUE(used->FindChild("Smoke")->GetComponent<engine::ParticleEmitter>()->emitting);
    // Just past the lifetime of 0.5 s.
    world.StepSeconds(0.55f);
    EXPECT_EQ(Idle("Puff"), 2);
    EXPECT_FALSE(used->ActiveSelf());
}

TEST_F(EffectManagerTest, AnEmptyPoolOrAnUnknownNameShowsNothing) {
    engine::Node* parent = world.scene.CreateNode("Unit");
    // The two rotation forms, angles and quaternion, use up both copies. Only the first is given a
    // parent, hence one child, and the plain call after them finds the pool empty.
    EffectManager::PlayEffect("Puff", {0, 0, 0}, Vec3{0, 90, 0}, parent);
    EffectManager::PlayEffect("Puff", {0, 0, 0}, engine::Quat::Identity());
    EXPECT_EQ(parent->ChildCount(), 1);
    EffectManager::PlayEffect("Puff", {0, 0, 0});
    EXPECT_EQ(world.log.Count("Effect pool is empty, add more of:Puff", engine::LogLevel::Error), 1);
    // Smoke is a child inside the template, not a definition, so the lookup fails as well and two
    // messages follow.
    EffectManager::PlayEffect("Smoke", {0, 0, 0});
    EXPECT_TRUE(world.log.Contains("Could not find effect by name : 'Smoke' ,in the pool or pool"));
    EXPECT_TRUE(world.log.Contains("Effect pool is empty, add more of:Smoke"));
    // The rotation forms never give their copy back by themselves.
    world.StepSeconds(1);
    EXPECT_EQ(Idle("Puff"), 0);
    // Handing the copy back also takes it off the unit. The other copy is still out, so one is
    // idle.
    EffectManager::AddToPool(parent->Child(0)->GetComponent<PooledEffect>());
    EXPECT_EQ(Idle("Puff"), 1);
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(EffectManagerTest, SpawnedEffectsAreFreshCopiesOutsideThePool) {
    engine::Node* spark = EffectManager::SpawnEffect("Spark");
    ASSERT_TRUE(spark);
    // AddToPool takes a PooledEffect, so a copy without one cannot be handed to the pool.
    EXPECT_FALSE(spark->GetComponent<PooledEffect>());
    EXPECT_EQ(manager->fxPool.size(), 2u);
    EXPECT_EQ(EffectManager::SpawnEffect("Nope"), nullptr);
    EXPECT_TRUE(world.log.Contains(
        "No effect named:Nope. Doublecheck spelling and references in the EffectManager prefab"));
}

TEST_F(EffectManagerTest, EmissionToggles) {
    engine::Node* n = EffectManager::SpawnEffect("Spark");
    auto* top = n->GetComponent<engine::ParticleEmitter>();
    auto* smoke = n->FindChild("Smoke")->GetComponent<engine::ParticleEmitter>();
    top->emitting = false;
    // Without a flag, an emitter that is off comes on.
    EffectManager::ToggleEmission(top);
    EXPECT_TRUE(top->emitting);
    EffectManager::ToggleEmission(top, false);
    EXPECT_FALSE(top->emitting);
    // Switched off first, so that its coming on shows the third argument reaching the children.
    smoke->emitting = false;
    EffectManager::ToggleEmission(top, true, true);
    EXPECT_TRUE(top->emitting);
    EXPECT_TRUE(smoke->emitting);
}

TEST(EffectManagerMade, AMissingManagerComesFromItsTemplate) {
    const std::filesystem::path previous = engine::Resources::DataFolder();
    engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
    {
        TestWorld world;
        EffectManager::RegisterTemplate(world.scene.Templates());
        // The scene has no manager: the call makes one from the template and then finds no copies
        // to play.
        EffectManager::PlayEffect("Puff", {0, 0, 0});
        ASSERT_TRUE(EffectManager::Instance());
        EXPECT_TRUE(world.log.Contains("Effect pool is empty, add more of:Puff"))
            << "the shipped list is empty";
        // The second manager is gone at once, without a frame being stepped.
        world.scene.CreateNode("Second")->AddComponent<EffectManager>();
        EXPECT_EQ(world.scene.FindComponents<EffectManager>().size(), 1u);
    }
    engine::Resources::SetDataFolder(previous);
}
