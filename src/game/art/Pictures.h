#pragma once
// The pictures made from the game's own models (card pictures, king figures and portraits),
// under the sprite names content gives them ("Icons/Archers", "Kings/HuntressPortrait"). Each is
// made the first time a screen asks for it, by the maker the game installs where a backend draws
// (PictureMaker.h); headless runs install none, so every lookup finds nothing and the screens
// fall back to what they draw without pictures.
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace game::art {

class Pictures {
public:
    // Makes the picture of a name (invalid for a name it has no recipe for).
    using Maker = std::function<engine::Sprite(std::string_view)>;

    // The picture, made now if it was not yet; invalid when there is none.
    static engine::Sprite Find(std::string_view name);
    static void Set(const std::string& name, engine::Sprite sprite);
    static void SetMaker(Maker maker);
    static int Count();
    // Forgets every picture and the maker.
    static void Clear();
};

}  // namespace game::art
