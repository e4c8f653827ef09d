#include "game/art/CardFrames.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Transcendental.h"
#include "engine/render/Color32.h"

namespace game::art {
namespace {

using engine::Color;

constexpr int kWidth = 128, kHeight = 176;

// Signed distance (pixels) to the edge of a rectangle with rounded corners, inside negative.
float RoundedBox(float x, float y, float halfW, float halfH, float radius) {
    const float qx = std::fabs(x) - (halfW - radius), qy = std::fabs(y) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

Color Scale(Color c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f),
            c.a};
}

// 2 x 2 samples a pixel; colourAt takes pixel coordinates from the centre, y up. Painted when
// first drawn, so a headless run holds no frames.
std::shared_ptr<engine::Texture> Paint(const std::string& name,
                                       const std::function<Color(float, float)>& colourAt) {
    return engine::Texture::Painted(kWidth, kHeight, name, [colourAt](std::vector<uint8_t>& pixels) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int s = 0; s < 4; ++s) {
                    const float px =
                        static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2) - kWidth * 0.5f;
                    const float py =
                        static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2) - kHeight * 0.5f;
                    const Color c = colourAt(px, py);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
                engine::Color32::From(a > 0 ? Color{r / a, g / a, b / a, a / 4} : Color::Clear())
                    .Store(&pixels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4]);
            }
    });
}

enum class Kind { Unit, Building, Spell };

// A light frame: a bevelled band round the card with its type's mark on the top edge (a shield
// for units, battlements for buildings, a star for spells); the middle is left clear.
Color Border(Kind kind, float x, float y) {
    const float hw = kWidth * 0.5f, hh = kHeight * 0.5f;
    const float d = RoundedBox(x, y, hw - 1, hh - 1, 12);
    if (d > 0) return Color::Clear();
    const float band = 9;
    bool inMark = false;
    const float top = hh - 1;
    switch (kind) {
        case Kind::Unit: {
            // A small shield hanging from the top edge.
            const float sy = top - y;
            inMark = sy < 26 && std::fabs(x) < 15 * (1 - std::max(0.0f, sy - 12) / 16);
            break;
        }
        case Kind::Building:
            inMark = top - y < band + 7 && std::fabs(x) < 40 && std::fmod(std::fabs(x) + 5, 20) < 10;
            break;
        case Kind::Spell: {
            const float sx = x, sy = y - (top - 10);
            const float r = std::sqrt(sx * sx + sy * sy), a = engine::Atan2(sy, sx);
            inMark = r < 9 + 7 * engine::Pow(std::fabs(engine::Cos(2.5f * a)), 3.0f);
            break;
        }
    }
    if (-d > band && !inMark) return Color::Clear();
    // Lit from the top left: the outer rim bright, the inner one darker.
    float shade = 0.82f + 0.12f * (y / hh) - 0.06f * (x / hw);
    if (-d < 2) shade *= 0.7f;
    if (-d > band - 2 && !inMark) shade *= 0.75f;
    if (inMark) shade = 1.05f + 0.1f * (y - top) / 26;
    return Scale({1, 1, 1, 1}, shade);
}

// The face behind the texts: dark enough for white text, a texture of the card's kind.
Color Back(Kind kind, float x, float y) {
    const float hw = kWidth * 0.5f, hh = kHeight * 0.5f;
    if (RoundedBox(x, y, hw - 1, hh - 1, 8) > 0) return Color::Clear();
    const float v = 0.9f + 0.1f * (y / hh);
    switch (kind) {
        case Kind::Unit: {
            // Leather with stitching near the edge.
            const float grain = 0.96f + 0.04f * engine::Sin(x * 0.9f + engine::Sin(y * 0.35f) * 3);
            const float d = -RoundedBox(x, y, hw - 1, hh - 1, 8);
            const bool stitch = d > 5 && d < 6.5f && std::fmod(std::fabs(x + y) + 100, 7) < 3.5f;
            return stitch ? Color{0.52f, 0.4f, 0.28f, 1} : Scale({0.24f, 0.17f, 0.13f, 1}, v * grain);
        }
        case Kind::Building: {
            // Dressed stone: rows of blocks, each row shifted by half a block.
            const float row = std::floor((y + hh) / 22);
            const float shift = std::fmod(row, 2.0f) * 17;
            const bool joint = std::fmod(y + hh, 22) < 1.5f || std::fmod(x + hw + shift, 34) < 1.5f;
            const float block =
                0.95f + 0.05f * engine::Sin(row * 12.9f + std::floor((x + hw + shift) / 34) * 7.3f);
            return joint ? Color{0.13f, 0.14f, 0.16f, 1} : Scale({0.22f, 0.24f, 0.28f, 1}, v * block);
        }
        case Kind::Spell: {
            // Night sky with a few stars.
            const float gx = std::floor((x + hw) / 16), gy = std::floor((y + hh) / 16);
            const float h = std::fmod(engine::Sin(gx * 12.99f + gy * 78.23f) * 43758.55f, 1.0f);
            const float cx = (gx + 0.5f) * 16 - hw + (std::fabs(h) - 0.5f) * 8;
            const float cy =
                (gy + 0.5f) * 16 - hh + (std::fabs(h * 7) - std::floor(std::fabs(h * 7)) - 0.5f) * 8;
            const float r = engine::Hypot(x - cx, y - cy);
            if (std::fabs(h) > 0.72f && r < 1.3f) return {0.95f, 0.9f, 1, 1};
            return Scale({0.17f, 0.11f, 0.3f, 1}, v);
        }
    }
    return Color::Clear();
}

// A talent card's front in its rarity's metal, with the rarity's gems in the corners.
Color TalentFront(int rarity, float x, float y) {
    const float hw = kWidth * 0.5f, hh = kHeight * 0.5f;
    const float d = RoundedBox(x, y, hw - 1, hh - 1, 12);
    if (d > 0) return Color::Clear();
    static const Color metal[] = {
        {0.62f, 0.52f, 0.42f, 1}, {0.62f, 0.74f, 0.9f, 1}, {0.98f, 0.78f, 0.25f, 1}};
    static const Color field[] = {{0.27f, 0.33f, 0.4f, 1}, {0.13f, 0.3f, 0.62f, 1}, {0.4f, 0.17f, 0.58f, 1}};
    static const Color gem[] = {{0.8f, 0.8f, 0.78f, 1}, {0.35f, 0.85f, 1, 1}, {1, 0.3f, 0.55f, 1}};
    const int r = std::clamp(rarity, 0, 2);
    const float band = 7 + 2.0f * static_cast<float>(r);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const float gx = x - sx * (hw - band * 0.5f - 2), gy = y - sy * (hh - band * 0.5f - 2);
            if (r > 0 && std::fabs(gx) + std::fabs(gy) < band * 0.75f)
                return Scale(gem[r], 1.1f - 0.03f * (gx - gy));
        }
    if (-d < band) {
        float shade = 0.85f + 0.15f * (y / hh);
        if (-d < 1.5f) shade *= 0.65f;
        if (-d > band - 1.5f) shade *= 0.7f;
        return Scale(metal[r], shade);
    }
    // The field, lighter towards the top, with a faint diagonal sheen on the rarer cards.
    float shade = 0.8f + 0.25f * (y / hh + 1) * 0.5f;
    if (r > 0 && std::fabs(std::fmod(x + y + 400, 60) - 30) < 6) shade *= 1.08f;
    return Scale(field[r], shade);
}

}  // namespace

engine::Sprite CardFrame(std::string_view name) {
    static std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> painted;
    if (const auto it = painted.find(name); it != painted.end())
        return {it->second, {0, 0, 1, 1}, {0.5f, 0.5f}};
    struct Entry {
        std::string_view name;
        std::function<Color(float, float)> paint;
    };
    static const Entry entries[] = {
        {"Cards/BorderUnit", [](float x, float y) { return Border(Kind::Unit, x, y); }},
        {"Cards/BorderBuilding", [](float x, float y) { return Border(Kind::Building, x, y); }},
        {"Cards/BorderSpell", [](float x, float y) { return Border(Kind::Spell, x, y); }},
        {"Cards/BackUnit", [](float x, float y) { return Back(Kind::Unit, x, y); }},
        {"Cards/BackBuilding", [](float x, float y) { return Back(Kind::Building, x, y); }},
        {"Cards/BackSpell", [](float x, float y) { return Back(Kind::Spell, x, y); }},
        {"TalentCards/CommonCard", [](float x, float y) { return TalentFront(0, x, y); }},
        {"TalentCards/RareCard", [](float x, float y) { return TalentFront(1, x, y); }},
        {"TalentCards/EpicCard", [](float x, float y) { return TalentFront(2, x, y); }},
    };
    for (const Entry& e : entries)
        if (e.name == name) {
            auto& t = painted[std::string(name)];
            t = Paint(std::string(name), e.paint);
            return {t, {0, 0, 1, 1}, {0.5f, 0.5f}};
        }
    return {};
}

}  // namespace game::art
