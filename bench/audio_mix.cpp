// The sound output's share of a frame: mixing a full pool of overlapping effects and a music
// track into one frame's worth of stereo samples, and synthesising every shipped clip (what the
// sound manager does once at start when a device will play the sounds).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicRecipe.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kRate = 48000;
// 48000 / 60 = 800 frames, so the stereo buffer below holds 1600 floats.
constexpr int kFrameSamples = kRate / 60;

std::shared_ptr<engine::AudioClip> Noise(float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * 44100));
    uint32_t x = 1;
    for (float& v : s) {
        // A xorshift generator from a fixed seed, so every run mixes the same noise. The seed must
        // not be 0, which these shifts would leave at 0. Dividing by 2^32 and taking off 0.5 gives
        // about -0.5 to 0.5.
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        v = static_cast<float>(x) / 4294967296.0f - 0.5f;
    }
    return std::make_shared<engine::AudioClip>("noise", 44100, std::move(s));
}

void BM_MixFullPool(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Scene scene;
    auto clip = Noise(2);
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        auto* s = scene.CreateNode("Source")->AddComponent<engine::AudioSource>();
        s->clip = clip;
        // Without looping, the voices would run out after about two seconds of mixed sound and be
        // dropped, and later iterations would measure an empty mixer.
        s->loop = true;
        // 26 voices get pitches 0.90 to 1.15, so each steps through the shared clip at its own
        // fractional rate.
        s->pitch = 0.9f + 0.01f * static_cast<float>(i);
        s->Play();
    }
    std::vector<float> out(2 * kFrameSamples);
    auto& mixer = scene.System<engine::AudioMixer>();
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrameSamples, kRate);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("one 60 Hz frame");
}
BENCHMARK(BM_MixFullPool)->Arg(1)->Arg(26)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseShippedClips(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    // The data folder is found two levels up from this source's path, as the compiler was given
    // it; a relative path there depends on the working directory.
    engine::Resources::SetDataFolder(std::filesystem::path(__FILE__).parent_path().parent_path() / "data");
    std::vector<const engine::SoundRecipe*> sounds;
    for (const auto& path : engine::Resources::ListFolder("Sounds"))
        sounds.push_back(engine::Resources::Load<engine::SoundRecipe>(path));
    std::vector<const engine::MusicRecipe*> music;
    for (const auto& path : engine::Resources::ListFolder("Sounds/Music"))
        music.push_back(engine::Resources::Load<engine::MusicRecipe>(path));
    // Loading is done by now, so only synthesis is timed. A recipe that failed to load is null and
    // is skipped.
    for (auto _ : state) {
        for (const auto* r : sounds)
            if (r)
                benchmark::DoNotOptimize(engine::Synth::Render(r->Notes(), r->Length(), r->loop, r->master));
        // Music is always rendered as a loop, while each effect passes its own loop flag.
        for (const auto* r : music)
            if (r) benchmark::DoNotOptimize(engine::Synth::Render(r->Notes(), r->Length(), true, r->master));
    }
    state.SetLabel("40 effects and 3 music loops");
}
// Three fixed passes, instead of letting the library pick a count.
BENCHMARK(BM_SynthesiseShippedClips)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
