/*
 * Gathers 2D drawing into one vertex list, one index list and a run of commands, each with a
 * texture, a clip and a range of indices. A drawing call goes through Begin, which carries on the
 * last command or opens a new one, then adds quads or triangles that count their indices into that
 * command. Only neighbours in drawing order can share a command, so the painting order is kept.
 * The clip on top of the stack is read at Begin; pushing or popping one leaves earlier commands
 * alone.
 */
#include "engine/render/CanvasDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Transcendental.h"

namespace engine {

// Made on first use and shared by all lists, so that consecutive plain fills and images without a
// sprite can share a command.
const std::shared_ptr<Texture>& CanvasDrawList::WhiteTexture() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(2, 2, "White");
        t->filter = Texture::Filter::Nearest;
        return t;
    }();
    return white;
}

// The clip stack goes too, so a push left open cannot cut what is drawn next.
void CanvasDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
}

void CanvasDrawList::Begin(const std::shared_ptr<Texture>& texture) {
    std::optional<Rect> clip;
    if (!clips_.empty()) clip = clips_.back();
    if (!commands_.empty()) {
        const Command& last = commands_.back();
        if (last.texture == texture && last.clip == clip) return;
    }
    // The range starts at the current end of the indices with a count of 0, which Quad and
    // Triangle then raise.
    commands_.push_back({texture, static_cast<uint32_t>(indices_.size()), 0, clip});
}

// Needs a Begin before it, since back() of an empty command list is undefined. Indices count from
// the start of the whole vertex list: with 8 vertices present, the two triangles are 8, 9, 10 and
// 8, 10, 11.
void CanvasDrawList::Quad(const Rect& r, const Rect& uv, Color32 c) {
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({r.x, r.y, uv.x, uv.y, c});
    vertices_.push_back({r.x + r.width, r.y, uv.x + uv.width, uv.y, c});
    vertices_.push_back({r.x + r.width, r.y + r.height, uv.x + uv.width, uv.y + uv.height, c});
    vertices_.push_back({r.x, r.y + r.height, uv.x, uv.y + uv.height, c});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    commands_.back().indexCount += 6;
}

void CanvasDrawList::Triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 ua, Vec2 ub, Vec2 uc, Color32 col) {
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({a.x, a.y, ua.x, ua.y, col});
    vertices_.push_back({b.x, b.y, ub.x, ub.y, col});
    vertices_.push_back({c.x, c.y, uc.x, uc.y, col});
    for (uint32_t i : {0u, 1u, 2u}) indices_.push_back(base + i);
    commands_.back().indexCount += 3;
}

void CanvasDrawList::FillRect(const Rect& r, Color c) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    Begin(WhiteTexture());
    // The middle half of the texture, well away from its borders.
    Quad(r, {0.25f, 0.25f, 0.5f, 0.5f}, Color32::From(c));
}

void CanvasDrawList::DrawImage(const Rect& r, const Sprite& sprite, Color tint, const ImageFill& fill) {
    const float amount = Clamp01(fill.amount);
    if (r.width <= 0 || r.height <= 0 || amount <= 0 || tint.a <= 0) return;
    Begin(sprite.Valid() ? sprite.texture : WhiteTexture());
    const Rect uv = sprite.Valid() ? sprite.uv : Rect{0.25f, 0.25f, 0.5f, 0.5f};
    const Color32 c = Color32::From(tint);
    switch (fill.method) {
        case ImageFill::Method::Horizontal: {
            // Rectangle and uv shrink by the same fraction, so the image is cropped rather than
            // squeezed. A width of 200 at 0.25 draws 50, starting at r.x, or at r.x + 150 when
            // filling from the far end.
            const float w = r.width * amount, uw = uv.width * amount;
            if (fill.fromStart)
                Quad({r.x, r.y, w, r.height}, {uv.x, uv.y, uw, uv.height}, c);
            else
                Quad({r.x + r.width - w, r.y, w, r.height}, {uv.x + uv.width - uw, uv.y, uw, uv.height}, c);
            return;
        }
        case ImageFill::Method::Vertical: {
            const float h = r.height * amount, uh = uv.height * amount;
            if (fill.fromStart)
                Quad({r.x, r.y, r.width, h}, {uv.x, uv.y, uv.width, uh}, c);
            else
                Quad({r.x, r.y + r.height - h, r.width, h}, {uv.x, uv.y + uv.height - uh, uv.width, uh}, c);
            return;
        }
        case ImageFill::Method::Radial360: {
            // A fan from the centre to points on the rectangle's edge, starting at the top.
            const Vec2 centre = r.Center();
            // Angle 0 points up and positive angles turn clockwise. The direction is stretched
            // until it meets the nearer pair of sides: in a square 100 wide, 45 degrees gives 50 /
            // 0.707 = 70.7, the corner. The 1e9 stands for sides the direction runs along, so that
            // the other pair wins the minimum.
            auto edgePoint = [&](float angle) {
                const float dx = Sin(angle), dy = Cos(angle);
                const float sx = std::fabs(dx) > 1e-6f ? (r.width * 0.5f) / std::fabs(dx) : 1e9f;
                const float sy = std::fabs(dy) > 1e-6f ? (r.height * 0.5f) / std::fabs(dy) : 1e9f;
                const float s = std::min(sx, sy);
                return Vec2{centre.x + dx * s, centre.y + dy * s};
            };
            auto uvOf = [&](Vec2 p) {
                return Vec2{uv.x + (p.x - r.x) / r.width * uv.width,
                            uv.y + (p.y - r.y) / r.height * uv.height};
            };
            const float total = amount * 6.2831853f;
            const float dir = fill.fromStart ? 1.0f : -1.0f;
            // 32 steps make a full turn, so an amount of 0.25 takes 8; the smallest amount still
            // takes one.
            const int steps = std::max(1, static_cast<int>(std::ceil(amount * 32)));
            for (int i = 0; i < steps; ++i) {
                const float a0 = dir * total * static_cast<float>(i) / static_cast<float>(steps);
                const float a1 = dir * total * static_cast<float>(i + 1) / static_cast<float>(steps);
                // Corners must be fan points, or the fan cuts them off.
                std::vector<float> cuts{a0};
                for (int k = 0; k < 4; ++k) {
                    // Width before height gives the angle from the top, as edgePoint measures it.
                    const float corner =
                        Atan2(((k & 1) ? 1.0f : -1.0f) * r.width, ((k & 2) ? 1.0f : -1.0f) * r.height);
                    // Atan2 stays within half a turn either way while the sweep may run a whole
                    // one, so each corner is also tried a turn later and earlier. A square's lower
                    // left corner comes out at -135 degrees, but a clockwise sweep meets it at
                    // 225. The strict comparisons leave out corners that fall on a0 or a1, which
                    // are fan points already.
                    for (float c2 : {corner, corner + 6.2831853f, corner - 6.2831853f})
                        if ((c2 - a0) * dir > 0 && (a1 - c2) * dir > 0) cuts.push_back(c2);
                }
                // Sorted in the direction of the sweep, so a0 stays first and a1 can simply be
                // appended.
                std::sort(cuts.begin(), cuts.end(), [&](float x, float y) { return (x - y) * dir < 0; });
                cuts.push_back(a1);
                for (size_t k = 0; k + 1 < cuts.size(); ++k) {
                    const Vec2 p0 = edgePoint(cuts[k]), p1 = edgePoint(cuts[k + 1]);
                    Triangle(centre, p0, p1, uvOf(centre), uvOf(p0), uvOf(p1), c);
                }
            }
            return;
        }
    }
}

void CanvasDrawList::DrawText(const TextLayout& layout, const Rect& box, const TextStyle& style,
                              const Font& font, float alpha) {
    if (layout.quads.empty()) return;
    // The block's top-left corner inside the box.
    float left = box.x;
    // Text with a maxWidth is placed as a block of at least that width, even if its lines are
    // shorter: a maxWidth of 200 centred in a box of 300 starts 50 in, though the text measures
    // 150.
    const float blockWidth = style.maxWidth > 0 ? std::max(style.maxWidth, layout.size.x) : layout.size.x;
    if (style.align == TextStyle::Align::Center) left = box.x + (box.width - blockWidth) * 0.5f;
    if (style.align == TextStyle::Align::Right) left = box.x + box.width - blockWidth;
    float top = box.y + box.height;
    // Text 40 high in a box of 100 gets its top at 70, leaving 30 above and below.
    if (style.valign == TextStyle::VAlign::Middle) top = box.y + (box.height + layout.size.y) * 0.5f;
    if (style.valign == TextStyle::VAlign::Bottom) top = box.y + layout.size.y;
    // Whole pixels keep small glyphs crisp.
    left = std::round(left);
    top = std::round(top);
    for (const TextQuad& q : layout.quads) {
        const Rect r{left + q.rect.x, top + q.rect.y, q.rect.width, q.rect.height};
        Color c = q.color;
        c.a *= alpha;
        if (q.sprite >= 0) {
            const Sprite* s = TextSprites::Get(q.sprite);
            if (!s) continue;
            Begin(s->texture);
        } else {
            // A sprite that is not found drops out alone, but without an atlas the rest of the
            // text is given up.
            if (!font.Atlas()) return;
            Begin(font.Atlas());
        }
        Quad(r, q.uv, Color32::From(c));
    }
}

// Lays the text out anew on each call. The returned size is that of the layout, which may exceed
// the box, as nothing is clipped to it.
Vec2 CanvasDrawList::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
    const auto font = Font::Default();
    const TextLayout layout = LayoutText(text, style, *font);
    DrawText(layout, box, style, *font);
    return layout.size;
}

// Each entry is cut down to the one below it, so the top alone stands for the whole stack. A clip
// from 80 to 150 inside one from 0 to 100 becomes 80 to 100; clips that do not meet give a size of
// 0, still pushed so that its PopClip has a match.
void CanvasDrawList::PushClip(const Rect& r) {
    Rect c = r;
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        const float x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
        const float x1 = std::min(c.x + c.width, o.x + o.width),
                    y1 = std::min(c.y + c.height, o.y + o.height);
        c = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(c);
}

void CanvasDrawList::PopClip() {
    if (clips_.empty()) {
        Log::Error("CanvasDrawList::PopClip without PushClip");
        return;
    }
    clips_.pop_back();
}

}  // namespace engine
