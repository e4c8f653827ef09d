#pragma once
// Widgets that draw their rectangle: the base takes pointers (raycastTarget) and has a colour;
// Image fills its rectangle with a sprite or a plain colour, cut by its fill amount.
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // `screen` is the rectangle in screen pixels, `scale` screen pixels per local unit, `alpha`
    // what the groups above multiply.
    virtual void Draw(CanvasDrawList& list, const Rect& screen, float scale, float alpha) const = 0;
};

class Image : public Graphic {
public:
    using FillMethod = ImageFill::Method;

    std::optional<Sprite> sprite;  // none: a plain colour
    // Filled images draw the fraction fillAmount of themselves.
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillFromStart = true;

    void Draw(CanvasDrawList& list, const Rect& screen, float scale, float alpha) const override;
};

}  // namespace engine
