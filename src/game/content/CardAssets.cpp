/*
 * Fills the card catalogue from the cards folder and finds cards by name. A CardId resolves
 * through the catalogue's singleton on every call, so it holds no pointer that a reload could
 * leave stale.
 */
#include "game/content/CardAssets.h"

#include "engine/resources/Resources.h"

namespace game {

void CardAssets::OnValueChanged() {
    cardAssets = engine::Resources::LoadAll<CardAsset>(kCardsPath);
}

const std::string& CardAssets::GetCardBorderFromTileType(TileType type) const {
    switch (type) {
        case TileType::Empty:
            return spellBorder;
        case TileType::Unit:
            return unitBorder;
        default:
            return buildingBorder;
    }
}

CardAsset* CardAssets::Find(std::string_view cardName) const {
    return CardId::FindByName(cardAssets, cardName);
}

void CardAssets::Read(engine::AssetReader& r) {
    r.Optional("unitBorder", unitBorder);
    r.Optional("buildingBorder", buildingBorder);
    r.Optional("spellBorder", spellBorder);
    r.Optional("enemyTexture", enemyTexture);
}

CardAsset* CardId::value() const {
    const CardAssets* assets = CardAssets::Instance();
    // Without a loaded catalogue a reference gives nullptr, the same result as for an unknown
    // name.
    return assets ? assets->Find(name) : nullptr;
}

}  // namespace game
