/*
 * Reads a card and its spell block from a content file, with the card type deciding which of the
 * two payloads is mandatory.
 */
#include "game/content/CardAsset.h"
#include "game/content/ContentRanges.h"

namespace game {

void SpellData::Read(engine::AssetReader& r) {
    r.Field("appliesToTiles", appliesToTiles);
    r.Optional("allowedTiles", allowedTiles);
    r.Field("spellEffects", spellEffects);
}

void CardAsset::Read(engine::AssetReader& r) {
    r.Field("displayName", displayName);
    r.Optional("icon", icon);
    r.Optional("cardBack", cardBack);
    r.Field("cardColor", cardColor);
    r.Optional("description", description);
    r.Field("maxLevel", maxLevel, kLevels);
    r.Field("cardType", cardType);
    // cardType has to be read before this test. The payload the card does not need is still read
    // when present.
    if (cardType == CardType::Tile) {
        r.Field("boardTile", boardTile);
        r.Optional("spellData", spellData);
    } else {
        r.Optional("boardTile", boardTile);
        r.Field("spellData", spellData);
    }
}

}  // namespace game
