#pragma once
// The small pictures drawn from code: the coin and the gem that rich text shows inline as
// "<sprite=0>" and "<sprite=1>" (the currency icons' sprite indices).
#include <functional>
#include <memory>

#include "engine/render/Texture.h"

namespace game::models {

// A square picture painted from a colour function over [-1, 1]^2 (v up), 4x4 supersampled.
std::shared_ptr<engine::Texture> PaintIcon(const char* name,
                                           const std::function<engine::Color(float, float)>& colourAt,
                                           int size = 64);

engine::Sprite CoinIcon();
engine::Sprite GemIcon();
// Puts the coin at sprite index 0 and the gem at 1.
void RegisterTextSprites();

}  // namespace game::models
