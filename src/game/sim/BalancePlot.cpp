/*
 * Paints the win rate chart pixel by pixel into a texture and saves it as a PNG. Canvas offers
 * rectangles, lines, discs and text, which all end in Blend, the one place that flips y and mixes
 * colours. WriteBalancePlot maps levels and rates to pixels and paints from back to front: grid,
 * goal band, axes, then the kings' curves and the legend. Later shapes cover earlier ones, so the
 * order of the calls matters.
 */
#include "game/sim/BalancePlot.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Transcendental.h"
#include "engine/render/Font.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"

namespace game::sim {
namespace {

using engine::Color;

// The frame below ends at x 780, which leaves 180 pixels on the right for the legend.
constexpr int kWidth = 960, kHeight = 600;
// The chart's frame inside the picture, in pixels from the top left.
constexpr float kLeft = 90, kRight = 780, kTop = 70, kBottom = 530;

// Side colours that stay apart for the common kinds of colour blindness (Okabe and Ito).
const Color kLineColors[] = {{0.0f, 0.45f, 0.70f},  {0.90f, 0.62f, 0.0f}, {0.0f, 0.62f, 0.45f},
                             {0.80f, 0.47f, 0.65f}, {0.84f, 0.37f, 0.0f}, {0.34f, 0.71f, 0.91f}};

// A picture drawn with y running down, as charts are laid out; the texture's rows run up.
class Canvas {
public:
    // Blend mixes with what is already there, so the picture has to start out white.
    Canvas() : image_(kWidth, kHeight, "BalancePlot") { image_.Fill({1, 1, 1, 1}); }
    const engine::Texture& Image() const { return image_; }

    void Blend(int x, int y, Color c, float coverage) {
        // Pixels outside the picture are dropped, so shapes may overrun its edges.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || coverage <= 0) return;
        // Row 0 of the texture is the bottom one: y 0 lands in row 599.
        const int row = kHeight - 1 - y;
        image_.SetPixel(x, row, Color::Lerp(image_.GetPixel(x, row), c, std::min(coverage, 1.0f) * c.a));
    }
    void Rect(float x0, float y0, float x1, float y1, Color c) {
        // The right and bottom edges are left out, so rectangles sharing an edge neither overlap
        // nor leave a gap. With a translucent colour an overlap would show as a darker stripe.
        for (int y = static_cast<int>(std::lround(y0)); y < std::lround(y1); ++y)
            for (int x = static_cast<int>(std::lround(x0)); x < std::lround(x1); ++x) Blend(x, y, c, 1);
    }
    // A line `width` pixels thick with soft edges.
    void Line(float x0, float y0, float x1, float y1, float width, Color c) {
        // The box scanned around the line has to include its soft edge, which reaches half a pixel
        // past half the width.
        const float pad = width + 1;
        // The lower bound on the squared length avoids a division by zero when both ends coincide,
        // as they do for Disc.
        const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(dx * dx + dy * dy, 1e-6f);
        for (int y = static_cast<int>(std::min(y0, y1) - pad); y <= std::max(y0, y1) + pad; ++y)
            for (int x = static_cast<int>(std::min(x0, x1) - pad); x <= std::max(x0, x1) + pad; ++x) {
                // t is the place along the line nearest to the pixel, 0 at the start and 1 at the
                // end. Clamping it gives the line round ends.
                const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
                const float d = engine::Hypot(x - (x0 + t * dx), y - (y0 + t * dy));
                // With a width of 3, pixels up to 1 from the centre line are fully covered, and
                // coverage then falls to nothing at a distance of 2.
                Blend(x, y, c, width / 2 + 0.5f - d);
            }
    }
    // A line without length is just its two round ends, which together form a disc.
    void Disc(float cx, float cy, float radius, Color c) { Line(cx, cy, cx, cy, radius * 2, c); }

    float TextWidth(const std::string& text, float size) const {
        // Advances are in pixels at the size the font was baked, so the sum is scaled to the size
        // asked for.
        const engine::Font& font = *engine::Font::Default();
        float w = 0;
        for (unsigned char ch : text) w += font.Find(ch).advance;
        return w * size / font.BakeSize();
    }
    // ASCII text with its baseline at y; align 0 left, 0.5 centred, 1 right.
    void Text(const std::string& text, float x, float y, float size, Color c, float align = 0) {
        const engine::Font& font = *engine::Font::Default();
        const engine::Texture& atlas = *font.Atlas();
        const float scale = size / font.BakeSize();
        // Right-aligned text starts a full width before x, centred text half a width.
        float pen = x - TextWidth(text, size) * align;
        for (unsigned char ch : text) {
            const engine::Font::Glyph& g = font.Find(ch);
            if (g.visible) {
                // The glyph's quad runs y up from the baseline; the canvas's y runs down.
                const int gx0 = static_cast<int>(std::floor(pen + g.quad.x * scale));
                const int gx1 = static_cast<int>(std::ceil(pen + (g.quad.x + g.quad.width) * scale));
                const int gy0 = static_cast<int>(std::floor(y - (g.quad.y + g.quad.height) * scale));
                const int gy1 = static_cast<int>(std::ceil(y - g.quad.y * scale));
                for (int py = gy0; py < gy1; ++py)
                    for (int px = gx0; px < gx1; ++px) {
                        // Samples at pixel centres, hence the half. The box was rounded outwards
                        // to whole pixels, so the glyph is stretched slightly to fill it.
                        const float u = g.uv.x + g.uv.width * ((px + 0.5f - gx0) / std::max(gx1 - gx0, 1));
                        const float v =
                            g.uv.y + g.uv.height * (1 - (py + 0.5f - gy0) / std::max(gy1 - gy0, 1));
                        const int ax = std::clamp(static_cast<int>(u * atlas.Width()), 0, atlas.Width() - 1);
                        const int ay =
                            std::clamp(static_cast<int>(v * atlas.Height()), 0, atlas.Height() - 1);
                        // The atlas's alpha serves as the coverage, so the glyph's smooth edges
                        // blend into the background.
                        Blend(px, py, c, atlas.GetPixel(ax, ay).a);
                    }
            }
            // Invisible glyphs such as a space still move the pen.
            pen += g.advance * scale;
        }
    }

private:
    engine::Texture image_;
};

}  // namespace

bool WriteBalancePlot(const BalanceReport& report, const std::string& path) {
    Canvas canvas;
    const Color ink{0.15f, 0.15f, 0.18f}, grid{0.85f, 0.85f, 0.88f}, band{0.55f, 0.80f, 0.55f, 0.35f};
    // Levels are ascending, so the ends of the list bound the axis. An empty list falls back to
    // level 1.
    const int first = report.levels.empty() ? 1 : report.levels.front();
    const int last = report.levels.empty() ? 1 : report.levels.back();
    const float span = static_cast<float>(std::max(last - first, 1));
    auto xAt = [&](double level) {
        // A single level sits in the middle of the frame, at x 435, instead of at its left edge.
        return static_cast<float>(kLeft + (kRight - kLeft) * (last == first ? 0.5 : (level - first) / span));
    };
    // Rate 0 is at y 530, rate 1 at y 70 and a half at y 300.
    auto yAt = [](double rate) { return static_cast<float>(kBottom - (kBottom - kTop) * rate); };

    canvas.Text("Bot's win rate by level", kLeft, 42, 26, ink);
    for (int p = 0; p <= 100; p += 20) {
        canvas.Line(kLeft, yAt(p / 100.0), kRight, yAt(p / 100.0), 1, grid);
        canvas.Text(std::to_string(p) + " %", kLeft - 10, yAt(p / 100.0) + 6, 16, ink, 1);
    }
    // The goal band, level by level, as a strip between its edges.
    for (int x = static_cast<int>(xAt(first)); x <= static_cast<int>(xAt(last)); ++x) {
        // Undoes xAt for this pixel column. Levels 1 to 16 lie 46 pixels apart, and rounding to
        // the nearest level makes the band change in steps halfway between them.
        const double level = last == first ? first : first + (x - kLeft) / (kRight - kLeft) * span;
        const Interval goal = GoalBand(static_cast<int>(std::lround(level)));
        canvas.Rect(static_cast<float>(x), yAt(goal.high), static_cast<float>(x + 1), yAt(goal.low), band);
    }
    for (int level : report.levels) {
        canvas.Line(xAt(level), kBottom, xAt(level), kBottom + 6, 1, ink);
        canvas.Text(std::to_string(level), xAt(level), kBottom + 24, 16, ink, 0.5f);
    }
    canvas.Text("level", (kLeft + kRight) / 2, kBottom + 54, 18, ink, 0.5f);
    canvas.Line(kLeft, kTop, kLeft, kBottom, 2, ink);
    canvas.Line(kLeft, kBottom, kRight, kBottom, 2, ink);

    for (size_t k = 0; k < report.kings.size(); ++k) {
        // A seventh king would share the first one's colour.
        const Color c = kLineColors[k % std::size(kLineColors)];
        float px = 0, py = 0;
        bool started = false;
        for (int level : report.levels) {
            const BalanceCell* cell = report.Find(report.kings[k], level);
            // Cells without battles are passed over, and the line then joins the points on either
            // side of the gap.
            if (!cell || cell->battles == 0) continue;
            const float x = xAt(level), y = yAt(cell->WinRate());
            if (started) canvas.Line(px, py, x, y, 3, c);
            canvas.Disc(x, y, 4.5f, c);
            px = x, py = y;
            started = true;
        }
        // Legend rows are 32 pixels apart: the first name has its baseline at y 90, the second at
        // 122.
        const float ly = kTop + 20 + 32 * static_cast<float>(k);
        canvas.Line(kRight + 24, ly - 6, kRight + 54, ly - 6, 3, c);
        canvas.Text(report.kings[k], kRight + 62, ly, 18, ink);
    }
    // The goal's entry follows the last king: with three kings its baseline is at y 196.
    const float gy = kTop + 20 + 32 * static_cast<float>(report.kings.size()) + 10;
    canvas.Rect(kRight + 24, gy - 14, kRight + 54, gy + 2, band);
    canvas.Text("goal", kRight + 62, gy, 18, ink);
    return engine::WritePng(canvas.Image(), path);
}

}  // namespace game::sim
