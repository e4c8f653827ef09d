/*
 * Tests the bottom bar and the main menu on the fixture's complete canvas, with taps sent through
 * the event system. Where a test needs a particular state, it writes the saved player data first
 * (level, coins, trophies, unlocked buttons), then opens the screen and compares what it shows
 * with that data. Other checks go the opposite way, from a tap to the stored value, the open panel
 * or the recorded sounds. Time moves only through stepped frames and seconds, so bubbles, colour
 * transitions and the league shine are observed at chosen moments.
 */
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/meta/League.h"
#include "game/meta/TalentCards.h"
#include "game/save/PlayerData.h"
#include "game/screens/menu/BottomBarUI.h"
#include "game/screens/menu/MainUI.h"
#include "game/screens/menu/MenuFixture.h"
#include "game/tutorial/TutorialUI.h"

namespace {

using game::BottomBarUI;
using game::MainUI;
using Buttons = BottomBarUI::Buttons;
using State = game::BottomBarButton::ButtonState;
using Panels = game::CanvasController::Panels;
using Popups = game::CanvasController::Popups;
using Overlays = game::CanvasController::Overlays;
namespace PlayerData = game::PlayerData;

class BottomBarTest : public MenuTest {
protected:
    BottomBarUI* OpenBar() {
        // The menu is opened before the bar, so tests start with Main as the open panel. The Home
        // test depends on that: its first tap on Home must find the menu already there.
        Open<MainUI>(Panels::Main);
        return Open<BottomBarUI>(Overlays::BottomBar);
    }
};

TEST_F(BottomBarTest, AFreshInstallShowsHomeSelectedAndTheShopAndTrophyRoadLocked) {
    BottomBarUI* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    const struct {
        Buttons type;
        State state;
    } expected[] = {{Buttons::Home, State::Selected},
                    {Buttons::Deck, State::Unselected},
                    {Buttons::LeaderBoard, State::Unselected},
                    {Buttons::Shop, State::Locked},
                    {Buttons::TrophyRoad, State::Locked}};
    for (const auto& e : expected) {
        EXPECT_EQ(bar->ButtonOf(e.type)->btnState, e.state) << static_cast<int>(e.type);
        // Comparing the two booleans catches both errors, a lock missing on a locked button and a
        // lock shown on an open one.
        EXPECT_EQ(bar->IsLockedShown(e.type), e.state == State::Locked);
        EXPECT_FALSE(bar->DotShown(e.type));
    }
    EXPECT_FALSE(bar->BubbleShown());

    // A locked button says whether it unlocks; the bubble goes again by itself.
    Tap(bar->ButtonOf(Buttons::TrophyRoad));
    EXPECT_TRUE(bar->BubbleShown());
    EXPECT_EQ(bar->BubbleText(), "Coming soon");
    Tap(bar->ButtonOf(Buttons::Shop));
    EXPECT_EQ(bar->BubbleText(), "Coming soon");
    // The wait runs from the second tap, made while the first bubble was still up, so the bubble
    // must also go away after being shown twice.
    world.StepSeconds(3);
    EXPECT_FALSE(bar->BubbleShown());
    // Tapping a locked button must not navigate: the menu is still the open panel.
    EXPECT_TRUE(IsOpen(Panels::Main));
}

// Whatever level the player is on, a locked button's bubble names a level still ahead or none.
TEST_F(BottomBarTest, TheLockedButtonsBubblesAgreeWithTheLevelsThatUnlockThem) {
    const std::string prefix = "Unlocks lvl ";
    for (int level = 1; level <= 12; ++level) {
        // The stored index starts at 0 while levels are counted from 1, so level 1 is index 0.
        PlayerData::Levels::SelectedLevelIdx.value(level - 1);
        BottomBarUI* bar = OpenBar();
        for (Buttons type : {Buttons::Shop, Buttons::TrophyRoad}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", button " +
                         std::to_string(static_cast<int>(type)));
            // A button that is unlocked at this level has no bubble to check.
            if (!bar->IsLockedShown(type)) continue;
            Tap(bar->ButtonOf(type));
            const std::string text = bar->BubbleText();
            // The digits after the prefix are the promised level. At level 5, "Unlocks lvl 7"
            // passes, but "Unlocks lvl 5" fails, since the button should then be open already.
            if (text.starts_with(prefix))
                EXPECT_GT(std::stoi(text.substr(prefix.size())), level);
            else
                EXPECT_EQ(text, BottomBarUI::kComingSoon);
        }
        // Closed at the end of each round so that the next OpenBar is a real opening, made with
        // the next level in the save.
        game::CanvasController::CloseOverlay(Overlays::BottomBar);
    }
}

TEST_F(BottomBarTest, DeckDotLightsWhenTheCoinsReachTheDrawPrice) {
    // The price depends on how many cards were pulled, so it is asked for and not written down as
    // a number. The two amounts below, price - 1 and price, sit on either side of the limit.
    const int price = game::TalentCards::GetCost(PlayerData::TalentCards::cardsPulled.value());
    PlayerData::Currency::SetCurrencyAmount(game::CurrencyType::Coins, price - 1);
    BottomBarUI* bar = OpenBar();
    EXPECT_FALSE(bar->DotShown(Buttons::Deck));
    PlayerData::Currency::SetCurrencyAmount(game::CurrencyType::Coins, price);
    // The bar was not reopened, so the dot has to follow the change of the wallet itself.
    EXPECT_TRUE(bar->DotShown(Buttons::Deck));
    // Selected, the button hides its dot.
    bar->SetSelectedButton(Buttons::Deck);
    EXPECT_FALSE(bar->DotShown(Buttons::Deck));
    // A new division lights the leaderboard's dot when the bar opens.
    game::CanvasController::CloseOverlay(Overlays::BottomBar);
    game::GameManager::reachedNewLeaderboardDivision = true;
    bar = Open<BottomBarUI>(Overlays::BottomBar);
    EXPECT_TRUE(bar->DotShown(Buttons::LeaderBoard));
    // The coins still equal the price and a selected button hides its dot, so this also shows that
    // reopening the bar dropped the Deck selection.
    EXPECT_TRUE(bar->DotShown(Buttons::Deck));
}

TEST_F(BottomBarTest, HomeOnTheMenuChangesNothingElsewhereItBringsTheMenuBack) {
    BottomBarUI* bar = OpenBar();
    MainUI* menu = game::CanvasController::GetPanel<MainUI>();
    // Deck looks selected while the menu is still the open panel.
    bar->SetSelectedButton(Buttons::Deck);
    world.StepFrames(30);
    int reopened = 0;
    // Counts changes of stored values during the tap and the frames after it, so a reopening of
    // the menu that writes to the save would be noticed. The handler captures a local by reference
    // and is removed before the later taps, which do change panels.
    const int sub = PlayerData::OnValueChanged.Add([&] { ++reopened; });
    Tap(bar->ButtonOf(Buttons::Home));
    world.StepFrames(30);
    PlayerData::OnValueChanged.Remove(sub);
    EXPECT_TRUE(menu->node()->ActiveSelf());
    // Deck staying selected shows that the tap was ignored altogether; the bar did not even move
    // its selection to Home.
    EXPECT_EQ(bar->ButtonOf(Buttons::Deck)->btnState, State::Selected);
    EXPECT_EQ(bar->ButtonOf(Buttons::Home)->btnState, State::Unselected);
    EXPECT_EQ(reopened, 0);

    Tap(bar->ButtonOf(Buttons::LeaderBoard));
    EXPECT_TRUE(IsOpen(Panels::Leaderboard));
    EXPECT_EQ(bar->ButtonOf(Buttons::LeaderBoard)->btnState, State::Selected);
    int deckClicks = 0;
    const int deckSub = BottomBarUI::OnClickedDeckButton.Add([&] { ++deckClicks; });
    Tap(bar->ButtonOf(Buttons::Deck));
    BottomBarUI::OnClickedDeckButton.Remove(deckSub);
    EXPECT_TRUE(IsOpen(Panels::TalentCards));
    EXPECT_EQ(deckClicks, 1);
    Tap(bar->ButtonOf(Buttons::Home));
    EXPECT_TRUE(IsOpen(Panels::Main));
    EXPECT_FALSE(IsOpen(Panels::TalentCards));
    EXPECT_EQ(bar->ButtonOf(Buttons::Home)->btnState, State::Selected);
    EXPECT_EQ(bar->ButtonOf(Buttons::Deck)->btnState, State::Unselected);
    // Once the transitions end, the looks are those of the new states and stay so.
    world.StepSeconds(1);
    // The red channel alone tells the two looks apart: above 0.9 for the selected button, below
    // 0.3 for an unselected one.
    EXPECT_GT(bar->ButtonOf(Buttons::Home)->BackgroundColor().r, 0.9f);
    EXPECT_LT(bar->ButtonOf(Buttons::Deck)->BackgroundColor().r, 0.3f);
}

TEST_F(BottomBarTest, LevellingUpUnlocksOnlyTheButtonsThatCanUnlock) {
    // A fresh save has Deck and LeaderBoard open already. Cutting the list down to Home puts them
    // back behind a lock, so there is something to unlock.
    PlayerData::BottomBarUI::unlockedButtons.value({Buttons::Home});
    BottomBarUI* bar = OpenBar();
    EXPECT_TRUE(bar->IsLockedShown(Buttons::Deck));
    EXPECT_TRUE(bar->CanLevelUp());
    bar->LevelledUp();
    // False although Shop is still locked: the answer depends on buttons that can unlock, not on
    // whether any lock is left.
    EXPECT_FALSE(bar->CanLevelUp());
    EXPECT_FALSE(bar->IsLockedShown(Buttons::Deck));
    EXPECT_TRUE(bar->IsLockedShown(Buttons::Shop));
    // The whole list is compared, so the order counts and a button added twice would fail.
    EXPECT_EQ(PlayerData::BottomBarUI::unlockedButtons.value(),
              (std::vector<Buttons>{Buttons::Home, Buttons::Deck, Buttons::LeaderBoard}));
    EXPECT_TRUE(world.log.Contains("Unlocking Deck"));
}

// Adds nothing to MenuTest; it only gives the main menu's tests a suite name of their own.
class MainMenuTest : public MenuTest {};

TEST_F(MainMenuTest, TheShippedLeaguesCoverEveryLeagueTheTrophiesReach) {
    const game::MainUIValues& values = game::MainUIValues::Get();
    // League numbers run from 0 to maxLeague inclusive, hence one entry more than the highest
    // number.
    EXPECT_EQ(values.leagues.size(), static_cast<size_t>(game::LeagueProgress::maxLeague + 1));
    EXPECT_EQ(world.log.Count("", engine::LogLevel::Error), 0);
    // Beyond the last league the last one is shown, for the next league too.
    PlayerData::PlayerStats::PlayerRank.value(100000);
    PlayerData::PlayerStats::PlayerLeague.value(10);
    MainUI* menu = Open<MainUI>(Panels::Main);
    EXPECT_EQ(menu->leagueName->text, values.leagues.back().leagueName);
    EXPECT_EQ(menu->leagueIcon->sprite->texture, menu->trophyProgressNextLeague->sprite->texture);
    // The stored league was already set high by hand, so opening the menu finds no rise to
    // celebrate.
    EXPECT_FALSE(menu->ShineShowing());
}

TEST_F(MainMenuTest, TheOceanStartsOnceHoweverOftenTheMenuOpens) {
    for (int i = 0; i < 3; ++i) {
        Open<MainUI>(Panels::Main);
        world.StepFrames(2);
        game::CanvasController::Open(Panels::Leaderboard);
        world.StepFrames(2);
    }
    // Count looks at how often the loop was started and Playing at how many loops are still
    // active. Together they rule out a restart on every opening as well as a loop that was stopped
    // on leaving the menu.
    EXPECT_EQ(sounds.Count("AmbienceOcean"), 1);
    EXPECT_EQ(sounds.Playing(), 1);
    EXPECT_EQ(sounds.Music().back(), "MainMenuMusic");
}

TEST_F(MainMenuTest, ShowsThePlayerAndTheLeagueAndShinesOnceOnALeagueUp) {
    PlayerData::PlayerStats::PlayerName.value("Ada");
    PlayerData::PlayerStats::PlayerRank.value(299);
    MainUI* menu = Open<MainUI>(Panels::Main);
    EXPECT_EQ(menu->playerName->text, "Ada");
    EXPECT_EQ(menu->leagueName->text, "Sandbar");
    // The first 100 trophies belong to league 0 and league 1 spans the next 200, so 299 trophies
    // show as 299 - 100 = 199 of 200.
    EXPECT_EQ(menu->trophyCountText->text, "199/200");
    EXPECT_FLOAT_EQ(menu->trophyProgressFill->fillAmount, 199.0f / 200.0f);
    // Opening the menu is what raised the stored league from 0 to 1, and that rise triggers the
    // shine.
    EXPECT_EQ(PlayerData::PlayerStats::PlayerLeague.value(), 1);
    // The shine holds the canvas for its second, then input is taken again.
    EXPECT_TRUE(menu->ShineShowing());
    EXPECT_EQ(framework::CanvasControllerCore::AnimationCount(), 1);
    world.StepSeconds(0.5f);
    EXPECT_GT(menu->ShineAngle(), 300);
    // Together with the half second before, this makes 1.1 seconds, just past the end of the
    // shine.
    world.StepSeconds(0.6f);
    EXPECT_FALSE(menu->ShineShowing());
    EXPECT_EQ(framework::CanvasControllerCore::AnimationCount(), 0);
    // The stored league is reached: no second shine.
    game::CanvasController::Open(Panels::Main);
    EXPECT_FALSE(menu->ShineShowing());
    PlayerData::PlayerStats::PlayerName.value("Bo");
    // The menu stayed open, so the label must follow the stored name without another opening.
    EXPECT_EQ(menu->playerName->text, "Bo");
}

TEST_F(MainMenuTest, TheLeagueWaitsWhileATutorialStepShows) {
    game::BuildTutorialUI(world.scene, controller->canvas->node());
    // The step has to be showing before the menu opens, otherwise the menu would update the league
    // straight away.
    game::TutorialUI::ShowTutorialStep(game::TutorialUI::TutorialStep::DragCardToGrid);
    PlayerData::PlayerStats::PlayerRank.value(150);
    MainUI* menu = Open<MainUI>(Panels::Main);
    world.StepFrames(5);
    EXPECT_EQ(menu->trophyCountText->text, "");
    // The save must wait as well as the label; storing the new league now would lose the shine
    // that belongs to it.
    EXPECT_EQ(PlayerData::PlayerStats::PlayerLeague.value(), 0);
    game::TutorialUI::HideTutorialStep(game::TutorialUI::TutorialStep::DragCardToGrid, true);
    // The menu is not opened again: it has to notice by itself, within two frames, that the step
    // is gone. Its 150 trophies then read as 150 - 100 = 50 of 200.
    world.StepFrames(2);
    EXPECT_EQ(menu->trophyCountText->text, "50/200");
    EXPECT_EQ(PlayerData::PlayerStats::PlayerLeague.value(), 1);
}

TEST_F(MainMenuTest, SoundToggleMutesSoundMusicAndTheOcean) {
    MainUI* menu = Open<MainUI>(Panels::Main);
    ASSERT_TRUE(menu->SoundShownOn());
    Tap(menu->soundToggle.Get());
    // One toggle writes two settings, so sound and music are both checked.
    EXPECT_FALSE(PlayerData::Settings::SoundEnabled.value());
    EXPECT_FALSE(PlayerData::Settings::MusicEnabled.value());
    EXPECT_EQ(sounds.Music().back(), "Stop");
    EXPECT_EQ(sounds.Playing(), 0);
    EXPECT_FALSE(menu->SoundShownOn());
    Tap(menu->soundToggle.Get());
    EXPECT_TRUE(PlayerData::Settings::SoundEnabled.value());
    // The music is resumed, not started again by clip name, while the ocean loop is counted as
    // active once more.
    EXPECT_EQ(sounds.Music().back(), "Resume");
    EXPECT_EQ(sounds.Playing(), 1);
    EXPECT_TRUE(menu->SoundShownOn());
}

TEST_F(MainMenuTest, PlayWithSeveralKingsOpensTheKingSelection) {
    PlayerData::Cards::unlockedKings.value({"Warden", "Huntress"});
    // Opened here so that the later check that Play closes the bar means something.
    Open<BottomBarUI>(Overlays::BottomBar);
    MainUI* menu = Open<MainUI>(Panels::Main);
    Tap(menu->profileButton.Get());
    EXPECT_TRUE(IsOpen(Popups::ProfileSettings));
    // The profile popup is closed first so that the tap on Play is made with the plain menu
    // showing.
    controller->CloseAllPopups();
    Tap(menu->playButton.Get());
    EXPECT_FALSE(IsOpen(Panels::Main));
    EXPECT_FALSE(IsOpen(Overlays::BottomBar));
    EXPECT_TRUE(IsOpen(Panels::Ingame));
    EXPECT_TRUE(IsOpen(Popups::KingSelect));
    // The in-game panel is already open behind the king selection, but the game state must stay at
    // Menu until a king is chosen.
    EXPECT_EQ(game::GameManager::State(), game::GameManager::GameState::Menu);
}

}  // namespace
