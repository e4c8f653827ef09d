#include "game/screens/kings/KingPictures.h"

#include <string>

#include "game/art/Pictures.h"
#include "game/content/GameSettings.h"
#include "game/content/KingAsset.h"
#include "game/content/KingAssets.h"
#include "game/models/Portraits.h"

namespace game::ui {

engine::Sprite ProfilePicture(int idx) {
    const std::string name = GameSettings::GetProfilePic(idx);
    // A king's portrait among the profile pictures is that king's.
    if (const KingAsset* king =
            KingAssets::Instance() ? KingAssets::Instance()->KingOfPicture(name) : nullptr)
        return KingPortrait(king);
    engine::Sprite s = models::PictureNamed(name);
    return s.Valid() ? s : models::Portrait(idx);
}

engine::Sprite KingIcon(const KingAsset* king) {
    if (!king) return {};
    engine::Sprite s = art::Pictures::Find(king->icon);
    return s.Valid() ? s : models::KingIcon(king->name, king->kingColor);
}

engine::Sprite KingPortrait(const KingAsset* king) {
    if (!king) return {};
    // Drawn from the king's figure when the game made pictures, else painted from it.
    engine::Sprite s = art::Pictures::Find(king->profilePic);
    return s.Valid() ? s : models::KingPortrait(king->name, king->kingColor, king->figure);
}

}  // namespace game::ui
