#pragma once
// The card catalogue: every card asset under "Cards", and the card borders shared by all cards.
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetReader.h"
#include "framework/singletons/SingletonAsset.h"
#include "game/content/CardAsset.h"

namespace game {

class CardAssets : public framework::SingletonAssetCustom<CardAssets> {
public:
    // Forgets the loaded instance, so the next access loads from the current data folder.
    static void ResetInstance() { instance = nullptr; }
    static constexpr const char* kCardsPath = "Cards";

    std::vector<CardAsset*> cardAssets;  // rebuilt by OnValueChanged, sorted by file name
    std::string unitBorder;              // sprite names
    std::string buildingBorder;
    std::string spellBorder;
    std::string enemyTexture;  // main texture of opponent unit materials

    void Init() override { OnValueChanged(); }
    void OnValueChanged() override;

    // Empty: spellBorder; Unit: unitBorder; every other type: buildingBorder.
    const std::string& GetCardBorderFromTileType(TileType type) const;
    // The first card named exactly `name`, or nullptr.
    CardAsset* Find(std::string_view cardName) const;

    void Read(engine::AssetReader& r);
};

}  // namespace game
