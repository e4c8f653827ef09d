#include "game/meta/TalentCardAsset.h"

#include "game/meta/EnumText.h"

namespace game {
namespace {
constexpr engine::EnumName<TalentCardRarity> kRarities[] = {
    {"Common", TalentCardRarity::Common},
    {"Rare", TalentCardRarity::Rare},
    {"Epic", TalentCardRarity::Epic},
};
}  // namespace

std::span<const engine::EnumName<TalentCardRarity>> EnumNames(TalentCardRarity) {
    return kRarities;
}

std::string TalentCardRarityName(TalentCardRarity rarity) {
    return EnumText(kRarities, rarity);
}

const ValueData* TalentCardAsset::GetValue(std::string_view valueName) const {
    for (const ValueData& v : values)
        if (v.valueName == valueName) return &v;
    return nullptr;
}

std::string TalentCardAsset::GetStatsText(int level) const {
    if (values.empty()) return "No values setup!!!";
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        const ValueData& v = values[i];
        if (v.displayType == ValueData::DisplayType::None) continue;
        text += v.displayName + ": " + v.GetValueForLevelAsString(level);
        if (i + 1 < values.size()) text += '\n';
    }
    return text;
}

void TalentCardAsset::Read(engine::AssetReader& r) {
    r.Field("talentCardId", talentCardId);
    r.Field("displayName", displayName);
    r.Optional("icon", icon);
    r.Field("rarity", rarity);
    r.Optional("description", description);
    r.Field("values", values);
    r.Field("maxLevel", maxLevel);
}

}  // namespace game
