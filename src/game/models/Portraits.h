#pragma once
// The faces drawn from code: the player portraits (profile pictures, leaderboard rows, opponents)
// and the kings' icons and portraits in each king's colour. Content names its pictures
// ("Portraits/Portrait03", "Kings/WardenIcon"); PictureNamed turns such a name into a sprite.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "game/content/KingFigure.h"

namespace game::models {

// Number of distinct player portraits; indices beyond wrap around.
constexpr int kPortraitCount = 10;

engine::Sprite Portrait(int idx);
// A crown on a disc of the king's colour.
engine::Sprite KingIcon(std::string_view kingName, engine::Color kingColor);
// The king's face as its figure has it (hair, beard, headwear, clothes) on the king's colour.
engine::Sprite KingPortrait(std::string_view kingName, engine::Color kingColor,
                            const KingFigure& figure = {});

// "Portraits/PortraitNN" (from 01) is portrait NN - 1; "Kings/<name>Icon" and
// "Kings/<name>Portrait" are the king pictures in `kingColor`; "Currency/Coin" and "Currency/Gem"
// are the currency icons. Any other name has no sprite.
engine::Sprite PictureNamed(std::string_view name, engine::Color kingColor = engine::Color::White());

}  // namespace game::models
