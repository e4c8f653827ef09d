#pragma once
// The pictures the screens show for a profile picture index and for a king: a king's are made
// from its figure when the game starts on a backend that draws, else painted in code; a profile
// picture is a king's portrait or a painted face.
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
