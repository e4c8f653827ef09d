#pragma once
// A reward handed to the player. Only currency rewards pay anything out.
#include <cstdint>
#include <string>

#include "game/save/SaveRecords.h"

namespace game {

struct Reward {
    enum class RewardType : int32_t {
        Currency = 0,
        Experience = 1,
        LootPack = 2,
        SpecificCard = 3,
        RandomCard = 4
    };
    enum class RewardSize : int32_t { Small = 0, Big = 1 };
    enum class LootPackRarity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

    RewardType type = RewardType::Currency;
    CurrencyType currencyType = CurrencyType::Coins;
    int32_t amount = 0;
    RewardSize size = RewardSize::Small;
    LootPackRarity lootPackRarity = LootPackRarity::Common;

    // Not stored: the card a card reward hands out.
    std::string CardReward;

    void Claim() const;
    void ClaimLootPack() const {}
    // The currency picture for currency rewards, empty otherwise.
    std::string GetIcon() const;
    std::string GetAmountText() const;
    std::string GetBG() const;

    static std::string RewardTypeName(RewardType type);
    static std::string LootPackRarityName(LootPackRarity rarity);
};

}  // namespace game
