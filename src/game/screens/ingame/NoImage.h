#pragma once
// A hit area: a graphic that draws nothing but takes touches like any other.
#include "engine/ui/Graphic.h"

namespace game {

class NoImage : public engine::Graphic {
public:
    void Draw(engine::CanvasDrawList&, const engine::Rect&, float, float) const override {}
};

}  // namespace game
