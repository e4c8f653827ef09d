#include "engine/ui/Label.h"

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

void Label::Draw(CanvasDrawList& list, const Rect& screen, float scale, float alpha) const {
    if (text.empty() || alpha <= 0) return;
    const Font& font = *Font::Default();
    const TextStyle style = Style(scale, wrap ? screen.width : 0);
    list.DrawText(LayoutText(text, style, font), screen, style, font, alpha);
}

}  // namespace engine
