/*
 * Checks how a price made of several currency amounts is tested, paid, refunded and written as
 * text, and which rewards change the wallet. A test sets the wallet, builds a price or reward,
 * calls it and reads back the amounts, the stored text or the log. The wallet lives in the store
 * that the base fixture renews for each test, so the table tests set it again for each row. Tests
 * that expect particular sprites install the fixture's own icon table first.
 */
#include <optional>

#include "game/meta/Cost.h"
#include "game/meta/CurrencyIcons.h"
#include "game/meta/MetaTestSupport.h"
#include "game/meta/Reward.h"
#include "game/save/PlayerData.h"

using namespace game;
namespace Currency = game::PlayerData::Currency;

namespace {

// Keeps "no list" (nullopt) apart from "empty list", since both are valid prices. The list is
// taken by value, so a table row passed in stays unchanged.
Cost Price(std::optional<std::vector<CurrencyCost>> list) {
    return Cost{std::move(list)};
}

void SetWallet(int coins, int gems) {
    Currency::SetCurrencyAmount(CurrencyType::Coins, coins);
    Currency::SetCurrencyAmount(CurrencyType::Gems, gems);
}

}  // namespace

class CostTest : public MetaTest {
protected:
    // The instance is a plain pointer to the fixture's member, so fields set on icons afterwards
    // are seen too. MetaTest::TearDown clears the pointer before the member is destroyed.
    void UseIcons(std::vector<CurrencyIcons::CurrencyIcon> list) {
        icons.currencyIcons = std::move(list);
        CurrencyIcons::SetInstance(&icons);
    }
    CurrencyIcons icons;
};

TEST_F(CostTest, PurchasePaysEverythingOrNothing) {
    struct Case {
        const char* what;
        std::optional<std::vector<CurrencyCost>> list;
        int coins, gems;
        bool affordable;
        int coinsAfter, gemsAfter;
    };
    // With 200 coins and 4 gems against a price of 100 and 5, the coins must stay at 200 although
    // they alone would suffice. One more gem makes it payable and leaves 100 and 0. A price of -20
    // on an empty wallet gives 0 - (-20) = 20.
    const Case cases[] = {
        {"no list", std::nullopt, 10, 0, true, 10, 0},
        {"empty list", std::vector<CurrencyCost>{}, 10, 0, true, 10, 0},
        {"coins and gems, gems short",
         std::vector<CurrencyCost>{{CurrencyType::Coins, 100}, {CurrencyType::Gems, 5}}, 200, 4, false, 200,
         4},
        {"coins and gems, exactly enough",
         std::vector<CurrencyCost>{{CurrencyType::Coins, 100}, {CurrencyType::Gems, 5}}, 200, 5, true, 100,
         0},
        {"coins short", std::vector<CurrencyCost>{{CurrencyType::Coins, 150}}, 149, 0, false, 149, 0},
        {"negative price pays out", std::vector<CurrencyCost>{{CurrencyType::Coins, -20}}, 0, 0, true, 20, 0},
    };
    for (const Case& c : cases) {
        SetWallet(c.coins, c.gems);
        const Cost cost = Price(c.list);
        // CanAfford has to be asked before Purchase, which changes the amounts it looks at.
        EXPECT_EQ(cost.CanAfford(), c.affordable) << c.what;
        EXPECT_EQ(cost.Purchase(), c.affordable) << c.what;
        EXPECT_EQ(Currency::GetCurrencyAmount(CurrencyType::Coins), c.coinsAfter) << c.what;
        EXPECT_EQ(Currency::GetCurrencyAmount(CurrencyType::Gems), c.gemsAfter) << c.what;
    }
}

TEST_F(CostTest, RefundGivesBackAndPurchaseIsStoredAtOnce) {
    SetWallet(500, 3);
    const Cost cost = Price(std::vector<CurrencyCost>{{CurrencyType::Coins, 150}, {CurrencyType::Gems, 2}});
    ASSERT_TRUE(cost.Purchase());
    // Read straight after the purchase with no save call between: 500 - 150 = 350 coins and 3 - 2
    // = 1 gem. The currencies are stored as numbers, so renumbering the enum would change what
    // saved text means.
    EXPECT_EQ(Stored("currencyContainers"),
              R"({"list":[{"currencyType":0,"amount":350},{"currencyType":1,"amount":1}]})");
    cost.Refund();
    EXPECT_EQ(Currency::GetCurrencyAmount(CurrencyType::Coins), 500);
    EXPECT_EQ(Currency::GetCurrencyAmount(CurrencyType::Gems), 3);
}

// The all-or-nothing rule belongs to Cost, not to its elements. A lone CurrencyCost takes 0 - 4 =
// -4 even when CanAfford says no, and two refunds then give -4 + 4 + 4 = 4, so callers must check
// first and refund once.
TEST_F(CostTest, SingleCurrencyPurchaseDoesNotGuard) {
    SetWallet(10, 0);
    const CurrencyCost gems{CurrencyType::Gems, 4};
    EXPECT_FALSE(gems.CanAfford());
    gems.Purchase();
    EXPECT_EQ(Currency::GetCurrencyAmount(CurrencyType::Gems), -4);
    gems.Refund();
    gems.Refund();
    EXPECT_EQ(Currency::GetCurrencyAmount(CurrencyType::Gems), 4);
}

TEST_F(CostTest, FreeWhenNoElementAsksForMoreThanZero) {
    struct Case {
        std::optional<std::vector<CurrencyCost>> list;
        bool free;
    };
    const Case cases[] = {
        {std::nullopt, true},
        {std::vector<CurrencyCost>{}, true},
        {std::vector<CurrencyCost>{{CurrencyType::Coins, 0}, {CurrencyType::Gems, -3}}, true},
        {std::vector<CurrencyCost>{{CurrencyType::Coins, 0}, {CurrencyType::Gems, 1}}, false},
    };
    // The rows carry no label, so the index tells which one failed.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Price(cases[i].list).IsFree(), cases[i].free) << i;
}

TEST_F(CostTest, PriceTextsCarryTheCurrencyGlyph) {
    UseIcons({{CurrencyType::Coins, 0, "Coin"}, {CurrencyType::Gems, 3, "Gem"}});
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((CurrencyCost{CurrencyType::Gems, 7}).GetStringWithIcon(), "<sprite=3> 7");
    const Cost both = Price(std::vector<CurrencyCost>{{CurrencyType::Coins, 150}, {CurrencyType::Gems, 7}});
    EXPECT_EQ(both.ToStringWithIconNewLine(), "<sprite=0> 150\n<sprite=3> 7");
    EXPECT_EQ(both.ToStringWithIconList(), (std::vector<std::string>{"<sprite=0> 150", "<sprite=3> 7"}));
    EXPECT_EQ(Price(std::vector<CurrencyCost>{}).ToStringWithIconNewLine(), "");
    EXPECT_EQ(CurrencyIcons::CurrencyTypeToIcon(CurrencyType::Gems), "Gem");
    EXPECT_EQ(Problems(), 0);
}

TEST_F(CostTest, MissingGlyphFallsBackToTheFirstAndSaysWhich) {
    UseIcons({{CurrencyType::Coins, 2, "Coin"}});
    EXPECT_EQ((CurrencyCost{CurrencyType::Gems, 7}).GetStringWithIcon(), "<sprite=0> 7");
    // Counted before the next lookup, so the single error comes from building the text. The
    // fallback is sprite 0, not the 2 of the only entry in the table.
    EXPECT_EQ(log.Count("No sprite setup for currency: Gems", engine::LogLevel::Error), 1);
    EXPECT_EQ(CurrencyIcons::CurrencyTypeToIcon(CurrencyType::Gems), "");
}

TEST_F(CostTest, DrawButtonTextIsColouredByAffordability) {
    UseIcons({{CurrencyType::Coins, 0, "Coin"}});
    const Cost cost = Price(std::vector<CurrencyCost>{{CurrencyType::Coins, 150}});
    // Reads the wallet on each call, so the same price turns from white at 150 coins to red at
    // 149.
    const auto buttonText = [&] {
        const engine::Color colour = cost.CanAfford() ? engine::Color::White() : engine::Color(1, 0, 0);
        return CurrencyIcons::AddColor(colour, cost.ToStringWithIconNewLine()) + " DRAW";
    };
    SetWallet(150, 0);
    EXPECT_EQ(buttonText(), "<color=#FFFFFF><sprite=0> 150</color> DRAW");
    SetWallet(149, 0);
    EXPECT_EQ(buttonText(), "<color=#FF0000><sprite=0> 150</color> DRAW");
}

TEST_F(CostTest, AuthoredIconsCoverEveryCurrency) {
    // No table is installed here, so the authored icons are read. A new currency must be added to
    // this list by hand to be covered.
    for (CurrencyType type : {CurrencyType::Coins, CurrencyType::Gems}) {
        EXPECT_NE(CurrencyIcons::CurrencyTypeToIcon(type), "") << CurrencyTypeName(type);
        // The returned text is not needed: a currency without a sprite logs an error, which the
        // Problems check below catches.
        CurrencyIcons::CurrencyTypeToIconString(type);
    }
    EXPECT_EQ(Problems(), 0);
}

TEST_F(CostTest, OnlyCurrencyRewardsPayOut) {
    UseIcons({{CurrencyType::Coins, 0, "Coin"}});
    icons.rewardBGCurrency = "BGCurrency";
    icons.rewardBGOther = "BGOther";
    struct Case {
        Reward::RewardType type;
        int coinsAfter;
        const char* amountText;
        const char* icon;
        const char* bg;
    };
    // The rows share the same amount, currency and rarity, so only the type decides the outcome.
    // Just the currency row pays its 75 coins.
    const Case cases[] = {
        {Reward::RewardType::Currency, 75, "75", "Coin", "BGCurrency"},
        {Reward::RewardType::Experience, 0, "", "", "BGOther"},
        {Reward::RewardType::LootPack, 0, "Legendary", "", "BGOther"},
        {Reward::RewardType::SpecificCard, 0, "", "", "BGOther"},
        {Reward::RewardType::RandomCard, 0, "", "", "BGOther"},
    };
    for (const Case& c : cases) {
        SetWallet(0, 0);
        Reward reward;
        reward.type = c.type;
        reward.currencyType = CurrencyType::Coins;
        reward.amount = 75;
        reward.lootPackRarity = Reward::LootPackRarity::Legendary;
        reward.Claim();
        EXPECT_EQ(Currency::GetCurrencyAmount(CurrencyType::Coins), c.coinsAfter);
        EXPECT_EQ(reward.GetAmountText(), c.amountText);
        EXPECT_EQ(reward.GetIcon(), c.icon);
        EXPECT_EQ(reward.GetBG(), c.bg);
    }
    // Must come before the unknown type below, which logs an error on purpose.
    EXPECT_EQ(Problems(), 0);

    Reward odd;
    odd.type = static_cast<Reward::RewardType>(9);
    odd.amount = 75;
    odd.Claim();
    EXPECT_EQ(Currency::GetCurrencyAmount(CurrencyType::Coins), 0);
    EXPECT_EQ(log.Count("Claiming unsupported reward type: 9", engine::LogLevel::Error), 1);
}
