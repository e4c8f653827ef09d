/*
 * Creates the WebGL2 context and keeps the canvas's pixel size and scale, which the point
 * conversions depend on. Fit derives them from the page, Size sets them directly, and one of the
 * two must run before FromCss or ToCss gives useful points.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace platform::web {

bool WebCanvas::Open() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.antialias = true;
    attrs.depth = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kSelector, &attrs);
    if (context <= 0) {
        engine::Log::Error("This browser gives the page no WebGL2 context");
        return false;
    }
    emscripten_webgl_make_context_current(context);
    Fit();
    return true;
}

bool WebCanvas::Fit() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounded to whole pixels: 390 CSS pixels at ratio 2.625 are 1023.75, so 1024. A canvas with
    // no size on the page still gets 1 pixel.
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    scale_ = static_cast<float>(ratio);
    // Setting a canvas's size clears it even when the size is the same, so an unchanged one is
    // left alone.
    if (w == width_ && h == height_) return false;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(kSelector, w, h);
    return true;
}

void WebCanvas::Size(int width, int height) {
    emscripten_set_element_css_size(kSelector, width, height);
    width_ = width;
    height_ = height;
    scale_ = 1;
}

engine::Vec2 WebCanvas::FromCss(double x, double y) const {
    // With height 1000 and scale 2, a CSS y of 100 becomes 1000 - 200 = 800.
    return {static_cast<float>(x) * scale_, static_cast<float>(height_) - static_cast<float>(y) * scale_};
}

engine::Vec2 WebCanvas::ToCss(engine::Vec2 screen) const {
    return {screen.x / scale_, (static_cast<float>(height_) - screen.y) / scale_};
}

}  // namespace platform::web
