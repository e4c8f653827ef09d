/*
 * Keeps one process-wide size and scale that the getters read and Set replaces.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float pixelScale = 1;
};
State& state() {
    static State s;
    return s;
}

}  // namespace

int Screen::width() {
    return state().width;
}
int Screen::height() {
    return state().height;
}
float Screen::pixelScale() {
    return state().pixelScale;
}

void Screen::Set(int width, int height, float pixelScale) {
    // At least 1 pixel, so aspect() never divides by zero: a 0 by 0 window becomes 1 by 1.
    state().width = std::max(1, width);
    state().height = std::max(1, height);
    state().pixelScale = pixelScale > 0 ? pixelScale : 1.0f;
}

}  // namespace engine
