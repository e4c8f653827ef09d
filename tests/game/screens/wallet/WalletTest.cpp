// The wallet where the player sees it: on the main menu with the player's level, and on the Deck
// screen, where a draw spends the coins.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/meta/TalentCards.h"
#include "game/models/Icons.h"
#include "game/save/PlayerData.h"
#include "game/screens/menu/MainUI.h"
#include "game/screens/menu/MenuFixture.h"
#include "game/screens/talents/TalentCardsUI.h"
#include "game/screens/wallet/Wallet.h"

namespace {

using game::CurrencyType;
using Panels = game::CanvasController::Panels;
namespace Currency = game::PlayerData::Currency;

// Opens a panel through CanvasController and reads the wallet back as the player sees it, as label
// text and as the texture of the picture beside it. The tests change PlayerData's currency before,
// during and after a panel is open, and compare what the labels then show.
class WalletTest : public MenuTest {
protected:
    // Opens the panel before looking it up. Any value but Main is taken as the Deck, so a further
    // panel needs its own branch. The pointer is into the panel's own wallet, or null when the
    // panel isn't found.
    const game::Wallet* OpenWallet(Panels panel) {
        game::CanvasController::Open(panel);
        if (panel == Panels::Main) {
            auto* menu = game::CanvasController::GetPanel<game::MainUI>();
            return menu ? &menu->wallet : nullptr;
        }
        auto* deck = game::CanvasController::GetPanel<game::TalentCardsUI>();
        return deck ? &deck->wallet : nullptr;
    }
    // An empty handle reads as "(none)", so a missing label fails as a plain mismatch instead of a
    // null dereference.
    static std::string Shown(const engine::Handle<game::TextDataDisplayer>& amount) {
        return amount ? amount->textComponent()->text : "(none)";
    }
    // The picture beside an amount.
    static const engine::Texture* PictureOf(const engine::Handle<game::TextDataDisplayer>& amount) {
        // The amount holds no link to its picture, so this searches the direct children of the
        // amount's parent. The first child with an Image decides, even if its sprite is empty.
        for (engine::Node* child : amount->node()->Parent()->Children())
            if (auto* image = child->GetComponent<engine::Image>())
                return image->sprite ? image->sprite->texture.get() : nullptr;
        return nullptr;
    }
};

TEST_F(WalletTest, TheMenuAndTheDeckShowTheCoinsAndGemsAndFollowEveryChange) {
    for (const Panels panel : {Panels::Main, Panels::TalentCards}) {
        SCOPED_TRACE(static_cast<int>(panel));
        Currency::SetCurrencyAmount(CurrencyType::Coins, 120);
        Currency::SetCurrencyAmount(CurrencyType::Gems, 4);
        const game::Wallet* wallet = OpenWallet(panel);
        ASSERT_NE(wallet, nullptr);
        EXPECT_EQ(Shown(wallet->coins), "120");
        EXPECT_EQ(Shown(wallet->gems), "4");
        // Compares texture pointers, so the wallet must show the very texture the icon holds, not
        // an equal copy.
        EXPECT_EQ(PictureOf(wallet->coins), game::models::CoinIcon().texture.get());
        EXPECT_EQ(PictureOf(wallet->gems), game::models::GemIcon().texture.get());

        // Modify adds a signed difference: 120 + 230 = 350 and 4 - 1 = 3. The panel stays open, so
        // the labels must follow by themselves.
        Currency::ModifyCurrencyAmount(CurrencyType::Coins, 230);
        Currency::ModifyCurrencyAmount(CurrencyType::Gems, -1);
        EXPECT_EQ(Shown(wallet->coins), "350");
        EXPECT_EQ(Shown(wallet->gems), "3");

        // Closed, it lets go; opened again, it shows what the wallet holds now.
        game::CanvasController::ClosePanel(panel);
        Currency::SetCurrencyAmount(CurrencyType::Coins, 9);
        wallet = OpenWallet(panel);
        EXPECT_EQ(Shown(wallet->coins), "9");
        game::CanvasController::ClosePanel(panel);
    }
    EXPECT_EQ(world.log.Count("", engine::LogLevel::Error), 0);
}

TEST_F(WalletTest, ADrawOnTheDeckTakesItsPriceOffTheWalletShown) {
    const int price = game::TalentCards::GetCost(game::PlayerData::TalentCards::cardsPulled.value());
    // Whatever the current price is, exactly 40 coins must be left after one draw.
    Currency::SetCurrencyAmount(CurrencyType::Coins, price + 40);
    const game::Wallet* wallet = OpenWallet(Panels::TalentCards);
    ASSERT_NE(wallet, nullptr);
    Tap(game::CanvasController::GetPanel<game::TalentCardsUI>()->pullCardButton.Get());
    EXPECT_EQ(Shown(wallet->coins), "40");
}

TEST_F(WalletTest, TheMenuShowsThePlayersLevelCountedFromOne) {
    auto* menu = game::CanvasController::GetPanel<game::MainUI>();
    game::CanvasController::Open(Panels::Main);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->playerLevel->text, "Level 1");
    // The index counts from zero, so 2 reads as "Level 3". The menu is already open and must
    // update its label in place.
    game::PlayerData::Levels::SelectedLevelIdx.value(2);
    EXPECT_EQ(menu->playerLevel->text, "Level 3");
}

}  // namespace
