#pragma once
#include "engine/math/Rect.h"

namespace framework {

struct RectExtensions {
    // The rectangle grown just enough to hold p; a point already inside changes nothing.
    static engine::Rect Encompass(engine::Rect rect, engine::Vec2 p) {
        Grow(rect.x, rect.width, p.x);
        Grow(rect.y, rect.height, p.y);
        return rect;
    }

private:
    static void Grow(float& min, float& size, float p) {
        if (min > p) {
            size += min - p;
            min = p;
        }
        if (min + size < p) size = p - min;
    }
};

}  // namespace framework
