#include "platform/desktop/Desktop.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/GameAudio.h"
#include "game/camera/CameraValues.h"
#include "game/flow/GameStartup.h"
#include "game/models/Diorama.h"
#include "game/save/TemporarySaveDir.h"
#include "game/screens/debug/DebugMenu.h"
#include "game/sim/Bot.h"
#include "game/ui/OpenScreen.h"
#include "platform/desktop/ContentCheckThread.h"
#include "platform/desktop/GlContext.h"
#include "platform/desktop/GlRenderBackend.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlInput.h"
#include "platform/desktop/SdlLibrary.h"
#include "platform/desktop/StartBench.h"

namespace platform {
namespace {

void BuildBattleView(engine::Scene& scene, int units,
                     float cameraSize = game::models::DioramaOptions{}.cameraSize) {
    game::models::DioramaOptions options;
    options.units = units;
    options.cameraSize = cameraSize;
    game::models::Diorama::Build(scene, options);
}

constexpr int kScreenshotWidth = 720;
constexpr int kScreenshotHeight = 1280;

// The game on its stage; the battle view of the models when the game cannot start (its content
// lacks the manager), so the window always shows something.
void BuildGame(engine::Scene& scene, const game::cli::Options& options) {
    game::OpenGameSave(options.saveDir);
    const bool started = game::BuildPlayableGame(scene);
    // Over the game's canvas, which it finds by name.
    game::DebugMenu::Build(scene, options.debugMenu);
    if (started) return;
    engine::Log::Warning("The game did not start; showing the battle view");
    BuildBattleView(scene, 80);
}

// CPU seconds this thread has used: unlike the wall clock, it does not grow when other programs
// share the machine, so it compares runs on a busy one.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

template <typename T>
bool ReadNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

int TakeScreenshot(const game::cli::Options& options, GlContext& gl, GlRenderBackend& backend) {
    if (!backend.UseOffscreenTarget(kScreenshotWidth, kScreenshotHeight)) return game::cli::kExitFailure;
    engine::Screen::Set(kScreenshotWidth, kScreenshotHeight);
    engine::Time::Reset();
    engine::Time::SetFixedFrameDelta(1.0f / 60.0f);
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    scene.System<engine::RenderSystem>().SetBackend(&backend);
    // Flashes, pops and floating texts show in the picture as in the window.
    game::FeedbackServices feedback;
    BuildGame(scene, options);
    std::unique_ptr<game::sim::Bot> bot;
    if (options.battleScene) {
        // The bot's finger goes through engine input, as a player's does.
        engine::Input::Install(scene);
        bot = std::make_unique<game::sim::Bot>(scene);
    }
    const int frames = game::cli::ScreenshotFrames(options);
    // The manager decides between the menu and the first battle before its first frame; the named
    // screens open after that decision, so they are not closed by it.
    loop.StepFrames(1);
    for (const std::string& name : options.open)
        if (!game::OpenScreenNamed(name)) {
            std::fprintf(stderr, "spinward: --open: no panel, popup or overlay named '%s'\n", name.c_str());
            return game::cli::kExitUsage;
        }
    if (!options.taps.empty()) {
        auto* events = scene.FindComponent<engine::EventSystem>(true);
        auto* canvas = scene.FindComponent<engine::Canvas>(true);
        for (const auto& [x, y] : options.taps) {
            if (!events || !canvas) break;
            const engine::Vec2 at =
                canvas->CanvasToScreenPoint({static_cast<float>(x), static_cast<float>(y)});
            events->ProcessPointer({engine::PointerEvent::Type::Down, 0, at});
            events->ProcessPointer({engine::PointerEvent::Type::Up, 0, at});
            loop.StepFrames(1);
        }
    }
    for (int f = 1; f < frames; ++f) {
        if (bot) bot->Act();
        loop.StepFrames(1);
    }
    if (bot) engine::Input::Reset();
    engine::Texture image(1, 1);
    if (!backend.ReadPixels(image) || !engine::WritePng(image, options.screenshot)) {
        std::fprintf(stderr, "spinward: could not write the screenshot %s\n", options.screenshot.c_str());
        return game::cli::kExitFailure;
    }
    const auto& stats = scene.System<engine::RenderSystem>().LastStats();
    std::printf("screenshot %s: %dx%d after %d frames, %d draw calls (%s)\n", options.screenshot.c_str(),
                image.Width(), image.Height(), frames, stats.drawCalls, gl.Description().c_str());
    return game::cli::kExitOk;
}

int Screenshot(const game::cli::Options& options, GlContext& gl, GlRenderBackend& backend) {
    // A battle played by the bot starts from a fresh save, so the seed alone decides the picture;
    // the save goes with the picture taken.
    std::optional<game::TemporarySaveDir> temporary;
    game::cli::Options run = options;
    if (options.battleScene && run.saveDir.empty()) {
        run.saveDir = temporary.emplace().Path();
        if (run.saveDir.empty()) return game::cli::kExitFailure;
    }
    const int rc = TakeScreenshot(run, gl, backend);
    if (temporary) game::CloseGameSave();
    return rc;
}

int Play(const game::cli::Options& options, GlContext& gl, GlRenderBackend& backend) {
    // A player's session draws its own numbers; --seed replays one exactly.
    if (!options.seed) engine::Random::Seed(engine::Random::FreshSeed());
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    engine::Input::Install(scene);
    auto& renderer = scene.System<engine::RenderSystem>();
    renderer.SetBackend(&backend);
    int dw = 0, dh = 0;
    gl.DrawableSize(dw, dh);
    engine::Screen::Set(dw, dh, gl.PixelScale());
    // Sound through SDL, no vibration on a desktop, and the game's feedback to the real managers.
    SdlAudio audio;
    if (audio.Open()) engine::AudioDevice::SetCurrent(&audio);
    game::FeedbackServices feedback;
    BuildGame(scene, options);
    SdlInput input;
    engine::App::Reset();
    bool running = true;
    auto last = std::chrono::steady_clock::now();
    while (running) {
        SDL_Event e;
        while (Sdl().SDL_PollEvent(&e)) {
            const SdlInput::Result r = input.Handle(e, dw, dh, gl.PixelScale());
            if (r == SdlInput::Result::Quit) running = false;
            if (r == SdlInput::Result::Resized) {
                gl.DrawableSize(dw, dh);
                engine::Screen::Set(dw, dh, gl.PixelScale());
            }
        }
        const auto now = std::chrono::steady_clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        loop.Step(dt);
        gl.Swap();
        // The player answered that they want to leave.
        if (engine::App::QuitRequested()) running = false;
        // Without vsync, keep to the frame rate the game asks for.
        const int fps = engine::Time::targetFrameRate();
        if (!gl.VSync() && fps > 0) {
            const float spent = std::chrono::duration<float>(std::chrono::steady_clock::now() - now).count();
            const float wait = 1.0f / static_cast<float>(fps) - spent;
            if (wait > 0) Sdl().SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    engine::Input::Reset();
    engine::AudioDevice::SetCurrent(nullptr);
    return game::cli::kExitOk;
}

}  // namespace

int RunDesktop(const game::cli::Options& options, const std::string& program) {
    const bool screenshot = !options.screenshot.empty();
    // Before the check's thread starts: it reads the environment this writes.
    if (screenshot) GlContext::PreferOffscreenWithoutDisplay();
    ContentCheckThread content(options, program);
    GlContext gl;
    GlContext::Settings settings;
    settings.hidden = screenshot;
    std::string error;
    const bool opened = gl.Open(settings, error);
    // A content fault is the one reported, as when the check came before the window.
    if (const int rc = content.Wait(); rc != game::cli::kExitOk) return rc;
    if (!opened) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return game::cli::kExitFailure;
    }
    GlRenderBackend backend;
    if (!backend.Init()) {
        std::fprintf(stderr, "%s: the GL context cannot run the game's shaders\n", program.c_str());
        return game::cli::kExitFailure;
    }
    return screenshot ? Screenshot(options, gl, backend) : Play(options, gl, backend);
}

int RunRenderBench(const game::cli::Options& options) {
    if (!options.args.empty() && options.args[0] == "start") return RunStartBench(options);
    // --frames is a global option; --units and --camera-size are the command's own.
    int units = 500;
    // The crowd stands on a ring reaching 7 units out: the battle camera frames that at its widest,
    // as it does a battle with this many units.
    float cameraSize = game::CameraValues{}.battleCamSize;
    const int frames = options.frames > 0 ? options.frames : 300;
    bool read = true;
    for (size_t i = 1; read && i < options.args.size(); i += 2) {
        const std::string& a = options.args[i];
        const std::string value = i + 1 < options.args.size() ? options.args[i + 1] : "";
        if (a == "--units")
            read = ReadNumber(value, units) && units >= 0;
        else if (a == "--camera-size")
            read = ReadNumber(value, cameraSize) && cameraSize > 0;
        else
            read = false;
    }
    if (!read) {
        std::fprintf(stderr,
                     "spinward: bench render [--units N] [--camera-size S] [--frames N] needs numbers\n");
        return game::cli::kExitUsage;
    }
    GlContext gl;
    GlRenderBackend backend;
    if (!OpenBenchTarget(gl, backend, kScreenshotWidth, kScreenshotHeight)) return game::cli::kExitFailure;
    engine::Time::Reset();
    engine::Time::SetFixedFrameDelta(1.0f / 60.0f);
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    auto& renderer = scene.System<engine::RenderSystem>();
    renderer.SetBackend(&backend);
    BuildBattleView(scene, units, cameraSize);
    // Warm-up: uploads and the first layouts are not what a frame costs.
    loop.StepFrames(30);
    backend.Finish();
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    double cpu = 0;  // the frame's steps and the draw calls' submission, before waiting for the GPU
    const double threadStart = ThreadCpuMs();
    for (int f = 0; f < frames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        loop.StepFrames(1);
        const auto t1 = std::chrono::steady_clock::now();
        backend.Finish();
        const auto t2 = std::chrono::steady_clock::now();
        cpu += std::chrono::duration<double, std::milli>(t1 - t0).count();
        ms.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    const double threadMs = (ThreadCpuMs() - threadStart) / static_cast<double>(frames);
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : ms) sum += v;
    const auto& stats = renderer.LastStats();
    const double mean = sum / static_cast<double>(ms.size());
    std::printf("bench render: %d units, %dx%d, camera size %g, %d frames on %s\n", units, kScreenshotWidth,
                kScreenshotHeight, cameraSize, frames, gl.Description().c_str());
    std::printf("  frame time: mean %.2f ms, median %.2f ms, p95 %.2f ms, max %.2f ms (goal 16.7 ms: %s)\n",
                mean, sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100], sorted.back(),
                sorted[sorted.size() * 95 / 100] < 16.7 ? "met" : "missed");
    std::printf("  of which scene steps and submission %.2f ms, waiting for the rasteriser %.2f ms\n",
                cpu / static_cast<double>(frames), mean - cpu / static_cast<double>(frames));
    std::printf("  main thread CPU time per frame %.2f ms (the rasteriser's threads not counted)\n",
                threadMs);
    std::printf("  draw calls per frame: %d (%d mesh batches, %d canvas), %d instances, %d triangles\n",
                stats.drawCalls, stats.meshCalls, stats.canvasCalls, stats.instances, stats.triangles);
    return game::cli::kExitOk;
}

}  // namespace platform
