/*
 * Reads a king's figure; each field is optional, so content can set just a weapon and keep the
 * struct's defaults elsewhere.
 */
#include "game/content/KingFigure.h"

namespace game {

void KingFigure::Read(engine::AssetReader& r) {
    r.Optional("build", build);
    r.Optional("headwear", headwear);
    r.Optional("weapon", weapon);
    r.Optional("beard", beard);
    r.Optional("longHair", longHair);
    r.Optional("shield", shield);
    r.Optional("clothing", clothing);
    r.Optional("trim", trim);
    r.Optional("skin", skin);
    r.Optional("hair", hair);
}

}  // namespace game
