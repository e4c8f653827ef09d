/*
 * Turns tagged UTF-8 text into positioned quads and a block size. ParseRichText resolves tags into
 * a flat list of coloured characters and sprites, LayoutText measures each one, splits the list
 * into lines, then places the quads line by line. Line breaking works on finished advances, so
 * tags cost no width and do not hinder kerning. Inline pictures come from one table shared by all
 * texts, which is consulted only when quads are placed, not when widths are measured.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace engine {
namespace {

// A std::map keeps its nodes in place, so a pointer from TextSprites::Get survives Set calls for
// other indices, but not Clear.
std::map<int, Sprite>& Sprites() {
    static std::map<int, Sprite> sprites;
    return sprites;
}

// Decodes one UTF-8 sequence at text[i]; malformed bytes read as U+FFFD, one byte each.
uint32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // Checks the bounds before reading, so a sequence cut off by the end of the text counts as
    // malformed. at() relies on this having passed.
    auto cont = [&](size_t k) {
        return i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    };
    auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(text[i + k]) & 0x3F); };
    if (b0 < 0x80) {
        i += 1;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0 && cont(1)) {
        const uint32_t cp = (static_cast<uint32_t>(b0 & 0x1F) << 6) | at(1);
        i += 2;
        return cp;
    }
    if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        // For example, E2 82 AC gives 0x2000 | 0x80 | 0x2C = U+20AC.
        const uint32_t cp = (static_cast<uint32_t>(b0 & 0x0F) << 12) | (at(1) << 6) | at(2);
        i += 3;
        return cp;
    }
    if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        const uint32_t cp = (static_cast<uint32_t>(b0 & 0x07) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
        i += 4;
        return cp;
    }
    // Moving on by one byte keeps the parser advancing and lets it pick up again at the next valid
    // lead byte. A lone E2 82 yields two U+FFFD.
    i += 1;
    return 0xFFFD;
}

// A kind of None tells the caller that the '<' is ordinary text; length then stays 0 and must not
// be used to advance.
struct Tag {
    enum Kind { None, ColorOpen, ColorClose, SpriteTag } kind = None;
    Color color;
    int sprite = -1;
    size_t length = 0;
};

// Reads a tag at text[i] == '<'.
Tag ReadTag(std::string_view text, size_t i) {
    // Takes the nearest '>', so in "a < b <color=#FF0000>" the first '<' fails as a tag and is
    // shown, and the second is still read by itself.
    const size_t end = text.find('>', i);
    if (end == std::string_view::npos) return {};
    const std::string_view body = text.substr(i + 1, end - i - 1);
    Tag tag;
    tag.length = end - i + 1;
    if (body == "/color") {
        tag.kind = Tag::ColorClose;
    } else if (body.substr(0, 6) == "color=") {
        const auto c = Color::FromHex(body.substr(6));
        if (!c) return {};
        tag.kind = Tag::ColorOpen;
        tag.color = *c;
    } else if (body.substr(0, 7) == "sprite=") {
        const std::string_view n = body.substr(7);
        int v = 0;
        auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
        // The whole body must be a number: "3x" stops early, a huge value sets ec, and a negative
        // one would clash with -1, the mark for "not a sprite".
        if (n.empty() || ec != std::errc() || p != n.data() + n.size() || v < 0) return {};
        tag.kind = Tag::SpriteTag;
        tag.sprite = v;
    } else {
        return {};
    }
    return tag;
}

}  // namespace

void TextSprites::Set(int index, Sprite sprite) {
    Sprites()[index] = std::move(sprite);
}

// A sprite stored without a texture counts as absent.
const Sprite* TextSprites::Get(int index) {
    auto it = Sprites().find(index);
    return it != Sprites().end() && it->second.Valid() ? &it->second : nullptr;
}

void TextSprites::Clear() {
    Sprites().clear();
}

std::vector<RichChar> ParseRichText(std::string_view text, Color baseColor, bool richText) {
    std::vector<RichChar> out;
    out.reserve(text.size());
    // The bottom entry is the base colour and is never popped, so back() is valid even after a
    // stray </color>. A colour left open runs to the end of the text.
    std::vector<Color> colors{baseColor};
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            const Tag tag = ReadTag(text, i);
            if (tag.kind != Tag::None) {
                if (tag.kind == Tag::ColorOpen) {
                    // A tag's colour keeps the text's opacity unless it names its own.
                    Color c = tag.color;
                    colors.push_back(c);
                } else if (tag.kind == Tag::ColorClose) {
                    if (colors.size() > 1) colors.pop_back();
                } else {
                    out.push_back({0, tag.sprite, colors.back()});
                }
                i += tag.length;
                continue;
            }
        }
        const uint32_t cp = DecodeUtf8(text, i);
        // Dropped so that "\r\n" makes a single line break.
        if (cp == '\r') continue;
        out.push_back({cp, -1, colors.back()});
    }
    return out;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const Tag tag = ReadTag(text, i);
            if (tag.kind != Tag::None) {
                i += tag.length;
                continue;
            }
        }
        // Bytes are copied undecoded; '<' never occurs inside a multi-byte UTF-8 sequence, so
        // characters stay whole.
        out += text[i++];
    }
    return out;
}

namespace {

struct Item {
    RichChar ch;
    float advance;  // in layout pixels, kerning with the previous item included
    float kern;
};

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0xA0;
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextStyle& style, const Font& font) {
    TextLayout layout;
    // Font metrics are in bake pixels: a font baked at 64 and drawn at 32 scales by 0.5.
    const float scale = style.size / font.BakeSize();
    const float ascent = font.Ascent() * scale;
    const float descent = font.Descent() * scale;
    layout.lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * scale * style.lineSpacing;
    // Slightly less than the line's height. The advance below is 1.05 times this, which leaves
    // 2.5% of the size free on each side.
    const float spriteSize = (ascent - descent) * 0.95f;

    const std::vector<RichChar> chars = ParseRichText(text, style.color, style.richText);
    // Lines as ranges of items; widths exclude trailing spaces.
    std::vector<Item> items;
    items.reserve(chars.size());
    uint32_t prev = 0;
    for (const RichChar& c : chars) {
        float adv = 0, kern = 0;
        if (c.sprite >= 0) {
            adv = spriteSize * 1.05f;
            // Zero means no left neighbour, so nothing kerns against a sprite or across a newline.
            prev = 0;
        } else if (c.codepoint != '\n') {
            kern = prev ? font.Kerning(prev, c.codepoint) * scale : 0;
            adv = font.Find(c.codepoint == '\t' ? ' ' : c.codepoint).advance * scale *
                  (c.codepoint == '\t' ? 4 : 1);
            prev = c.codepoint;
        } else {
            prev = 0;
        }
        items.push_back({c, adv, kern});
    }

    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    size_t start = 0;
    // The bound includes items.size() so that empty text still gives one line, and a final '\n'
    // opens an empty last line.
    while (start <= items.size()) {
        float width = 0;
        size_t i = start;
        size_t lastBreak = std::string::npos;  // index of a space we may break at
        float widthAtBreak = 0;
        bool hardBreak = false;
        for (; i < items.size(); ++i) {
            const Item& it = items[i];
            if (it.ch.sprite < 0 && it.ch.codepoint == '\n') {
                hardBreak = true;
                break;
            }
            // Kerning belongs to a pair, so the first item of a line has none, here as well as in
            // the placing loop.
            const float kern = i == start ? 0 : it.kern;
            const bool space = it.ch.sprite < 0 && IsSpace(it.ch.codepoint);
            // Spaces may overhang the limit. The test i > start keeps one item on a line even if
            // it is too wide, otherwise start would never advance.
            if (style.maxWidth > 0 && !space && width + kern + it.advance > style.maxWidth && i > start) {
                break;
            }
            if (space) {
                lastBreak = i;
                widthAtBreak = width;
            }
            width += kern + it.advance;
        }
        if (i >= items.size() || hardBreak) {
            float w = width;
            // Trailing spaces do not count towards the width.
            size_t e = i;
            while (e > start && items[e - 1].ch.sprite < 0 && IsSpace(items[e - 1].ch.codepoint)) {
                --e;
                // The first item's kerning was never added to width, so it is not taken off
                // either.
                w -= items[e].advance + (e == start ? 0 : items[e].kern);
            }
            lines.push_back({start, e, std::max(0.0f, w)});
            if (i >= items.size()) break;
            start = i + 1;  // past the '\n'
            continue;
        }
        // Soft break: at the last space of the line if there was one, else inside the word.
        if (lastBreak != std::string::npos && lastBreak > start) {
            lines.push_back({start, lastBreak, widthAtBreak});
            start = lastBreak;
            while (start < items.size() && items[start].ch.sprite < 0 && IsSpace(items[start].ch.codepoint))
                ++start;
        } else {
            lines.push_back({start, i, width});
            start = i;
        }
    }

    float blockWidth = 0;
    for (const Line& l : lines) blockWidth = std::max(blockWidth, l.width);
    // An item wider than maxWidth widens the alignment box, so x cannot go negative. With maxWidth
    // 300, a line of 100 starts at 100 when centred and at 200 when right-aligned.
    const float alignWidth = style.maxWidth > 0 ? std::max(style.maxWidth, blockWidth) : blockWidth;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = 0;
        if (style.align == TextStyle::Align::Center) x = (alignWidth - line.width) * 0.5f;
        if (style.align == TextStyle::Align::Right) x = alignWidth - line.width;
        // The first baseline lies one ascent below the top, which puts the top of the block at y =
        // 0.
        const float baseline = -(ascent + static_cast<float>(li) * layout.lineHeight);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items[i];
            if (i != line.begin) x += it.kern;
            if (it.ch.sprite >= 0) {
                const Sprite* s = TextSprites::Get(it.ch.sprite);
                // A missing picture draws nothing but keeps its advance, so the layout is the same
                // whether or not pictures are set.
                if (s) {
                    TextQuad q;
                    q.rect = Rect(x + spriteSize * 0.025f, baseline + descent, spriteSize, spriteSize);
                    q.uv = s->uv;
                    // Pictures keep their own colours and take only the text's alpha, so they fade
                    // with it.
                    q.color = Color(1, 1, 1, it.ch.color.a);
                    q.sprite = it.ch.sprite;
                    layout.quads.push_back(q);
                }
            } else {
                const Font::Glyph& g = font.Find(it.ch.codepoint);
                if (g.visible) {
                    TextQuad q;
                    q.rect = Rect(x + g.quad.x * scale, baseline + g.quad.y * scale, g.quad.width * scale,
                                  g.quad.height * scale);
                    q.uv = g.uv;
                    q.color = it.ch.color;
                    layout.quads.push_back(q);
                }
            }
            x += it.advance;
        }
    }
    layout.lineCount = static_cast<int>(lines.size());
    // Line spacing applies between lines only: an ascent of 30, a descent of -10 and a line height
    // of 44 give 40 + 2 * 44 = 128 for three lines.
    const float height =
        lines.empty() ? 0 : (ascent - descent) + static_cast<float>(lines.size() - 1) * layout.lineHeight;
    layout.size = {blockWidth, height};
    return layout;
}

// Runs the full layout, quads included, so the size matches what is drawn; keep the result if it
// is needed often.
Vec2 MeasureText(std::string_view text, const TextStyle& style, const Font& font) {
    return LayoutText(text, style, font).size;
}

}  // namespace engine
