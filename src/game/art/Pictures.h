#pragma once
// The pictures made from the game's own models when the game starts (card pictures, king
// figures and portraits), under the sprite names content gives them ("Icons/Archers",
// "Kings/HuntressPortrait"). Headless runs make none: every lookup then finds nothing and the
// screens fall back to what they draw without pictures.
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace game::art {

class Pictures {
public:
    // Invalid when no picture of that name was made.
    static engine::Sprite Find(std::string_view name);
    static void Set(const std::string& name, engine::Sprite sprite);
    static int Count();
    static void Clear();
};

}  // namespace game::art
