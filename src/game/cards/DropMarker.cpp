#include "game/cards/DropMarker.h"

#include <algorithm>
#include <cmath>

#include "game/models/Icons.h"
#include "game/models/Palette.h"

namespace game {
namespace {

using engine::Color;

constexpr Color kInk{0.22f, 0.14f, 0.1f, 1};
constexpr float kOutline = 0.09f;

// Signed distance (negative inside) of an arrow pointing down: a shaft over a wide head.
float Arrow(float u, float v) {
    const float shaft = std::max(std::fabs(u) - 0.26f, std::max(v - 0.85f, -0.05f - v));
    // The head: below the line v = 0.05, inside the two slanted sides that meet at v = -0.85.
    const float slope = 0.9f / 0.72f;
    const float side = (std::fabs(u) * slope - (v + 0.85f)) / std::sqrt(1 + slope * slope);
    const float head = std::max(side, v - 0.05f);
    return std::min(shaft, head);
}

Color MarkerAt(float u, float v) {
    const float d = Arrow(u, v);
    if (d > kOutline) return Color::Clear();
    if (d > 0) return kInk;
    // Lit from the top left, with a lighter inner edge.
    const Color gold = models::Palette::Gold;
    const float k = (d > -0.07f ? 1.12f : 1.0f) * (0.94f + 0.08f * (v - u) * 0.5f);
    return {std::min(1.0f, gold.r * k), std::min(1.0f, gold.g * k), std::min(1.0f, gold.b * k), 1};
}

}  // namespace

engine::Sprite DropMarker() {
    static const auto tex = models::PaintIcon("DropMarker", MarkerAt, 64);
    return {tex, {0, 0, 1, 1}, {0.5f, 0.5f}};
}

}  // namespace game
