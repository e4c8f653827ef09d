#pragma once
// The tutorial's pointing hand, painted once in the flat, outlined look of the menu's pictures:
// a skin-toned hand with the index finger out, the thumb beside it and a sleeve in the player's
// colour. The fingertip is the point the hand shows.
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace game::tutorial {

engine::Sprite PointingHand();
// Where the fingertip lies in the picture, as a fraction of its size (a rectangle's pivot).
inline constexpr engine::Vec2 kFingertip{0.44f, 0.985f};

}  // namespace game::tutorial
