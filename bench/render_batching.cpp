// The CPU side of drawing a battle: walking the scene's renderers, packing per-instance values
// and batching them by mesh and material, for the 500-unit battle view, with the null backend
// (so no GPU time is counted). `spinward bench render` measures whole frames on a real context.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/models/Diorama.h"

namespace {

void BM_RenderBattleView(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Time::Reset();
    engine::Time::SetFixedFrameDelta(1.0f / 60.0f);
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    engine::NullRenderBackend backend;
    auto& renderer = scene.System<engine::RenderSystem>();
    renderer.SetBackend(&backend);
    game::models::DioramaOptions options;
    options.units = static_cast<int>(state.range(0));
    game::models::Diorama::Build(scene, options);
    loop.StepFrames(2);
    for (auto _ : state) renderer.Render();
    state.counters["draw calls"] = renderer.LastStats().drawCalls;
    state.counters["instances"] = renderer.LastStats().instances;
}
BENCHMARK(BM_RenderBattleView)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
