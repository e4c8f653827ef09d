#pragma once
// Prices in the game's currencies, paid from and refunded to the stored wallet.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetReader.h"
#include "game/save/SaveRecords.h"

namespace game {

// "Coins", "Gems"; the number for a value outside the enumeration.
std::string CurrencyTypeName(CurrencyType currencyType);
std::span<const engine::EnumName<CurrencyType>> EnumNames(CurrencyType);

struct CurrencyCost {
    CurrencyType currencyType = CurrencyType::Coins;
    int32_t amount = 0;

    bool CanAfford() const;
    // Takes the amount without testing it can be afforded: alone it may drive the wallet negative.
    void Purchase() const;
    void Refund() const;
    // The currency's inline icon, a space, the amount: "<sprite=0> 150".
    std::string GetStringWithIcon() const;
    std::string GetString() const { return std::to_string(amount); }

    void Read(engine::AssetReader& r);
};

// A price in several currencies at once. No list at all is a free price.
struct Cost {
    std::optional<std::vector<CurrencyCost>> currencyCost;

    bool CanAfford() const;
    // Pays every element, or nothing at all when one of them cannot be afforded.
    bool Purchase() const;
    void Refund() const;
    bool IsFree() const;
    std::string ToStringWithIconNewLine() const;
    std::vector<std::string> ToStringWithIconList() const;

    void Read(engine::AssetReader& r);
};

}  // namespace game
