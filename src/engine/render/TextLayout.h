#pragma once
// Rich-text layout with real font metrics, headless as well as drawn. Tags:
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>   colour of the enclosed text (nests)
//   <sprite=N>                                          inline picture N of TextSprites
// Anything else in angle brackets is shown as written. Lines break at '\n' and, with a maximum
// width, greedily at spaces (inside a word that alone is too wide).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

// Inline pictures of rich text by index (currency icons and the like), set by the game.
class TextSprites {
public:
    static void Set(int index, Sprite sprite);
    // Null when the index has no picture.
    static const Sprite* Get(int index);
    static void Clear();
};

struct TextStyle {
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    float size = 32;  // pixels per em
    Color color = Color::White();
    Align align = Align::Left;
    VAlign valign = VAlign::Top;
    float maxWidth = 0;  // 0: no wrapping
    float lineSpacing = 1;
    bool richText = true;
};

struct TextQuad {
    Rect rect;  // relative to the block's top-left corner, y up (so below it is negative)
    Rect uv;
    Color color;
    int sprite = -1;  // -1: a glyph of the font atlas
};

struct TextLayout {
    std::vector<TextQuad> quads;
    Vec2 size;  // width of the widest line, height of all lines
    int lineCount = 0;
    float lineHeight = 0;
};

// One run of the parsed rich text: a code point or an inline sprite, with its colour.
struct RichChar {
    uint32_t codepoint = 0;  // '\n' ends a line
    int sprite = -1;
    Color color;
};
std::vector<RichChar> ParseRichText(std::string_view text, Color baseColor, bool richText = true);
// The text without its tags (sprites left out).
std::string StripRichText(std::string_view text);

TextLayout LayoutText(std::string_view text, const TextStyle& style, const Font& font);
Vec2 MeasureText(std::string_view text, const TextStyle& style, const Font& font);

}  // namespace engine
