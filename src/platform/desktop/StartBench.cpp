/*
 * Measures how long the game takes from being built to its first finished frame, and how long its
 * pictures take to make. One context and backend serve the whole run, while each start gets a new
 * scene, a temporary save and an emptied picture store. The first start is reported by itself, and
 * the later ones are reduced to medians. OpenBenchTarget must succeed before OneStart, whose scene
 * draws on the backend it prepares.
 */
#include "platform/desktop/StartBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/art/PictureMaker.h"
#include "game/art/Pictures.h"
#include "game/audio/GameAudio.h"
#include "game/flow/GameStartup.h"
#include "game/save/TemporarySaveDir.h"
#include "platform/desktop/GlContext.h"
#include "platform/desktop/GlRenderBackend.h"

namespace platform {
namespace {

constexpr int kWidth = 720, kHeight = 1280;
// Odd, so that the middle element of a sorted list is the true median; an even count would pick
// the upper of the two middle ones.
constexpr int kRuns = 5;

struct StartTimes {
    double firstFrameMs = 0;  // building the game, then its first frame drawn and finished
    double picturesMs = 0;    // the pictures the first frame showed, made on demand
    int pictures = 0;
    double allMs = 0;  // all the game's pictures made together after it
    int all = 0;
};

// Runs one complete start and returns its times. The inner block destroys the scene before the
// save is closed, and the temporary directory outlives both.
StartTimes OneStart(GlRenderBackend& backend) {
    engine::Time::Reset();
    engine::Time::SetFixedFrameDelta(1.0f / 60.0f);
    game::TemporarySaveDir save;
    // Each start makes its pictures afresh, as a new process would.
    game::art::Pictures::Clear();
    // Started after the clean-up and the making of the save directory, so neither counts towards
    // the first frame.
    const auto t0 = std::chrono::steady_clock::now();
    StartTimes times;
    {
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        scene.System<engine::RenderSystem>().SetBackend(&backend);
        game::FeedbackServices feedback;
        game::OpenGameSave(save.Path());
        game::BuildPlayableGame(scene);
        loop.StepFrames(1);
        // The clock is read after this, so the time covers finishing the drawing and not just
        // issuing it.
        backend.Finish();
        times.firstFrameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        times.picturesMs = game::art::LastPictureReport().milliseconds;
        times.pictures = game::art::LastPictureReport().made;
        // Then every picture the game has, as if all were shown at once.
        game::art::Pictures::Clear();
        // Started after the clear, so emptying the store is not part of the time.
        const auto t1 = std::chrono::steady_clock::now();
        times.all = game::art::MakeGamePictures(backend).made;
        times.allMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
    }
    game::CloseGameSave();
    return times;
}

}  // namespace

// The context has to be open before the backend can be initialised on it. The engine's screen size
// is set last and matches the target, so a failure leaves it as it was.
bool OpenBenchTarget(GlContext& gl, GlRenderBackend& backend, int width, int height) {
    std::string error;
    if (!gl.OpenHidden(error)) {
        std::fprintf(stderr, "spinward: %s\n", error.c_str());
        return false;
    }
    if (!backend.Init() || !backend.UseOffscreenTarget(width, height)) return false;
    engine::Screen::Set(width, height);
    return true;
}

int RunStartBench(const game::cli::Options&) {
    GlContext gl;
    GlRenderBackend backend;
    if (!OpenBenchTarget(gl, backend, kWidth, kHeight)) return game::cli::kExitFailure;
    // The first start builds every model and uploads it: what a player waits for.
    const StartTimes cold = OneStart(backend);
    std::vector<double> frames, pictures, all;
    for (int i = 0; i < kRuns; ++i) {
        const StartTimes warm = OneStart(backend);
        frames.push_back(warm.firstFrameMs);
        pictures.push_back(warm.picturesMs);
        all.push_back(warm.allMs);
    }
    // The three lists are sorted separately, so the medians printed together may come from
    // different starts. With 210, 190, 205, 400 and 195 ms, index 5 / 2 = 2 of the sorted list is
    // 205, and the slow outlier has no effect.
    std::sort(frames.begin(), frames.end());
    std::sort(pictures.begin(), pictures.end());
    std::sort(all.begin(), all.end());
    std::printf("bench start: %dx%d on %s, a fresh save (the first battle opens)\n", kWidth, kHeight,
                gl.Description().c_str());
    std::printf(
        "  first start: first frame after %.1f ms (goal 200 ms: %s), of which %.1f ms making the %d "
        "pictures it shows\n",
        cold.firstFrameMs, cold.firstFrameMs <= 200 ? "met" : "missed", cold.picturesMs, cold.pictures);
    std::printf("  all %d pictures of the game made together: %.1f ms\n", cold.all, cold.allMs);
    std::printf("  %d more starts: first frame median %.1f ms (its pictures %.1f ms), all pictures %.1f ms\n",
                kRuns, frames[frames.size() / 2], pictures[pictures.size() / 2], all[all.size() / 2]);
    return game::cli::kExitOk;
}

}  // namespace platform
