#pragma once
// The page's canvas with a WebGL2 context: its drawing buffer follows the canvas's CSS size times
// devicePixelRatio, so the game draws at the phone's own resolution.
#include "engine/math/Vec.h"

namespace platform::web {

class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";

    // Creates the WebGL2 context and makes it current; false (logged) when the browser has none.
    bool Open();
    // Matches the drawing buffer to the canvas's size on the page; true when it changed.
    bool Fit();
    // Gives the canvas a size on the page of width x height CSS pixels, one screen pixel each,
    // with no context: the page's sim draws nothing but takes its touches there.
    void Size(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Drawing-buffer pixels per CSS pixel.
    float PixelScale() const { return scale_; }
    // A point of the canvas in CSS pixels (origin top left) in screen pixels (origin bottom
    // left), and back.
    engine::Vec2 FromCss(double x, double y) const;
    engine::Vec2 ToCss(engine::Vec2 screen) const;

private:
    int width_ = 0, height_ = 0;
    float scale_ = 1;
};

}  // namespace platform::web
