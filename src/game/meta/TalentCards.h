#pragma once
// The talent card catalogue with its draw rules and prices, and the sums of owned card values
// that the run modifiers read. The catalogue asset ("TalentCards") holds the unlock order; the
// cards themselves are every asset in the folder "TalentCards".
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetReader.h"
#include "framework/singletons/SingletonAsset.h"
#include "game/meta/Cost.h"
#include "game/meta/TalentCardAsset.h"
#include "game/meta/TalentCardIds.h"
#include "game/save/PlayerData.h"

namespace game {

class TalentCards : public framework::SingletonAssetCustom<TalentCards> {
public:
    // The ids of the cards the run modifiers know, each equal to its constant's name.
    struct TalentCardIds {
        static constexpr const char* Common_StartBonusCard = "Common_StartBonusCard";
        static constexpr const char* Common_RerollCardSelect = "Common_RerollCardSelect";
        static constexpr const char* Common_TileTriggerTwice = "Common_TileTriggerTwice";
        static constexpr const char* Common_KingSpinSpeed = "Common_KingSpinSpeed";
        static constexpr const char* Common_KingHP = "Common_KingHP";
        static constexpr const char* Common_KingAttackSpeed = "Common_KingAttackSpeed";
        static constexpr const char* Common_ExtraUnitOnAddTileCard = "Common_ExtraUnitOnAddTileCard";
        static constexpr const char* Common_TriggerTileProgress = "Common_TriggerTileProgress";

        static const std::vector<std::string>& allTalentCardIds();
    };

    using ModifyValueDelegate = std::function<float(float currentValue, float newValue)>;
    using ModifyAmountDelegate = std::function<int(int currentValue, int newValue)>;

    // Every card, sorted by rarity (Common first), then by id.
    std::vector<const TalentCardAsset*> talentCards;
    // Cards the first draws hand out, in this order, before random draws begin.
    std::vector<TalentCardId> unlockOrder;

    static inline IntData& cardsPulled = PlayerData::TalentCards::cardsPulled;

    // Bumped whenever the card list is rebuilt or another catalogue is set, so cached card
    // lookups are made again.
    static inline int catalogueVersion = 0;
    // Puts another catalogue in place of the loaded one (tests, tools); null loads again.
    static void SetInstance(TalentCards* catalogue);

    // The card list is derived from the card files, so it is built when the catalogue loads.
    void Init() override { OnValueChanged(); }
    // Rebuilds talentCards from the folder "TalentCards".
    void OnValueChanged() override;
    // Sorts talentCards into catalogue order; used after the list was set by hand.
    void SortCards();
    void Read(engine::AssetReader& r);

    static const TalentCardAsset* GetTalentCardAsset(std::string_view talentCardId);
    static int GetTotalTalentCardCount();
    static std::vector<std::string> talentCardNames();
    static std::vector<std::string> talentCardNamesWithRarity();

    // Owned cards (stored order) then unowned ones (catalogue order) that can still gain a level.
    static std::vector<TalentCard> GetAvailableSkillsToPull();
    static bool CanPullMoreCards() { return !GetAvailableSkillsToPull().empty(); }
    // The first card of the unlock order the player does not own yet.
    static std::optional<TalentCardId> GetNextForcedUnlockCard();
    // Counts one draw and returns the drawn card's id; the caller records it (RecordPulledCard).
    static std::string PullNextCard();
    // Adds a drawn card at level 0, or raises an owned one by a level.
    static void RecordPulledCard(const std::string& talentCardId);

    static Cost GetPullCost();
    // Price in coins of the draw with 0-based number pullIdx.
    static int GetCost(int pullIdx);
    // One step of the price schedule: true once the price is final.
    static bool CostIncreaseEveryOtherPull(int& cost, int& pullIdx, int value, int count);

    // Folds the values of the owned cards into defaultValue; references to cards not owned, or
    // to values a card lacks, are skipped.
    static float GetCombinedTalentCardsValues(const std::vector<TalentCardValueId>& list,
                                              const ModifyValueDelegate& modify, float defaultValue);
    static int GetCombinedTalentCardsAmounts(const std::vector<TalentCardValueId>& list,
                                             const ModifyAmountDelegate& modify, int defaultAmount);
    // Multipliers add their excess over 1: 1.2 and 1.1 give 1.3.
    static float GetAddedMultiplierTalentCardValues(const std::vector<TalentCardValueId>& list);
    static float GetAddedTalentCardValues(const std::vector<TalentCardValueId>& list);
    static int GetAddedTalentCardAmounts(const std::vector<TalentCardValueId>& list);

    // Maintenance: draws and records cards until none are left.
    void PullAllCards();
};

}  // namespace game
