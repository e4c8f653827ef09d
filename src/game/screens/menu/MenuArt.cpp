/*
 * Turns small geometric tests into the menu's pictures. A painter lambda gives the colour for a
 * point (u, v), with 0, 0 in the middle and v growing upwards, and models::PaintIcon makes a
 * texture from it. The shape helpers say whether a point lies inside an outline, and the painters
 * combine them, so the order of the tests decides what covers what. Finished textures stay in
 * function statics and are shared by the sprites handed out; the caches that fill on demand have
 * no lock, so calls need to come from one thread.
 */
#include "game/screens/menu/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/math/Transcendental.h"
#include "game/models/Icons.h"
#include "game/models/Palette.h"

namespace game::menu {
namespace {

using engine::Color;
using models::Palette;

constexpr float kPi = 3.14159265f;
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};

constexpr engine::EnumName<BadgeShape> kShapeNames[] = {
    {"Shield", BadgeShape::Shield}, {"Round", BadgeShape::Round}, {"Star", BadgeShape::Star},
    {"Crown", BadgeShape::Crown},   {"Gem", BadgeShape::Gem},
};

engine::Sprite Whole(std::shared_ptr<engine::Texture> t) {
    return {std::move(t), {0, 0, 1, 1}, {0.5f, 0.5f}};
}

bool InBox(float u, float v, float x0, float y0, float x1, float y1) {
    return u >= x0 && u <= x1 && v >= y0 && v <= y1;
}
bool InCircle(float u, float v, float cx, float cy, float r) {
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}
// A five-pointed star of outer radius r, a point up.
bool InStar(float u, float v, float cx, float cy, float r) {
    const float x = u - cx, y = v - cy;
    const float d = std::sqrt(x * x + y * y);
    if (d > r) return false;
    const float a = engine::Atan2(x, y);  // 0 pointing up
    // Folds the angle into one of five 72-degree sectors; the ten added sectors keep the input of
    // fmod positive. Straight up gives t = 1, and 36 degrees to the side gives t = 0, the notch
    // between two points.
    const float sector = 2 * kPi / 5;
    const float t =
        std::fabs(std::fmod(a + 10 * sector, sector) - sector / 2) / (sector / 2);  // 1 at a point
    // Notches lie at 0.45 of the radius, and squaring t bends the edges inwards. With r = 1 and t
    // = 0.5 the edge is at 0.45 + 0.55 * 0.25 = 0.5875.
    const float inner = r * 0.45f;
    return d <= inner + (r - inner) * t * t;
}

// The badge outline scaled by s about the centre.
bool InBadge(BadgeShape shape, float u, float v, float s) {
    // Dividing the point shrinks the shape, so s must be above zero. On the shield, (0.7, 0) is
    // inside at s = 1, but at s = 0.82 u becomes 0.854, past the 0.78 limit.
    u /= s, v /= s;
    switch (shape) {
        case BadgeShape::Shield:
            return std::fabs(u) < 0.78f && v < 0.8f && v > -0.95f + 1.15f * std::fabs(u);
        case BadgeShape::Round:
            return InCircle(u, v, 0, 0, 0.88f);
        case BadgeShape::Star:
            return InStar(u, v, 0, -0.05f, 0.98f);
        case BadgeShape::Crown: {
            // The band is tested first. The spikes above it all peak at 0.85, but the middle one
            // is less steep and so wider: half its base is 0.8 / 2.56 = 0.3125, against 0.8 / 3.2
            // = 0.25 for the outer ones.
            if (InBox(u, v, -0.8f, -0.75f, 0.8f, 0.05f)) return true;
            // Three spikes on the band.
            for (float cx : {-0.62f, 0.0f, 0.62f})
                if (v >= 0.05f && v < 0.85f - 3.2f * std::fabs(u - cx) * (cx == 0 ? 0.8f : 1.0f)) return true;
            return false;
        }
        case BadgeShape::Gem:
            // A cut stone: a flat table, slanted crown, pointed pavilion.
            if (v > 0.55f) return false;
            // Half the width grows from 0.55 at the top to 0.85 at v = 0.2, where the lower part
            // takes over at almost the same width, 1.15 / 1.35 = 0.852.
            if (v >= 0.2f) return std::fabs(u) < 0.55f + (0.55f - v) / 0.35f * 0.3f;
            return v > -0.95f + 1.35f * std::fabs(u);
    }
    return false;
}

Color Scale(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

// The argument's value is not used; its type selects this overload.
std::span<const engine::EnumName<BadgeShape>> EnumNames(BadgeShape) {
    return kShapeNames;
}

void BadgeStyle::Read(engine::AssetReader& r) {
    r.Field("shape", shape);
    r.Field("color", color);
    r.Optional("rim", rim);
    r.Optional("stars", stars);
}

engine::Sprite LeagueBadge(const BadgeStyle& style) {
    static std::map<std::string, std::shared_ptr<engine::Texture>> cache;
    // A new style field that changes the picture has to join this key, or badges that differ in it
    // would share one texture.
    const std::string key = std::to_string(static_cast<int>(style.shape)) + style.color.ToHexRGB() +
                            style.rim.ToHexRGB() + std::to_string(style.stars);
    auto& tex = cache[key];
    if (!tex)
        tex = models::PaintIcon(
            "LeagueBadge",
            [style](float u, float v) {
                if (!InBadge(style.shape, u, v, 1)) return kClear;
                // A point inside the full outline but outside the one at 0.82 belongs to the rim.
                if (!InBadge(style.shape, u, v, 0.82f)) return style.rim;
                const int stars = std::max(0, std::min(style.stars, 3));
                for (int i = 0; i < stars; ++i) {
                    // Centres the row: three stars sit at -0.38, 0 and 0.38, two at -0.19 and
                    // 0.19. The step is wider than a star, 2 * 0.17 = 0.34, so they do not touch.
                    const float cx = (static_cast<float>(i) - static_cast<float>(stars - 1) / 2) * 0.38f;
                    if (InStar(u, v, cx, -0.12f, 0.17f)) return kWhite;
                }
                // Lit from the top left, with a gloss band.
                const float shade = 0.85f + 0.2f * (v - u) * 0.5f;
                const float gloss = (v > 0.3f && v < 0.42f) ? 1.12f : 1.0f;
                return Scale(style.color, std::min(1.25f, shade * gloss));
            },
            128);
    return Whole(tex);
}

// Painted in plain white so that the image's colour can tint it, as MainUI does to show sound on
// or off.
engine::Sprite SoundIcon() {
    static const auto tex = models::PaintIcon(
        "Sound",
        [](float u, float v) {
            const bool body = InBox(u, v, -0.7f, -0.22f, -0.38f, 0.22f);
            // The cone opens to the right, from half a height of 0.22 at u = -0.4 to 0.76 at u =
            // 0.05.
            const bool cone = u >= -0.4f && u <= 0.05f && std::fabs(v) <= 0.22f + (u + 0.4f) * 1.2f;
            const float d = std::sqrt(u * u + v * v);
            const bool wave = u > 0.15f && std::fabs(engine::Atan2(v, u)) < 0.85f &&
                              ((d > 0.38f && d < 0.5f) || (d > 0.64f && d < 0.76f));
            return body || cone || wave ? kWhite : kClear;
        },
        96);
    return Whole(tex);
}

engine::Sprite Shine(float angleDegrees) {
    constexpr int kFrames = 10;  // 3-degree steps over the 30-degree period
    static std::shared_ptr<engine::Texture> frames[kFrames];
    // fmod keeps the sign, so a negative angle is moved up by one period. A tiny negative one can
    // round to exactly 30 and give index 10, which the min brings back to 9. An angle of 367.2
    // leaves 7.2 and picks frame 2, drawn at 6 degrees.
    float a = std::fmod(angleDegrees, 30.0f);
    if (a < 0) a += 30;
    const int f = std::min(kFrames - 1, static_cast<int>(a / 3.0f));
    if (!frames[f]) {
        const float turn = static_cast<float>(f) * 3.0f * kPi / 180.0f;
        frames[f] = models::PaintIcon(
            "Shine",
            [turn](float u, float v) {
                const float d = std::sqrt(u * u + v * v);
                if (d > 1) return kClear;
                // Cuts the circle into twelve 30-degree slices; the first 0.45 of a slice, 13.5
                // degrees, is a ray. Adding 4 * kPi keeps the input of fmod positive.
                float t = std::fmod(engine::Atan2(v, u) + turn + 4 * kPi, kPi / 6) / (kPi / 6);
                const float ray = t < 0.45f ? 1.0f : 0.0f;
                const float glow = std::max(0.0f, 1 - d / 0.45f);
                // Rays fade towards the edge and the glow ends at d = 0.45. On a ray at d = 0.5
                // the alpha is 0.5 * 0.9 = 0.45; between rays it is 0 there.
                const float alpha = std::min(1.0f, ray * (1 - d) * 0.9f + glow * 0.8f);
                return alpha <= 0 ? kClear : Color{1, 0.92f, 0.55f, alpha};
            },
            128);
    }
    return Whole(frames[f]);
}

engine::Sprite BarIcon(BottomBarButtons button) {
    static std::shared_ptr<engine::Texture> cache[5];
    const int i = static_cast<int>(button);
    // Guards the array index and returns an empty sprite for a value outside it. A sixth button
    // needs a larger cache and limit as well as its own case below; without the case its picture
    // stays clear.
    if (i < 0 || i >= 5) return {};
    if (!cache[i])
        cache[i] = models::PaintIcon(
            "BarIcon",
            [button](float u, float v) {
                bool in = false;
                switch (button) {
                    case BottomBarButtons::Home:
                        in = (v >= 0.05f && v < 0.8f - 0.95f * std::fabs(u)) ||
                             (InBox(u, v, -0.55f, -0.75f, 0.55f, 0.1f) &&
                              !InBox(u, v, -0.15f, -0.75f, 0.15f, -0.2f));
                        break;
                    case BottomBarButtons::Shop: {
                        const float d = std::sqrt(u * u + (v - 0.25f) * (v - 0.25f));
                        in = InBox(u, v, -0.65f, -0.75f, 0.65f, 0.25f) ||
                             (v > 0.25f && d > 0.28f && d < 0.42f);
                        break;
                    }
                    case BottomBarButtons::Deck: {
                        // Two cards, the back one tilted.
                        const float c = engine::Cos(0.35f), s = engine::Sin(0.35f);
                        // Turns the point into the back card's own frame, 0.35 radians about
                        // (-0.15, 0.05), so that an upright box test serves for a tilted card. The
                        // back card is left out under the front one, whose inside stays clear
                        // except for the star.
                        const float bu = (u + 0.15f) * c - (v - 0.05f) * s,
                                    bv = (u + 0.15f) * s + (v - 0.05f) * c;
                        const bool front = InBox(u, v, -0.2f, -0.8f, 0.6f, 0.55f);
                        const bool frontInner = InBox(u, v, -0.12f, -0.72f, 0.52f, 0.47f);
                        const bool back = InBox(bu, bv, -0.4f, -0.65f, 0.4f, 0.7f);
                        in = (front && !frontInner) || (!front && back) || InStar(u, v, 0.2f, -0.12f, 0.25f);
                        break;
                    }
                    case BottomBarButtons::LeaderBoard:
                        in = InBox(u, v, -0.3f, -0.75f, 0.3f, 0.35f) ||
                             InBox(u, v, -0.85f, -0.75f, -0.33f, 0.0f) ||
                             InBox(u, v, 0.33f, -0.75f, 0.85f, -0.2f) || InStar(u, v, 0, 0.65f, 0.25f);
                        break;
                    case BottomBarButtons::TrophyRoad: {
                        const bool bowl = v > -0.1f && v < 0.7f && InCircle(u, v, 0, 0.7f, 0.6f);
                        // Using the absolute value of u mirrors one ring, centred at (0.6, 0.4),
                        // into a handle on both sides.
                        const float hd = std::sqrt((std::fabs(u) - 0.6f) * (std::fabs(u) - 0.6f) +
                                                   (v - 0.4f) * (v - 0.4f));
                        in = bowl || (std::fabs(u) > 0.55f && hd > 0.12f && hd < 0.22f) ||
                             InBox(u, v, -0.1f, -0.5f, 0.1f, 0.0f) || InBox(u, v, -0.4f, -0.75f, 0.4f, -0.5f);
                        break;
                    }
                }
                return in ? kWhite : kClear;
            },
            96);
    return Whole(cache[i]);
}

engine::Sprite LockIcon() {
    static const auto tex = models::PaintIcon(
        "Lock",
        [](float u, float v) {
            const float d = std::sqrt(u * u + (v - 0.1f) * (v - 0.1f));
            const bool shackle = v > 0.1f && d > 0.3f && d < 0.48f;
            // The keyhole is tested inside the body so that it covers the gold. The shackle is
            // half a ring that starts at v = 0.1, where the body ends.
            if (InBox(u, v, -0.6f, -0.8f, 0.6f, 0.1f)) {
                if (InCircle(u, v, 0, -0.3f, 0.14f) || InBox(u, v, -0.05f, -0.6f, 0.05f, -0.3f))
                    return Color{0.25f, 0.2f, 0.1f, 1};
                return Palette::Gold;
            }
            return shackle ? Color{0.8f, 0.8f, 0.85f, 1} : kClear;
        },
        64);
    return Whole(tex);
}

engine::Sprite Dot() {
    static const auto tex = models::PaintIcon(
        "Dot",
        [](float u, float v) {
            if (!InCircle(u, v, 0, 0, 0.95f)) return kClear;
            return InCircle(u, v, 0, 0, 0.72f) ? Color{0.92f, 0.2f, 0.18f, 1} : kWhite;
        },
        32);
    return Whole(tex);
}

}  // namespace game::menu
