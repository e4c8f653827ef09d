#pragma once
// A fresh world for one test: a new current scene with its frame loop, the clocks reset, a fixed
// frame delta, engine::Random seeded, a fresh memory store as the game's store, and the log
// captured (and kept off stderr).
//
//   TestWorld world;
//   auto* n = world.scene.CreateNode("Unit");
//   world.StepFrames(3);
//   EXPECT_TRUE(world.log.Contains("..."));
//
// The world's teardown runs the disable and destroy hooks of what is left (so components
// unsubscribe from class-wide events): declare anything those hooks touch before the world.
#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryStore.h"
#include "engine/time/FrameLoop.h"

class TestWorld {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;
    static constexpr uint64_t kSeed = 12345;

    explicit TestWorld(uint64_t seed = kSeed, float frameDelta = kFrameDelta);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    void StepFrames(int frames = 1) { loop.StepFrames(frames); }
    // Whole frames until at least `seconds` of real time have passed; returns the frames run.
    int StepSeconds(float seconds) { return loop.StepSeconds(seconds); }

    engine::Log::Capture log;
    std::shared_ptr<engine::MemoryStore> store = std::make_shared<engine::MemoryStore>();
    engine::Scene scene;
    engine::FrameLoop loop{scene};
};
