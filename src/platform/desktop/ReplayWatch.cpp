/*
 * Plays a recorded battle in a window, with the scene drawn through a GL context and backend
 * opened for it. PlayReplay drives the scene and loop; the callback given to it handles window
 * events, shows the drawn picture and holds the pace. The callback returns false once the window
 * is closed or Escape is pressed, and true otherwise.
 */
#include "platform/desktop/ReplayWatch.h"

#include <chrono>
#include <cstdio>

#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/replay/ReplayCommand.h"
#include "platform/desktop/GlContext.h"
#include "platform/desktop/GlRenderBackend.h"
#include "platform/desktop/SdlLibrary.h"

namespace platform {

int RunReplayWatch(const game::cli::Options& /*options*/, const game::replay::Replay& replay) {
    GlContext gl;
    GlContext::Settings settings;
    settings.title = "Spinward replay";
    std::string error;
    if (!gl.Open(settings, error)) {
        std::fprintf(stderr, "replay --watch: %s\n", error.c_str());
        return game::cli::kExitFailure;
    }
    GlRenderBackend backend;
    if (!backend.Init()) {
        std::fprintf(stderr, "replay --watch: the GL context cannot run the game's shaders\n");
        return game::cli::kExitFailure;
    }
    // Declared after the context and the backend, so it is destroyed before them and its backend
    // pointer never dangles.
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    scene.System<engine::RenderSystem>().SetBackend(&backend);
    auto last = std::chrono::steady_clock::now();
    // The input is the recording's: the window only draws, keeps time and can be closed.
    const auto frame = [&] {
        SDL_Event e;
        while (Sdl().SDL_PollEvent(&e))
            if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE))
                return false;
        gl.Swap();
        // What is left of the frame's length after the work done since the last one: for a 16.7 ms
        // frame with 10 ms spent, SDL_Delay gets 6 ms.
        const float wait = engine::Time::unscaledDeltaTime() -
                           std::chrono::duration<float>(std::chrono::steady_clock::now() - last).count();
        if (wait > 0) Sdl().SDL_Delay(static_cast<Uint32>(wait * 1000));
        // Taken after the delay, so the sleep is not counted as work in the next frame.
        last = std::chrono::steady_clock::now();
        return true;
    };
    return game::replay::PlayReplay(replay, scene, loop, frame);
}

}  // namespace platform
