// The glyph atlas: measured without painting, painted where the metrics put each glyph.
#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace {

// Coverage summed over the glyph's box in the atlas.
int InkInside(const engine::Font& font, uint32_t codepoint) {
    // The glyph is looked up before the pixels are read, because looking up an added letter can
    // leave the atlas needing another painting. The box is stored as fractions of the atlas, so it
    // is scaled back to whole pixels.
    const engine::Font::Glyph& g = font.Find(codepoint);
    const engine::Texture& atlas = *font.Atlas();
    const int x0 = static_cast<int>(g.uv.x * static_cast<float>(atlas.Width()));
    const int y0 = static_cast<int>(g.uv.y * static_cast<float>(atlas.Height()));
    const int x1 = static_cast<int>((g.uv.x + g.uv.width) * static_cast<float>(atlas.Width()));
    const int y1 = static_cast<int>((g.uv.y + g.uv.height) * static_cast<float>(atlas.Height()));
    int ink = 0;
    // The far edges are excluded, so a box of no width or height sums to 0. Pixels are stored row
    // by row, hence y times the width plus x.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ink += atlas.Pixels()[static_cast<size_t>(y * atlas.Width() + x)];
    return ink;
}

TEST(FontTest, MeasuringLeavesTheAtlasUnpaintedAndPaintingPutsEachGlyphInItsBox) {
    // Capturing starts before the font loads, so errors from loading and from the later painting
    // are both counted at the end.
    engine::Log::Capture log;
    const auto font = engine::Font::Load(engine::Font::DefaultPath());
    ASSERT_TRUE(font->Ok()) << "DejaVu Sans missing: " << engine::Font::DefaultPath();
    engine::TextStyle style;
    style.size = 40;
    EXPECT_GT(engine::MeasureText("Wave 3 – Ωμέγα, Жук", style, *font).x, 0);
    // This has to be asked before the first InkInside, since reading the pixels is what brings the
    // painting about.
    EXPECT_FALSE(font->Atlas()->Painted()) << "a headless run measures text and never draws it";

    // Main set (oversampled) and the added letters alike; a space has no ink.
    for (uint32_t c : {uint32_t{'A'}, uint32_t{'g'}, uint32_t{0xE9}, uint32_t{0x2014}, uint32_t{0x03A9},
                       uint32_t{0x0416}, uint32_t{0x0151}})
        EXPECT_GT(InkInside(*font, c), 255 * 10) << "U+" << std::hex << c;
    // The sum is exactly 0, so no neighbouring glyph may spill into the box of the space either.
    EXPECT_EQ(InkInside(*font, ' '), 0);
    EXPECT_EQ(log.Count("Font atlas", engine::LogLevel::Error), 0)
        << "the painted glyphs sit where the metrics computed without painting put them";
}

TEST(FontTest, TheAddedLettersArePaintedOnceTheFirstOfThemIsLookedUp) {
    const auto font = engine::Font::Load(engine::Font::DefaultPath());
    ASSERT_TRUE(font->Ok());
    // Reading the pixels here gets the main set painted first, so the version taken next is that
    // of an atlas already in use. The threshold of 2550 equals ten fully covered pixels.
    EXPECT_GT(InkInside(*font, 'W'), 255 * 10);
    const uint64_t painted = font->Atlas()->Version();
    font->Find(0x0416);
    // The second added letter must not raise the version again: two lookups, yet one step up from
    // the stored value.
    font->Find(0x03A9);
    EXPECT_FALSE(font->Atlas()->Painted()) << "a name in Cyrillic asks for the letters";
    EXPECT_EQ(font->Atlas()->Version(), painted + 1) << "the atlas drawn already is uploaded again, once";
    EXPECT_GT(InkInside(*font, 0x0416), 255 * 10);
    EXPECT_GT(InkInside(*font, 0x03A9), 255 * 10);
    EXPECT_GT(InkInside(*font, 'W'), 255 * 10) << "the main set stays";
}

TEST(FontTest, KerningFromTheKeptTablesIsWhatTheWholeFileGives) {
    const auto font = engine::Font::Load(engine::Font::DefaultPath());
    ASSERT_TRUE(font->Ok());
    // Binary mode keeps the bytes as they are in the file, with no line ending translation.
    std::ifstream in(engine::Font::DefaultPath(), std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    // stb_truetype keeps a pointer to the data instead of copying it, so bytes must outlive this
    // struct.
    stbtt_fontinfo whole{};
    ASSERT_TRUE(stbtt_InitFont(&whole, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)));
    // Kerning comes out of stb_truetype in font units; this factor turns it into pixels at the
    // size the font was baked.
    const float scale = stbtt_ScaleForPixelHeight(&whole, font->BakeSize());
    const std::vector<uint32_t> text = {'A', 'V', 'T',  'o',    'W',    'a',    'Y',    '.', 'L',
                                        'y', 'f', 0xC5, 0x0416, 0x03A9, 0x0151, 0x2014, '?', 0x4E00};
    int kerned = 0;
    // Order matters in kerning, so both A before V and V before A are tried: 18 x 18 = 324 pairs.
    for (uint32_t a : text)
        for (uint32_t b : text) {
            const int units = stbtt_GetCodepointKernAdvance(&whole, static_cast<int>(a), static_cast<int>(b));
            // Compared without tolerance, so Kerning has to return the unrounded product, in
            // pixels at the bake size.
            EXPECT_EQ(font->Kerning(a, b), static_cast<float>(units) * scale) << a << " " << b;
            // Adds 1 for each pair with a nonzero value; without this count the test would also
            // pass if both sides were 0 throughout.
            kerned += units != 0;
        }
    EXPECT_GT(kerned, 5) << "pairs such as AV and To are kerned";
}

TEST(FontTest, AFontFileGoneBeforeThePaintingLeavesTheAtlasBlankAndSaysSo) {
    // Works on a copy, so that deleting the file leaves the real font in place for the other
    // tests. A copy left behind by an interrupted run is overwritten.
    const auto copy = std::filesystem::temp_directory_path() / "spinward-font-test.ttf";
    std::filesystem::copy_file(engine::Font::DefaultPath(), copy,
                               std::filesystem::copy_options::overwrite_existing);
    const auto font = engine::Font::Load(copy.string());
    // The removal must fall between loading, which needs the file, and the first reading of
    // pixels, which needs it again.
    std::filesystem::remove(copy);
    ASSERT_TRUE(font->Ok()) << "measuring needs the file only while loading";
    engine::Log::Capture log;
    // The lookup still yields a box, because the metrics were taken at load; only the pixels
    // inside it are blank.
    EXPECT_EQ(InkInside(*font, 'W'), 0);
    EXPECT_EQ(log.Count("Font atlas: cannot read the font again", engine::LogLevel::Error), 1);
}

}  // namespace
