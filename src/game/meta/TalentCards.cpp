#include "game/meta/TalentCards.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

// Catalogue order: rarity first, then id (ordinal).
bool CatalogueLess(TalentCardRarity ra, const std::string& ia, TalentCardRarity rb, const std::string& ib) {
    if (ra != rb) return ra < rb;
    return ia < ib;
}

// Folds what `has` reads from every owned card into `start`.
template <class T, class Modify>
T Combine(const std::vector<TalentCardValueId>& list, const Modify& modify, T start,
          bool (TalentCardValueId::*has)(T&, T) const) {
    T acc = start;
    for (const TalentCardValueId& id : list) {
        T v{};
        if ((id.*has)(v, T{})) acc = modify(acc, v);
    }
    return acc;
}

}  // namespace

const std::vector<std::string>& TalentCards::TalentCardIds::allTalentCardIds() {
    static const std::vector<std::string> ids = {
        Common_StartBonusCard,
        Common_RerollCardSelect,
        Common_TileTriggerTwice,
        Common_KingSpinSpeed,
        Common_KingHP,
        Common_KingAttackSpeed,
        Common_ExtraUnitOnAddTileCard,
        Common_TriggerTileProgress,
    };
    return ids;
}

void TalentCards::SetInstance(TalentCards* catalogue) {
    instance = catalogue;
    ++catalogueVersion;
}

void TalentCards::OnValueChanged() {
    talentCards.clear();
    for (const TalentCardAsset* card : engine::Resources::LoadAll<TalentCardAsset>("TalentCards"))
        talentCards.push_back(card);
    SortCards();
}

void TalentCards::SortCards() {
    std::stable_sort(talentCards.begin(), talentCards.end(),
                     [](const TalentCardAsset* a, const TalentCardAsset* b) {
                         return CatalogueLess(a->rarity, a->talentCardId, b->rarity, b->talentCardId);
                     });
    ++catalogueVersion;
}

void TalentCards::Read(engine::AssetReader& r) {
    r.Optional("unlockOrder", unlockOrder);
}

const TalentCardAsset* TalentCards::GetTalentCardAsset(std::string_view talentCardId) {
    TalentCards* catalogue = Instance();
    if (!catalogue) return nullptr;
    for (const TalentCardAsset* card : catalogue->talentCards)
        if (card->talentCardId == talentCardId) return card;
    return nullptr;
}

int TalentCards::GetTotalTalentCardCount() {
    TalentCards* catalogue = Instance();
    return catalogue ? static_cast<int>(catalogue->talentCards.size()) : 0;
}

std::vector<std::string> TalentCards::talentCardNames() {
    std::vector<std::string> names;
    if (TalentCards* catalogue = Instance())
        for (const TalentCardAsset* card : catalogue->talentCards) names.push_back(card->talentCardId);
    return names;
}

std::vector<std::string> TalentCards::talentCardNamesWithRarity() {
    std::vector<std::string> names;
    if (TalentCards* catalogue = Instance())
        for (const TalentCardAsset* card : catalogue->talentCards)
            names.push_back(TalentCardRarityName(card->rarity) + "/" + card->talentCardId);
    return names;
}

std::vector<TalentCard> TalentCards::GetAvailableSkillsToPull() {
    std::vector<TalentCard> candidates;
    const auto& owned = PlayerData::TalentCards::unlockedTalentCards.value();
    for (const UnlockedTalentCard& card : owned) candidates.emplace_back(card.talentCardId, card.level);
    if (TalentCards* catalogue = Instance()) {
        for (const TalentCardAsset* card : catalogue->talentCards) {
            const bool isOwned = std::any_of(owned.begin(), owned.end(), [&](const UnlockedTalentCard& o) {
                return o.talentCardId == card->talentCardId;
            });
            if (!isOwned) candidates.emplace_back(card->talentCardId, -1);
        }
    }
    std::vector<TalentCard> pool;
    for (const TalentCard& card : candidates) {
        // An owned card the catalogue no longer has cannot be drawn.
        const TalentCardAsset* asset = card.asset();
        if (asset && card.level < asset->maxLevel - 1) pool.push_back(card);
    }
    return pool;
}

std::optional<TalentCardId> TalentCards::GetNextForcedUnlockCard() {
    TalentCards* catalogue = Instance();
    if (!catalogue) return std::nullopt;
    for (const TalentCardId& id : catalogue->unlockOrder)
        if (!PlayerData::TalentCards::unlockedTalentCards.IsTalentCardUnlocked(id.name)) return id;
    return std::nullopt;
}

std::string TalentCards::PullNextCard() {
    cardsPulled.Add(1);
    if (const std::optional<TalentCardId> forced = GetNextForcedUnlockCard()) return forced->name;

    std::vector<TalentCard> pool = GetAvailableSkillsToPull();
    if (pool.empty()) {
        engine::Log::Error("No talent card left to pull");
        return {};
    }
    std::stable_sort(pool.begin(), pool.end(), [](const TalentCard& a, const TalentCard& b) {
        return CatalogueLess(a.asset()->rarity, a.talentCardId, b.asset()->rarity, b.talentCardId);
    });
    return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))].talentCardId;
}

void TalentCards::RecordPulledCard(const std::string& talentCardId) {
    if (talentCardId.empty()) return;
    auto& owned = PlayerData::TalentCards::unlockedTalentCards;
    // An unowned card reads level -1, so it arrives at level 0.
    owned.SetTalentCardId(talentCardId, owned.GetTalentCardLevel(talentCardId) + 1);
}

Cost TalentCards::GetPullCost() {
    return Cost{std::vector<CurrencyCost>{{CurrencyType::Coins, GetCost(cardsPulled.value())}}};
}

int TalentCards::GetCost(int pullIdx) {
    int cost = 150;
    if (CostIncreaseEveryOtherPull(cost, pullIdx, 0, 3)) return cost;
    if (CostIncreaseEveryOtherPull(cost, pullIdx, 100, 6)) return cost;
    if (CostIncreaseEveryOtherPull(cost, pullIdx, 200, 2)) return cost;
    if (CostIncreaseEveryOtherPull(cost, pullIdx, 100, 4)) return cost;
    // No upper limit, but a count beyond any real game must not overflow the price.
    const long long price = cost + 100LL * (pullIdx / 2 + 1);
    return static_cast<int>(std::min<long long>(price, INT_MAX));
}

bool TalentCards::CostIncreaseEveryOtherPull(int& cost, int& pullIdx, int value, int count) {
    const int m = std::min(pullIdx / 2, count / 2);
    if (pullIdx < count) {
        cost += value * (m + 1);
        return true;
    }
    cost += value * m;
    pullIdx -= count;
    return false;
}

float TalentCards::GetCombinedTalentCardsValues(const std::vector<TalentCardValueId>& list,
                                                const ModifyValueDelegate& modify, float defaultValue) {
    return Combine(list, modify, defaultValue, &TalentCardValueId::HasTalentCardValue);
}

int TalentCards::GetCombinedTalentCardsAmounts(const std::vector<TalentCardValueId>& list,
                                               const ModifyAmountDelegate& modify, int defaultAmount) {
    return Combine(list, modify, defaultAmount, &TalentCardValueId::HasTalentCardAmount);
}

float TalentCards::GetAddedMultiplierTalentCardValues(const std::vector<TalentCardValueId>& list) {
    return GetCombinedTalentCardsValues(
        list, [](float acc, float v) { return acc + v - 1; }, 1);
}

float TalentCards::GetAddedTalentCardValues(const std::vector<TalentCardValueId>& list) {
    return GetCombinedTalentCardsValues(
        list, [](float acc, float v) { return acc + v; }, 0);
}

int TalentCards::GetAddedTalentCardAmounts(const std::vector<TalentCardValueId>& list) {
    return GetCombinedTalentCardsAmounts(
        list, [](int acc, int a) { return acc + a; }, 0);
}

void TalentCards::PullAllCards() {
    for (int i = 0; i < 1000; ++i) {
        if (!CanPullMoreCards()) return;
        RecordPulledCard(PullNextCard());
    }
    engine::Log::Error("Too many cards pulled????");
}

}  // namespace game
