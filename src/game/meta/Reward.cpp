#include "game/meta/Reward.h"

#include "engine/core/Log.h"
#include "game/meta/CurrencyIcons.h"
#include "game/save/PlayerData.h"

namespace game {

std::string Reward::RewardTypeName(RewardType t) {
    switch (t) {
        case RewardType::Currency:
            return "Currency";
        case RewardType::Experience:
            return "Experience";
        case RewardType::LootPack:
            return "LootPack";
        case RewardType::SpecificCard:
            return "SpecificCard";
        case RewardType::RandomCard:
            return "RandomCard";
    }
    return std::to_string(static_cast<int32_t>(t));
}

std::string Reward::LootPackRarityName(LootPackRarity rarity) {
    switch (rarity) {
        case LootPackRarity::Common:
            return "Common";
        case LootPackRarity::Rare:
            return "Rare";
        case LootPackRarity::Epic:
            return "Epic";
        case LootPackRarity::Legendary:
            return "Legendary";
    }
    return std::to_string(static_cast<int32_t>(rarity));
}

void Reward::Claim() const {
    switch (type) {
        case RewardType::Currency:
            PlayerData::Currency::ModifyCurrencyAmount(currencyType, amount);
            return;
        case RewardType::Experience:
        case RewardType::LootPack:
        case RewardType::SpecificCard:
        case RewardType::RandomCard:
            return;
    }
    engine::Log::Error("Claiming unsupported reward type: " + RewardTypeName(type));
}

std::string Reward::GetIcon() const {
    return type == RewardType::Currency ? CurrencyIcons::CurrencyTypeToIcon(currencyType) : std::string();
}

std::string Reward::GetAmountText() const {
    if (type == RewardType::Currency) return std::to_string(amount);
    if (type == RewardType::LootPack) return LootPackRarityName(lootPackRarity);
    return {};
}

std::string Reward::GetBG() const {
    CurrencyIcons* icons = CurrencyIcons::Instance();
    if (!icons) return {};
    return type == RewardType::Currency ? icons->rewardBGCurrency : icons->rewardBGOther;
}

}  // namespace game
