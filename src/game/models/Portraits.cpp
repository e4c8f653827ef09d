/*
 * Paints round portraits and crown icons as functions of a point, then keeps the textures for
 * later calls. A point has u across and v upwards, with the middle of the picture at (0, 0) and
 * the frame's edge at distance 0.97. PictureNamed parses a content name and picks a painter;
 * Portrait and KingPortrait both fill in a Face and let FaceAt colour it, while KingIcon paints
 * its crown directly. The caches are filled without a lock, so calls must not overlap across
 * threads.
 */
#include "game/models/Portraits.h"

#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "game/models/Icons.h"
#include "game/models/Palette.h"

namespace game::models {
namespace {

using engine::Color;

constexpr int kPictureSize = 128;

enum class Hair { Short, Long, Bald, Mohawk, Bun };
enum class Headwear { None, Helmet, Hood, Crown };

struct Face {
    Color background;
    Color skin;
    Color hair;
    Hair style = Hair::Short;
    bool beard = false;
    Color shirt;
    Headwear headwear = Headwear::None;
};

constexpr Color kLight{0.98f, 0.82f, 0.68f}, kTan{0.86f, 0.64f, 0.45f}, kMedium{0.74f, 0.52f, 0.36f},
    kDark{0.45f, 0.3f, 0.2f}, kPale{1.0f, 0.88f, 0.8f};
constexpr Color kBrown{0.38f, 0.23f, 0.12f}, kBlack{0.12f, 0.1f, 0.1f}, kBlond{0.95f, 0.82f, 0.42f},
    kRed{0.8f, 0.35f, 0.15f}, kWhite{0.92f, 0.92f, 0.9f};

// Rows are in portrait order: the sixth, with the helmet, is index 5 and answers to
// "Portraits/Portrait06". Moving a row changes the face behind a name; a row without a last entry
// wears nothing on its head.
const Face kFaces[kPortraitCount] = {
    {{0.3f, 0.55f, 0.9f}, kLight, kBrown, Hair::Short, false, {0.2f, 0.35f, 0.7f}},
    {{0.9f, 0.4f, 0.35f}, kTan, kBlack, Hair::Long, false, {0.3f, 0.65f, 0.35f}},
    {{0.4f, 0.75f, 0.4f}, kDark, kBlack, Hair::Bald, true, {0.95f, 0.6f, 0.2f}},
    {{0.62f, 0.45f, 0.85f}, kLight, kBlond, Hair::Bun, false, {0.45f, 0.25f, 0.6f}},
    {{0.98f, 0.65f, 0.3f}, kMedium, kRed, Hair::Short, true, {0.5f, 0.32f, 0.18f}},
    {{0.3f, 0.75f, 0.75f}, kLight, kBrown, Hair::Short, true, {0.55f, 0.2f, 0.2f}, Headwear::Helmet},
    {{0.98f, 0.85f, 0.35f}, kDark, kBlack, Hair::Mohawk, false, {0.8f, 0.2f, 0.2f}},
    {{0.62f, 0.64f, 0.68f}, kPale, kWhite, Hair::Long, true, {0.42f, 0.42f, 0.48f}},
    {{0.95f, 0.6f, 0.75f}, kTan, kBrown, Hair::Short, false, {0.25f, 0.5f, 0.3f}, Headwear::Hood},
    {{0.2f, 0.25f, 0.5f}, kMedium, kBlack, Hair::Short, false, {0.9f, 0.72f, 0.2f}},
};

// Inside the ellipse of centre (cx, cy) and radii (rx, ry).
bool In(float u, float v, float cx, float cy, float rx, float ry) {
    // Dividing by the radii turns this into a unit circle test, so neither may be 0; the edge
    // itself counts as outside.
    const float x = (u - cx) / rx, y = (v - cy) / ry;
    return x * x + y * y < 1;
}

// A crown whose band runs from `base` to base + band, three points rising to base + height.
bool InCrown(float u, float v, float base, float halfWidth, float height = 0.34f, float band = 0.1f) {
    if (std::fabs(u) > halfWidth) return false;
    if (v >= base && v < base + band) return true;
    const float top = base + height;
    if (v < base + band || v > top) return false;
    for (float cx : {-halfWidth * 0.76f, 0.0f, halfWidth * 0.76f}) {
        // Each point is a triangle that narrows to nothing at `top`. Where it meets the band its
        // half width is 0.38 of halfWidth and the centres are 0.76 apart, so neighbours just
        // touch: with halfWidth 0.34 they meet at 0.129. The outer two would reach 1.14 and are
        // cut by the first test.
        const float w = 0.38f * halfWidth * (top - v) / (height - band);
        if (std::fabs(u - cx) < w) return true;
    }
    return false;
}

// The first layer that covers the point, front to back; clear outside the round frame.
Color FaceAt(const Face& f, float u, float v) {
    const float d = std::sqrt(u * u + v * v);
    if (d > 0.97f) return Color::Clear();
    if (d > 0.89f) return Palette::Shade(f.background, 0.6f);

    const bool head = In(u, v, 0, 0.02f, 0.36f, 0.42f);
    // Headwear lies in front, so it is tried before the face; a point it leaves uncovered breaks
    // out and goes on to the layers below.
    switch (f.headwear) {
        case Headwear::Crown:
            if (InCrown(u, v, 0.34f, 0.34f))
                return In(u, v, 0, 0.39f, 0.05f, 0.04f) ? Palette::Roof : Palette::Gold;
            break;
        case Headwear::Helmet:
            if (v > 0.14f && In(u, v, 0, 0.12f, 0.42f, 0.46f))
                return v < 0.2f ? Palette::Shade(Palette::Iron, 0.75f) : Palette::Iron;
            if (std::fabs(u) < 0.035f && v > -0.06f && v <= 0.14f)
                return Palette::Shade(Palette::Iron, 0.85f);
            break;
        case Headwear::Hood:
            if (In(u, v, 0, 0.05f, 0.5f, 0.56f) && !In(u, v, 0, -0.02f, 0.3f, 0.36f) && v > -0.5f)
                return Palette::Shade(f.shirt, 0.9f);
            break;
        case Headwear::None:
            break;
    }
    // A crown sits on the hair; a helmet or a hood covers it.
    const bool hairShows = f.headwear == Headwear::None || f.headwear == Headwear::Crown;
    if (head) {
        // Eyes and mouth come before the beard, or a bearded face would lose its mouth: at v =
        // -0.2 it lies inside the beard's ellipse.
        if (In(u, v, -0.13f, 0.06f, 0.055f, 0.06f) || In(u, v, 0.13f, 0.06f, 0.055f, 0.06f))
            return {0.1f, 0.08f, 0.08f};
        if (std::fabs(u) < 0.1f && std::fabs(v + 0.2f) < 0.025f) return {0.62f, 0.25f, 0.25f};
        if (f.beard && v < -0.08f && In(u, v, 0, -0.12f, 0.37f, 0.36f)) return f.hair;
        // Hair over the forehead. The same ellipse, slightly larger than the head, returns below
        // for points outside the head, so both must change together to keep the outline joined.
        const bool hairline = v > 0.2f && In(u, v, 0, 0.06f, 0.4f, 0.46f);
        if (hairline && f.style != Hair::Bald && hairShows) return f.hair;
        if (std::fabs(u) < 0.045f && v > -0.1f && v < 0.04f) return Palette::Shade(f.skin, 0.88f);  // nose
        return f.skin;
    }
    if (hairShows) {
        if (f.style == Hair::Short && v > 0.2f && In(u, v, 0, 0.06f, 0.4f, 0.46f)) return f.hair;
        if (f.style == Hair::Long && v > -0.45f && In(u, v, 0, 0.02f, 0.48f, 0.56f)) return f.hair;
        if (f.style == Hair::Bun &&
            (In(u, v, 0, 0.55f, 0.15f, 0.14f) || (v > 0.2f && In(u, v, 0, 0.06f, 0.4f, 0.46f))))
            return f.hair;
        if (f.style == Hair::Mohawk && std::fabs(u) < 0.1f && v > 0.2f && v < 0.64f) return f.hair;
    }
    // The neck spans v from -0.62 to -0.3. The head, tested earlier, hides its upper end, and it
    // goes before the shirt, whose top is at -0.5, to leave an open collar.
    if (std::fabs(u) < 0.13f && v > -0.62f && v < -0.3f) return Palette::Shade(f.skin, 0.85f);
    if (In(u, v, 0, -1.0f, 0.72f, 0.5f)) return f.shirt;
    return f.background;
}

engine::Sprite Whole(std::shared_ptr<engine::Texture> t) {
    return {std::move(t), {0, 0, 1, 1}, {0.5f, 0.5f}};
}

std::string Key(std::string_view kingName, Color c) {
    return std::string(kingName) + "#" + c.ToHexRGB();
}

}  // namespace

engine::Sprite Portrait(int idx) {
    static std::shared_ptr<engine::Texture> painted[kPortraitCount];
    // Wraps any index into the table, negatives too, since % keeps the sign: 12 gives 2, and -1
    // gives (-1 + 10) % 10 = 9.
    const int i = ((idx % kPortraitCount) + kPortraitCount) % kPortraitCount;
    if (!painted[i]) {
        const Face face = kFaces[i];
        const std::string name = "Portrait" + std::to_string(i + 1);
        painted[i] = PaintIcon(
            name.c_str(), [face](float u, float v) { return FaceAt(face, u, v); }, kPictureSize);
    }
    return Whole(painted[i]);
}

engine::Sprite KingIcon(std::string_view kingName, Color kingColor) {
    static std::map<std::string, std::shared_ptr<engine::Texture>> painted;
    // A new key gets an empty slot, which the reference fills in place; a slot left null would be
    // painted again on the next call.
    auto& t = painted[Key(kingName, kingColor)];
    if (!t) {
        const std::string name = std::string(kingName) + "Icon";
        t = PaintIcon(
            name.c_str(),
            [kingColor](float u, float v) {
                const float d = std::sqrt(u * u + v * v);
                if (d > 0.97f) return Color::Clear();
                if (d > 0.86f) return Palette::Shade(kingColor, 0.55f);
                // The band runs from v = -0.38 to -0.12 and the points end at 0.4. The jewel,
                // centred on the band at -0.25, is tested before the gold that would cover it.
                if (InCrown(u, v, -0.38f, 0.6f, 0.78f, 0.26f)) {
                    if (In(u, v, 0, -0.25f, 0.1f, 0.08f)) return Palette::Roof;
                    return Palette::Shade(Palette::Gold, v > -0.1f ? 1.0f : 0.85f);
                }
                return Palette::Shade(kingColor, 0.9f + 0.1f * v);
            },
            kPictureSize);
    }
    return Whole(t);
}

engine::Sprite KingPortrait(std::string_view kingName, Color kingColor, const KingFigure& figure) {
    static std::map<std::string, std::shared_ptr<engine::Texture>> painted;
    auto& t = painted[Key(kingName, kingColor)];
    if (!t) {
        Face face;
        face.background = kingColor;
        face.skin = figure.skin;
        face.hair = figure.headwear == KingFigure::Headwear::BearPelt ? Palette::Fur : figure.hair;
        face.style = figure.longHair ? Hair::Long : Hair::Short;
        face.beard = figure.beard;
        face.shirt = figure.clothing;
        switch (figure.headwear) {
            case KingFigure::Headwear::Crown:
                face.headwear = Headwear::Crown;
                break;
            case KingFigure::Headwear::Hood:
                face.headwear = Headwear::Hood;
                break;
            case KingFigure::Headwear::BearPelt:
                face.headwear = Headwear::None;
                // Overrides longHair. With no headwear the hair layers show, so the fur colour set
                // above appears as a cap with a knot on top, and on the beard if there is one.
                face.style = Hair::Bun;
                break;
            case KingFigure::Headwear::WingedHelm:
                face.headwear = Headwear::Helmet;
                break;
        }
        const std::string name = std::string(kingName) + "Portrait";
        t = PaintIcon(
            name.c_str(), [face](float u, float v) { return FaceAt(face, u, v); }, kPictureSize);
    }
    return Whole(t);
}

engine::Sprite PictureNamed(std::string_view name, Color kingColor) {
    constexpr std::string_view portraits = "Portraits/Portrait", kings = "Kings/", icon = "Icon",
                               portrait = "Portrait";
    if (name.starts_with(portraits)) {
        const std::string_view digits = name.substr(portraits.size());
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole rest must be a number from 1 up: "03" gives index 2, while "", "3x" and "0"
        // give an empty sprite; 11 passes and wraps round to the first face.
        if (error != std::errc() || end != digits.data() + digits.size() || number < 1) return {};
        return Portrait(number - 1);
    }
    if (name == "Currency/Coin") return CoinIcon();
    if (name == "Currency/Gem") return GemIcon();
    if (name.starts_with(kings)) {
        const std::string_view king = name.substr(kings.size());
        // The strict size test refuses an empty king name, as in "Kings/Icon".
        if (king.size() > icon.size() && king.ends_with(icon))
            return KingIcon(king.substr(0, king.size() - icon.size()), kingColor);
        if (king.size() > portrait.size() && king.ends_with(portrait))
            return KingPortrait(king.substr(0, king.size() - portrait.size()), kingColor);
    }
    return {};
}

}  // namespace game::models
