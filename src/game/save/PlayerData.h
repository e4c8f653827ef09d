#pragma once
// The catalogue of everything the player keeps between runs: one entry per stored value, each
// declared exactly once (two objects on one key would answer from two caches). Entries that other
// classes own (streaks, tutorial flags, the bottom bar, the talent draw count) live here too, so
// this file holds the whole save format; their owners refer to them:
//     static inline IntData& WinsInARow = PlayerData::DifficultySettings::WinsInARow;
// The sections are namespaces, so the meta game adds its list operations beside the entries
// (for example PlayerData::Ranking::BuildNewTier in its own files).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/save/PersistentData.h"
#include "game/save/SaveRecords.h"

namespace game::PlayerData {

// Raised by every entry whose callback is OnValueChangedGeneric; screens refresh on it.
inline engine::Event<> OnValueChanged;

template <typename T>
void OnValueChangedGeneric(const T&) {
    if (OnValueChanged.Count() > 0) OnValueChanged.Raise();
}

namespace Settings {
inline BoolData SoundEnabled{"soundEnabled", true, OnValueChangedGeneric<bool>};
inline BoolData MusicEnabled{"musicEnabled", true, OnValueChangedGeneric<bool>};
inline BoolData HapticsEnabled{"hapticsEnabled", true, OnValueChangedGeneric<bool>};
// 0 small, 1 normal, 2 large (GameSettingsPopup::kUiScales).
inline IntData UiScale{"uiScale", 1, OnValueChangedGeneric<int32_t>, {0, 2}};
// The sides in blue and orange, apart for red-green colour blindness too.
inline BoolData SafeSideColors{"safeSideColors", false, OnValueChangedGeneric<bool>};
// No camera shake and no slow motion.
inline BoolData ReduceMotion{"reduceMotion", false, OnValueChangedGeneric<bool>};
}  // namespace Settings

namespace Currency {
using game::CurrencyContainer;

class CurrencyContainerListData : public ListData<CurrencyContainer> {
public:
    using ListData::ListData;
};

// The wallet: one container per currency.
inline CurrencyContainerListData CurrencyContainers{"currencyContainers",
                                                    {{CurrencyType::Coins, 0}, {CurrencyType::Gems, 0}},
                                                    OnValueChangedGeneric<std::vector<CurrencyContainer>>};

// The first container of the currency, or 0 when the wallet has none.
int32_t GetCurrencyAmount(CurrencyType currencyType);
// Both append a container for a currency the wallet lacks; no bound is applied.
void ModifyCurrencyAmount(CurrencyType currencyType, int32_t amount);
void SetCurrencyAmount(CurrencyType currencyType, int32_t amount);
}  // namespace Currency

namespace Levels {
// 0-based number of the battle the player is on. The opponent grows stronger with it; the bound
// is far beyond any played level and keeps that growth finite.
inline IntData SelectedLevelIdx{"selectedLevelIdx", 0, OnValueChangedGeneric<int32_t>, {0, 9999}};
inline BoolData IsFirstTimeStarting{"isFirstTimeStarting", true};
}  // namespace Levels

namespace TalentCards {
using game::UnlockedTalentCard;

// Raised by every write of the owned talent cards, and by nothing else.
inline engine::Event<> OnTalentCardsChanged;

class UnlockedUnlockedTalentCardData : public ListData<UnlockedTalentCard> {
public:
    using ListData::ListData;

    // The owned level, or -1 when the card is not owned. Ids compare exactly.
    int32_t GetTalentCardLevel(std::string_view talentCardId);
    // Adds the card, or raises its level to newLevel; a level never goes down. Always writes.
    void SetTalentCardId(std::string_view talentCardId, int32_t newLevel);
    bool IsTalentCardUnlocked(std::string_view talentCardId);
};

inline UnlockedUnlockedTalentCardData unlockedTalentCards{
    "UnlockedUnlockedTalentCardData", {}, [](const std::vector<UnlockedTalentCard>&) {
        OnTalentCardsChanged.Raise();
    }};
// Number of talent card draws made so far; sets the draw price.
inline IntData cardsPulled{"talentCardsPulledCount", 0, {}, {0, 1000000}};
}  // namespace TalentCards

namespace Cards {
// Both default to the first king of the king catalogue. The content loader calls SetFirstKing
// once it has read the catalogue, before anything reads these entries.
inline StringData selectedKing{"selectedKing", ""};
inline StringListData unlockedKings{"unlockedKings", {}};
void SetFirstKing(const std::string& kingId);
// Holds the owned and selected kings to those `known` accepts: unknown names are read as not owned
// (one warning), a save owning none owns the first king, and a selection that is not owned reads
// as the first owned king. Nothing is written; the stored text stays until the entries change.
void KeepKnownKings(const std::function<bool(const std::string&)>& known);
}  // namespace Cards

namespace PlayerStats {
// Trophies; may go below zero, within bounds that no season of play reaches.
inline IntData PlayerRank{"playerRank", 0, OnValueChangedGeneric<int32_t>, {-1000000, 1000000000}};
inline IntData PlayerLeague{"playerLeague", 0, OnValueChangedGeneric<int32_t>};
inline StringData PlayerName{"playerName", "Player#0015899", OnValueChangedGeneric<std::string>};
inline IntData PlayerProfilePicIdx{"playerProfilePicIdx", 0, OnValueChangedGeneric<int32_t>};
// The opponent's trophies, under an id that names a portrait: the id is the save format.
inline IntData OpponentTrophy{"opponentProfilePicIdx", 0, OnValueChangedGeneric<int32_t>};
inline StringData OpponentName{"opponentName", "Player#0025379", OnValueChangedGeneric<std::string>};
}  // namespace PlayerStats

namespace Ranking {
using game::Rank;

// The fake opponents of the current division, sorted by score ascending.
class RankList : public ListData<Rank> {
public:
    using ListData::ListData;
};

// Number of the current division, from 1.
inline IntData rankBoardIdx{"Ranking.rankBoardIdx", 1};
inline RankList rankList{"Ranking.List", {}};
}  // namespace Ranking

namespace DifficultySettings {
// The opponent speeds up with the win streak; the bound keeps that finite.
inline IntData WinsInARow{"DifficultySettings.WinsInARow", 0, {}, {0, 9999}};
inline IntData LossesInARow{"DifficultySettings.LossesInARow", 0, {}, {0, 9999}};
}  // namespace DifficultySettings

namespace TutorialCardToGrid {
inline BoolData HasDraggedCard{"Tutorial:HasDraggedCard", false};
}  // namespace TutorialCardToGrid

namespace TutorialLevelUpBuilding {
inline BoolData HasUpgradedBuilding{"Tutorial:HasUpgradedBuilding", false};
}  // namespace TutorialLevelUpBuilding

namespace BottomBarUI {
using Buttons = BottomBarButtons;

class UnlockedButtons : public ListData<Buttons> {
public:
    using ListData::ListData;
};

// Unlocked bottom-bar buttons in unlock order.
inline UnlockedButtons unlockedButtons{"BottomBar:UnlockedButtons",
                                       {Buttons::Home, Buttons::Deck, Buttons::LeaderBoard}};
}  // namespace BottomBarUI

}  // namespace game::PlayerData
