/*
 * Fires projectiles at targets that stand, walk or vanish, and checks flight time, landing, misses
 * and reuse. The first tests build a bare projectile and go through Setup and Shoot by hand; the
 * later ones use Projectile::Fire with the shipped templates. Handles tell whether a shot still
 * exists after landing. The last two tests watch the pool by counting scene nodes, because a
 * reused shot adds none, and by comparing a reused arrow with a newly built one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "framework/services/Recordings.h"
#include "game/combat/CombatTestTargets.h"
#include "game/combat/ITargetable.h"
#include "game/combat/Projectile.h"
#include "game/combat/ProjectilePool.h"
#include "support/TestWorld.h"

using engine::Vec3;
using game::Projectile;

namespace {

using WalkingTarget = combattest::StandInTarget;

class ProjectileTest : public ::testing::Test {
protected:
    // Clears the recordings because they are static: Misses would otherwise count texts of an
    // earlier test.
    void SetUp() override {
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        framework::ClearRecordings();
    }

    WalkingTarget* Target(Vec3 at, Vec3 velocity = {}) {
        engine::Node* n = world.scene.CreateNode("Target");
        n->SetPosition(at);
        auto* t = n->AddComponent<WalkingTarget>();
        t->velocity = velocity;
        return t;
    }
    Projectile* Shot(WalkingTarget* target, float speed = 1, float damage = 7, bool crit = false) {
        // Speed varies by test while the height stays 5, which the expected arc heights in the
        // first test rely on.
        Projectile* p = game::BuildProjectile(world.scene, nullptr, "Test", {.speed = speed, .height = 5});
        p->node()->SetPosition({});
        // Setup stores the blow before Shoot starts the flight.
        p->Setup({}, damage, crit);
        p->Shoot(target);
        return p;
    }
    static int Misses() {
        int n = 0;
        for (const auto& t : framework::FloatingTextService::Recording().Shown())
            n += t.text == "Miss!" ? 1 : 0;
        return n;
    }

    TestWorld world;
};

}  // namespace

TEST_F(ProjectileTest, FlightTimeGrowsWithDistanceUpToFourUnits) {
    struct Case {
        float distance, speed, duration, realHeight;
    };
    // Duration is 0.5 + min(distance, 4) / 2 / speed: 2 away at speed 2 gives 0.5 + 0.5 = 1. The
    // arc is 1.25 + min(distance, 4) / 16 x 3.75, where 1.25 is a quarter of the height 5 and 3.75
    // the rest; speed does not change it.
    const Case cases[] = {
        {2, 1, 1.5f, 1.25f + 0.125f * 3.75f},
        {4, 1, 2.5f, 1.25f + 0.25f * 3.75f},
        {9, 1, 2.5f, 1.25f + 0.25f * 3.75f},
        {2, 2, 1.0f, 1.25f + 0.125f * 3.75f},
        {0, 1, 0.5f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", speed " << c.speed);
        Projectile* p = Shot(Target({c.distance, 0, 0}), c.speed);
        EXPECT_FLOAT_EQ(p->duration, c.duration);
        EXPECT_FLOAT_EQ(p->realHeight, c.realHeight);
    }
}

TEST_F(ProjectileTest, AShotTwoAwayLandsAfterOneAndAHalfSecondsWithItsBlow) {
    WalkingTarget* target = Target({2, 0, 0});
    // A handle, since the shot is gone once it lands and a plain pointer would dangle.
    engine::Handle<Projectile> shot(Shot(target, 1, 7, true));
    // Just short of the 1.5 s flight; the next tenth of a second takes it past the landing.
    world.StepSeconds(1.45f);
    EXPECT_EQ(target->hits, 0);
    ASSERT_TRUE(shot);
    // Mid-flight it has risen above the straight line.
    EXPECT_GT(shot->node()->Position().y, 0.0f);
    world.StepSeconds(0.1f);
    EXPECT_EQ(target->hits, 1);
    EXPECT_FLOAT_EQ(target->damageTaken, 7);
    EXPECT_TRUE(target->lastCrit);
    EXPECT_FALSE(shot);
    EXPECT_EQ(Misses(), 0);
}

TEST_F(ProjectileTest, ATargetThatOutrunsTheLandingPointMakesItMiss) {
    // 5 per second away from the shot while the landing point follows at 3 per second.
    WalkingTarget* target = Target({2, 0, 0}, {5, 0, 0});
    engine::Handle<Projectile> shot(Shot(target));
    world.StepSeconds(3);
    EXPECT_EQ(target->hits, 0);
    EXPECT_FALSE(shot);
    ASSERT_EQ(Misses(), 1);
    const auto& miss = framework::FloatingTextService::Recording().Shown().back();
    EXPECT_EQ(miss.textColor->r, 0.5f);
    EXPECT_FLOAT_EQ(miss.timeMult, 1.5f);
}

TEST_F(ProjectileTest, ASlowTargetIsFollowedAndHit) {
    // At 2 per second it is slower than the landing point, which therefore keeps up with it.
    WalkingTarget* target = Target({2, 0, 0}, {2, 0, 0});
    Shot(target);
    world.StepSeconds(2);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(Misses(), 0);
}

TEST_F(ProjectileTest, ATargetGoneBeforeLandingEndsTheShotSilently) {
    WalkingTarget* target = Target({2, 0, 0});
    engine::Handle<Projectile> shot(Shot(target));
    world.StepSeconds(0.5f);
    world.scene.Destroy(target->node());
    // Runs past the time of landing: the shot ends with neither a hit nor a miss text.
    world.StepSeconds(1.5f);
    EXPECT_FALSE(shot);
    EXPECT_TRUE(framework::FloatingTextService::Recording().Shown().empty());
}

TEST_F(ProjectileTest, ProjectilesHangInTheAirWhileTheGameIsPaused) {
    WalkingTarget* target = Target({2, 0, 0});
    engine::Handle<Projectile> shot(Shot(target));
    world.StepSeconds(0.5f);
    const float progress = shot->progress;
    engine::Time::SetTimeScale(0);
    // With the time scale at 0 three seconds of frames add no progress, so the value must be
    // exactly the same.
    world.StepSeconds(3);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->progress, progress);
    engine::Time::SetTimeScale(1);
    // 0.5 s before the pause and 1.2 s after it make 1.7 s, past the 1.5 s flight.
    world.StepSeconds(1.2f);
    EXPECT_EQ(target->hits, 1);
}

TEST_F(ProjectileTest, TheShippedTemplatesFireWithTheirAuthoredValues) {
    game::RegisterProjectileTemplates(world.scene.Templates());
    WalkingTarget* target = Target({2, 0, 0});
    Projectile* p =
        Projectile::Fire(world.scene, "Projectiles/Boulder", nullptr, {0, 1, 0}, {0, 1, 0}, target, 3, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->speed, 0.8f);
    EXPECT_EQ(p->projectilModel.Get(), p->node()->Child(0));
    // An unknown template gives null and a line in the log, so a caller has to be ready for no
    // projectile.
    EXPECT_EQ(Projectile::Fire(world.scene, "Projectiles/Nothing", nullptr, {}, {}, target, 3, false),
              nullptr);
    EXPECT_TRUE(world.log.Contains("Could not create the projectile Projectiles/Nothing"));
}

TEST_F(ProjectileTest, ALandedShotFliesAgainAsTheNextShotOfItsTemplatePlacedAsANewOne) {
    game::RegisterProjectileTemplates(world.scene.Templates());
    WalkingTarget* target = Target({2, 0, 0});
    engine::Node* archer = world.scene.CreateNode("Archer");
    // An unusual scale and turn on the first parent: if any of it stuck to the arrow, the
    // comparison with a fresh one below would show it.
    archer->SetLocalScale({2, 2, 2});
    archer->SetLocalRotation(engine::Quat::AngleAxis(30, Vec3::Up()));
    Projectile* first =
        Projectile::Fire(world.scene, "Projectiles/Arrow", archer, {0, 1, 0}, {0, 1, 0}, target, 3, false);
    ASSERT_NE(first, nullptr);
    // The handle has to go false on landing although the object lives on in the pool; the plain
    // pointer serves to recognise it later.
    const engine::Handle<Projectile> firstShot(first);
    world.StepSeconds(3);
    ASSERT_EQ(target->hits, 1);
    EXPECT_FALSE(firstShot) << "a landed shot is gone for everyone";
    EXPECT_EQ(archer->ChildCount(), 0);

    engine::Node* tile = world.scene.CreateNode("Tile");
    tile->SetLocalScale({0.5f, 0.5f, 0.5f});
    Projectile* boulder = Projectile::Fire(world.scene, "Projectiles/Boulder", tile, {}, {}, target, 1, false);
    EXPECT_NE(boulder, first) << "another template builds its own";
    // Counted after the boulder is built, so the difference comes from the two arrows alone.
    const size_t nodes = world.scene.NodeCount();
    Projectile* again =
        Projectile::Fire(world.scene, "Projectiles/Arrow", tile, {0, 2, 0}, {0, 2, 0}, target, 5, true);
    Projectile* fresh =
        Projectile::Fire(world.scene, "Projectiles/Arrow", tile, {0, 2, 0}, {0, 2, 0}, target, 5, true);
    ASSERT_EQ(again, first);
    // An arrow is two nodes, itself and its model. The reused one adds none.
    EXPECT_EQ(world.scene.NodeCount(), nodes + 2) << "only the second arrow is built";
    // The reused arrow is appended after the existing children, as a new one would be.
    EXPECT_EQ(tile->Children(), (std::vector<engine::Node*>{boulder->node(), again->node(), fresh->node()}));
    EXPECT_EQ(again->node()->LocalPosition(), fresh->node()->LocalPosition());
    EXPECT_EQ(again->node()->LossyScale(), fresh->node()->LossyScale());
    // The model's rotation must be back at identity, with nothing left over from the first flight.
    EXPECT_EQ(again->projectilModel->LocalRotation(), engine::Quat::Identity());
    EXPECT_EQ(again->damage, 5);
    EXPECT_EQ(again->progress, 0);
    world.StepSeconds(3);
    // One hit from the first arrow, then one each from the boulder, the reused arrow and the fresh
    // one.
    EXPECT_EQ(target->hits, 4);
}

TEST_F(ProjectileTest, AShotThatLandsAfterItsParentWasDestroyedIsNotKept) {
    game::RegisterProjectileTemplates(world.scene.Templates());
    WalkingTarget* target = Target({2, 0, 0});
    engine::Node* archer = world.scene.CreateNode("Archer");
    Projectile* shot = Projectile::Fire(world.scene, "Projectiles/Arrow", archer, {}, {}, target, 3, false);
    ASSERT_NE(shot, nullptr);
    // The destruction takes effect later, so the shot can still be stepped in this frame.
    world.scene.Destroy(archer);
    // Ten seconds in one step is far beyond the flight time, so the shot lands while its parent is
    // waiting to be destroyed.
    shot->Step(10);
    EXPECT_EQ(target->hits, 1);
    // The shot goes down with its parent, so a pool that kept it would later hand out a destroyed
    // object.
    EXPECT_EQ(world.scene.System<game::ProjectilePool>().RestingCount(), 0u);
    // Lets the pending destruction finish before the nodes are counted.
    world.StepFrames(1);
    const size_t nodes = world.scene.NodeCount();
    engine::Node* tile = world.scene.CreateNode("Tile");
    Projectile* next = Projectile::Fire(world.scene, "Projectiles/Arrow", tile, {}, {}, target, 3, false);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(world.scene.NodeCount(), nodes + 3) << "the tile and a new arrow with its model";
    EXPECT_EQ(next->node()->Parent(), tile);
}
