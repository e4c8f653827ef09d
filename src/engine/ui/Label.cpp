/*
 * Measures, shortens and draws a label's text. Style turns the label's fields into the settings
 * that measuring and layout both take, so sizes and drawing agree. Draw asks Shown for a shortened
 * text only when ellipsis is on, then lays out the result.
 */
#include "engine/ui/Label.h"

#include <vector>

#include "engine/render/Font.h"

namespace engine {

TextStyle Label::Style(float scale, float maxWidth) const {
    TextStyle s;
    s.size = fontSize * scale;
    s.color = color;
    s.align = alignment;
    s.valign = verticalAlignment;
    s.maxWidth = maxWidth;
    s.richText = richText;
    return s;
}

Vec2 Label::PreferredSize() const {
    return MeasureText(text, Style(), *Font::Default());
}

std::string Label::Shown(float width, float scale) const {
    if (!ellipsis || wrap || text.empty()) return text;
    const Font& font = *Font::Default();
    const TextStyle style = Style(scale);
    if (MeasureText(text, style, font).x <= width) return text;
    // The longest prefix of whole code points that fits with the ellipsis after it.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    const auto prefix = [&](size_t n) { return text.substr(0, starts[n]) + "\u2026"; };
    // The search narrows lo and hi to the longest fitting count of code points. Zero is accepted
    // without measuring, so a very narrow rectangle still shows the ellipsis alone.
    size_t lo = 0, hi = starts.size() - 1;  // the whole text does not fit
    while (lo < hi) {
        // Rounding up lets the loop end: with lo 3 and hi 4, rounding down would give 3 again and
        // lo = mid would change nothing.
        const size_t mid = (lo + hi + 1) / 2;
        if (MeasureText(prefix(mid), style, font).x <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return prefix(lo);
}

void Label::Draw(CanvasDrawList& list, const Rect& screen, float scale, float alpha) const {
    if (text.empty() || alpha <= 0) return;
    const Font& font = *Font::Default();
    const TextStyle style = Style(scale, wrap ? screen.width : 0);
    list.DrawText(LayoutText(ellipsis ? Shown(screen.width, scale) : text, style, font), screen, style, font, alpha);
}

}  // namespace engine
