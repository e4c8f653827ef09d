/*
 * Checks the talent card rules from price to stat text: what a draw costs, which card comes next,
 * what recording it does to the stored levels, and how owned levels turn into bonuses. Most tests
 * install a small catalogue with UseCatalogue, then drive the static TalentCards calls and read
 * the result back from the player data under Owned. Drawing and recording are separate steps:
 * PullNextCard picks a card and moves the draw count, RecordPulledCard raises the owned level.
 * Levels are stored from 0, so a card with maxLevel n is finished at n - 1, and the pool shows -1
 * for a card not owned.
 */
#include <algorithm>
#include <map>
#include <set>

#include "engine/resources/Resources.h"
#include "game/meta/MetaTestSupport.h"
#include "game/meta/PlayerTalentCards.h"
#include "game/meta/TalentCards.h"
#include "game/save/PlayerData.h"

using namespace game;
namespace Owned = game::PlayerData::TalentCards;

namespace {

// Writes each pool entry as id@level, so one comparison checks membership, order and the level the
// pool reports.
std::vector<std::string> Ids(const std::vector<TalentCard>& pool) {
    std::vector<std::string> ids;
    for (const TalentCard& c : pool) ids.push_back(c.talentCardId + "@" + std::to_string(c.level));
    return ids;
}

}  // namespace

using TalentCardsTest = MetaTest;

TEST(TalentCardPrices, FollowTheScheduleWithoutUpperLimit) {
    // From draw 3 on each price holds for two draws: 3 and 4 cost 250, 5 and 6 cost 350. The step
    // is 100 except between 8 and 9, where the price goes from 450 to 650. A negative count is
    // priced like the first draw.
    const std::map<int, int> prices = {
        {0, 150},  {1, 150},  {2, 150},  {3, 250},   {4, 250},   {5, 350},   {6, 350},
        {7, 450},  {8, 450},  {9, 650},  {10, 650},  {11, 750},  {12, 750},  {13, 850},
        {14, 850}, {15, 950}, {16, 950}, {17, 1050}, {18, 1050}, {41, 2250}, {-4, 150},
    };
    for (const auto& [n, price] : prices) EXPECT_EQ(TalentCards::GetCost(n), price) << "draw " << n;
    // Integer division pairs the draws, so draw 41 gives 750 + 100 * (30 / 2) = 2250, which agrees
    // with the table.
    for (int n = 11; n < 200; ++n) ASSERT_EQ(TalentCards::GetCost(n), 750 + 100 * ((n - 11) / 2)) << n;
    // At about 50 more per draw the schedule would reach some 100 billion here, far beyond a
    // 32-bit int, yet the price must not turn negative.
    EXPECT_GT(TalentCards::GetCost(2000000000), 0);
}

TEST(TalentCardPrices, StepIsFinalOnlyInsideItsCount) {
    // Both variables are changed by the call and carried on to the next step of the schedule.
    // Index 4 lies past a step of 3 draws, so the call returns false and takes the 3 off, leaving
    // 1; the increase of 0 keeps the cost at 150.
    int cost = 150, idx = 4;
    EXPECT_FALSE(TalentCards::CostIncreaseEveryOtherPull(cost, idx, 0, 3));
    EXPECT_EQ(cost, 150);
    EXPECT_EQ(idx, 1);
    // Index 1 falls inside a step of 6, so the cost is final: 150 + 100 = 250, the table's price
    // for draw 4.
    EXPECT_TRUE(TalentCards::CostIncreaseEveryOtherPull(cost, idx, 100, 6));
    EXPECT_EQ(cost, 250);
}

TEST_F(TalentCardsTest, PullCostFollowsTheStoredDrawCount) {
    UseCatalogue(CardList(Card("A", 50)));
    const auto price = [] { return (*TalentCards::GetPullCost().currencyCost)[0]; };
    EXPECT_EQ(price().currencyType, CurrencyType::Coins);
    EXPECT_EQ(price().amount, 150);
    for (int i = 0; i < 3; ++i) TalentCards::RecordPulledCard(TalentCards::PullNextCard());
    EXPECT_EQ(StoredInt("talentCardsPulledCount"), 3);
    EXPECT_EQ(price().amount, 250);
    // Pulls count even when they are not recorded: 3 + 6 = 9 draws are done, so the next one is
    // priced with GetCost(9).
    for (int i = 0; i < 6; ++i) TalentCards::PullNextCard();
    EXPECT_EQ(price().amount, 650);  // the tenth draw
}

TEST_F(TalentCardsTest, UnlockOrderComesFirstThenRandomDraws) {
    UseCatalogue(CardList(Card("A", 5), Card("B", 5), Card("C", 5), Card("Forced", 0)), {"C", "Forced"});
    // The forced card is handed out even though its maxLevel keeps it out of the pool.
    EXPECT_EQ(TalentCards::PullNextCard(), "C");
    TalentCards::RecordPulledCard("C");
    EXPECT_EQ(TalentCards::PullNextCard(), "Forced");
    TalentCards::RecordPulledCard("Forced");
    EXPECT_EQ(Owned::cardsPulled.value(), 2);
    EXPECT_FALSE(TalentCards::GetNextForcedUnlockCard().has_value());

    std::set<std::string> drawn;
    // Nothing is recorded in this loop, so the pool does not shrink. With an even draw, a given
    // card would stay out of all 60 pulls with a chance of (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) drawn.insert(TalentCards::PullNextCard());
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(TalentCardsTest, PoolHoldsCardsThatCanStillGainALevel) {
    // A maxLevel of 0 or -1 leaves no level to gain, so Zero and Never stay out from the start.
    // Epic is listed before Rare to show that the catalogue does the sorting.
    UseCatalogue(CardList(Card("Never", -1), Card("Once", 1), Card("Three", 3), Card("Zero", 0),
                          Card("Epic", 2, 1, 0, TalentCardRarity::Epic),
                          Card("Rare", 2, 1, 0, TalentCardRarity::Rare)));
    // Unowned cards follow in catalogue order: rarity first, then id.
    EXPECT_EQ(Ids(TalentCards::GetAvailableSkillsToPull()),
              (std::vector<std::string>{"Once@-1", "Three@-1", "Rare@-1", "Epic@-1"}));

    // Three at level 1 can still reach 2, its last level, so it stays in the pool. Gone is owned
    // without an asset behind it, and the pool has to pass over it.
    Owned::unlockedTalentCards.SetTalentCardId("Three", 1);
    Owned::unlockedTalentCards.SetTalentCardId("Once", 0);
    Owned::unlockedTalentCards.SetTalentCardId("Gone", 0);  // a card the catalogue no longer has
    // Owned cards come first in stored order; "Once" is at its last level and leaves the pool.
    EXPECT_EQ(Ids(TalentCards::GetAvailableSkillsToPull()),
              (std::vector<std::string>{"Three@1", "Rare@-1", "Epic@-1"}));

    // Now each obtainable card sits at maxLevel - 1: Three at 2 of 3, Rare and Epic at 1 of 2, and
    // Once at 0 of 1 from before.
    Owned::unlockedTalentCards.SetTalentCardId("Three", 2);
    Owned::unlockedTalentCards.SetTalentCardId("Rare", 1);
    Owned::unlockedTalentCards.SetTalentCardId("Epic", 1);
    EXPECT_TRUE(TalentCards::GetAvailableSkillsToPull().empty());
    EXPECT_FALSE(TalentCards::CanPullMoreCards());
}

TEST_F(TalentCardsTest, RecordingADrawAddsOrMergesAndNeverLowers) {
    UseCatalogue(CardList(Card("A", 5)));
    int changes = 0;
    // Only the address of this variable matters: it is the key under which the handler is added
    // and later taken off.
    const int owner = 0;
    Owned::OnTalentCardsChanged.Add([&] { ++changes; }, &owner);
    TalentCards::RecordPulledCard("A");
    EXPECT_EQ(Owned::unlockedTalentCards.GetTalentCardLevel("A"), 0);
    TalentCards::RecordPulledCard("A");
    TalentCards::RecordPulledCard("A");
    // The first draw adds the card at level 0 and each repeat raises the same entry by one, so
    // three draws leave one entry at level 2.
    EXPECT_EQ(Stored("UnlockedUnlockedTalentCardData"), R"({"list":[{"talentCardId":"A","level":2}]})");
    // A lower level does not replace the higher one, but the call still raises the change event:
    // three recordings and this call make the 4 changes.
    Owned::unlockedTalentCards.SetTalentCardId("A", 1);
    EXPECT_EQ(Owned::unlockedTalentCards.GetTalentCardLevel("A"), 2);
    EXPECT_EQ(changes, 4);
    // The handler holds a reference to the local counter, so it must go before the test returns,
    // or a later change would write to a dead variable.
    Owned::OnTalentCardsChanged.RemoveAll(&owner);
}

TEST_F(TalentCardsTest, PullAllCardsTakesEveryCardToItsLastLevel) {
    UseCatalogue(CardList(Card("A", 1), Card("B", 3), Card("C", 2)), {"B"});
    // One draw is spent per level: 1 + 3 + 2 = 6, and each card ends at maxLevel - 1.
    catalogue->PullAllCards();
    EXPECT_EQ(Owned::unlockedTalentCards.GetTalentCardLevel("A"), 0);
    EXPECT_EQ(Owned::unlockedTalentCards.GetTalentCardLevel("B"), 2);
    EXPECT_EQ(Owned::unlockedTalentCards.GetTalentCardLevel("C"), 1);
    EXPECT_EQ(Owned::cardsPulled.value(), 6);
    // B heads the unlock order, so it is drawn first and becomes the first stored entry.
    EXPECT_EQ(Owned::unlockedTalentCards.value().front().talentCardId, "B");
    EXPECT_EQ(Problems(), 0);
}

TEST_F(TalentCardsTest, OwnedValuesAddUpAndMultipliersAddTheirExcess) {
    auto hp = Card("HP", 5, 1.2f, 0.1f);
    hp->values.push_back(hp->values[0]);
    hp->values[1].valueName = "count";
    hp->values[1].startValue = 2.7f;
    hp->values[1].valueIncreasePrLevel = 1;
    UseCatalogue(CardList(std::move(hp), Card("Spin", 5, 1.1f, 0.05f), Card("NotOwned", 5, 3.0f)));
    // The last three references must add nothing: a card not owned, a value name the card lacks,
    // and a card the catalogue does not know.
    const std::vector<TalentCardValueId> list = {
        {"HP", "v"}, {"Spin", "v"}, {"NotOwned", "v"}, {"HP", "missing"}, {"Unknown", "v"}};
    const std::vector<TalentCardValueId> amounts = {{"HP", "count"}, {"HP", "count"}, {"NotOwned", "v"}};

    // With no card owned each sum falls back to its neutral value, 1 for multipliers and 0 for
    // values and amounts.
    EXPECT_FLOAT_EQ(TalentCards::GetAddedMultiplierTalentCardValues(list), 1.0f);
    EXPECT_FLOAT_EQ(TalentCards::GetAddedTalentCardValues(list), 0.0f);
    EXPECT_EQ(TalentCards::GetAddedTalentCardAmounts(amounts), 0);

    Owned::unlockedTalentCards.SetTalentCardId("HP", 0);
    Owned::unlockedTalentCards.SetTalentCardId("Spin", 0);
    // Only the part above 1 is added: 1 + 0.2 + 0.1 = 1.3, where the product 1.2 * 1.1 would give
    // 1.32. The plain sum below is 1.2 + 1.1 = 2.3.
    EXPECT_NEAR(TalentCards::GetAddedMultiplierTalentCardValues(list), 1.3f, 1e-6);  // not 1.32
    EXPECT_NEAR(TalentCards::GetAddedTalentCardValues(list), 2.3f, 1e-6);
    EXPECT_EQ(TalentCards::GetAddedTalentCardAmounts(amounts), 4);  // 2.7 counts as 2, twice

    // At level 2 the multiplier is 1.2 + 2 * 0.1 = 1.4, so the sum is 1 + 0.4 + 0.1 = 1.5. The
    // count is 2.7 + 2 = 4.7, cut to 4 before adding; adding first would give 9.4 and so 9.
    Owned::unlockedTalentCards.SetTalentCardId("HP", 2);
    EXPECT_NEAR(TalentCards::GetAddedMultiplierTalentCardValues(list), 1.5f, 1e-6);
    EXPECT_EQ(TalentCards::GetAddedTalentCardAmounts(amounts), 8);  // 4.7 counts as 4

    float v = -1;
    // A failed lookup writes the given fallback, so the -1 does not survive. HasTalentCard asks
    // only about the card, and therefore holds although the value name is missing.
    EXPECT_FALSE(TalentCardValueId("HP", "missing").HasTalentCardValue(v, 7));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(TalentCardValueId("HP", "missing").HasTalentCard());
    int a = -1;
    EXPECT_FALSE(TalentCardValueId("NotOwned", "v").HasTalentCardAmount(a, 5));
    EXPECT_EQ(a, 5);
}

TEST_F(TalentCardsTest, ReferencesFollowACatalogueSwap) {
    UseCatalogue(CardList(Card("A", 5, 1.0f)));
    // The reference must resolve its names against the present catalogue and not hold on to the
    // asset it found first. Once the card is gone from the catalogue it gives null.
    const TalentCardValueId ref("A", "v");
    EXPECT_EQ(ref.value()->startValue, 1.0f);
    UseCatalogue(CardList(Card("A", 5, 2.0f)));
    EXPECT_EQ(ref.value()->startValue, 2.0f);
    UseCatalogue(CardList(Card("B", 5)));
    EXPECT_EQ(ref.value(), nullptr);
}

TEST_F(TalentCardsTest, StatsTextListsTheShownValues) {
    auto card = Card("A", 5, 1.25f, 0.25f);
    card->values[0].displayName = "Health";
    card->values[0].displayType = ValueData::DisplayType::PercentAdded;
    card->values.push_back(card->values[0]);
    card->values[1].displayName = "Hidden";
    card->values[1].displayType = ValueData::DisplayType::None;
    card->values.push_back(card->values[0]);
    card->values[2].displayName = "Speed";
    card->values[2].displayType = ValueData::DisplayType::Amount;
    // Level 0 shows the start value: 1.25 as a percentage above 1 is +25%, and as an amount it is
    // cut to +1.
    EXPECT_EQ(card->GetStatsText(0), "Health: +25%\nSpeed: +1");
    // Level 1 shows what that level adds, 0.25: +25% for Health, and +0 for Speed once cut to a
    // whole number.
    EXPECT_EQ(card->GetStatsText(1), "Health: +25%\nSpeed: +0");
    card->values.pop_back();
    // A hidden last value still leaves the line break of the one before.
    EXPECT_EQ(card->GetStatsText(0), "Health: +25%\n");
    card->values.clear();
    EXPECT_EQ(card->GetStatsText(0), "No values setup!!!");
}

TEST_F(TalentCardsTest, AuthoredCatalogueHoldsTheEightCards) {
    engine::Resources::ClearErrors();  // faults of other tests' content
    // Dropping the instance makes the next Instance call supply the catalogue anew. This comes
    // after ClearErrors, so the errors checked at the end date from here on.
    TalentCards::SetInstance(nullptr);
    ASSERT_NE(TalentCards::Instance(), nullptr);
    const std::vector<std::string> names = TalentCards::talentCardNames();
    const auto& ids = TalentCards::TalentCardIds::allTalentCardIds();
    // Compared as sets, so a card without an id in the list, or an id without a card, fails
    // whatever the order.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              std::set<std::string>(ids.begin(), ids.end()));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(TalentCards::talentCardNamesWithRarity().front(), "Common/" + names.front());
    for (const std::string& id : ids) {
        const TalentCardAsset* card = TalentCards::GetTalentCardAsset(id);
        ASSERT_NE(card, nullptr) << id;
        EXPECT_EQ(card->name, id) << "file name";
        EXPECT_GE(card->maxLevel, 1) << id;
        EXPECT_FALSE(card->displayName.empty()) << id;
        EXPECT_FALSE(card->description.empty()) << id;
        // The text itself is not compared; building it for each level only has to leave the
        // problem and error checks below at zero.
        for (int level = 0; level < card->maxLevel; ++level) card->GetStatsText(level);
    }
    // The order refers to cards by name, so renaming a card without changing its entry here would
    // leave a reference that resolves to null.
    for (const TalentCardId& id : TalentCards::Instance()->unlockOrder)
        EXPECT_NE(id.value(), nullptr) << id.name;
    EXPECT_EQ(Problems(), 0);
    EXPECT_TRUE(engine::Resources::Errors().empty());
}
