#pragma once
// The small pictures drawn from code: the coin and the gem that rich text shows inline as
// "<sprite=0>" and "<sprite=1>" (the currency icons' sprite indices).
#include "engine/render/Texture.h"

namespace game::models {

engine::Sprite CoinIcon();
engine::Sprite GemIcon();
// Puts the coin at sprite index 0 and the gem at 1.
void RegisterTextSprites();

}  // namespace game::models
