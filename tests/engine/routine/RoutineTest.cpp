/*
 * Checks when the scene's routine scheduler steps a routine, by starting routines and advancing a
 * TestWorld frame by frame. Each step returns a Wait that says when the next step is due, and
 * Wait::Done ends the routine. The first step runs inside Start itself; later ones run in a pass
 * at the end of the frame or, for physics waits, after a physics step. The handle from Start is
 * used to stop a routine or ask whether it runs, and an owner ends its routines when it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Waits `wait` once, then counts the resumption and ends.
RoutineHandle WaitOnce(RoutineScheduler& s, Wait wait, int& fired, const Object* owner = nullptr) {
    // The first step runs inside Start and returns the wait, so the wait is counted from this
    // call; the second step means it is over. The counter is held by reference and must outlive
    // the routine.
    return s.Start(
        [w = std::move(wait), &fired, waited = false]() mutable {
            if (waited) {
                ++fired;
                return Wait::Done();
            }
            waited = true;
            return w;
        },
        owner);
}

}  // namespace

TEST(Routines, ZeroSecondWaitNeverResumesInsideTheCallThatStartedIt) {
    TestWorld world;
    auto& routines = world.scene.Routines();
    int fired = 0;
    RoutineHandle h = WaitOnce(routines, Wait::Seconds(0), fired);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(routines.IsRunning(h));
    world.StepFrames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(routines.IsRunning(h));

    // Started from a routine during the end-of-frame pass: waits for the next frame's pass.
    int inner = 0;
    int outer = 0;
    // Step 0 runs inside Start, outside the pass. Step 1 runs within the pass, which is what makes
    // the inner routine start in the middle of it.
    routines.Start([&, step = 0]() mutable {
        if (step++ == 0) return Wait::NextFrame();
        WaitOnce(routines, Wait::Seconds(0), inner);
        ++outer;
        return Wait::Done();
    });
    world.StepFrames(1);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    world.StepFrames(1);
    EXPECT_EQ(inner, 1);
}

TEST(Routines, GameTimeStandsStillAtScaleZeroWhileRealTimeRuns) {
    TestWorld world(TestWorld::kSeed, 0.1f);
    auto& routines = world.scene.Routines();
    int game = 0, real = 0, physics = 0;
    Time::SetTimeScale(0);
    WaitOnce(routines, Wait::Seconds(0.5f), game);
    WaitOnce(routines, Wait::RealSeconds(0.5f), real);
    WaitOnce(routines, Wait::NextPhysicsStep(), physics);
    // Ten frames of 0.1 s are 1 s of real time, enough for the 0.5 s real wait, but 0 s of game
    // time. No physics step is due either, since steps follow game time.
    world.StepFrames(10);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(physics, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    // Four frames give 0.4 s of game time, still short of 0.5 s; the fifth reaches it.
    world.StepFrames(4);
    EXPECT_EQ(game, 0);
    world.StepFrames(1);
    EXPECT_EQ(game, 1) << "0.5 s of game time after the scale was raised";
    EXPECT_EQ(physics, 1);
}

TEST(Routines, SecondsWaitEndsAtTheFirstFrameEndPastItsTime) {
    TestWorld world;  // 1/60 s frames
    int fired = 0;
    WaitOnce(world.scene.Routines(), Wait::Seconds(0.5f), fired);
    // 29 / 60 is about 0.483 s, too early; the 30th frame end reaches 0.5 s and must not be missed
    // by rounding.
    world.StepFrames(29);
    EXPECT_EQ(fired, 0);
    world.StepFrames(1);
    EXPECT_EQ(fired, 1);
}

TEST(Routines, PhysicsWaitsResumeAfterEveryStepOnTheStepClock) {
    TestWorld world(TestWorld::kSeed, 0.05f);
    std::vector<float> seen;
    world.scene.Routines().Start([&] {
        // The first step runs inside Start, outside physics; without this test it would add a
        // sixth entry.
        if (Time::inFixedStep()) seen.push_back(Time::time());
        return Wait::NextPhysicsStep();
    });
    world.StepFrames(2);  // 0.1 s: five steps
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_FLOAT_EQ(seen[0], 0.02f);
    EXPECT_FLOAT_EQ(seen[4], 0.1f);

    int fired = 0;
    // Made at 0.1 s, so it is due at 0.14 s, which the next 0.05 s frame covers.
    WaitOnce(world.scene.Routines(), Wait::Seconds(0.04f).AtPhysicsStep(), fired);
    world.StepFrames(1);  // steps at 0.12, 0.14, 0.16 on the step clock
    EXPECT_EQ(fired, 1);
}

TEST(Routines, AFrameWaitStartedDuringAFrameEndsAtThatFramesEnd) {
    TestWorld world;
    struct Starter : Component {
        int fired = 0;
        bool started = false;
        void Update() override {
            if (started) return;
            started = true;
            // Update comes before the end-of-frame pass, so that pass still counts as the next
            // one. A wait started inside the pass itself has to sit out a whole frame.
            WaitOnce(scene()->Routines(), Wait::NextFrame(), fired);
        }
    };
    auto* s = world.scene.CreateNode("N")->AddComponent<Starter>();
    world.StepFrames(1);
    EXPECT_EQ(s->fired, 1);
}

TEST(Routines, UntilWaitsForTheCondition) {
    TestWorld world;
    bool open = false;
    int fired = 0;
    WaitOnce(world.scene.Routines(), Wait::Until([&] { return open; }), fired);
    world.StepFrames(3);
    EXPECT_EQ(fired, 0);
    open = true;
    world.StepFrames(1);
    EXPECT_EQ(fired, 1);

    // A condition may stop its own routine and start others.
    auto& routines = world.scene.Routines();
    // Declared ahead of the call because the condition captures it by reference. The condition is
    // first asked in a later pass, when the handle has been assigned.
    RoutineHandle self;
    int started = 0;
    self = WaitOnce(routines, Wait::Until([&] {
                        routines.Stop(self);
                        WaitOnce(routines, Wait::NextFrame(), started);
                        // Without the Stop above being honoured, this answer would resume the
                        // routine and raise fired to 2.
                        return true;
                    }),
                    fired);
    world.StepFrames(1);
    EXPECT_EQ(fired, 1) << "stopped by its condition, the routine makes no further step";
    EXPECT_EQ(started, 0) << "the routine started by the condition waits for the next pass";
    world.StepFrames(1);
    EXPECT_EQ(started, 1);
}

TEST(Routines, StoppedRoutinesMakeNoFurtherSteps) {
    TestWorld world;
    auto& routines = world.scene.Routines();
    int a = 0, b = 0;
    RoutineHandle ha = routines.Start([&] {
        ++a;
        return Wait::NextFrame();
    });
    RoutineHandle hb;
    hb = routines.Start([&] {
        // b is 1 after Start, 2 after the first frame and 3 in the second, so the handle is set by
        // the time it is used. The wait returned after the Stop has no effect.
        if (++b == 3) routines.Stop(hb);  // from inside its own step
        return Wait::NextFrame();
    });
    EXPECT_EQ(routines.Count(), 2);
    world.StepFrames(1);
    routines.Stop(ha);
    // Stopping a routine that has already stopped does nothing.
    routines.Stop(ha);
    world.StepFrames(5);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(routines.Count(), 0);

    // A stale handle does not stop a new routine that reuses its slot.
    int c = 0;
    RoutineHandle hc = routines.Start([&] {
        ++c;
        return Wait::NextFrame();
    });
    routines.Stop(ha);
    EXPECT_TRUE(routines.IsRunning(hc));
    EXPECT_FALSE(routines.IsRunning(RoutineHandle{}));
    routines.StopAll();
    world.StepFrames(1);
    // The one step is the one made inside Start; StopAll came before any pass.
    EXPECT_EQ(c, 1);
}

TEST(Routines, ARoutineStopsWithItsOwner) {
    TestWorld world;
    auto& routines = world.scene.Routines();
    Node* owner = world.scene.CreateNode("Owner");
    int ticks = 0;
    RoutineHandle h = routines.Start(
        [&] {
            ++ticks;
            return Wait::NextFrame();
        },
        owner);
    world.StepFrames(2);
    world.scene.Destroy(owner);
    // Done before the next frame, while the destroyed node's memory is still there to be passed
    // in.
    EXPECT_FALSE(routines.Start([] { return Wait::NextFrame(); }, owner))
        << "a destroyed owner starts nothing";
    world.StepFrames(2);
    // One step inside Start and two in the frames before the owner was destroyed.
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(routines.IsRunning(h));
}

TEST(Routines, ARoutineThatEndsInItsFirstStepIsNotRunning) {
    TestWorld world;
    int runs = 0;
    RoutineHandle h = world.scene.Routines().Start([&] {
        ++runs;
        return Wait::Done();
    });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(world.scene.Routines().IsRunning(h));
}

namespace {

// Counts its steps and ends after the number it was started with.
class Countdown final : public Routine {
public:
    explicit Countdown(int& resumes) : resumes_(resumes) {}
    // Needed before every Start, as a finished run leaves the count at zero. Restart(2) gives two
    // steps: 2 to 1 waits for the next frame, 1 to 0 ends.
    void Restart(int steps) { left_ = steps; }
    Wait Resume() override {
        ++resumes_;
        return --left_ > 0 ? Wait::NextFrame() : Wait::Done();
    }

private:
    int& resumes_;
    int left_ = 0;
};

}  // namespace

TEST(Routines, AKeptRoutineRunsAgainAndIsLeftAloneOnceItsOwnerIsGone) {
    TestWorld world;
    auto& routines = world.scene.Routines();
    int resumes = 0;
    // The test owns this object; Start takes it by reference, so it must live for as long as the
    // scheduler may step it.
    auto kept = std::make_unique<Countdown>(resumes);
    kept->Restart(2);
    const RoutineHandle first = routines.Start(*kept);
    world.StepFrames(2);
    // One step inside Start and one in the first frame; the second frame adds none.
    EXPECT_EQ(resumes, 2);
    EXPECT_FALSE(routines.IsRunning(first));

    Node* owner = world.scene.CreateNode("Owner");
    kept->Restart(5);
    const RoutineHandle second = routines.Start(*kept, owner);
    EXPECT_NE(second, first);
    world.StepFrames(1);
    // Two from the first run, then one inside Start and one in the frame; three of the five steps
    // are left when the owner goes.
    EXPECT_EQ(resumes, 4) << "the same object steps again";
    world.scene.Destroy(owner);
    world.StepFrames(1);
    kept.reset();  // gone with its owner: the scheduler must not step it again
    world.StepFrames(3);
    EXPECT_EQ(resumes, 4);
    EXPECT_FALSE(routines.IsRunning(second));
}
