/*
 * Tests, pays, refunds and prints prices against the wallet stored in PlayerData. A Cost passes
 * the work on to its CurrencyCost elements, which read or change one currency at a time. The
 * affordability test sits in Cost::Purchase, so code that calls CurrencyCost::Purchase directly
 * has to test first.
 */
#include "game/meta/Cost.h"

#include "game/meta/CurrencyIcons.h"
#include "game/meta/EnumText.h"
#include "game/save/PlayerData.h"

namespace game {

namespace {
constexpr engine::EnumName<CurrencyType> kCurrencyNames[] = {
    {"Coins", CurrencyType::Coins},
    {"Gems", CurrencyType::Gems},
};
}  // namespace

// The argument's value is ignored; its type alone picks the overload. The span views a static
// table, so it stays valid.
std::span<const engine::EnumName<CurrencyType>> EnumNames(CurrencyType) {
    return kCurrencyNames;
}

std::string CurrencyTypeName(CurrencyType currencyType) {
    return EnumText(kCurrencyNames, currencyType);
}

bool CurrencyCost::CanAfford() const {
    return PlayerData::Currency::GetCurrencyAmount(currencyType) >= amount;
}

void CurrencyCost::Purchase() const {
    PlayerData::Currency::ModifyCurrencyAmount(currencyType, -amount);
}

void CurrencyCost::Refund() const {
    PlayerData::Currency::ModifyCurrencyAmount(currencyType, amount);
}

std::string CurrencyCost::GetStringWithIcon() const {
    return CurrencyIcons::CurrencyTypeToIconString(currencyType) + " " + std::to_string(amount);
}

void CurrencyCost::Read(engine::AssetReader& r) {
    r.Field("currencyType", currencyType);
    r.Field("amount", amount);
}

bool Cost::CanAfford() const {
    if (!currencyCost) return true;
    for (const CurrencyCost& c : *currencyCost)
        if (!c.CanAfford()) return false;
    return true;
}

// Tests the whole list before taking anything: with 100 coins and 2 gems in the wallet, a price of
// 50 coins and 5 gems returns false and the coins stay.
bool Cost::Purchase() const {
    if (!CanAfford()) return false;
    if (currencyCost)
        for (const CurrencyCost& c : *currencyCost) c.Purchase();
    return true;
}

void Cost::Refund() const {
    if (!currencyCost) return;
    for (const CurrencyCost& c : *currencyCost) c.Refund();
}

// Amounts of zero or less count as free, so a list of zeros passes just like an empty list.
bool Cost::IsFree() const {
    if (!currencyCost) return true;
    for (const CurrencyCost& c : *currencyCost)
        if (c.amount > 0) return false;
    return true;
}

std::string Cost::ToStringWithIconNewLine() const {
    const std::vector<std::string> lines = ToStringWithIconList();
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The separator goes before every line but the first, so the text has no trailing newline.
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

std::vector<std::string> Cost::ToStringWithIconList() const {
    std::vector<std::string> lines;
    if (currencyCost)
        for (const CurrencyCost& c : *currencyCost) lines.push_back(c.GetStringWithIcon());
    return lines;
}

void Cost::Read(engine::AssetReader& r) {
    std::vector<CurrencyCost> list;
    // Without the key currencyCost keeps what it held, by default no list; an empty list in the
    // file still sets it.
    if (r.Has("currencyCost")) {
        r.Optional("currencyCost", list);
        currencyCost = std::move(list);
    }
}

}  // namespace game
