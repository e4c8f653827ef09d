/*
 * Exercises the object pool through its whole cycle: filling up at construction, handing out,
 * taking back, shrinking and force-clearing. The fixture registers a template that builds numbered
 * Spark nodes, and each Spark counts its own hand-outs and returns, so tests can see which copy
 * was used and how often. Pool messages are checked through the world's log. A last test covers
 * pooled particle effects, whose playing state depends on simulated time.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/pool/ObjectPool.h"
#include "framework/pool/PooledPS.h"
#include "support/TestWorld.h"

namespace framework {
namespace {

using engine::LogLevel;
using engine::Node;

// Calls the base hooks first and then counts. Making a copy also runs the return hook, so a fresh
// idle copy already has returned == 1.
struct Spark : PooledObject {
    int handedOut = 0, returned = 0;
    void OnInitPoolObj() override {
        PooledObject::OnInitPoolObj();
        ++handedOut;
    }
    void OnReturnedPoolObj() override {
        PooledObject::OnReturnedPoolObj();
        ++returned;
    }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        // The template has to be registered before a test constructs its pool, because the pool
        // builds its starting copies in its constructor. The lambda captures the fixture to count
        // how many copies were really built.
        world.scene.Templates().Register("Spark", [this](engine::Scene& scene, Node* parent) {
            Node* node = scene.CreateNode("Spark" + std::to_string(built++), parent);
            node->AddComponent<Spark>();
            return node;
        });
        pivot = world.scene.CreateNode("Pool");
    }

    TestWorld world;
    Node* pivot = nullptr;
    int built = 0;
};

TEST_F(ObjectPoolTest, StartsWithIdleInactiveCopiesUnderThePivot) {
    ObjectPool<Spark> pool("Spark", 3, pivot);
    EXPECT_EQ(pool.unusedObjects.size(), 3u);
    EXPECT_TRUE(pool.usedObjects.empty());
    ASSERT_EQ(pivot->ChildCount(), 3);
    for (Node* child : pivot->Children()) {
        EXPECT_FALSE(child->ActiveSelf());
        EXPECT_EQ(child->GetComponent<Spark>()->returned, 1);
    }
}

TEST_F(ObjectPoolTest, GrowsOnDemandAndShrinksBackToStartCount) {
    ObjectPool<Spark> pool("Spark", 3, pivot);
    std::vector<Spark*> out;
    // Three idle copies cover the first three calls; the fourth has to build a new one, so built
    // ends at 4.
    for (int i = 0; i < 4; ++i) out.push_back(pool.GetObject());
    EXPECT_EQ(built, 4);
    for (Spark* s : out) {
        EXPECT_TRUE(s->node()->ActiveSelf());
        EXPECT_EQ(s->handedOut, 1);
    }
    for (Spark* s : out) pool.ReturnObject(s);
    EXPECT_EQ(pool.unusedObjects.size(), 4u);

    // Four copies exist against a start count of 3, so exactly one idle copy is deleted.
    pool.ResetToStartCount();
    EXPECT_EQ(pool.unusedObjects.size(), 3u);
    EXPECT_EQ(world.log.Count("Too many Spark 4 / 3", LogLevel::Info), 1);
    EXPECT_EQ(world.log.Count("Delete Spark: 1", LogLevel::Info), 1);
    // The most recently returned copy went.
    EXPECT_TRUE(out[3]->IsDestroyed());
    // The node counts as destroyed at once but leaves the pivot's children only when a frame has
    // run.
    world.StepFrames(1);
    EXPECT_EQ(pivot->ChildCount(), 3);

    // With the log emptied, the second reset proves that a pool already at its start count does
    // nothing and stays silent.
    world.log.Clear();
    pool.ResetToStartCount();
    EXPECT_TRUE(world.log.Entries().empty());
}

TEST_F(ObjectPoolTest, HandedOutCopiesAreNeverDestroyedByTheReset) {
    ObjectPool<Spark> pool("Spark", 1, pivot);
    Spark* a = pool.GetObject();
    Spark* b = pool.GetObject();
    // The excess is counted over used and idle copies together, 2 against 1, but only idle ones
    // may go. None is idle here, so the warning appears without any deletion.
    pool.ResetToStartCount();
    EXPECT_EQ(world.log.Count("Too many Spark 2 / 1", LogLevel::Info), 1);
    EXPECT_EQ(world.log.Count("Delete ", LogLevel::Info), 0);
    EXPECT_FALSE(a->IsDestroyed());
    EXPECT_FALSE(b->IsDestroyed());
}

TEST_F(ObjectPoolTest, HandsOutTheOldestIdleCopyFirst) {
    ObjectPool<Spark> pool("Spark", 3, pivot);
    const std::vector<Node*> made = pivot->Children();
    // The idle list works as a queue. Taking copy 0 and returning it leaves the order 1, 2, 0, so
    // the next three calls give 1, 2 and then the first copy again.
    Spark* first = pool.GetObject();
    EXPECT_EQ(first->node(), made[0]);
    pool.ReturnObject(first);
    EXPECT_EQ(pool.GetObject()->node(), made[1]);
    EXPECT_EQ(pool.GetObject()->node(), made[2]);
    EXPECT_EQ(pool.GetObject(), first);
}

TEST_F(ObjectPoolTest, DoubleAndForeignReturnsLogAndKeepThePoolConsistent) {
    ObjectPool<Spark> pool("Spark", 1, pivot);
    Spark* s = pool.GetObject();
    pool.ReturnObject(s);
    // The second return only logs: the copy is not listed twice and its return hook does not run
    // again. A double entry would let two callers get the same copy.
    pool.ReturnObject(s);
    EXPECT_EQ(world.log.Count("Returned object already in unused?", LogLevel::Error), 1);
    EXPECT_EQ(pool.unusedObjects.size(), 1u);
    EXPECT_EQ(s->returned, 2);  // once when made, once when returned

    Spark* foreign = world.scene.CreateNode("Stray")->AddComponent<Spark>();
    // A copy the pool did not make is reported but still adopted: it joins the idle list, moves
    // under the pivot and is deactivated.
    pool.ReturnObject(foreign);
    EXPECT_EQ(world.log.Count("Returned object does not belong to this pool?", LogLevel::Error), 1);
    EXPECT_EQ(pool.unusedObjects.size(), 2u);
    EXPECT_EQ(foreign->node()->Parent(), pivot);
    EXPECT_FALSE(foreign->node()->ActiveSelf());

    // Null is ignored without a message, so the count stays at the two errors logged above.
    pool.ReturnObject(nullptr);
    EXPECT_EQ(world.log.Count("Returned", LogLevel::Error), 2);
}

TEST_F(ObjectPoolTest, ChangePivotDetachesHandedOutCopies) {
    // The last argument makes the pool unparent a copy while it is in use and put it back under
    // the pivot on return.
    ObjectPool<Spark> pool("Spark", 1, pivot, true);
    Spark* s = pool.GetObject();
    EXPECT_EQ(s->node()->Parent(), nullptr);
    pool.ReturnObject(s);
    EXPECT_EQ(s->node()->Parent(), pivot);
}

TEST_F(ObjectPoolTest, ForceReturnAndForceDelete) {
    // A start count of 0 means that both copies are built on demand.
    ObjectPool<Spark> pool("Spark", 0, pivot);
    Spark* a = pool.GetObject();
    Spark* b = pool.GetObject();
    pool.ForceReturnAllObjects();
    EXPECT_TRUE(pool.usedObjects.empty());
    // Returned from the last handed out to the first.
    ASSERT_EQ(pool.unusedObjects.size(), 2u);
    EXPECT_EQ(pool.unusedObjects[0].Get(), b);
    EXPECT_EQ(pool.unusedObjects[1].Get(), a);

    // These two calls take b and a out again, so both are in use when the forced deletion runs.
    pool.GetObject();
    pool.GetObject();
    pool.ForceDeleteAllUsed();
    EXPECT_TRUE(pool.usedObjects.empty());
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_TRUE(b->IsDestroyed());
    // Destroyed copies are not handed out again.
    Spark* c = pool.GetObject();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsDestroyed());
}

TEST_F(ObjectPoolTest, UnknownTemplateGivesNothing) {
    ObjectPool<Spark> pool("Nothing", 2, pivot);
    EXPECT_TRUE(pool.unusedObjects.empty());
    EXPECT_EQ(pool.GetObject(), nullptr);
    // Two failed attempts to fill the pool at construction plus one in GetObject make three
    // errors.
    EXPECT_EQ(world.log.Count("Could not find pool template Nothing", LogLevel::Error), 3);
}

TEST(PooledPS, HandedOutEffectEmitsEverywhereAndPlaysUntilItsParticlesDie) {
    TestWorld world;
    world.scene.Templates().Register("Burst", [](engine::Scene& scene, Node* parent) {
        Node* node = scene.CreateNode("Burst", parent);
        node->AddComponent<PooledPS>();
        node->AddComponent<ParticleSystem>()->startLifetime = 0.5f;
        Node* child = scene.CreateNode("Sparks", node);
        // The inactive child shows that the effect also collects particle systems on inactive
        // nodes; otherwise pss would hold one entry instead of two.
        child->SetActive(false);
        child->AddComponent<ParticleSystem>()->startLifetime = 0.5f;
        return node;
    });
    ObjectPool<PooledPS> pool("Burst", 1, nullptr);
    PooledPS* effect = pool.GetObject();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->pss.size(), 2u);
    for (auto& system : effect->pss) EXPECT_TRUE(system->emissionEnabled());
    EXPECT_EQ(effect->ps(), effect->node()->GetComponent<ParticleSystem>());
    EXPECT_TRUE(effect->isPlaying());

    effect->StopEmission();
    for (auto& system : effect->pss) EXPECT_FALSE(system->emissionEnabled());
    // Particles live 0.5 s. After 0.3 s some are still alive, so the effect counts as playing even
    // though emission is off; after 0.6 s all have died.
    world.StepSeconds(0.3f);
    EXPECT_TRUE(effect->isPlaying());
    world.StepSeconds(0.3f);
    EXPECT_FALSE(effect->isPlaying());
}

}  // namespace
}  // namespace framework
