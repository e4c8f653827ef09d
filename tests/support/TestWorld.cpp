/*
 * Sets the engine's static state for one test and resets the clocks and the current store
 * afterwards.
 */
#include "support/TestWorld.h"

#include "engine/core/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"

TestWorld::TestWorld(uint64_t seed, float frameDelta) {
    engine::Log::SetQuiet(true);
    engine::Time::Reset();
    engine::Time::SetFixedFrameDelta(frameDelta);
    engine::Random::Seed(seed);
    engine::Storage::SetCurrent(store);
    scene.MakeCurrent();
}

// This body runs before the members, the scene among them, are destroyed.
TestWorld::~TestWorld() {
    engine::Time::Reset();
    engine::Storage::SetCurrent(nullptr);
}
