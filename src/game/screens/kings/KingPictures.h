#pragma once
// The pictures the screens show for a profile picture index and for a king, from the names the
// content gives them (drawn in code); a name without a drawing falls back to a generated one.
#include "engine/render/Texture.h"

namespace game {

class KingAsset;

namespace ui {

// The settings' profile picture `idx` (the first one for an index outside the list).
engine::Sprite ProfilePicture(int idx);
// Invalid for no king.
engine::Sprite KingIcon(const KingAsset* king);
engine::Sprite KingPortrait(const KingAsset* king);

}  // namespace ui
}  // namespace game
