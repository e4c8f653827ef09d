#include "game/screens/kings/KingPictures.h"

#include <string>

#include "game/art/Pictures.h"
#include "game/content/GameSettings.h"
#include "game/content/KingAsset.h"
#include "game/content/KingAssets.h"
#include "game/models/Portraits.h"

namespace game::ui {

namespace {

// The picture made from the models under that name, else the one drawn in code.
engine::Sprite Named(const std::string& name, engine::Color kingColor) {
    engine::Sprite made = art::Pictures::Find(name);
    return made.Valid() ? made : models::PictureNamed(name, kingColor);
}

}  // namespace

engine::Sprite ProfilePicture(int idx) {
    const std::string name = GameSettings::GetProfilePic(idx);
    const KingAsset* king = KingAssets::Instance() ? KingAssets::Instance()->KingOfPicture(name) : nullptr;
    engine::Sprite s = Named(name, king ? king->kingColor : engine::Color::White());
    return s.Valid() ? s : models::Portrait(idx);
}

engine::Sprite KingIcon(const KingAsset* king) {
    if (!king) return {};
    engine::Sprite s = Named(king->icon, king->kingColor);
    return s.Valid() ? s : models::KingIcon(king->name, king->kingColor);
}

engine::Sprite KingPortrait(const KingAsset* king) {
    if (!king) return {};
    engine::Sprite s = Named(king->profilePic, king->kingColor);
    return s.Valid() ? s : models::KingPortrait(king->name, king->kingColor);
}

}  // namespace game::ui
