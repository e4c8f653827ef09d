#include "game/screens/kings/KingPictures.h"

#include "game/content/GameSettings.h"
#include "game/content/KingAsset.h"
#include "game/models/Portraits.h"

namespace game::ui {

engine::Sprite ProfilePicture(int idx) {
    engine::Sprite s = models::PictureNamed(GameSettings::GetProfilePic(idx));
    return s.Valid() ? s : models::Portrait(idx);
}

engine::Sprite KingIcon(const KingAsset* king) {
    if (!king) return {};
    engine::Sprite s = models::PictureNamed(king->icon, king->kingColor);
    return s.Valid() ? s : models::KingIcon(king->name, king->kingColor);
}

engine::Sprite KingPortrait(const KingAsset* king) {
    if (!king) return {};
    engine::Sprite s = models::PictureNamed(king->profilePic, king->kingColor);
    return s.Valid() ? s : models::KingPortrait(king->name, king->kingColor);
}

}  // namespace game::ui
