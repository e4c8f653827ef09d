#pragma once
// The page's canvas with a WebGL2 context: its drawing buffer follows the canvas's CSS size times
// devicePixelRatio, so the game draws at the phone's own resolution.
namespace platform::web {

class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";

    // Creates the WebGL2 context and makes it current; false (logged) when the browser has none.
    bool Open();
    // Matches the drawing buffer to the canvas's size on the page; true when it changed.
    bool Fit();
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Drawing-buffer pixels per CSS pixel.
    float PixelScale() const { return scale_; }

private:
    int width_ = 0, height_ = 0;
    float scale_ = 1;
};

}  // namespace platform::web
