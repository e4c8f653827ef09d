/*
 * Follows text from markup to placed glyphs: parsing colour and sprite tags, measuring, wrapping
 * and aligning lines, baking the font's atlas and shortening a label. Most layout tests share the
 * default font and compare measurements with each other, so they need few fixed pixel values. The
 * inline sprite table is global, and the test that fills it clears it before and after so that no
 * entry reaches another test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Label.h"

namespace {

using engine::Color;
using engine::TextStyle;

// The default font is dereferenced unchecked, so it must not be null; whether its file was loaded
// is a separate question, which Ok answers.
const engine::Font& DefaultFont() {
    return *engine::Font::Default();
}

TEST(RichText, TagsColourTheTextAndNest) {
    // The eight-digit form carries alpha, where 80 is 128 of 255. Closing the inner tag returns to
    // red and not to white, so open colours have to be kept as a stack.
    const auto chars =
        engine::ParseRichText("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e", Color::White());
    ASSERT_EQ(chars.size(), 5u);
    const Color expected[] = {Color::White(), Color::Red(), Color(0, 1, 0, 128.0f / 255), Color::Red(),
                              Color::White()};
    for (size_t i = 0; i < chars.size(); ++i) {
        EXPECT_EQ(chars[i].codepoint, static_cast<uint32_t>("abcde"[i]));
        EXPECT_NEAR(chars[i].color.r, expected[i].r, 1e-3f) << i;
        EXPECT_NEAR(chars[i].color.g, expected[i].g, 1e-3f) << i;
        EXPECT_NEAR(chars[i].color.a, expected[i].a, 1e-3f) << i;
    }
}

TEST(RichText, MalformedOrUnknownTagsShowAsWritten) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"<b>x</b>", "<b>x</b>"},
        {"<color=red>x", "<color=red>x"},
        {"<color=#GG0000>x", "<color=#GG0000>x"},
        {"<sprite=-1>", "<sprite=-1>"},
        {"<sprite=2x>", "<sprite=2x>"},
        {"a < b", "a < b"},
        {"</color>x", "x"},  // a stray close is dropped, the colour stays
        {"<sprite=3>x", "x"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // A sprite tag becomes a single character with a sprite index of 0 or more. It is left out
        // here because StripRichText drops it too, and both results are held against the same
        // text.
        for (const auto& ch : engine::ParseRichText(c.text, Color::White()))
            if (ch.sprite < 0) shown += static_cast<char>(ch.codepoint);
        EXPECT_EQ(shown, c.shown) << c.text;
        EXPECT_EQ(engine::StripRichText(c.text), c.shown) << c.text;
    }
}

TEST(RichText, Utf8DecodesAndPlainModeKeepsTags) {
    // The first two bytes are one letter and the next three an ellipsis. The last argument turns
    // tags off, so the ten characters of the sprite tag come through one by one.
    const auto chars = engine::ParseRichText("\xC3\xA9\xE2\x80\xA6<sprite=1>", Color::White(), false);
    ASSERT_EQ(chars.size(), 2u + 10u);
    EXPECT_EQ(chars[0].codepoint, 0xE9u);
    EXPECT_EQ(chars[1].codepoint, 0x2026u);
    EXPECT_EQ(chars[2].codepoint, static_cast<uint32_t>('<'));
}

TEST(TextLayout, MeasuresWithTheFontsRealMetrics) {
    ASSERT_TRUE(DefaultFont().Ok()) << "DejaVu Sans missing: " << engine::Font::DefaultPath();
    TextStyle style;
    style.size = 40;
    const auto narrow = engine::MeasureText("iiii", style, DefaultFont());
    const auto wide = engine::MeasureText("WWWW", style, DefaultFont());
    EXPECT_GT(wide.x, narrow.x * 2);
    // Height of one line is the font's ascent to descent at the size asked for.
    EXPECT_NEAR(narrow.y, 40 * (DefaultFont().Ascent() - DefaultFont().Descent()) / DefaultFont().BakeSize(),
                0.01f);
    // Twice the size, twice the width.
    style.size = 80;
    EXPECT_NEAR(engine::MeasureText("WWWW", style, DefaultFont()).x, wide.x * 2, 0.5f);
    // Tags take no room.
    style.size = 40;
    EXPECT_FLOAT_EQ(engine::MeasureText("<color=#FF0000>WW</color>WW", style, DefaultFont()).x, wide.x);
}

TEST(TextLayout, WrapsAtSpacesWithinTheMaximumWidth) {
    TextStyle style;
    style.size = 30;
    const float oneWord = engine::MeasureText("spinning", style, DefaultFont()).x;
    // The extra unit is slack for rounding: the first two words just fit, and the third has to
    // move to a second line.
    style.maxWidth = engine::MeasureText("spinning king", style, DefaultFont()).x + 1;
    const auto layout = engine::LayoutText("spinning king spinning", style, DefaultFont());
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_LE(layout.size.x, style.maxWidth);
    // A word wider than the line breaks inside it rather than overflowing.
    style.maxWidth = oneWord * 0.5f;
    const auto broken = engine::LayoutText("spinning", style, DefaultFont());
    EXPECT_GE(broken.lineCount, 2);
    EXPECT_LE(broken.size.x, style.maxWidth);
    // Hard breaks always break.
    style.maxWidth = 0;
    // Two newlines in a row leave an empty line that counts: a, b, the empty one and c make four.
    EXPECT_EQ(engine::LayoutText("a\nb\n\nc", style, DefaultFont()).lineCount, 4);
}

TEST(TextLayout, AlignmentPlacesLinesInTheWidth) {
    TextStyle style;
    style.size = 30;
    style.maxWidth = 400;
    style.align = TextStyle::Align::Right;
    const auto right = engine::LayoutText("x", style, DefaultFont());
    style.align = TextStyle::Align::Center;
    const auto centre = engine::LayoutText("x", style, DefaultFont());
    ASSERT_EQ(right.quads.size(), 1u);
    // A glyph's rectangle need not fill its advance exactly, so the edge may miss 400 by a few
    // units.
    EXPECT_NEAR(right.quads[0].rect.x + right.quads[0].rect.width, 400, 4);
    EXPECT_NEAR(centre.quads[0].rect.Center().x, 200, 4);
}

TEST(TextLayout, InlineSpritesTakeRoomAndDrawWhenKnown) {
    engine::TextSprites::Clear();
    TextStyle style;
    style.size = 30;
    const float plain = engine::MeasureText("10", style, DefaultFont()).x;
    auto withSprite = engine::LayoutText("10<sprite=0>", style, DefaultFont());
    // At size 30 the sprite must add more than 20 to the width, even while no image is registered
    // for it.
    EXPECT_GT(withSprite.size.x, plain + 20);
    EXPECT_EQ(withSprite.quads.size(), 2u);  // unknown sprite: room kept, nothing drawn
    engine::Sprite coin;
    coin.texture = std::make_shared<engine::Texture>(8, 8, "Coin");
    engine::TextSprites::Set(0, coin);
    // The same text is laid out again now that sprite 0 is known; the third quad is the coin after
    // the two digits.
    withSprite = engine::LayoutText("10<sprite=0>", style, DefaultFont());
    ASSERT_EQ(withSprite.quads.size(), 3u);
    EXPECT_EQ(withSprite.quads[2].sprite, 0);
    engine::TextSprites::Clear();
}

// Names come in more scripts than Latin-1: the letters the font has show as themselves, each in
// its own place of the atlas, and the atlas holds them all.
TEST(Font, BakesTheLatinGreekAndCyrillicLettersOfTheFont) {
    // Starts capturing before the font loads, because the message about an atlas that is too small
    // would be logged during the load.
    engine::Log::Capture log;
    const auto font = engine::Font::Load(engine::Font::DefaultPath());
    ASSERT_TRUE(font->Ok());
    EXPECT_FALSE(log.Contains("too small"));
    const engine::Font::Glyph& fallback = font->Find('?');
    for (uint32_t cp : {0x0141u, 0x0151u, 0x017Du, 0x0394u, 0x03A9u, 0x03BBu, 0x0416u, 0x044Fu, 0x0491u, 0x04E9u}) {
        SCOPED_TRACE(cp);
        EXPECT_TRUE(font->Has(cp));
        const engine::Font::Glyph& g = font->Find(cp);
        EXPECT_TRUE(g.visible);
        // A different place in the atlas shows that the letter was baked itself and is not the
        // question mark standing in for it.
        EXPECT_FALSE(g.uv.x == fallback.uv.x && g.uv.y == fallback.uv.y);
    }
    // Compares addresses: both missing characters must lead to the very same glyph object.
    EXPECT_EQ(&font->Find(0x4E2D), &font->Find(0x4E2E));  // no CJK in the font: the fallback
}

TEST(Label, ALongNameEndsInAnEllipsisWithinItsWidth) {
    engine::Label label;
    label.fontSize = 30;
    label.ellipsis = true;
    label.text = "Kaidor";
    // Text that fits is returned unchanged, with no ellipsis added.
    EXPECT_EQ(label.Shown(1000), "Kaidor");
    label.text = "\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96";  // Ж x10
    const std::string shown = label.Shown(120);
    // Without this check a shorter result would make size() - 3 wrap around, as the size is
    // unsigned.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    // The ellipsis takes three bytes and each of these letters two, so an odd remainder would mean
    // a letter cut in half.
    EXPECT_EQ((shown.size() - 3) % 2, 0u);  // cut between whole letters
    engine::TextStyle style = label.Style();
    EXPECT_LE(engine::MeasureText(shown, style, *engine::Font::Default()).x, 120);
    EXPECT_LT(shown.size(), label.text.size());
    label.ellipsis = false;
    // With the ellipsis off the full text comes back, even though it is wider than 120.
    EXPECT_EQ(label.Shown(120), label.text);
}

TEST(Font, AMissingFileLogsAndStillMeasures) {
    engine::Log::Capture log;
    engine::Log::SetQuiet(true);
    // Loading gives an object even when the file is missing, so callers can go on measuring with
    // it.
    const auto font = engine::Font::Load("/nonexistent/font.ttf");
    EXPECT_FALSE(font->Ok());
    EXPECT_TRUE(log.Contains("Font not loaded: /nonexistent/font.ttf"));
    TextStyle style;
    style.size = 20;
    // Without a font each character counts as half the text size: 4 * 20 / 2 = 40. Layouts keep a
    // plausible width, though there are no glyphs to draw.
    EXPECT_NEAR(engine::MeasureText("abcd", style, *font).x, 40, 1e-3f);
    EXPECT_TRUE(engine::LayoutText("abcd", style, *font).quads.empty());
}

}  // namespace
