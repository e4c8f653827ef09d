/*
 * Checks a countdown timer, first by feeding it time steps by hand and at the end through a
 * component's update in a stepped world. The remaining time falls from the start time towards zero
 * while normalized time rises from 0 to 1. The fine steps are 0.125 s, which a float holds
 * exactly, so the finish can be pinned to one particular call.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "framework/routines/Timer.h"
#include "support/TestWorld.h"

namespace framework {
namespace {

TEST(Timer, OnceTimerWithMultiplierFinishesEarlyAndOnce) {
    int done = 0, updates = 0;
    Timer timer(
        1.0f, Timer::TimerSetting::Once, [&] { ++done; }, [&] { ++updates; });
    timer.SetMultiplier(2);
    EXPECT_FLOAT_EQ(timer.GetNormalizedTime(), 0);
    // Three steps use up 3 * 0.125 * 2 = 0.75 s of the 1 s, so the timer must still be running
    // here.
    for (int i = 0; i < 3; ++i) timer.Advance(0.125f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(timer.IsDone());
    timer.Advance(0.125f);  // 0.5 s at double speed
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(timer.IsDone());
    EXPECT_FALSE(timer.IsPlaying());
    EXPECT_GE(timer.GetNormalizedTime(), 1.0f);
    EXPECT_EQ(updates, 4);  // the finishing advance reports too
    timer.Advance(0.125f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(updates, 4);
}

TEST(Timer, RepeatTimerFiresOncePerPeriodAndIsNeverDone) {
    int done = 0;
    Timer timer(0.5f, Timer::TimerSetting::Repeat, [&] { ++done; });
    timer.AddOnDoneAction([&] { done += 10; });
    // 20 * 0.125 = 2.5 s covers five periods of 0.5 s, and both callbacks run in each, adding 1 +
    // 10 = 11.
    for (int i = 0; i < 20; ++i) {
        timer.Advance(0.125f);
        EXPECT_FALSE(timer.IsDone());
    }
    EXPECT_EQ(done, 5 * 11);
    EXPECT_TRUE(timer.IsPlaying());
}

TEST(Timer, PauseAddTimeAndRestart) {
    int done = 0;
    Timer timer(1.0f, Timer::TimerSetting::Once, [&] { ++done; });
    timer.Advance(0.5f);
    timer.Pause();
    timer.Advance(5.0f);
    EXPECT_FLOAT_EQ(timer.time, 0.5f);
    timer.Resume();
    // Adding time lengthens the total as well as the remainder: 1 becomes 2 and 0.5 becomes 1.5,
    // so progress drops back to 1 - 1.5 / 2 = 0.25.
    timer.AddTime(1.0f);
    EXPECT_FLOAT_EQ(timer.startTime, 2.0f);
    EXPECT_FLOAT_EQ(timer.GetNormalizedTime(), 0.25f);
    timer.Advance(1.5f);
    EXPECT_EQ(done, 1);
    timer.Restart();
    EXPECT_TRUE(timer.IsPlaying());
    EXPECT_FLOAT_EQ(timer.time, 2.0f);
}

TEST(Timer, EmptyConstructorIsInertUntilInit) {
    Timer timer;
    EXPECT_FALSE(timer.IsPlaying());
    EXPECT_EQ(timer.multiplier, 0);
    timer.Advance(1.0f);
    EXPECT_EQ(timer.time, 0);
    int done = 0;
    timer.Init(0.25f, Timer::TimerSetting::Once, [&] { ++done; });
    EXPECT_EQ(timer.multiplier, 1);
    timer.Advance(0.25f);
    EXPECT_EQ(done, 1);
}

struct TimerOwner : engine::Component {
    Timer timer;
    void Update() override { timer.Update(); }
};

TEST(Timer, UpdateFollowsGameTime) {
    TestWorld world;
    int done = 0;
    auto* owner = world.scene.CreateNode("Owner")->AddComponent<TimerOwner>();
    owner->timer.Init(1.0f, Timer::TimerSetting::Once, [&] { ++done; });
    owner->timer.SetMultiplier(2);
    // 0.45 s at double speed is 0.9 s of the 1 s; the next 0.1 s brings it to 1.1 s, which leaves
    // slack on both sides for frame rounding.
    world.StepSeconds(0.45f);
    EXPECT_EQ(done, 0);
    world.StepSeconds(0.1f);
    EXPECT_EQ(done, 1);
    // Frozen game time leaves a timer where it is.
    owner->timer.Init(1.0f, Timer::TimerSetting::Once, [&] { ++done; });
    engine::Time::SetTimeScale(0);
    world.StepSeconds(2);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(owner->timer.time, 1.0f);
}

}  // namespace
}  // namespace framework
