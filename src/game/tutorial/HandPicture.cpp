#include "game/tutorial/HandPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Transcendental.h"
#include "game/models/Icons.h"
#include "game/models/Palette.h"

namespace game::tutorial {
namespace {

using engine::Color;

constexpr Color kInk{0.22f, 0.14f, 0.1f, 1};
constexpr float kOutline = 0.055f;

// Signed distances (negative inside) of the shapes the hand is made of.
float Capsule(float u, float v, float ax, float ay, float bx, float by, float r) {
    const float px = u - ax, py = v - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return engine::Hypot(px - dx * h, py - dy * h) - r;
}
float RoundBox(float u, float v, float x0, float y0, float x1, float y1, float r) {
    const float qx = std::fabs(u - (x0 + x1) / 2) - ((x1 - x0) / 2 - r);
    const float qy = std::fabs(v - (y0 + y1) / 2) - ((y1 - y0) / 2 - r);
    return engine::Hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Circle(float u, float v, float cx, float cy, float r) {
    return engine::Hypot(u - cx, v - cy) - r;
}

Color Shade(Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), 1};
}

Color HandAt(float u, float v) {
    const float finger = Capsule(u, v, -0.12f, -0.1f, -0.12f, 0.84f, 0.13f);
    const float thumb = Capsule(u, v, -0.3f, -0.22f, -0.5f, 0.02f, 0.12f);
    const float palm = RoundBox(u, v, -0.32f, -0.6f, 0.52f, 0.08f, 0.2f);
    // The three curled fingers as knuckles along the top of the fist.
    const float k1 = Circle(u, v, 0.1f, 0.02f, 0.15f);
    const float k2 = Circle(u, v, 0.29f, -0.01f, 0.14f);
    const float k3 = Circle(u, v, 0.45f, -0.06f, 0.12f);
    const float knuckles = std::min(k1, std::min(k2, k3));
    const float sleeve = RoundBox(u, v, -0.36f, -0.98f, 0.56f, -0.56f, 0.06f);
    const float hand = std::min(std::min(finger, thumb), std::min(palm, knuckles));
    const float all = std::min(hand, sleeve);
    if (all > kOutline) return Color::Clear();
    if (all > 0) return kInk;
    const models::Side player = models::Side::Player;
    if (sleeve <= 0 && hand > -0.02f) {
        if (sleeve > -kOutline * 0.6f) return kInk;
        // A light band at the wrist, then the sleeve in the player's colour.
        if (v > -0.66f) return models::Palette::Cloth;
        return Shade(models::Palette::Team(player), 0.95f + 0.15f * (0.5f - (u + 0.36f) / 0.92f));
    }
    // Creases: the finger over the fist, the thumb over the palm, the curled fingers apart.
    constexpr float kCrease = 0.03f;
    const bool crease = (std::fabs(finger) < kCrease && u > -0.12f && v < 0.12f && v > -0.08f) ||
                        (std::fabs(thumb) < kCrease && u > -0.4f && v > -0.3f) ||
                        (std::fabs(k1 - k2) < kCrease && v > -0.12f) ||
                        (std::fabs(k2 - k3) < kCrease && v > -0.15f);
    if (crease && all < -kOutline * 0.3f) return Shade(models::Palette::Skin, 0.7f);
    // Lit from the top left, as every picture of the game.
    const float light = 1.04f + 0.1f * (v - u) * 0.5f;
    const bool nail = Capsule(u, v, -0.12f, 0.8f, -0.12f, 0.86f, 0.07f) <= 0;
    return Shade(nail ? Color{1, 0.88f, 0.82f, 1} : models::Palette::Skin, light);
}

}  // namespace

engine::Sprite PointingHand() {
    static const auto tex = models::PaintIcon("TutorialHand", HandAt, 128);
    return {tex, {0, 0, 1, 1}, {0.5f, 0.5f}};
}

}  // namespace game::tutorial
