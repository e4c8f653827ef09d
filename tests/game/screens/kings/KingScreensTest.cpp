// The king selection, the unlock celebration, the profile settings and the value labels, driven by
// taps and typed text on the real canvas.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/services/Feedback.h"
#include "framework/services/Sounds.h"
#include "game/content/KingAssets.h"
#include "game/opponent/EnemyManager.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/kings/KingSelectButton.h"
#include "game/screens/kings/KingSelectPopup.h"
#include "game/screens/kings/ProfilePicElement.h"
#include "game/screens/kings/ProfileSettingsPopUp.h"
#include "game/screens/kings/TextDataDisplayer.h"
#include "game/screens/kings/UnlockKingPopup.h"

namespace {

using game::CanvasController;
using Popups = game::CanvasController::Popups;
namespace Cards = game::PlayerData::Cards;
namespace Stats = game::PlayerData::PlayerStats;

using KingScreensTest = ScreenTest;

// One tap on a king both stores the pick and starts the battle, in that order, since the battle
// reads the stored king.
TEST_F(KingScreensTest, KingSelectionShowsTheOwnedKingsAndStoresThePickBeforeTheBattle) {
    Cards::unlockedKings.value({"Warden", "Huntress", "BearChief"});
    Cards::selectedKing.value("Warden");
    // The popup takes the opponent's king from the enemy manager, so one must exist with a king
    // set before the popup opens.
    world.scene.CreateNode("EnemyManager")->AddComponent<game::EnemyManager>()->kingId.name = "ValkyrieQueen";
    CanvasController::Open(Popups::KingSelect);
    auto* popup = CanvasController::GetPopup<game::KingSelectPopup>();
    ASSERT_NE(popup, nullptr);
    int starts = 0;
    // Stands in for the real start, so that the test can look at the saved king at that very
    // moment and no battle begins.
    popup->startGame = [&] {
        EXPECT_EQ(Cards::selectedKing.value(), "Huntress");  // stored before the battle starts
        ++starts;
    };
    EXPECT_EQ(popup->ShownKings(), (std::vector<std::string>{"Warden", "Huntress", "BearChief"}));
    EXPECT_EQ(game::KingSelectPopup::LockedKings(), std::vector<std::string>{"ValkyrieQueen"});
    // The buttons scale in one after another.
    std::vector<float> delays;
    for (const auto& s : framework::Feedback::Recording().Scales()) delays.push_back(s.delay);
    EXPECT_EQ(delays.size(), 3u);
    // The delays grow by 0.15 s from 1.25 s: 1.25, 1.40 and 1.55 for the three kings.
    for (size_t i = 0; i < delays.size(); ++i)
        EXPECT_NEAR(delays[i], 1.25f + 0.15f * static_cast<float>(i), 1e-5f);
    EXPECT_EQ(popup->ButtonFor("Huntress")->title->text, "The Huntress");
    EXPECT_TRUE(popup->opponentKingIcon->node()->ActiveInHierarchy());
    EXPECT_TRUE(popup->opponentKingIcon->sprite.has_value());

    Tap(popup->ButtonFor("Huntress"));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Cards::selectedKing.value(), "Huntress");

    // Reopened with one king fewer (a save that lost one), no stale button stays.
    Cards::unlockedKings.value({"Warden", "Huntress"});
    CanvasController::Open(Popups::KingSelect);
    EXPECT_EQ(popup->ShownKings(), (std::vector<std::string>{"Warden", "Huntress"}));
    // The third button is kept for later use, though only two kings are shown.
    EXPECT_EQ(popup->kingButtons.size(), 3u);
}

// The king shown is the last of the unlocked list, not its first, so the list's order matters
// here.
TEST_F(KingScreensTest, UnlockPopupShowsTheNewKingPlaysTheFanfareAndCollectGoesToTheMenu) {
    Cards::unlockedKings.value({"Warden", "ValkyrieQueen"});
    CanvasController::Open(Popups::UnlockNewKing);
    auto* popup = CanvasController::GetPopup<game::UnlockKingPopup>();
    ASSERT_NE(popup, nullptr);
    int menus = 0;
    // With the way to the menu replaced by a counter, the popup must close itself for the last
    // check to hold.
    popup->goToMenu = [&] { ++menus; };
    EXPECT_EQ(popup->ShownKing(), "ValkyrieQueen");
    EXPECT_EQ(popup->kingName->text,
              game::KingAssets::Instance()->GetKingAsset("ValkyrieQueen")->displayName);
    EXPECT_TRUE(popup->portrait->sprite.has_value());

    // The fanfare waits for about a second: silent at 0.9 s, played exactly once by 1.1 s.
    world.StepSeconds(0.9f);
    EXPECT_EQ(framework::Sounds::Recording().Count("LvlUp"), 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(framework::Sounds::Recording().Count("LvlUp"), 1);

    Tap(popup->collectButton.Get());
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(popup->node()->ActiveSelf());
}

// The parameter pairs a typed text with whether it may become the player's name.
class ProfileNameTest : public ScreenTest,
                        public ::testing::WithParamInterface<std::pair<std::string, bool>> {};

// A typed name, ended with OK: stored only when the name rules allow it.
TEST_P(ProfileNameTest, TypedNameIsStoredOnlyWhenAllowed) {
    const auto& [typed, allowed] = GetParam();
    CanvasController::Open(Popups::ProfileSettings);
    auto* popup = CanvasController::GetPopup<game::ProfileSettingsPopUp>();
    ASSERT_NE(popup, nullptr);
    // The old name serves twice: as the placeholder before typing, and as the expected name after
    // a refusal.
    const std::string before = Stats::PlayerName.value();
    EXPECT_EQ(popup->placeholder->text, before);

    Tap(popup->playerNameInput.Get());
    // Typed text goes to the focused field; without focus the refused names would seem to pass
    // with nothing typed.
    ASSERT_TRUE(popup->playerNameInput->IsFocused());
    events->ProcessText(typed);
    Tap(popup->okButton.Get());
    EXPECT_EQ(Stats::PlayerName.value(), allowed ? typed : before);
    EXPECT_EQ(popup->placeholder->text, Stats::PlayerName.value());
}

// Refused are blanks alone, no text at all, and a swear word disguised with a digit and a hyphen.
// The plain name shows that the rules do let one through.
INSTANTIATE_TEST_SUITE_P(Names, ProfileNameTest,
                         ::testing::Values(std::pair<std::string, bool>{"   ", false},
                                           std::pair<std::string, bool>{"", false},
                                           std::pair<std::string, bool>{"Sh1t-head", false},
                                           std::pair<std::string, bool>{"Kingsley", true}));

// A press stores the picture's index, moves the mark and raises one change event, which the value
// labels listen to.
TEST_F(KingScreensTest, PressingAPictureMovesTheOnlySelectionAndRefreshesTheValueLabels) {
    Stats::PlayerProfilePicIdx.value(0);
    CanvasController::Open(Popups::ProfileSettings);
    auto* popup = CanvasController::GetPopup<game::ProfileSettingsPopUp>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->profilePicList.size(), 12u);
    EXPECT_EQ(popup->SelectedPicture(), 0);

    int refreshes = 0;
    // The listener holds a reference to a local counter, so it is removed by its owner key right
    // after the tap.
    game::PlayerData::OnValueChanged.Add([&] { ++refreshes; }, this);
    Tap(popup->profilePicList[5].Get());
    game::PlayerData::OnValueChanged.RemoveAll(this);
    EXPECT_EQ(Stats::PlayerProfilePicIdx.value(), 5);
    EXPECT_EQ(refreshes, 1);
    int shown = 0;
    // Counting the marks over the whole list shows that picture 0 lost its mark when picture 5
    // gained one.
    for (const auto& e : popup->profilePicList) shown += e->IsSelected() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(popup->SelectedPicture(), 5);

    Tap(popup->closeButton.Get());
    EXPECT_FALSE(popup->node()->ActiveSelf());
}

TEST_F(KingScreensTest, ValueLabelsShowTheirValuesAndFollowChanges) {
    using V = game::TextDataDisplayer::Values;
    game::PlayerData::Currency::SetCurrencyAmount(game::CurrencyType::Coins, 120);
    Stats::PlayerRank.value(-4);
    Stats::OpponentName.value("Kaidor");
    struct Case {
        std::vector<V> values;
        std::string format;
        std::string shown;
    };
    // With no format a single value is shown as it is; with one, {0} and {1} take the values in
    // the order of their keys. DiskParts shows an empty text, which differs from having no keys at
    // all.
    const Case cases[] = {
        {{V::Coins}, "", "120"},
        {{V::PlayerRank, V::EnemyName}, "{0}/{1}", "-4/Kaidor"},
        {{V::DiskParts}, "", ""},
        {{}, "", "authored"},  // no keys: the label keeps its text
    };
    std::vector<engine::Label*> labels;
    for (const Case& c : cases) {
        engine::Node* n = world.scene.CreateNode("Value");
        // The node stays inactive until the keys and format are set, because the label is filled
        // when the displayer is enabled.
        n->SetActive(false);
        auto* label = n->AddComponent<engine::Label>();
        label->text = "authored";
        auto* d = n->AddComponent<game::TextDataDisplayer>();
        d->values = c.values;
        d->formattingText = c.format;
        n->SetActive(true);
        EXPECT_EQ(label->text, c.shown);
        labels.push_back(label);
    }
    game::PlayerData::Currency::ModifyCurrencyAmount(game::CurrencyType::Coins, 5);
    // The label follows the change without being enabled again: 120 + 5 = 125.
    EXPECT_EQ(labels[0]->text, "125");
    EXPECT_EQ(labels[3]->text, "authored");
    labels[0]->node()->SetActive(false);
    // The stored amount is now 130, but the label still says 125.
    game::PlayerData::Currency::ModifyCurrencyAmount(game::CurrencyType::Coins, 5);
    EXPECT_EQ(labels[0]->text, "125");  // a disabled label no longer listens
}

}  // namespace
