/*
 * Tests the talent card panel from the sorted slots to the staged draw, with the real panel on the
 * game's canvas and a small catalogue of known cards. A test calls Catalogue, writes the owned
 * cards and usually the wallet, and then calls Open, which builds the canvas and fills the
 * pointers that Tap and Skip rely on. A draw is paid at once but its card is stored later, at a
 * moment that differs for a new card, a merge and a panel left early. The tests therefore step
 * simulated time to set points and compare the save with the slots.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CanvasControllerBase.h"
#include "game/meta/MetaTestSupport.h"
#include "game/save/PlayerData.h"
#include "game/screens/talents/TalentCardElement.h"
#include "game/screens/talents/TalentCardStatPopup.h"
#include "game/screens/talents/TalentCardsOverlay.h"
#include "game/screens/talents/TalentCardsUI.h"
#include "game/ui/GameCanvas.h"
#include "support/TestWorld.h"

using namespace game;
namespace Owned = game::PlayerData::TalentCards;
namespace Wallet = game::PlayerData::Currency;

namespace {

// "id@level" per slot, "-" for a face-down one.
std::vector<std::string> Slots(const TalentCardsUI& panel) {
    // Levels start at 0, so a first copy reads "C2@0"; a negative level marks a card that is not
    // owned.
    std::vector<std::string> out;
    for (const TalentCard& c : panel.SlotCards())
        out.push_back(c.level < 0 ? "-" : c.talentCardId + "@" + std::to_string(c.level));
    return out;
}

}  // namespace

// The game's canvas with the talent card panel open, on a catalogue of eight cards.
class TalentCardsUITest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        engine::Screen::Set(720, 1280);
        framework::CanvasControllerCore::ResetStatics();
        world = std::make_unique<TestWorld>();
        // Set after the world is made, since the world has a store of its own; from here on the
        // game reads and writes the fixture's store, the one the tests fill.
        engine::Storage::SetCurrent(store);
        icons.currencyIcons = {{CurrencyType::Coins, 0, "Currency/Coin"},
                               {CurrencyType::Gems, 1, "Currency/Gem"}};
        // The registered pointer refers to a fixture member, so it is good only as long as this
        // fixture lives.
        CurrencyIcons::SetInstance(&icons);
    }
    void TearDown() override {
        // The scene goes first, while the store, the icons and the registered screens that its
        // nodes may use still exist.
        world.reset();
        framework::CanvasControllerCore::ResetStatics();
        GameScreens::Clear();
        // The screen size is global, so it is put back for the tests that follow.
        engine::Screen::Set(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        MetaTest::TearDown();
    }

    // Common C1…C5, rare R1, R2, epic E1; maxLevel per card (default 5).
    void Catalogue(int maxLevel = 5, std::vector<std::string> unlockOrder = {},
                   const std::string& onlyDrawable = "") {
        // With no onlyDrawable every card gets maxLevel. With "C2" given, C2 keeps 5 and the
        // others get 0, which leaves them nothing to gain and makes C2 the only possible draw,
        // even when another card is already owned.
        auto level = [&](const std::string& id) {
            return onlyDrawable.empty() || id == onlyDrawable ? maxLevel : 0;
        };
        UseCatalogue(CardList(Card("C1", level("C1")), Card("C2", level("C2")), Card("C3", level("C3")),
                              Card("C4", level("C4")), Card("C5", level("C5")),
                              Card("R1", level("R1"), 1, 0, TalentCardRarity::Rare),
                              Card("R2", level("R2"), 1, 0, TalentCardRarity::Rare),
                              Card("E1", level("E1"), 1, 0, TalentCardRarity::Epic)),
                     std::move(unlockOrder));
    }

    // Call after Catalogue and after writing the owned cards, because the panel fills its slots
    // from them when it opens. Tap and Skip work only once this has run.
    TalentCardsUI* Open() {
        RegisterGameScreens();
        GameCanvas::Build(world->scene);
        CanvasController::Open(CanvasController::Panels::TalentCards);
        panel = CanvasController::GetPanel<TalentCardsUI>();
        events = world->scene.FindComponent<engine::EventSystem>(true);
        canvas = world->scene.FindComponent<engine::Canvas>(true);
        return panel;
    }

    // A press and release at the middle of the widget, as a player's finger.
    void Tap(const engine::Component* widget) {
        // The middle is found in canvas units and then converted, because the event system takes
        // screen points.
        const engine::Vec2 at = widget->node()->GetComponent<engine::RectTransform>()->CanvasRect().Center();
        const engine::Vec2 screen = canvas->CanvasToScreenPoint(at);
        events->ProcessPointer({engine::PointerEvent::Type::Down, 0, screen});
        events->ProcessPointer({engine::PointerEvent::Type::Up, 0, screen});
    }

    // This world has no sound manager to play the draw's sound.
    int ProblemsBesideSound() const {
        return Problems() - log.Count("Singletons/SoundManager", engine::LogLevel::Error);
    }

    engine::Button* Skip() const { return panel->talentCardsOverlay->skipButton.Get(); }

    CurrencyIcons icons;
    std::unique_ptr<TestWorld> world;
    // This pointer and the two below are set by Open and belong to the world's scene, so they are
    // no longer valid once TearDown resets the world.
    TalentCardsUI* panel = nullptr;
    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(TalentCardsUITest, OwnedCardsFaceUpByRarityThenIdAndATapShowsTheirStats) {
    Catalogue();
    Owned::unlockedTalentCards.SetTalentCardId("C2", 0);
    Owned::unlockedTalentCards.SetTalentCardId("E1", 2);
    Owned::unlockedTalentCards.SetTalentCardId("R1", 0);
    ASSERT_NE(Open(), nullptr);
    // Epic comes before rare and rare before common, although C2 was stored first; the five cards
    // not owned fill the rest face down.
    EXPECT_EQ(Slots(*panel), (std::vector<std::string>{"E1@2", "R1@0", "C2@0", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(panel->cardsUnlockedText->text, "Cards unlocked: 3/8");
    // A card shows one star more than its level: level 2 gives three.
    EXPECT_EQ(panel->elements[0]->stars.size(), 3u);

    Tap(panel->elements[0].Get());
    auto* popup = CanvasController::GetPopup<TalentCardStatPopup>();
    ASSERT_TRUE(popup->node()->ActiveSelf());
    EXPECT_EQ(popup->element->talentCard.talentCardId, "E1");
    EXPECT_EQ(popup->stats->text, TalentCards::GetTalentCardAsset("E1")->GetStatsText(2));
    Tap(popup->closeButton.Get());
    EXPECT_FALSE(popup->node()->ActiveSelf());
    Tap(panel->elements[5].Get());  // face down: no popup
    EXPECT_FALSE(popup->node()->ActiveSelf());
}

TEST_F(TalentCardsUITest, PriceTextFollowsTheWalletAndADrawWithoutCoinsIsRefused) {
    struct Case {
        int coins, pulled;
        const char* text;
        bool interactable;
    };
    // The first two rows sit on either side of the price: 150 coins are enough, 149 turn the text
    // red and disable the button. The others show the price rising with the number of cards
    // pulled, to 250 after 3 and 650 after 9.
    const Case cases[] = {
        {150, 0, "<color=#FFFFFF><sprite=0> 150</color> DRAW", true},
        {149, 0, "<color=#FF0000><sprite=0> 150</color> DRAW", false},
        {300, 3, "<color=#FFFFFF><sprite=0> 250</color> DRAW", true},
        {0, 9, "<color=#FF0000><sprite=0> 650</color> DRAW", false},
    };
    Catalogue();
    Open();
    for (const Case& c : cases) {
        Wallet::SetCurrencyAmount(CurrencyType::Coins, c.coins);
        Owned::cardsPulled.value(c.pulled);
        // The case is written straight into the save, so the button is refreshed by hand before it
        // is read.
        panel->UpdatePullCardButton();
        EXPECT_EQ(panel->PriceText(), c.text) << c.coins;
        EXPECT_EQ(panel->pullCardButton->interactable, c.interactable) << c.coins;
        EXPECT_EQ(TalentCardsUI::CanUpgrade(), c.interactable) << c.coins;
    }

    Wallet::SetCurrencyAmount(CurrencyType::Coins, 149);
    Owned::cardsPulled.value(0);
    panel->UpdatePullCardButton();
    Tap(panel->pullCardButton.Get());
    // The direct call bypasses the disabled button, so PullNewCard has to check the price itself.
    // Neither route may take coins, count a draw or start the staging.
    panel->PullNewCard();  // even called directly
    EXPECT_FALSE(panel->IsStaging());
    EXPECT_EQ(Wallet::GetCurrencyAmount(CurrencyType::Coins), 149);
    EXPECT_EQ(Owned::cardsPulled.value(), 0);
    EXPECT_EQ(Slots(*panel), std::vector<std::string>(8, "-"));

    // Nothing left to draw: the button is hidden.
    for (const char* id : {"C1", "C2", "C3", "C4", "C5", "R1", "R2", "E1"})
        Owned::unlockedTalentCards.SetTalentCardId(id, 4);
    // With five levels counted from 0, level 4 is the highest. All eight cards are there now, so
    // no draw remains.
    panel->UpdatePullCardButton();
    EXPECT_FALSE(panel->pullCardButton->node()->ActiveSelf());
}

TEST_F(TalentCardsUITest, ANewCardGoesIntoItsSortedSlotAndPushesOneFaceDownCardOut) {
    // The unlock order makes C2 the first card drawn, which keeps the result predictable.
    Catalogue(5, {"C2"});
    Owned::unlockedTalentCards.SetTalentCardId("C3", 0);
    Owned::unlockedTalentCards.SetTalentCardId("E1", 0);
    Wallet::SetCurrencyAmount(CurrencyType::Coins, 1000);
    Open();
    // Held as a handle and not a plain pointer, so the test can still ask after the draw whether
    // the element was destroyed.
    const engine::Handle<TalentCardElement> lastFaceDown = panel->elements.back();

    Tap(panel->pullCardButton.Get());
    EXPECT_TRUE(panel->IsStaging());
    EXPECT_EQ(Wallet::GetCurrencyAmount(CurrencyType::Coins), 850);  // paid and counted at once
    EXPECT_EQ(Owned::cardsPulled.value(), 1);
    // The price for the second card is still 150; the count of 1 has not raised it yet.
    EXPECT_EQ(panel->PriceText(), "<color=#FFFFFF><sprite=0> 150</color> DRAW");

    world->StepSeconds(2.3f);  // flight and flip: the values show
    ASSERT_TRUE(Skip()->node()->ActiveInHierarchy());
    EXPECT_EQ(Owned::unlockedTalentCards.GetTalentCardLevel("C2"), -1);  // stored when the values end
    Tap(Skip());
    EXPECT_EQ(Owned::unlockedTalentCards.GetTalentCardLevel("C2"), 0);
    EXPECT_FALSE(Skip()->node()->ActiveInHierarchy());
    // The first skip already ended the values, so another one has nothing to do and reports false.
    EXPECT_FALSE(panel->SkipStats());

    world->StepSeconds(1.0f);
    EXPECT_FALSE(panel->IsStaging());
    // C2 belongs between E1 and C3, so C3 moves from slot 1 to slot 2 and the last face-down card
    // drops out, which keeps the number of slots at eight.
    EXPECT_EQ(Slots(*panel), (std::vector<std::string>{"E1@0", "C2@0", "C3@0", "-", "-", "-", "-", "-"}));
    EXPECT_FALSE(lastFaceDown);
    // Sorting the list is not enough: each element must also hang under the area with the same
    // index, or the screen would disagree with the list.
    EXPECT_EQ(panel->elements[1]->node()->Parent(), panel->elementAreas[1]->node());
    EXPECT_EQ(panel->elements[2]->node()->Parent(), panel->elementAreas[2]->node());
    EXPECT_EQ(panel->cardsUnlockedText->text, "Cards unlocked: 3/8");
    EXPECT_FALSE(panel->talentCardsOverlay->fade->node()->ActiveSelf());
    for (const auto& fanned : panel->talentCardsOverlay->fanOutCardsAnimators)
        EXPECT_FALSE(fanned->node()->ActiveSelf());  // the decorative cards are gone again
    EXPECT_EQ(ProblemsBesideSound(), 0);
}

TEST_F(TalentCardsUITest, ADrawnOwnedCardMergesAndGainsAStar) {
    Catalogue(5, {}, "C2");  // the only card that can be drawn
    Owned::unlockedTalentCards.SetTalentCardId("C2", 0);
    Owned::unlockedTalentCards.SetTalentCardId("E1", 0);
    Wallet::SetCurrencyAmount(CurrencyType::Coins, 1000);
    Open();
    // Slot 1 is C2, because the epic E1 sorts ahead of it. The handle tells later whether this
    // element was replaced.
    const engine::Handle<TalentCardElement> before = panel->elements[1];
    ASSERT_EQ(before->stars.size(), 1u);

    Tap(panel->pullCardButton.Get());
    world->StepSeconds(2.2f);  // flown and turned: the merge has begun and stored the level
    // A merge stores its level as it begins, unlike a new card, which is stored only when its
    // values end.
    EXPECT_EQ(Owned::unlockedTalentCards.GetTalentCardLevel("C2"), 1);
    world->StepSeconds(5.0f);  // merge, values, return, without a skip

    EXPECT_FALSE(panel->IsStaging());
    EXPECT_EQ(Slots(*panel), (std::vector<std::string>{"E1@0", "C2@1", "-", "-", "-", "-", "-", "-"}));
    // The old element is gone and the drawn one has taken its slot, now at level 1 and so with two
    // stars.
    EXPECT_FALSE(before);
    EXPECT_EQ(panel->elements[1]->stars.size(), 2u);
    EXPECT_EQ(panel->elements[1]->node()->Parent(), panel->elementAreas[1]->node());
    EXPECT_EQ(ProblemsBesideSound(), 0);
}

TEST_F(TalentCardsUITest, LeavingThePanelMidDrawKeepsThePaidCard) {
    Catalogue(5, {"C2"});
    Wallet::SetCurrencyAmount(CurrencyType::Coins, 1000);
    Open();
    Tap(panel->pullCardButton.Get());
    world->StepSeconds(1.0f);  // still in flight
    CanvasController::Open(CanvasController::Panels::Main);
    EXPECT_FALSE(panel->IsStaging());
    // In the full sequence a new card is stored only when its values end. Leaving the panel must
    // store it at once, since the coins were taken when the draw began.
    EXPECT_EQ(Owned::unlockedTalentCards.GetTalentCardLevel("C2"), 0);
    world->StepSeconds(3.0f);  // nothing of the dropped draw acts any more

    CanvasController::Open(CanvasController::Panels::TalentCards);
    EXPECT_EQ(Slots(*panel), (std::vector<std::string>{"C2@0", "-", "-", "-", "-", "-", "-", "-"}));
    // Still 1 after leaving and returning: the interrupted draw was neither repeated nor counted
    // twice.
    EXPECT_EQ(Owned::cardsPulled.value(), 1);
    EXPECT_EQ(ProblemsBesideSound(), 0);
}
