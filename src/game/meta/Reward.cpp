#include "game/meta/Reward.h"

#include "engine/core/Log.h"
#include "game/meta/CurrencyIcons.h"
#include "game/meta/EnumText.h"
#include "game/save/PlayerData.h"

namespace game {

namespace {

constexpr engine::EnumName<Reward::RewardType> kRewardTypes[] = {
    {"Currency", Reward::RewardType::Currency},     {"Experience", Reward::RewardType::Experience},
    {"LootPack", Reward::RewardType::LootPack},     {"SpecificCard", Reward::RewardType::SpecificCard},
    {"RandomCard", Reward::RewardType::RandomCard},
};
constexpr engine::EnumName<Reward::LootPackRarity> kRarities[] = {
    {"Common", Reward::LootPackRarity::Common},
    {"Rare", Reward::LootPackRarity::Rare},
    {"Epic", Reward::LootPackRarity::Epic},
    {"Legendary", Reward::LootPackRarity::Legendary},
};

}  // namespace

std::string Reward::RewardTypeName(RewardType type) {
    return EnumText(kRewardTypes, type);
}

std::string Reward::LootPackRarityName(LootPackRarity rarity) {
    return EnumText(kRarities, rarity);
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
