/*
 * Checks the game's own catalogue of save entries: their defaults, stored form, survival across a
 * restart, and the events their writes raise. The entries are globals shared by every test in the
 * process, so the fixtures swap the store and drop cached values around each test. PlayerDataTest
 * works on a real SQLite file, where Reopen() forces values to come back from disk; CatalogueTest
 * uses a memory store for the rules of the wallet, the talent cards and the events. Listeners
 * capture locals by reference, so each test removes its own before it returns.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/save/PlayerData.h"
#include "game/save/SaveFixture.h"

using namespace game;
namespace PD = game::PlayerData;

namespace {

// Lists are shown as a bare JSON array, as in [0,2,3], without the {"list":...} object that wraps
// them in the store.
template <typename T>
std::string Text(const std::vector<T>& v) {
    return ToSaveJson(v);
}
std::string Text(bool v) {
    return v ? "true" : "false";
}
std::string Text(int32_t v) {
    return std::to_string(v);
}
// The text is quoted but not escaped, which is enough for the names in the table because they
// contain no quotes or backslashes.
std::string Text(const std::string& v) {
    return '"' + v + '"';
}

// Wraps entries of different value types in one function type so that they fit in one table. The
// entry is captured by reference and read when the function is called, not when the table is
// built, so it has to outlive the function; the global entries do.
template <typename E>
std::function<std::string()> Reader(E& entry) {
    return [&entry] { return Text(entry.value()); };
}

class PlayerDataTest : public SqliteSaveTest {
protected:
    void SetUp() override {
        SqliteSaveTest::SetUp();
        // Supplies the king that selectedKing and unlockedKings fall back to. It sets a default
        // and stores nothing, as the fresh install test confirms by finding the store empty.
        PD::Cards::SetFirstKing("King_Spinner");
    }
};

}  // namespace

TEST_F(PlayerDataTest, AFreshInstallReadsTheDefaultsAndWritesNothing) {
    // The keys are part of the save format and do not always match the C++ names: OpponentTrophy
    // is kept under "opponentProfilePicIdx", for example. Renaming a key would make existing saves
    // read as the default.
    const struct {
        const char* key;
        std::function<std::string()> read;
        const char* expected;
    } rows[] = {
        {"soundEnabled", Reader(PD::Settings::SoundEnabled), "true"},
        {"musicEnabled", Reader(PD::Settings::MusicEnabled), "true"},
        {"hapticsEnabled", Reader(PD::Settings::HapticsEnabled), "true"},
        {"uiScale", Reader(PD::Settings::UiScale), "1"},
        {"safeSideColors", Reader(PD::Settings::SafeSideColors), "false"},
        {"reduceMotion", Reader(PD::Settings::ReduceMotion), "false"},
        {"currencyContainers", Reader(PD::Currency::CurrencyContainers),
         R"([{"currencyType":0,"amount":0},{"currencyType":1,"amount":0}])"},
        {"selectedLevelIdx", Reader(PD::Levels::SelectedLevelIdx), "0"},
        {"isFirstTimeStarting", Reader(PD::Levels::IsFirstTimeStarting), "true"},
        {"UnlockedUnlockedTalentCardData", Reader(PD::TalentCards::unlockedTalentCards), "[]"},
        {"selectedKing", Reader(PD::Cards::selectedKing), "\"King_Spinner\""},
        {"unlockedKings", Reader(PD::Cards::unlockedKings), R"(["King_Spinner"])"},
        {"playerRank", Reader(PD::PlayerStats::PlayerRank), "0"},
        {"playerLeague", Reader(PD::PlayerStats::PlayerLeague), "0"},
        {"playerName", Reader(PD::PlayerStats::PlayerName), "\"Player#0015899\""},
        {"playerProfilePicIdx", Reader(PD::PlayerStats::PlayerProfilePicIdx), "0"},
        {"opponentProfilePicIdx", Reader(PD::PlayerStats::OpponentTrophy), "0"},
        {"opponentName", Reader(PD::PlayerStats::OpponentName), "\"Player#0025379\""},
        {"Ranking.rankBoardIdx", Reader(PD::Ranking::rankBoardIdx), "1"},
        {"Ranking.List", Reader(PD::Ranking::rankList), "[]"},
        {"talentCardsPulledCount", Reader(PD::TalentCards::cardsPulled), "0"},
        {"DifficultySettings.WinsInARow", Reader(PD::DifficultySettings::WinsInARow), "0"},
        {"DifficultySettings.LossesInARow", Reader(PD::DifficultySettings::LossesInARow), "0"},
        {"Tutorial:HasDraggedCard", Reader(PD::TutorialCardToGrid::HasDraggedCard), "false"},
        {"Tutorial:HasUpgradedBuilding", Reader(PD::TutorialLevelUpBuilding::HasUpgradedBuilding), "false"},
        {"BottomBar:UnlockedButtons", Reader(PD::BottomBarUI::unlockedButtons), "[0,2,3]"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.read(), row.expected) << row.key;
    EXPECT_EQ(PD::Currency::GetCurrencyAmount(CurrencyType::Coins), 0);
    EXPECT_EQ(PD::Currency::GetCurrencyAmount(CurrencyType::Gems), 0);
    // All the reads above must leave the store empty and the log silent: a missing entry is normal
    // on a first start and deserves no warning.
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_TRUE(log.Entries().empty());

    // Every entry of the catalogue is in the table, under the key its id gives.
    std::vector<std::string> keys;
    for (const PersistentDataBase* entry : PersistentDataBase::All()) keys.push_back(entry->Key());
    for (const auto& row : rows) {
        // A count of exactly one fails both when a key of the table has no entry and when two
        // entries share an id.
        EXPECT_EQ(std::count(keys.begin(), keys.end(), std::string("PlayerData:") + row.key), 1) << row.key;
    }
}

TEST_F(PlayerDataTest, ValuesSurviveARestart) {
    PD::PlayerStats::PlayerName.value("Zoë");
    PD::PlayerStats::PlayerRank.value(-12);  // trophies may go below zero and stay there
    PD::Settings::MusicEnabled.value(false);
    PD::Currency::ModifyCurrencyAmount(CurrencyType::Coins, 150);
    PD::TalentCards::unlockedTalentCards.SetTalentCardId("Common_KingHP", 2);
    // Closes the file and drops the cached values, so the reads below can only be answered from
    // disk. Without it they would pass on the cache alone.
    Reopen();
    EXPECT_EQ(PD::PlayerStats::PlayerName.value(), "Zoë");
    EXPECT_EQ(PD::PlayerStats::PlayerRank.value(), -12);
    EXPECT_FALSE(PD::Settings::MusicEnabled.value());
    EXPECT_EQ(PD::Currency::GetCurrencyAmount(CurrencyType::Coins), 150);
    EXPECT_EQ(PD::TalentCards::unlockedTalentCards.GetTalentCardLevel("Common_KingHP"), 2);
}

// Pins the exact text, including member order and the absence of spaces, because existing saves
// have to stay readable. A failure here means the format changed, not just its looks.
TEST_F(PlayerDataTest, StoredTextsAreTheSaveFormatByteForByte) {
    // Reading does not store a default, so writing the value back to itself is what puts the
    // default list into the store.
    PD::BottomBarUI::unlockedButtons.value(PD::BottomBarUI::unlockedButtons.value());
    // The amount does not change, yet the call writes. It stores the whole wallet, so Coins
    // appears in the text next to Gems.
    PD::Currency::SetCurrencyAmount(CurrencyType::Gems, 0);
    PD::Ranking::rankList.value({{"Player#0015899", 3, 120}});
    PD::TalentCards::unlockedTalentCards.SetTalentCardId("Common_KingHP", 2);
    PD::PlayerStats::OpponentTrophy.value(33);
    PD::Settings::SoundEnabled.value(true);
    EXPECT_EQ(Stored("BottomBar:UnlockedButtons"), R"({"list":[0,2,3]})");
    EXPECT_EQ(Stored("currencyContainers"),
              R"({"list":[{"currencyType":0,"amount":0},{"currencyType":1,"amount":0}]})");
    EXPECT_EQ(Stored("Ranking.List"), R"({"list":[{"name":"Player#0015899","profilePic":3,"score":120}]})");
    EXPECT_EQ(Stored("UnlockedUnlockedTalentCardData"),
              R"({"list":[{"talentCardId":"Common_KingHP","level":2}]})");
    EXPECT_EQ(store->GetInt("PlayerData:opponentProfilePicIdx", -1), 33);
    EXPECT_EQ(store->GetInt("PlayerData:soundEnabled", -1), 1);
}

TEST_F(PlayerDataTest, ABoolStoredAsTwoReadsFalse) {
    // The default of this entry is true, so reading false shows that 2 was taken as a valid stored
    // value that is not one, rather than as an error.
    store->SetInt("PlayerData:soundEnabled", 2);
    EXPECT_FALSE(PD::Settings::SoundEnabled.value());
}

TEST_F(PlayerDataTest, MalformedWalletTextReadsTheDefaultAndIsLeftUntilWritten) {
    // The amount is text where a number belongs, which makes the whole wallet unreadable, not just
    // this container.
    const std::string broken = R"({"list":[{"currencyType":0,"amount":"lots"}]})";
    store->SetString("PlayerData:currencyContainers", broken);
    // Makes the first read take the broken text from the file, as a restarted game would.
    Reopen();
    EXPECT_EQ(PD::Currency::GetCurrencyAmount(CurrencyType::Coins), 0);
    EXPECT_EQ(log.Count("\"PlayerData:currencyContainers\"", engine::LogLevel::Warning), 1);
    EXPECT_EQ(Stored("currencyContainers"), broken);
    // The change starts from the default wallet, so Coins becomes 0 + 5 = 5. Only this write
    // replaces the broken text; the reads before it left it in place.
    PD::Currency::ModifyCurrencyAmount(CurrencyType::Coins, 5);
    EXPECT_EQ(Stored("currencyContainers"),
              R"({"list":[{"currencyType":0,"amount":5},{"currencyType":1,"amount":0}]})");
}

TEST_F(PlayerDataTest, AnIntReadOfAStringEntryGivesTheDefaultAndALogLine) {
    store->SetString("PlayerData:playerRank", "lots");
    EXPECT_EQ(PD::PlayerStats::PlayerRank.value(), 0);
    // The message names both the type found and the type wanted, and the read still returns a
    // usable 0.
    EXPECT_EQ(log.Count("\"PlayerData:playerRank\" holds string, not int", engine::LogLevel::Warning), 1);
}

using CatalogueTest = MemorySaveTest;

TEST_F(CatalogueTest, AMissingCurrencyReadsZeroAndIsAppendedByTheNextChange) {
    // Written before the listener is added, so it does not count towards the two events expected
    // below.
    PD::Currency::CurrencyContainers.value({{CurrencyType::Gems, 4}});
    EXPECT_EQ(PD::Currency::GetCurrencyAmount(CurrencyType::Coins), 0);
    int raised = 0;
    // The second argument is the owner under which RemoveAll(this) finds the listener again.
    PD::OnValueChanged.Add([&] { ++raised; }, this);
    // The missing currency counts as 0, so the result is -30, and its new container goes behind
    // the existing one. The next call finds Gems and changes it in place, which keeps the order.
    PD::Currency::ModifyCurrencyAmount(CurrencyType::Coins, -30);  // no lower bound
    PD::Currency::SetCurrencyAmount(CurrencyType::Gems, 9);
    PD::OnValueChanged.RemoveAll(this);
    EXPECT_EQ(PD::Currency::CurrencyContainers.value(),
              (std::vector<CurrencyContainer>{{CurrencyType::Gems, 9}, {CurrencyType::Coins, -30}}));
    EXPECT_EQ(raised, 2);
}

// A save may hold the same currency twice. Reads and changes both stop at the first match, so 1 +
// 2 gives 3 and the second container keeps its 50; the amounts are not added up.
TEST_F(CatalogueTest, TheFirstContainerOfACurrencyIsTheOneThatCounts) {
    PD::Currency::CurrencyContainers.value({{CurrencyType::Coins, 1}, {CurrencyType::Coins, 50}});
    PD::Currency::ModifyCurrencyAmount(CurrencyType::Coins, 2);
    EXPECT_EQ(PD::Currency::GetCurrencyAmount(CurrencyType::Coins), 3);
    EXPECT_EQ(PD::Currency::CurrencyContainers.value()[1].amount, 50);
}

TEST_F(CatalogueTest, ATalentCardLevelNeverGoesDownButEveryCallWrites) {
    auto& cards = PD::TalentCards::unlockedTalentCards;
    int changed = 0;
    PD::TalentCards::OnTalentCardsChanged.Add([&] { ++changed; }, this);
    // -1 means the card is not in the list, which keeps it distinct from an owned card at level 0.
    EXPECT_EQ(cards.GetTalentCardLevel("Common_KingHP"), -1);
    EXPECT_FALSE(cards.IsTalentCardUnlocked("Common_KingHP"));
    cards.SetTalentCardId("Common_KingHP", 0);
    cards.SetTalentCardId("Common_KingHP", 3);
    // Empties the store but not the entry's cached list. The next call asks for level 1, below the
    // cached 3, so text in the store afterwards proves that the call wrote although the level
    // stayed the same.
    store->DeleteAll();
    cards.SetTalentCardId("Common_KingHP", 1);
    PD::TalentCards::OnTalentCardsChanged.RemoveAll(this);
    EXPECT_EQ(cards.GetTalentCardLevel("Common_KingHP"), 3);
    EXPECT_EQ(cards.GetTalentCardLevel("common_kinghp"), -1);  // ids are case-sensitive
    EXPECT_TRUE(cards.IsTalentCardUnlocked("Common_KingHP"));
    // Three calls, three events: the one that could not lower the level also notifies.
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(store->GetString("PlayerData:UnlockedUnlockedTalentCardData", ""),
              R"({"list":[{"talentCardId":"Common_KingHP","level":3}]})");
}

// PlayerData::OnValueChanged covers just part of the catalogue. A listener that needs, say, the
// selected king or the talent cards will not hear of them here. An entry that moves between the
// groups needs its row changed.
TEST_F(CatalogueTest, OnlyTheGeneralEntriesRaiseTheGeneralEvent) {
    int raised = 0;
    PD::OnValueChanged.Add([&] { ++raised; }, this);
    const struct {
        const char* what;
        std::function<void()> write;
        int expected;
    } rows[] = {
        {"SoundEnabled", [] { PD::Settings::SoundEnabled.value(true); }, 1},
        {"SelectedLevelIdx", [] { PD::Levels::SelectedLevelIdx.value(1); }, 1},
        {"PlayerName", [] { PD::PlayerStats::PlayerName.value("x"); }, 1},
        {"OpponentTrophy", [] { PD::PlayerStats::OpponentTrophy.value(1); }, 1},
        {"IsFirstTimeStarting", [] { PD::Levels::IsFirstTimeStarting.value(false); }, 0},
        {"selectedKing", [] { PD::Cards::selectedKing.value("k"); }, 0},
        {"rankBoardIdx", [] { PD::Ranking::rankBoardIdx.value(2); }, 0},
        {"unlockedTalentCards", [] { PD::TalentCards::unlockedTalentCards.value({}); }, 0},
        {"WinsInARow", [] { PD::DifficultySettings::WinsInARow.value(1); }, 0},
        {"unlockedButtons", [] { PD::BottomBarUI::unlockedButtons.value({}); }, 0},
    };
    for (const auto& row : rows) {
        // Reset per row, so each expected number is the count for one write and not a running
        // total.
        raised = 0;
        row.write();
        EXPECT_EQ(raised, row.expected) << row.what;
    }
    PD::OnValueChanged.RemoveAll(this);
}
