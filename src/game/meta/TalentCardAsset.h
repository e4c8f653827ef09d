#pragma once
// One talent card: a permanent upgrade with named level-scaled values that the run modifiers
// add up. Authored in "TalentCards/<id>.json".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Asset.h"
#include "engine/resources/AssetReader.h"
#include "game/content/ValueData.h"

namespace game {

enum class TalentCardRarity : int32_t { Common = 0, Rare = 1, Epic = 2 };
std::span<const engine::EnumName<TalentCardRarity>> EnumNames(TalentCardRarity);
std::string TalentCardRarityName(TalentCardRarity rarity);

class TalentCardAsset : public engine::Asset {
public:
    // The id used everywhere: in the store, in references and in the catalogue.
    std::string talentCardId;
    std::string displayName;
    std::string icon;
    TalentCardRarity rarity = TalentCardRarity::Common;
    std::string description;
    std::vector<ValueData> values;  // level 0 is the first level
    // Number of levels (0 … maxLevel - 1). The default -1 keeps the card out of every draw.
    int maxLevel = -1;

    // The first value of that name, or nullptr.
    const ValueData* GetValue(std::string_view valueName) const;
    // "displayName: +10%" per shown value, one a line.
    std::string GetStatsText(int level) const;

    void Read(engine::AssetReader& r);
};

}  // namespace game
