#pragma once
// The colours of the models. Each side has one strong colour that its units, boats and banners
// wear, picked to stay apart on a small phone screen: the player's blue, the opponent's red.
#include "engine/math/Color.h"

namespace game::models {

enum class Side { Player, Opponent };

struct Palette {
    // Blue against orange instead of red, which red-green colour blindness keeps apart as well;
    // models made after a change wear it.
    static inline bool safeSides = false;

    static engine::Color Team(Side side) {
        if (safeSides)
            return side == Side::Player ? engine::Color{0.1f, 0.4f, 0.95f}
                                        : engine::Color{0.98f, 0.58f, 0.1f};
        return side == Side::Player ? engine::Color{0.18f, 0.42f, 0.92f} : engine::Color{0.88f, 0.2f, 0.16f};
    }
    static engine::Color TeamDark(Side side) {
        if (safeSides)
            return side == Side::Player ? engine::Color{0.05f, 0.2f, 0.55f}
                                        : engine::Color{0.6f, 0.32f, 0.04f};
        return side == Side::Player ? engine::Color{0.1f, 0.22f, 0.55f} : engine::Color{0.52f, 0.1f, 0.08f};
    }
    // The colour darkened (f < 1) or lightened, its alpha kept.
    static constexpr engine::Color Shade(engine::Color c, float f) {
        return {c.r * f, c.g * f, c.b * f, c.a};
    }

    static constexpr engine::Color Skin{0.96f, 0.78f, 0.62f};
    static constexpr engine::Color Hair{0.35f, 0.22f, 0.12f};
    static constexpr engine::Color Wood{0.55f, 0.36f, 0.2f};
    static constexpr engine::Color DarkWood{0.36f, 0.23f, 0.13f};
    static constexpr engine::Color Iron{0.62f, 0.64f, 0.68f};
    static constexpr engine::Color Stone{0.7f, 0.68f, 0.64f};
    static constexpr engine::Color DarkStone{0.48f, 0.47f, 0.46f};
    static constexpr engine::Color Gold{0.98f, 0.78f, 0.2f};
    static constexpr engine::Color Straw{0.93f, 0.8f, 0.42f};
    static constexpr engine::Color Roof{0.72f, 0.3f, 0.2f};
    static constexpr engine::Color Cloth{0.93f, 0.9f, 0.82f};
    static constexpr engine::Color Fur{0.45f, 0.3f, 0.18f};
    static constexpr engine::Color Grass{0.42f, 0.7f, 0.3f};
    static constexpr engine::Color GrassDark{0.32f, 0.56f, 0.24f};
    static constexpr engine::Color Sand{0.93f, 0.85f, 0.6f};
    static constexpr engine::Color Cliff{0.6f, 0.5f, 0.38f};
    static constexpr engine::Color Sea{0.16f, 0.5f, 0.74f};
    static constexpr engine::Color Shallows{0.3f, 0.7f, 0.8f};
    static constexpr engine::Color Cell{0.93f, 0.91f, 0.84f};
    static constexpr engine::Color CellSide{0.74f, 0.7f, 0.6f};
    static constexpr engine::Color Sight{1.0f, 0.95f, 0.5f, 0.6f};
    static constexpr engine::Color Dust{0.86f, 0.8f, 0.68f, 0.85f};
};

}  // namespace game::models
