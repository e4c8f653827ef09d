#pragma once
// SDL2 loaded at run time: only the commands that open a window or render load it (with its video,
// audio and GL libraries), so a headless run such as the sim maps none of them. The table lists
// every SDL function the desktop front end calls; call them as `Sdl().SDL_PollEvent(&e)`.
#include <SDL2/SDL.h>

#include <string>

namespace platform {

// clang-format off
#define SPINWARD_SDL_FUNCTIONS(X) \
    X(SDL_GetError) \
    X(SDL_SetHint) \
    X(SDL_Init) \
    X(SDL_InitSubSystem) \
    X(SDL_QuitSubSystem) \
    X(SDL_Quit) \
    X(SDL_PollEvent) \
    X(SDL_Delay) \
    X(SDL_GetCurrentVideoDriver) \
    X(SDL_GetDisplayUsableBounds) \
    X(SDL_CreateWindow) \
    X(SDL_DestroyWindow) \
    X(SDL_GetWindowSize) \
    X(SDL_GL_SetAttribute) \
    X(SDL_GL_CreateContext) \
    X(SDL_GL_MakeCurrent) \
    X(SDL_GL_DeleteContext) \
    X(SDL_GL_SetSwapInterval) \
    X(SDL_GL_SwapWindow) \
    X(SDL_GL_GetDrawableSize) \
    X(SDL_GL_GetProcAddress) \
    X(SDL_OpenAudioDevice) \
    X(SDL_CloseAudioDevice) \
    X(SDL_PauseAudioDevice) \
    X(SDL_GetAudioDeviceStatus) \
    X(SDL_QueueAudio) \
    X(SDL_GetQueuedAudioSize)
// clang-format on

struct SdlLibrary {
#define SPINWARD_SDL_POINTER(name) decltype(&::name) name = nullptr;
    SPINWARD_SDL_FUNCTIONS(SPINWARD_SDL_POINTER)
#undef SPINWARD_SDL_POINTER

    // Opens `file` and resolves the whole table; false with `error` naming the file or the first
    // function it lacks (the table is then unusable).
    bool Load(const char* file, std::string& error);
};

// Loads the system's SDL2 on the first call; false with `error` set when it cannot be had.
bool LoadSdl(std::string& error);
// The loaded functions; only after LoadSdl succeeded.
const SdlLibrary& Sdl();

}  // namespace platform
