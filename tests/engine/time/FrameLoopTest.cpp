/*
 * Drives a whole test world frame by frame and checks how frame time turns into fixed steps, clock
 * values and an order of phases. Each frame adds its scaled delta to the time owed to physics,
 * which is paid off in steps of 0.02 s with the rest carried over. Time is static state shared by
 * the loop, the components and the tests, so each test sets the mode and scale it needs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Counts the fixed steps and keeps what Time reported during the latest one, so a test can compare
// the view from inside a step with the view after the frame.
class StepCounter : public Component {
public:
    void FixedUpdate() override {
        ++steps;
        deltaInStep = Time::deltaTime();
        timeInStep = Time::time();
        flagInStep = Time::inFixedStep();
    }
    int steps = 0;
    float deltaInStep = 0, timeInStep = 0;
    bool flagInStep = false;
};

}  // namespace

TEST(FrameLoop, PhysicsStepsAreOwedByGameTime) {
    struct Case {
        const char* what;
        float frameDelta;
        float timeScale;
        int frames;
        int steps;
    };
    // With a step of 0.02 s, five frames of 0.01 s owe 0.05 s: two steps, and 0.01 s is left. At
    // double speed the same frames owe 0.1 s, hence five steps. The clamped frame owes 0.333 s,
    // which holds 16 whole steps.
    const Case cases[] = {
        {"0.05 s of 0.01 s frames gives 2 steps, the rest carried", 0.01f, 1, 5, 2},
        {"the carried 0.01 s completes a step one frame later", 0.01f, 1, 6, 3},
        {"60 frames of 1/60 s are one second", 1.0f / 60, 1, 60, 50},
        {"double speed owes twice the steps", 0.01f, 2, 5, 5},
        {"no steps at time scale 0", 0.01f, 0, 50, 0},
        {"a long frame is clamped to 1/3 s", 1.0f, 1, 1, 16},
    };
    for (const Case& c : cases) {
        TestWorld world(TestWorld::kSeed, c.frameDelta);
        auto* counter = world.scene.CreateNode("N")->AddComponent<StepCounter>();
        Time::SetTimeScale(c.timeScale);
        world.StepFrames(c.frames);
        EXPECT_EQ(counter->steps, c.steps) << c.what;
    }
}

TEST(FrameLoop, ClocksAndDeltas) {
    TestWorld world(TestWorld::kSeed, 0.1f);
    auto* counter = world.scene.CreateNode("N")->AddComponent<StepCounter>();
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
    EXPECT_FLOAT_EQ(counter->deltaInStep, 0.02f) << "a physics step sees the fixed delta";
    EXPECT_FLOAT_EQ(counter->timeInStep, 0.1f);
    EXPECT_TRUE(counter->flagInStep);
    EXPECT_FALSE(Time::inFixedStep());

    // The scale halves only the game clock: it goes from 0.1 to 0.15 while the unscaled one goes
    // from 0.1 to 0.2.
    Time::SetTimeScale(0.5f);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::time(), 0.15f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
    EXPECT_EQ(Time::frameCount(), 2);

    // A negative scale is stored as 0, so game time cannot run backwards.
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST(FrameLoop, RealDeltaIsUsedOutsideTheFixedFrameMode) {
    TestWorld world;
    // A fixed frame delta of 0 turns that mode off, and the loop then uses the delta passed to
    // Step, held between 0 and the maximum.
    Time::SetFixedFrameDelta(0);
    world.loop.Step(0.25f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    world.loop.Step(2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaximumDeltaTime);
    world.loop.Step(-1.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0);

    Time::SetFixedFrameDelta(0.05f);
    world.loop.Step(0.25f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f) << "the fixed frame delta wins over real time";
    EXPECT_EQ(world.StepSeconds(1.0f), 20);
}

TEST(FrameLoop, PhasesRunInFrameOrder) {
    using Journal = std::vector<std::string>;
    struct Phases : Component {
        explicit Phases(Journal& j) : journal(j) {}
        void FixedUpdate() override { journal.push_back("fixed"); }
        void Update() override { journal.push_back("update"); }
        void LateUpdate() override { journal.push_back("late"); }
        void OnDestroy() override { journal.push_back("destroyed"); }
        Journal& journal;
    };
    // Declared before the world so that it outlives the component and the hooks, which hold
    // references to it.
    Journal journal;
    // A frame as long as one physics step makes each phase show up exactly once in the journal.
    TestWorld world(TestWorld::kSeed, 0.02f);
    auto* phases = world.scene.CreateNode("N")->AddComponent<Phases>(journal);
    world.scene.Hooks().input.Add([&] { journal.push_back("input"); });
    world.scene.Hooks().physicsStep.Add(
        [&](float dt) { journal.push_back(dt == 0.02f ? "physics" : "bad delta"); });
    world.scene.Hooks().render.Add([&] { journal.push_back("render"); });
    auto& routines = world.scene.Routines();
    // The first call logs nothing and only asks to wait, so the entry marks the point where the
    // routine resumes.
    routines.Start([&, first = true]() mutable {
        if (!first) journal.push_back("physics routine");
        first = false;
        return Wait::NextPhysicsStep();
    });
    routines.Start([&, first = true]() mutable {
        if (!first) {
            journal.push_back("frame routine");
            world.scene.Destroy(phases->node());
        }
        first = false;
        return Wait::NextFrame();
    });
    world.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"input", "fixed", "physics", "physics routine", "update", "late", "render",
                                "frame routine", "destroyed"}));
}
