#pragma once
// One card: what it shows, how far it levels, and the tile it places or the spell it casts.
// The asset's name (its file name in Cards/) is the card's identity.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/AssetReader.h"
#include "framework/singletons/CustomDataAsset.h"
#include "game/content/CardId.h"
#include "game/content/CardTypes.h"
#include "game/content/EffectEntry.h"

namespace game {

struct SpellData {
    std::vector<TileType> appliesToTiles;  // tile types the spell may be dropped on
    // When not empty, only tiles whose first card has one of these names accept the spell.
    std::vector<CardId> allowedTiles;
    // The first entry decides the stacking and upgrade rules.
    std::vector<EffectEntry> spellEffects;

    void Read(engine::AssetReader& r);
};

class CardAsset : public framework::CustomDataAsset {
public:
    std::string displayName;
    std::string icon;      // sprite name
    std::string cardBack;  // sprite name
    engine::Color cardColor = engine::Color::White();
    std::string description;
    int maxLevel = 0;  // 0 or less: no limit
    CardType cardType = CardType::Tile;
    std::string boardTile;  // template of the placed tile; a king tile for king cards
    SpellData spellData;    // used when cardType is Spell

    bool IsMaxLevel(int level) const { return maxLevel > 0 && level >= maxLevel; }
    void OnValueChanged() override {}

    // Tile cards must name boardTile, spell cards must carry spellData.
    void Read(engine::AssetReader& r);
};

}  // namespace game
