/*
 * Exercises the core helpers: events whose handlers change during a raise, seeded random numbers,
 * log capture with repeat counting, and JSON text. Random and Log are reached through static
 * functions, so their state is shared by the whole test program. The tests therefore set the seed,
 * quietness or verbosity they depend on first.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Event<int> event;
    std::vector<std::string> calls;
    // Captured by reference below, because the id is known only once the second handler has been
    // added.
    Event<int>::Id second = 0;
    event.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // In raise 1 this removes a handler that the running raise must still call. In raise 2 the
        // id is already gone, and removing it again must do no harm.
        event.Remove(second);
        event.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = event.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    event.Raise(2);
    // "first" ran again and added one more late handler, which waits for raise 3.
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST(Event, RemoveAllDropsEveryHandlerOfAnOwner) {
    Event<> event;
    int a = 0, b = 0;
    int ownerA = 0, ownerB = 0;
    event.Add([&] { ++a; }, &ownerA);
    event.Add([&] { ++a; }, &ownerA);
    event.Add([&] { ++b; }, &ownerB);
    event.RemoveAll(&ownerA);
    event.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Random, SameSeedReplaysAndRangesStayHalfOpen) {
    Random::Seed(42);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Value());
    Random::Seed(42);
    // Compared exactly, since a replay has to give the same values and not merely close ones.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Value(), first[i]);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        // The seed is fixed, so whether 3 turns up in these draws is the same on each run.
        sawMin |= v == 3;
        const float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    // A player's sessions each get their own sequence.
    EXPECT_NE(Random::FreshSeed(), Random::FreshSeed());
}

TEST(Log, CaptureSeesLinesAndInfoFollowsVerbose) {
    Log::SetQuiet(true);
    Log::Capture capture;
    const bool wasVerbose = Log::Verbose();
    Log::SetVerbose(false);
    Log::Info("hidden");
    Log::SetVerbose(true);
    Log::Info("shown");
    Log::Error("broken thing");
    Log::SetVerbose(wasVerbose);
    EXPECT_EQ(capture.Count("hidden"), 0);
    EXPECT_EQ(capture.Count("shown", LogLevel::Info), 1);
    // Count matches part of a line, so "broken" finds "broken thing"; the level then narrows the
    // match.
    EXPECT_EQ(capture.Count("broken", LogLevel::Error), 1);
    EXPECT_EQ(capture.Count("broken", LogLevel::Warning), 0);
}

// A fault hit every frame (a missing template, say) must not flood the terminal: a line already
// written is counted and shows again only at its 10th, 100th, ... time. Captures still see all.
TEST(Log, ARepeatedLineIsCountedNotRepeated) {
    Log::SetQuiet(false);
    Log::Capture capture;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 1000; ++i) {
        Log::Error("Could not load the projectile values \"Projectiles/Spear\"");
        // i / 100 % 2 alternates between 0 and 1, so each of two texts is logged five times. That
        // is below 10, so each shows once, and neither disturbs the error's own count.
        if (i % 100 == 0) Log::Warning("a different line " + std::to_string(i / 100 % 2));
    }
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out,
              "[error] Could not load the projectile values \"Projectiles/Spear\"\n"
              "[warning] a different line 0\n"
              "[error] Could not load the projectile values \"Projectiles/Spear\" (written 10 times)\n"
              "[error] Could not load the projectile values \"Projectiles/Spear\" (written 100 times)\n"
              "[warning] a different line 1\n"
              "[error] Could not load the projectile values \"Projectiles/Spear\" (written 1000 times)\n");
    EXPECT_EQ(capture.Count("Projectiles/Spear", LogLevel::Error), 1000);
}

TEST(Json, KeepsDeclarationOrderAndRefusesGarbage) {
    Json j;
    j["zeta"] = 1;
    j["alpha"] = std::vector<int>{0, 2, 3};
    // Sorted keys would put "alpha" first.
    EXPECT_EQ(ToJsonText(j), R"({"zeta":1,"alpha":[0,2,3]})");
    EXPECT_FALSE(ParseJson("{not json").has_value());
    EXPECT_EQ((*ParseJson(R"({"list":[1]})"))["list"][0], 1);
}
