#pragma once
// Rich text in its rectangle (colour and sprite tags), measured with the default font's real
// metrics, so a label's preferred size is known headless too. Sizes are local units; the canvas
// scale turns them into pixels.
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Label : public Graphic {
public:
    using Align = TextStyle::Align;
    using VAlign = TextStyle::VAlign;

    std::string text;
    float fontSize = 32;
    Align alignment = Align::Left;
    VAlign verticalAlignment = VAlign::Top;
    bool wrap = false;  // break lines at the rectangle's width
    bool richText = true;
    // A single line wider than the rectangle is cut and ends in "…" (names and other typed texts).
    bool ellipsis = false;

    Label() { raycastTarget = false; }

    // The size of the whole text on one line per '\n' (tags take no room).
    Vec2 PreferredSize() const;
    float PreferredWidth() const { return PreferredSize().x; }
    float PreferredHeight() const { return PreferredSize().y; }

    TextStyle Style(float scale = 1, float maxWidth = 0) const;
    // The text as drawn in a rectangle `width` wide at `scale`: cut with "…" when it must be.
    std::string Shown(float width, float scale = 1) const;
    void Draw(CanvasDrawList& list, const Rect& screen, float scale, float alpha) const override;
};

}  // namespace engine
