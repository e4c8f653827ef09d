#pragma once
// Lines up the active children with a RectTransform from left to right at their own sizes:
// spacing between them, padding inside the edges, and the row placed in the rectangle by the
// child alignment (left/centre/right, each child upper/middle/lower in the height). Children
// are given top-left anchors by the layout.
#include "engine/scene/Component.h"

namespace engine {

class HorizontalLayoutGroup : public Component {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    float spacing = 0;
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    // Width of the row with its padding.
    float PreferredWidth() const;
    void SetLayout();
};

}  // namespace engine
