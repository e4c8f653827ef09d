/*
 * Brings up SDL's video, a window, an OpenGL ES 3.0 context and the GL functions, in that order,
 * since each step needs the one before. Open stops at the first failure with the reason in `error`
 * and leaves what it already made in the members. Close, which the destructor also runs, releases
 * whatever those members record, so a half-finished Open needs no cleanup of its own.
 */
#include "platform/desktop/GlContext.h"

#include <algorithm>
#include <cstdlib>

#include "platform/desktop/GlFunctions.h"
#include "platform/desktop/SdlLibrary.h"

namespace platform {

GlContext::~GlContext() {
    Close();
}

void GlContext::PreferOffscreenWithoutDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool none = (!display || !*display) && (!wayland || !*wayland);
    // An empty display variable counts as unset, and a driver already chosen in the environment is
    // kept. SDL reads this variable when its video starts, so the call has to come before
    // SDL_Init.
    if (none && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

bool GlContext::OpenHidden(std::string& error) {
    PreferOffscreenWithoutDisplay();
    Settings settings;
    settings.hidden = true;
    return Open(settings, error);
}

bool GlContext::Open(const Settings& s, std::string& error) {
    if (!LoadSdl(error)) return false;
    const SdlLibrary& sdl = Sdl();
    // Stops SDL from making mouse events out of touches and touches out of mouse events, so one
    // tap does not arrive twice.
    sdl.SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl.SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (sdl.SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL could not start its video: ") + sdl.SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // These have to be set before the window is created, as SDL chooses its pixel format by them.
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl.SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl.SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int w = s.width, h = s.height;
    SDL_Rect usable;
    // Shrinks the window to 92% of the usable area, keeping its shape and never enlarging it. A
    // 720 x 1280 request on a usable 1920 x 1080 gets fit 0.776 from the height and opens at 558 x
    // 993.
    if (s.fitToDisplay && !s.hidden && sdl.SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        const float fit =
            std::min(1.0f, std::min(static_cast<float>(usable.h) * 0.92f / static_cast<float>(h),
                                    static_cast<float>(usable.w) * 0.92f / static_cast<float>(w)));
        w = static_cast<int>(static_cast<float>(w) * fit);
        h = static_cast<int>(static_cast<float>(h) * fit);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = sdl.SDL_CreateWindow(s.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = std::string("SDL could not open a window: ") + sdl.SDL_GetError();
        return false;
    }
    context_ = sdl.SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("No OpenGL ES 3.0 context: ") + sdl.SDL_GetError();
        return false;
    }
    sdl.SDL_GL_MakeCurrent(window_, context_);
    if (!LoadGlFunctions(sdl.SDL_GL_GetProcAddress, error)) return false;
    // A refused swap interval is no failure: the flag records it, and the frame loop then paces
    // itself.
    vsync_ = sdl.SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

void GlContext::Close() {
    // The context goes before its window and SDL last. Clearing the members makes a second Close
    // do nothing.
    if (context_) Sdl().SDL_GL_DeleteContext(context_);
    if (window_) Sdl().SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (sdlStarted_) Sdl().SDL_Quit();
    sdlStarted_ = false;
}

void GlContext::Swap() {
    if (window_) Sdl().SDL_GL_SwapWindow(window_);
}

void GlContext::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) Sdl().SDL_GL_GetDrawableSize(window_, &width, &height);
}

float GlContext::PixelScale() const {
    if (!window_) return 1;
    int w = 0, h = 0, dw = 0, dh = 0;
    Sdl().SDL_GetWindowSize(window_, &w, &h);
    Sdl().SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // Pixels per window unit: a drawable 1440 wide in a window 720 wide gives 2. A zero width
    // gives 1 rather than a division by zero.
    return w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
}

std::string GlContext::Description() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?") + " (" +
           Sdl().SDL_GetCurrentVideoDriver() + ")";
}

}  // namespace platform
