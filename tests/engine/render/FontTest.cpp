// The glyph atlas: measured without painting, painted where the metrics put each glyph.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace {

// Coverage summed over the glyph's box in the atlas.
int InkInside(const engine::Font& font, uint32_t codepoint) {
    const engine::Font::Glyph& g = font.Find(codepoint);
    const engine::Texture& atlas = *font.Atlas();
    const int x0 = static_cast<int>(g.uv.x * static_cast<float>(atlas.Width()));
    const int y0 = static_cast<int>(g.uv.y * static_cast<float>(atlas.Height()));
    const int x1 = static_cast<int>((g.uv.x + g.uv.width) * static_cast<float>(atlas.Width()));
    const int y1 = static_cast<int>((g.uv.y + g.uv.height) * static_cast<float>(atlas.Height()));
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ink += atlas.Pixels()[static_cast<size_t>(y * atlas.Width() + x)];
    return ink;
}

TEST(FontTest, MeasuringLeavesTheAtlasUnpaintedAndPaintingPutsEachGlyphInItsBox) {
    engine::Log::Capture log;
    const auto font = engine::Font::Load(engine::Font::DefaultPath());
    ASSERT_TRUE(font->Ok()) << "DejaVu Sans missing: " << engine::Font::DefaultPath();
    engine::TextStyle style;
    style.size = 40;
    EXPECT_GT(engine::MeasureText("Wave 3 – Ωμέγα, Жук", style, *font).x, 0);
    EXPECT_FALSE(font->Atlas()->Painted()) << "a headless run measures text and never draws it";

    // Main set (oversampled) and the added letters alike; a space has no ink.
    for (uint32_t c : {uint32_t{'A'}, uint32_t{'g'}, uint32_t{0xE9}, uint32_t{0x2014}, uint32_t{0x03A9},
                       uint32_t{0x0416}, uint32_t{0x0151}})
        EXPECT_GT(InkInside(*font, c), 255 * 10) << "U+" << std::hex << c;
    EXPECT_EQ(InkInside(*font, ' '), 0);
    EXPECT_EQ(log.Count("Font atlas", engine::LogLevel::Error), 0)
        << "the painted glyphs sit where the metrics computed without painting put them";
}

TEST(FontTest, TheAddedLettersArePaintedOnceTheFirstOfThemIsLookedUp) {
    const auto font = engine::Font::Load(engine::Font::DefaultPath());
    ASSERT_TRUE(font->Ok());
    EXPECT_GT(InkInside(*font, 'W'), 255 * 10);
    const uint64_t painted = font->Atlas()->Version();
    font->Find(0x0416);
    font->Find(0x03A9);
    EXPECT_FALSE(font->Atlas()->Painted()) << "a name in Cyrillic asks for the letters";
    EXPECT_EQ(font->Atlas()->Version(), painted + 1) << "the atlas drawn already is uploaded again, once";
    EXPECT_GT(InkInside(*font, 0x0416), 255 * 10);
    EXPECT_GT(InkInside(*font, 0x03A9), 255 * 10);
    EXPECT_GT(InkInside(*font, 'W'), 255 * 10) << "the main set stays";
}

}  // namespace
