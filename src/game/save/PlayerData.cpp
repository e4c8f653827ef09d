/*
 * Implements the operations on the wallet, the talent cards and the kings that need more than a
 * plain read or write of their entry. The writers copy the cached list, change the copy and assign
 * it back, since only the assignment reaches the store and the change callback. The king functions
 * write nothing: one sets the defaults, the other replaces cached values.
 */
#include "game/save/PlayerData.h"

#include <algorithm>

namespace game::PlayerData {

namespace Currency {
namespace {
// The wallet with a container for the currency, and that container's index.
std::pair<std::vector<CurrencyContainer>, size_t> WalletWith(CurrencyType currencyType) {
    std::vector<CurrencyContainer> wallet = CurrencyContainers.value();
    const auto it = std::find_if(wallet.begin(), wallet.end(),
                                 [&](const CurrencyContainer& c) { return c.currencyType == currencyType; });
    // The move only hands over a reference; the wallet is emptied inside the pair's constructor,
    // after the index has been worked out from it.
    if (it != wallet.end()) return {std::move(wallet), static_cast<size_t>(it - wallet.begin())};
    wallet.push_back({currencyType, 0});
    return {std::move(wallet), wallet.size() - 1};
}
}  // namespace

int32_t GetCurrencyAmount(CurrencyType currencyType) {
    for (const CurrencyContainer& c : CurrencyContainers.value())
        if (c.currencyType == currencyType) return c.amount;
    return 0;
}

void ModifyCurrencyAmount(CurrencyType currencyType, int32_t amount) {
    // The wallet is a copy, so the entry is unchanged until the assignment below.
    auto [wallet, index] = WalletWith(currencyType);
    // Wraps like the 32-bit sum it is, without the undefined behaviour of a signed overflow.
    wallet[index].amount =
        static_cast<int32_t>(static_cast<uint32_t>(wallet[index].amount) + static_cast<uint32_t>(amount));
    CurrencyContainers.value(std::move(wallet));
}

void SetCurrencyAmount(CurrencyType currencyType, int32_t amount) {
    auto [wallet, index] = WalletWith(currencyType);
    wallet[index].amount = amount;
    CurrencyContainers.value(std::move(wallet));
}
}  // namespace Currency

namespace TalentCards {

int32_t UnlockedUnlockedTalentCardData::GetTalentCardLevel(std::string_view talentCardId) {
    for (const UnlockedTalentCard& card : value())
        if (card.talentCardId == talentCardId) return card.level;
    return -1;
}

void UnlockedUnlockedTalentCardData::SetTalentCardId(std::string_view talentCardId, int32_t newLevel) {
    std::vector<UnlockedTalentCard> cards = value();
    const auto it = std::find_if(cards.begin(), cards.end(),
                                 [&](const UnlockedTalentCard& c) { return c.talentCardId == talentCardId; });
    if (it == cards.end()) {
        cards.push_back({std::string(talentCardId), newLevel});
    } else {
        // A card at level 3 that is given level 2 stays at 3.
        it->level = std::max(it->level, newLevel);
    }
    // Runs even when no level changed, so OnTalentCardsChanged is raised either way.
    value(std::move(cards));
}

bool UnlockedUnlockedTalentCardData::IsTalentCardUnlocked(std::string_view talentCardId) {
    const std::vector<UnlockedTalentCard>& cards = value();
    return std::any_of(cards.begin(), cards.end(),
                       [&](const UnlockedTalentCard& c) { return c.talentCardId == talentCardId; });
}

}  // namespace TalentCards

namespace Cards {
// Both defaults name the same king, so a new save selects a king it owns. A value already cached
// is not replaced, hence the call before the first read.
void SetFirstKing(const std::string& kingId) {
    selectedKing.defaultValue = kingId;
    unlockedKings.defaultValue = {kingId};
}

void KeepKnownKings(const std::function<bool(const std::string&)>& known) {
    const std::vector<std::string>& stored = unlockedKings.value();
    std::vector<std::string> owned;
    // Keeps the stored order and drops repeats: with A and B known, {A, X, A, B} becomes {A, B}.
    for (const std::string& king : stored)
        if (known(king) && std::find(owned.begin(), owned.end(), king) == owned.end()) owned.push_back(king);
    if (owned.empty() && !unlockedKings.defaultValue.empty()) owned = unlockedKings.defaultValue;
    if (owned != stored) {
        PlayerDataUtil::WarnMalformed(unlockedKings.dataId, "names kings the game does not have");
        // `stored` refers to the cache that Hold overwrites here, so it no longer shows the old
        // list after this line.
        unlockedKings.Hold(owned);
    }
    const std::string& selected = selectedKing.value();
    // Checked after the owned list is settled, so the fallback is a king the player owns. With no
    // owned king at all the selection is left alone.
    if (!owned.empty() && std::find(owned.begin(), owned.end(), selected) == owned.end()) {
        PlayerDataUtil::WarnMalformed(selectedKing.dataId, "names a king that is not owned");
        selectedKing.Hold(owned.front());
    }
}
}  // namespace Cards

}  // namespace game::PlayerData
