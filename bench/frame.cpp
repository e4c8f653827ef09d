// One frame of a busy scene: many nodes with a per-frame component, and many running routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    // At the fixed delta of 1/60 this adds 1.5 a frame.
    void Update() override { angle += Time::deltaTime() * 90.0f; }
    float angle = 0;
};

// A component with no per-frame work: it costs one call, then leaves the lists.
class Idle : public Component {};

// Never finishes: each resume counts itself and asks for the next frame, so the number of running
// routines stays the same throughout the measurement.
class FrameWaiter : public Routine {
public:
    explicit FrameWaiter(int& ticks) : ticks_(ticks) {}
    Wait Resume() override {
        ++ticks_;
        return Wait::NextFrame();
    }

private:
    // The benchmark's own counter, which must be alive whenever the scene is stepped.
    int& ticks_;
};

// Time is shared by the whole process, so it is reset on both ends to keep one benchmark's clock
// out of the next. The scene is declared before the loop because the loop is built on it and must
// be destroyed first.
struct World {
    World() {
        Time::Reset();
        Time::SetFixedFrameDelta(1.0f / 60.0f);
    }
    ~World() { Time::Reset(); }
    Scene scene;
    FrameLoop loop{scene};
};

void BM_FrameOfNodes(benchmark::State& state) {
    World w;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Node* n = w.scene.CreateNode("Unit");
        n->AddComponent<Spinner>();
        n->AddComponent<Idle>();
    }
    // Two untimed frames take the first-frame work, such as the idle components' single call, out
    // of the measurement.
    w.loop.StepFrames(2);
    for (auto _ : state) w.loop.Step(1.0f / 60.0f);
    // Counts nodes, not frames: 10000 for each iteration, so the report shows nodes per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfNodes)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOfRoutines(benchmark::State& state) {
    World w;
    const int count = static_cast<int>(state.range(0));
    int ticks = 0;
    for (int i = 0; i < count; ++i) w.scene.Routines().Start(std::make_unique<FrameWaiter>(ticks));
    w.loop.StepFrames(2);
    for (auto _ : state) w.loop.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // Makes the counter's final value count as used, so the increments cannot be optimised away.
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameOfRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Half the routines wait a frame, half wait seconds of game time (most frames: only a check).
void BM_FrameOfMixedRoutines(benchmark::State& state) {
    World w;
    const int count = static_cast<int>(state.range(0));
    int ticks = 0;
    auto& routines = w.scene.Routines();
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            routines.Start(std::make_unique<FrameWaiter>(ticks));
        } else {
            // Only odd i come here, so the waits run from 0.101 to 0.199 seconds, about 6 to 12
            // frames. The spread keeps these routines from all waking in the same frame.
            routines.Start([&ticks, i] {
                ++ticks;
                return Wait::Seconds(0.1f + 0.001f * static_cast<float>(i % 100));
            });
        }
    }
    w.loop.StepFrames(2);
    for (auto _ : state) w.loop.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameOfMixedRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Nodes made and destroyed every frame (pooled objects, projectiles).
void BM_CreateAndDestroy(benchmark::State& state) {
    World w;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            Node* n = w.scene.CreateNode("Shot");
            n->AddComponent<Spinner>();
            w.scene.Destroy(n);
        }
        // The step is inside the timed loop, so any work the scene leaves for the frame after
        // Destroy is counted too, and nodes cannot pile up unmeasured between iterations.
        w.loop.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateAndDestroy)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
