#pragma once
// An SDL window with a current OpenGL ES 3.0 context (vsync on where the driver allows).
#include <string>

struct SDL_Window;

namespace platform {

class GlContext {
public:
    struct Settings {
        int width = 720;
        int height = 1280;
        bool hidden = false;
        bool fitToDisplay = true;  // shrink a window taller than the screen, keeping its shape
        const char* title = "Spinward";
    };

    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // False with `error` set when no window or no GLES 3 context can be had.
    bool Open(const Settings& settings, std::string& error);
    // A hidden window for drawing offscreen (benchmarks), on SDL's offscreen driver when no
    // display is known.
    bool OpenHidden(std::string& error);
    void Close();
    void Swap();

    SDL_Window* Window() const { return window_; }
    // Drawable pixels and pixels per window point.
    void DrawableSize(int& width, int& height) const;
    float PixelScale() const;
    bool VSync() const { return vsync_; }
    std::string Description() const;

    // Selects SDL's offscreen driver when no display is known and none was chosen.
    static void PreferOffscreenWithoutDisplay();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool sdlStarted_ = false;
};

}  // namespace platform
