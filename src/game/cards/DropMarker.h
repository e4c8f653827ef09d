#pragma once
// The marker over a dragged card while the cell under it takes the card: a gold arrow pointing
// down at the board, outlined like the game's other pictures. Painted once, then shared.
#include "engine/render/Texture.h"

namespace game {

engine::Sprite DropMarker();

}  // namespace game
