/*
 * Tests the static routine helper: delayed calls, progress and value interpolation, conditional
 * loops, stopping, and callback queues. Most tests create a world, start a routine through a
 * static call, then step time and inspect what the callbacks recorded. Interpolations report their
 * start value inside the starting call and later values as time is stepped, with the completion
 * last. The world must exist before the first routine starts, since the helper places itself in a
 * scene; the event queue test steps no time and needs no world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/time/Time.h"
#include "framework/routines/RoutineHelper.h"
#include "support/TestWorld.h"

namespace framework {
namespace {

using engine::Time;

TEST(RoutineHelper, LivesOnOneSurvivingNodeNamedAfterIt) {
    TestWorld world;
    // No setup is needed: the first call creates the helper node and the second must reuse it. The
    // empty callback is allowed.
    RoutineHelper::DelayedCall(1, {});
    RoutineHelper::DelayedCall(1, {});
    ASSERT_NE(world.scene.Find("RoutineHelper"), nullptr);
    EXPECT_TRUE(world.scene.Find("RoutineHelper")->SurvivesLoad());
    EXPECT_EQ(world.scene.FindComponents<RoutineHelper>().size(), 1u);
}

TEST(RoutineHelper, ZeroDelayNeverFiresInsideItsStartingCall) {
    TestWorld world;
    int calls = 0;
    RoutineHelper::DelayedCall(0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // The delay counts as passed in the next frame, and the further frames show that the callback
    // fires only once.
    world.StepFrames(1);
    EXPECT_EQ(calls, 1);
    world.StepFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST(RoutineHelper, GameTimeDelaysFreezeAtTimeScaleZeroRealTimeOnesDoNot) {
    TestWorld world;
    Time::SetTimeScale(0);
    bool game = false, real = false;
    RoutineHelper::DelayedCall(0.5f, [&] { game = true; });
    RoutineHelper::DelayedCall(
        0.5f, [&] { real = true; }, true);
    // Real time passes the 0.5 s mark between 0.4 and 0.6 s.
    world.StepSeconds(0.4f);
    EXPECT_FALSE(real);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(real);
    // At scale 0 these seconds add nothing to the game-time delay, so after the scale returns to 1
    // it still needs its full 0.5 s.
    world.StepSeconds(2.0f);
    EXPECT_FALSE(game);
    Time::SetTimeScale(1);
    world.StepSeconds(0.4f);
    EXPECT_FALSE(game);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(game);
}

TEST(RoutineHelper, ProgressLerpReportsZeroAtOnceAndEndsOnExactlyOne) {
    TestWorld world;
    std::vector<float> reports;
    std::vector<std::string> events;
    const float start = Time::time();
    // A negative value marks the lerp as unfinished; the loop below watches it.
    float completedAt = -1;
    RoutineHelper::Lerp(
        0.5f, [&](float p) { reports.push_back(p); },
        [&] {
            events.push_back("done after " + std::to_string(reports.size()));
            completedAt = Time::time();
        });
    // The zero report arrives inside the starting call, before any frame.
    ASSERT_EQ(reports, std::vector<float>{0.0f});
    float lastTime = start;
    // lastTime keeps the time before the frame that completed, so the checks below can bracket the
    // finish. The 2 s limit ends the loop if completion never comes.
    while (completedAt < 0 && Time::time() < 2) {
        lastTime = Time::time();
        world.StepFrames(1);
    }
    ASSERT_EQ(events.size(), 1u);
    // The count was taken inside the completion callback. If it equals the final count, the last
    // progress report came before completion and none followed.
    EXPECT_EQ(events[0], "done after " + std::to_string(reports.size()));
    EXPECT_EQ(reports.back(), 1.0f);
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i], reports[i - 1]);
    // It completed at the first frame end at which 0.5 s had passed.
    EXPECT_GE(completedAt - start, 0.5f - 1e-6f);
    EXPECT_LT(lastTime - start, 0.5f);
    world.StepFrames(5);
    EXPECT_EQ(events.size(), 1u);
}

TEST(RoutineHelper, LerpFloatCompletesWithTheExactEndValueAndCutsOffOvershoot) {
    TestWorld world;
    // Overshoots to 1.5 in the middle, ends at 1.
    engine::AnimationCurve overshoot({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    std::vector<float> values;
    float completed = -1;
    RoutineHelper::LerpFloat(
        0, 10, 0.3f, overshoot, [&](float v) { values.push_back(v); }, [&](float v) { completed = v; });
    world.StepSeconds(0.5f);
    EXPECT_EQ(completed, 10.0f);
    float highest = 0;
    for (float v : values) highest = std::max(highest, v);
    // Unlimited, the curve's peak of 1.5 would give 15; the values stop at the end value 10.
    EXPECT_EQ(highest, 10.0f);

    // Without a curve the last report comes from a clamped progress, the completion gets 10.
    completed = -1;
    values.clear();
    RoutineHelper::LerpFloat(
        0, 10, 0.25f, [&](float v) { values.push_back(v); }, [&](float v) { completed = v; });
    world.StepSeconds(0.5f);
    EXPECT_EQ(values.back(), 10.0f);
    EXPECT_EQ(completed, 10.0f);
}

TEST(RoutineHelper, TypedShortcutsReachTheirEndValues) {
    TestWorld world;
    engine::Vec3 v;
    engine::Color c;
    engine::Quat q;
    const engine::Quat target = engine::Quat::Euler(0, 90, 0);
    // The empty completion callbacks show that these are optional.
    RoutineHelper::LerpVector3({0, 0, 0}, {1, 2, 3}, 0.2f, [&](engine::Vec3 x) { v = x; }, {});
    RoutineHelper::LerpColor(engine::Color::Black(), engine::Color(1, 0.5f, 0, 0), 0.2f,
                             [&](engine::Color x) { c = x; }, {});
    RoutineHelper::LerpQuaternion(
        {}, target, 0.2f, [&](engine::Quat x) { q = x; }, nullptr, true);
    world.StepSeconds(0.3f);
    EXPECT_EQ(v, engine::Vec3(1, 2, 3));
    EXPECT_EQ(c, engine::Color(1, 0.5f, 0, 0));
    // Compared by angle because q and -q describe the same rotation, so comparing components could
    // fail on an equal result.
    EXPECT_NEAR(engine::Quat::Angle(q, target), 0, 1e-3f);
}

// The twelve value forms: what each reports and how each completes.
TEST(RoutineHelper, TwelveValueFormsReportAndCompleteAsTheirCallbacksSay) {
    using Start = std::function<void(std::vector<float> & seen, std::vector<std::string> & done)>;
    // A straight curve from 0 to 1 leaves progress unchanged, so forms with and without a curve
    // can share the same expected values.
    const engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Clamps t itself, so a value form can never report more than 10.
    auto lerp = [](float a, float b, float t) { return a + (b - a) * engine::Clamp01(t); };
    struct Case {
        const char* form;
        Start start;
        const char* completion;  // "" none, "plain", "10"
    };
    // Odd forms take a curve, even ones do not. Forms 1 to 6 get an interpolation function and a
    // separate receiver for the value; 7 to 12 hand start, end and progress to a single callback,
    // which interpolates for itself. In each half the completion is first plain, then given the
    // end value, then absent.
    const Case cases[] = {
        {"1",
         [&](auto& seen, auto& done) {
             RoutineHelper::Lerp(
                 0.f, 10.f, 0.1f, curve, lerp, [&](float v) { seen.push_back(v); },
                 [&] { done.push_back("plain"); });
         },
         "plain"},
        {"2",
         [&](auto& seen, auto& done) {
             RoutineHelper::Lerp(
                 0.f, 10.f, 0.1f, lerp, [&](float v) { seen.push_back(v); },
                 [&] { done.push_back("plain"); });
         },
         "plain"},
        {"3",
         [&](auto& seen, auto& done) {
             // The cast to int makes the text "10"; std::to_string on a float would give
             // "10.000000".
             RoutineHelper::Lerp(
                 0.f, 10.f, 0.1f, curve, lerp, [&](float v) { seen.push_back(v); },
                 [&](float v) { done.push_back(std::to_string(int(v))); });
         },
         "10"},
        {"4",
         [&](auto& seen, auto& done) {
             RoutineHelper::Lerp(
                 0.f, 10.f, 0.1f, lerp, [&](float v) { seen.push_back(v); },
                 [&](float v) { done.push_back(std::to_string(int(v))); });
         },
         "10"},
        {"5",
         [&](auto& seen, auto&) {
             RoutineHelper::Lerp(0.f, 10.f, 0.1f, curve, lerp, [&](float v) { seen.push_back(v); });
         },
         ""},
        {"6",
         [&](auto& seen, auto&) {
             RoutineHelper::Lerp(
                 0.f, 10.f, 0.1f, lerp, [&](float v) { seen.push_back(v); }, true);
         },
         ""},
        {"7",
         [&](auto& seen, auto& done) {
             RoutineHelper::Lerp(
                 0.f, 10.f, 0.1f, curve, [&](float a, float b, float t) { seen.push_back(lerp(a, b, t)); },
                 [&] { done.push_back("plain"); });
         },
         "plain"},
        {"8",
         [&](auto& seen, auto& done) {
             RoutineHelper::Lerp(
                 0.f, 10.f, 0.1f, [&](float a, float b, float t) { seen.push_back(lerp(a, b, t)); },
                 [&] { done.push_back("plain"); }, false, false);
         },
         "plain"},
        {"9",
         [&](auto& seen, auto& done) {
             RoutineHelper::Lerp(
                 0.f, 10.f, 0.1f, curve, [&](float a, float b, float t) { seen.push_back(lerp(a, b, t)); },
                 [&](float v) { done.push_back(std::to_string(int(v))); });
         },
         "10"},
        {"10",
         [&](auto& seen, auto& done) {
             RoutineHelper::Lerp(
                 0.f, 10.f, 0.1f, [&](float a, float b, float t) { seen.push_back(lerp(a, b, t)); },
                 [&](float v) { done.push_back(std::to_string(int(v))); });
         },
         "10"},
        {"11",
         [&](auto& seen, auto&) {
             RoutineHelper::Lerp(0.f, 10.f, 0.1f, curve,
                                 [&](float a, float b, float t) { seen.push_back(lerp(a, b, t)); });
         },
         ""},
        {"12",
         [&](auto& seen, auto&) {
             RoutineHelper::Lerp(
                 0.f, 10.f, 0.1f, [&](float a, float b, float t) { seen.push_back(lerp(a, b, t)); }, true,
                 false);
         },
         ""},
    };
    for (const Case& c : cases) {
        // Adds the form's name to a failure message, since all forms share the same checks.
        SCOPED_TRACE(std::string("form ") + c.form);
        // A new world for each form keeps routines of one case from running in the next.
        TestWorld world;
        std::vector<float> seen;
        std::vector<std::string> done;
        c.start(seen, done);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], 0.0f);
        // Well past the 0.1 s duration, so every form has finished before its results are checked.
        world.StepSeconds(0.3f);
        EXPECT_GT(seen.size(), 3u);
        EXPECT_EQ(seen.back(), 10.0f);
        // An empty completion text means the form takes no completion callback, so nothing may
        // have been recorded.
        if (*c.completion)
            EXPECT_EQ(done, std::vector<std::string>{c.completion});
        else
            EXPECT_TRUE(done.empty());
    }
}

TEST(RoutineHelper, StoppedRoutinesMakeNoFurtherCalls) {
    TestWorld world;
    int updates = 0, completions = 0, others = 0;
    RoutineHelper::Handle h = RoutineHelper::Lerp(
        0.5f, [&](float) { ++updates; }, [&] { ++completions; });
    // A second, untouched lerp shows that stopping by handle affects just that one routine.
    RoutineHelper::Lerp(0.5f, [&](float) { ++others; });
    world.StepFrames(3);
    const int before = updates;
    RoutineHelper::StopRoutine(h);
    EXPECT_FALSE(RoutineHelper::IsRunning(h));
    world.StepSeconds(1);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(completions, 0);
    EXPECT_GT(others, before);

    RoutineHelper::Run([&] { ++others; }, {}, {});
    RoutineHelper::DelayedCall(0.1f, [&] { ++completions; });
    RoutineHelper::StopAllRoutines();
    // Read after the stop, because Run has already called its update once inside its starting
    // call.
    const int othersBefore = others;
    world.StepSeconds(0.5f);
    EXPECT_EQ(others, othersBefore);
    EXPECT_EQ(completions, 0);
}

TEST(RoutineHelper, ACallbackThatStopsItsOwnRoutineGetsNoCompletion) {
    TestWorld world;
    // Declared before the lerp and captured by reference, because the handle is known only when
    // Lerp returns. The progress 0 report comes earlier than that, so the callback waits for p >=
    // 1 before using it.
    RoutineHelper::Handle h;
    int completions = 0;
    h = RoutineHelper::Lerp(
        0.1f,
        [&](float p) {
            if (p >= 1) RoutineHelper::StopRoutine(h);
        },
        [&] { ++completions; });
    world.StepSeconds(0.3f);
    // The stop happens during the final report, just before completion would be called, so the
    // routine must check again after each callback.
    EXPECT_EQ(completions, 0);

    // Even inside the starting call, where no handle is known yet.
    RoutineHelper::Run([] { RoutineHelper::StopAllRoutines(); }, [] { return false; },
                       [&] { ++completions; });
    EXPECT_EQ(completions, 0);
    int later = 0;
    // Stopping everything from inside a callback must not leave the helper unusable: a new delayed
    // call still fires.
    RoutineHelper::DelayedCall(0, [&] { ++later; });
    world.StepFrames(1);
    EXPECT_EQ(later, 1);
}

TEST(RoutineHelper, RunStepsUntilItsConditionFails) {
    TestWorld world;
    std::vector<std::string> events;
    // The update runs before the condition is tested, so even a condition that is false from the
    // start gives one update and a completion. All of it happens inside Run, and the returned
    // handle is already finished.
    RoutineHelper::Handle h = RoutineHelper::Run([&] { events.push_back("update"); }, [] { return false; },
                                                 [&] { events.push_back("done"); });
    EXPECT_EQ(events, (std::vector<std::string>{"update", "done"}));
    EXPECT_FALSE(RoutineHelper::IsRunning(h));

    int updates = 0, done = 0;
    // The condition holds after updates 1, 2 and 3 and fails after the fourth. One update happens
    // in the call and three in later frames; the remaining frames add nothing.
    RoutineHelper::Run([&] { ++updates; }, [&] { return updates < 4; }, [&] { ++done; });
    EXPECT_EQ(updates, 1);
    world.StepFrames(10);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(done, 1);
}

TEST(RoutineHelper, PhysicsStepLerpsAdvanceByWholeSteps) {
    TestWorld world;
    std::vector<float> reports;
    // The last argument ties the lerp to physics steps instead of frames.
    RoutineHelper::Lerp(
        0.1f, [&](float p) { reports.push_back(p); }, {}, false, true);
    world.StepSeconds(0.2f);
    // Steps of 0.02 s over 0.1 s give 0, 0.2, 0.4, 0.6, 0.8 and 1, at least six reports.
    ASSERT_GE(reports.size(), 6u);
    EXPECT_EQ(reports.back(), 1.0f);
    // Each report after the first is a whole number of 0.02 s steps into the 0.1 s span.
    for (size_t i = 1; i + 1 < reports.size(); ++i) {
        // Each step adds 0.2 to the progress, so five times a report must be close to a whole
        // number; 0.6, for example, gives 3.
        const float steps = reports[i] * 5;
        EXPECT_NEAR(steps, std::nearbyint(steps), 1e-3f) << reports[i];
    }
}

TEST(RoutineHelper, EventQueuePlaysStepsWhenEachContinues) {
    std::vector<std::string> events;
    // Keeps the second step's continuation, so the test decides when the queue goes on.
    std::function<void()> resumeSecond;
    RoutineHelper::EventQueue queue{
        [&](std::function<void()> next) {
            events.push_back("first");
            next();
        },
        [&](std::function<void()> next) {
            events.push_back("second");
            resumeSecond = next;
        },
        {},
        [&](std::function<void()> next) {
            events.push_back("fourth");
            next();
        },
    };
    // The first step continues at once; the second only stores its continuation, so the queue
    // halts there without any timer or polling.
    RoutineHelper::PlayEventQueue([&] { events.push_back("done"); }, queue);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    // Resuming skips the empty third entry, plays the fourth and then calls the completion.
    resumeSecond();
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "fourth", "done"}));

    int done = 0;
    // An empty queue completes immediately, so callers need no special case.
    RoutineHelper::PlayEventQueue([&] { ++done; }, {});
    EXPECT_EQ(done, 1);
    events.clear();
    // The index counts from zero, so 3 starts at the fourth step and the earlier ones are not
    // played.
    RoutineHelper::PlayEventFromQueue(queue, 3, [&] { events.push_back("done"); });
    EXPECT_EQ(events, (std::vector<std::string>{"fourth", "done"}));
}

}  // namespace
}  // namespace framework
