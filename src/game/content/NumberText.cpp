#include "game/content/NumberText.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace game {
namespace {

int ClampToInt(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 as a float; every float below it converts exactly.
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value < -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

// nearbyint in the default rounding mode rounds halves to even.
int RoundToInt(float value) {
    return ClampToInt(std::nearbyint(value));
}

int FloorToInt(float value) {
    return ClampToInt(std::floor(value));
}

}  // namespace game
