/*
 * Tests the routine helpers by starting them on a test world and stepping its clock by hand, so
 * nothing happens between steps. Waiting, value animation and rigidbody rewinding each run as a
 * routine with an owner component, and lambdas record their progress and completion. The editor
 * actions at the end need no routine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "framework/routines/EditorActions.h"
#include "framework/routines/HelperRoutines.h"
#include "support/TestWorld.h"

namespace framework {
namespace {

struct Owner : engine::Component {};

TEST(HelperRoutines, WaitForRunsOnRealTime) {
    TestWorld world;
    Owner* owner = world.scene.CreateNode("Owner")->AddComponent<Owner>();
    // With game time frozen, only a real-time wait can finish: not yet at 0.2 s, but by 0.3 s,
    // past the 0.25 s delay.
    engine::Time::SetTimeScale(0);
    bool called = false;
    world.scene.Routines().Start(HelperRoutines::WaitFor(0.25f, [&] { called = true; }), owner);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(called);
    world.StepSeconds(0.1f);
    EXPECT_TRUE(called);
}

TEST(HelperRoutines, AnimateValueChangeReportsOnlyAfterItsFirstWaitAndUnclamped) {
    TestWorld world;
    Owner* owner = world.scene.CreateNode("Owner")->AddComponent<Owner>();
    std::vector<float> reports;
    int done = 0;
    world.scene.Routines().Start(HelperRoutines::AnimateValueChange([&](float p) { reports.push_back(p); },
                                                                    0.05f, [&] { ++done; }, false),
                                 owner);
    // Starting the routine reports nothing yet; the first progress value comes after a wait.
    EXPECT_TRUE(reports.empty());
    world.StepSeconds(0.2f);
    EXPECT_EQ(done, 1);
    ASSERT_FALSE(reports.empty());
    // The last step may run past the duration and progress is not clamped, so it can exceed 1.
    // Callbacks have to cope with that.
    EXPECT_GE(reports.back(), 1.0f);
}

TEST(HelperRoutines, RewindRigidbodyTurnsTheShortWayAndLandsExactly) {
    TestWorld world;
    engine::Node* node = world.scene.CreateNode("Card");
    auto* body = node->AddComponent<engine::Rigidbody2D>();
    body->SetPosition({4, 2});
    body->SetRotation(350);
    body->velocity = {1, 1};
    body->angularVelocity = 30;
    Owner* owner = node->AddComponent<Owner>();

    std::vector<float> angles;
    int done = 0;
    // The watcher sits on its own node and samples the angle at every physics step, which catches
    // a wrong turning direction that the end pose would hide. Plain interpolation from 350 to 10
    // would sweep 340 degrees backwards through 180.
    Owner* watcher = world.scene.CreateNode("Watcher")->AddComponent<Owner>();
    world.scene.Routines().Start(
        [&] {
            angles.push_back(body->rotation());
            return engine::Wait::NextPhysicsStep();
        },
        watcher);
    HelperRoutines::RewindRigidbody(body, owner, {0, 0}, engine::Quat::Euler(0, 0, 10), 0.2f,
                                    [&] { ++done; });
    // The body is taken over inside the call itself, before any step, so leftover velocity cannot
    // push it during the rewind.
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->velocity, engine::Vec2());
    EXPECT_EQ(body->angularVelocity, 0);
    world.StepSeconds(0.5f);
    EXPECT_EQ(done, 1);
    // Every angle on the way lies within the 20 degrees between 350 and 10.
    for (float a : angles) EXPECT_TRUE(a >= 349.9f || a <= 10.1f) << a;
    EXPECT_NEAR(body->rotation(), 10, 1e-3f);
    EXPECT_NEAR(body->position().x, 0, 1e-5f);
    EXPECT_NEAR(body->position().y, 0, 1e-5f);
    // The rewind does not give the body back to the simulation; a caller who wants it to move
    // again must clear the flag.
    EXPECT_TRUE(body->isKinematic);
}

TEST(EditorActions, DestroyIsDeferredButImmediatelyGone) {
    TestWorld world;
    engine::Node* node = world.scene.CreateNode("Tile");
    engine::Handle<engine::Node> handle(node);
    EditorActions::DestroyImmidiate(node);
    // Handles and lookups lose the node at once, while the scene finishes removing it during the
    // next frame.
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.scene.Find("Tile"), nullptr);
    EditorActions::DestroyImmidiate(static_cast<engine::Node*>(nullptr));
    world.StepFrames(1);
    EXPECT_EQ(world.scene.NodeCount(), 0u);
    int calls = 0;
    // The action runs inside the call, without a frame being stepped.
    EditorActions::DelayedEditorAction([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace framework
